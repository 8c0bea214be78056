#pragma once

#include <QString>

// The program's version information lives in a section of this name in its ELF file, put there
// by the build (see app/CMakeLists.txt). The section holds records, each a key and a value, each
// with a 2-byte little-endian length in front, ended by an empty key. The keys are paths such as
// "\VarFileInfo\Translation" (value: language and code page, 16 bits each, little-endian) and
// "\StringFileInfo\040704E4\FileVersion" (value: UTF-8 text).
#define ZEB_VERSION_SECTION ".zeb_version"

// The version string key (for instance "FileVersion") of the program file at programPath, in the
// string table its first translation names; empty when the file holds no such value.
QString ReadVersionString(const QString& programPath, const QString& key);
