#pragma once

#include <QString>
#include <QStringList>

// The font named on the editor's command line (zebedit [FILE]), or empty. --help and --version
// print their text, and a call that makes no sense its error, and end the program.
QString FileToOpen(const QStringList& arguments);
