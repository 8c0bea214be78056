#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

QString FileToOpen(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Edits raster fonts in the ZEB format; PSF and BDF fonts come in as new fonts.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        "FILE", "Font to open: a .zeb file, or a PSF or BDF font (also gzip-compressed) to import",
        "[FILE]");
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs(
            qPrintable(QCoreApplication::applicationName() + ": one FILE at most; try '--help'\n"),
            stderr);
        std::exit(EXIT_FAILURE);
    }
    return files.value(0);
}
