#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/VersionInfo.h"

namespace {

// --help-all adds the options of the application object in use: a window system's ones only
// once the QApplication exists.
constexpr char kHelpAllOption[] = "help-all";

// The parser with the editor's options and texts, the application named for them.
void Describe(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName("zebedit");
    QCoreApplication::setApplicationVersion(
        ReadVersionString(QCoreApplication::applicationFilePath(), "FileVersion"));
    parser.setApplicationDescription(
        "Edits raster fonts in the ZEB format; PSF and BDF fonts come in as new fonts.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        "FILE", "Font to open: a .zeb file, or a PSF or BDF font (also gzip-compressed) to import",
        "[FILE]");
}

}  // namespace

void AnswerOnTerminal(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    // Anything the parser does not know is left for the full parse once the window system has
    // taken its options, as are its errors.
    if (!parser.parse(arguments) || parser.isSet(kHelpAllOption)) return;
    if (parser.isSet("version")) parser.showVersion();
    if (parser.isSet("help")) parser.showHelp();
}

QString FileToOpen(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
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
