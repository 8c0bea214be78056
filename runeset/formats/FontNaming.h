#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

// What the writers of formats that keep a baseline and a family name put into the file.
namespace runeset::formats {

// The code page whose characters the glyphs show: options.characters, else options.codePage;
// null when neither is given.
const CodePage* CharactersOf(const WriteOptions& options);

// The rows above the baseline: options.baseline (at most the font's height), else the guess of
// GuessBaseline through CharactersOf(options).
uint8_t BaselineToWrite(EZEB& font, const WriteOptions& options);

// The family name: options.family, else the file's name without its ending.
std::string FamilyToWrite(const std::filesystem::path& path, const WriteOptions& options);

}  // namespace runeset::formats
