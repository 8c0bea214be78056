#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/EZEB.h"

namespace runeset::formats {

// A font read from a file, or why there is none.
struct ReadResult {
    std::unique_ptr<EZEB> font;      // null when reading failed
    std::string error;               // "<file>: <what is wrong>" when font is null
    std::vector<std::string> notes;  // what the reader dropped or changed on the way
};

// The outcome of writing a font to a file.
struct WriteResult {
    bool ok = false;
    std::string error;               // "<file>: <what went wrong>" when ok is false
    std::vector<std::string> notes;  // what the file could not keep as the font had it
};

// A font as a reader found it, with what it dropped or changed on the way.
struct DecodedFont {
    std::unique_ptr<EZEB> font;
    std::vector<std::string> notes;
};

// A file's bytes as a writer made them, with what the file could not keep.
struct EncodedFont {
    std::vector<uint8_t> bytes;
    std::vector<std::string> notes;
};

// One font file format with its reader, its writer or both. Readers are safe on any input;
// writers go through SaveFileSafely, so a failed write leaves the old file as it was.
class FontFormat {
public:
    virtual ~FontFormat();

    // The name users choose the format by: "zeb", "psf", "bdf", "png", "c".
    virtual std::string_view Name() const = 0;
    // File name endings that mean this format, lower case with the dot (".psf").
    virtual std::vector<std::string_view> Extensions() const = 0;
    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;

    // Reads a font from bytes, gzip-compressed or not; every message starts with name.
    ReadResult Read(std::span<const uint8_t> bytes, std::string_view name) const;
    // Reads the font in the file at path, gzip-compressed or not.
    ReadResult ReadFile(const std::filesystem::path& path) const;
    // Writes font to path; font is only read (the font classes have no const queries).
    virtual WriteResult WriteFile(EZEB& font, const std::filesystem::path& path) const;

protected:
    // The failed result for path, with the reason errno gives.
    static WriteResult WriteFailure(const std::filesystem::path& path);
    // The font held in bytes (already decompressed); throws FormatError.
    virtual DecodedFont Decode(std::span<const uint8_t> bytes) const;
    // The file's bytes for font; stem is the file's name without folder and ending, for
    // formats that name things inside the file. Throws FormatError.
    virtual EncodedFont Encode(EZEB& font, std::string_view stem) const;
};

}  // namespace runeset::formats
