#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Every format the library knows: zeb, psf, bdf, png, c, gfx, vga, otb, TrueType, WOFF2, Windows
// FNT and FON, BMFont text, and those FreeType reads.
// The formats live as long as the program.
std::span<const FontFormat> AllFormats();

// The format of the editor's own files, which Open and Save as handle: ZEB.
const FontFormat& NativeFormat();

// The format called name ("psf"), or null.
const FontFormat* FormatNamed(std::string_view name);

// Whether a file name ends with one of format's endings, ignoring case and a final ".gz".
bool NameFits(const FontFormat& format, const std::filesystem::path& path);

// The format a file name's ending stands for (the first that claims the ending), ignoring case and
// a final ".gz"
// ("fonts/Lat2-Terminus16.psf.gz" is psf), or null.
const FontFormat* FormatOfPath(const std::filesystem::path& path);

// The format that reads a file of this name: the first that claims its ending and has a reader
// (a ".h" is read as a GFX font, though written as C source), else FormatOfPath's.
const FontFormat* FormatToRead(const std::filesystem::path& path);

}  // namespace runeset::formats
