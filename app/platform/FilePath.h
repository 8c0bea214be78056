#pragma once

#include <QString>
#include <filesystem>
#include <string>

// A path the user chose, spelled as the system spells file names, for the font library.
std::filesystem::path FilePath(const QString& path);

// A text of the font library, whose file names are spelled as the system spells them.
QString UserText(const std::string& text);

// The absolute form of path, the one key a file is remembered under however it was reached.
QString AbsolutePath(const QString& path);
