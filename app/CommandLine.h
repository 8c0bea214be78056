#pragma once

#include <QString>
#include <QStringList>

// The editor's command line: zebedit [options] [FILE]. Both calls name the application
// "zebedit" with the program file's version, as --help and --version speak of it.

// Prints the text of --help or --version and ends the program when the command line asks for
// one of them and holds nothing else the parser does not know (an option of the window system,
// such as -platform). Needs only a QCoreApplication, so it answers where no display is reachable.
void AnswerOnTerminal(const QStringList& arguments);

// The font named on the command line, or empty. --help and --version print their text, and a
// call that makes no sense its error, and end the program.
QString FileToOpen(const QStringList& arguments);
