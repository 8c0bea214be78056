#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/EZEB.h"
#include "runeset/FileHandle.h"
#include "runeset/formats/ByteBuffer.h"
#include "runeset/formats/CSourceOptions.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/ReadOptions.h"

namespace runeset::formats {

// A font read from a file, or why there is none.
struct ReadResult {
    std::unique_ptr<EZEB> font;      // null when reading failed
    std::string error;               // "<file>: <what is wrong>" when font is null
    std::vector<std::string> notes;  // what the reader dropped or changed on the way
    // The code page the font's codes follow, as the file tells it; null when it tells nothing.
    const runeset::CodePage* codePage = nullptr;
    // The rows above the baseline (0 to the height), as the file tells it; nothing when it tells
    // nothing.
    std::optional<uint8_t> ascent = std::nullopt;
    // The format the file was read as: the one asked for, or the one its content showed where a
    // reader tells formats sharing an ending apart (a ".fnt" of a Windows font).
    std::string_view format = {};
    // The family name the file gives the font, as it gives it; empty when it gives none.
    std::string family = {};
    // The files the font's file named and the reader read besides it (a BMFont's pages), links
    // followed.
    std::vector<std::filesystem::path> companions = {};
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
    const runeset::CodePage* codePage = nullptr;   // as in ReadResult
    std::optional<uint8_t> ascent = std::nullopt;  // as in ReadResult
    std::string_view format = {};  // the format the content showed; empty for the reader's own
    std::string family = {};       // as in ReadResult
    std::vector<std::filesystem::path> companions = {};  // as in ReadResult
};

// What a writer cannot learn from the font itself.
struct WriteOptions {
    // The character set the codes follow, as an X11 registry and encoding ("ISO8859-1"), for
    // formats that name one; empty claims none.
    std::string charset;
    // The code page the codes follow: PSF 2 gets a Unicode table from it, BDF its charset, the
    // C source's characters their codes.
    const runeset::CodePage* codePage = nullptr;
    // BDF: ISO10646-1, every glyph at its character's code point under codePage.
    bool unicode = false;
    // The code page whose characters the glyphs show, for formats that name glyphs by their
    // characters (BDF glyph names, OTB character maps) without claiming a character set;
    // codePage when null.
    const runeset::CodePage* characters = nullptr;
    // The rows above the baseline (at most the height); nothing guesses it from the ink.
    std::optional<uint8_t> baseline = std::nullopt;
    // The family name the file gives the font; empty names it after the file.
    std::string family = {};
    // OTB: the strikes, as multiples of the font's height (2: each pixel 2 x 2); empty for 1.
    std::vector<uint8_t> strikes = {};
    // TrueType and WOFF2: the bitmap strike at the font's height embedded beside the outlines.
    bool strike = false;
    CSourceOptions c{};  // C source: layout, glyphs and names
};

// Makes the font held in a file's bytes (already decompressed), using the options that concern
// its format. Safe on any input; throws FormatError saying what is wrong.
using FontReader = DecodedFont (*)(std::span<const uint8_t> bytes, const ReadOptions& options);
// Reads the font in an open file of size bytes, from its start, straight into the font's memory,
// for a format where that saves holding a copy of the whole file. Only given plain files that
// a FontReader would take as they are (not gzip-compressed, not too large). Throws FormatError.
using FontFileReader = DecodedFont (*)(std::FILE* file, uint64_t size, const ReadOptions& options);
// Writes font to path through SaveFileSafely, so a failure leaves the old file as it was, and
// returns what the file could not keep as the font had it. Throws FormatError. The font is
// only read (the font classes have no const queries).
using FontWriter = std::vector<std::string> (*)(EZEB& font, const std::filesystem::path& path,
                                                const WriteOptions& options);

// The files a writer makes when asked to write a font to path, in the order it names them, path
// among them: for a format that writes a second file beside the font (a page, a header).
using FileNamer = std::vector<std::filesystem::path> (*)(const std::filesystem::path& path);

// The choices writing a format asks of the user besides a file name.
enum class WritingChoices {
    None,
    CSource,  // C source's layout, bit order, packing, glyphs and names
    GfxFont,  // an Adafruit GFX font's range of codes and name
};

// What programs that offer a format need to know of it beyond reading and writing: how file
// dialogs call it, what its files tell and keep, and what reading and writing it ask.
struct FormatTraits {
    // What file dialogs call its files ("BDF fonts"); empty keeps it out of Import and Export,
    // as ZEB has Open and Save as.
    std::string_view label = {};
    // The same for the files it writes, where that differs ("PSF 2 console fonts").
    std::string_view writtenLabel = {};
    // Its files tell each glyph's character, so a code page can put each glyph at its code.
    bool knowsCharacters = false;
    // Read through FreeType, which draws a font at a size and opens one face of several.
    bool drawnByFreeType = false;
    // Read from a picture of cells, whose size the user tells (ReadOptions::cell, trim).
    bool readsCells = false;
    // Its writer names characters through the code page (a Unicode table, a character map,
    // glyph names) or guesses the baseline through it.
    bool writesCharacters = false;
    bool keepsBaseline = false;  // its files keep the baseline (WriteOptions::baseline)
    bool keepsFamily = false;    // its files keep a family name (WriteOptions::family)
    bool claimsCharset = false;  // it names a character set (WriteOptions::charset, unicode)
    bool keepsStrikes = false;   // it keeps several bitmap strikes (WriteOptions::strikes)
    bool addsStrike = false;     // outlines with a bitmap strike beside (WriteOptions::strike)
    WritingChoices writing = WritingChoices::None;

    std::string_view WrittenLabel() const { return writtenLabel.empty() ? label : writtenLabel; }
};

// One font file format, a row of the table in Formats.cpp: the name users choose it by, the
// endings of its files, its traits, and its reader and writer, null for a side the format lacks;
// a format may add a reader of open files that ReadFile uses where it can, and the namer of the
// files it writes where that is more than the one named.
class FontFormat {
public:
    FontFormat(std::string_view name, std::vector<std::string_view> endings, FormatTraits traits,
               FontReader reader, FontWriter writer, FontFileReader fileReader = nullptr,
               FileNamer fileNamer = nullptr);

    // "zeb", "psf", "bdf", "png", "c", "vga".
    std::string_view Name() const { return name; }
    // File name endings that mean this format, lower case with the dot (".psf").
    const std::vector<std::string_view>& Extensions() const { return endings; }
    const FormatTraits& Traits() const { return traits; }
    bool CanRead() const { return reader != nullptr; }
    bool CanWrite() const { return writer != nullptr; }

    // Reads a font from bytes, gzip-compressed or not; every message starts with fileName.
    ReadResult Read(std::span<const uint8_t> bytes, std::string_view fileName,
                    const ReadOptions& options = {}) const;
    // Reads the font in the file at path, gzip-compressed or not; files it names are looked
    // for in options.folder, or beside it when that is empty.
    ReadResult ReadFile(const std::filesystem::path& path, const ReadOptions& options = {}) const;
    // Writes font to path; every message starts with path.
    WriteResult WriteFile(EZEB& font, const std::filesystem::path& path,
                          const WriteOptions& options = {}) const;
    // Every file WriteFile(font, path) makes: path, and the files written with it.
    std::vector<std::filesystem::path> FilesWritten(const std::filesystem::path& path) const;

private:
    std::string_view name;
    std::vector<std::string_view> endings;
    FormatTraits traits;
    FontReader reader;
    FontWriter writer;
    FontFileReader fileReader;
    FileNamer fileNamer;
};

// Where path leads when it is a symbolic link (to the file, whose folder holds the files it names
// and is given); path itself otherwise, or when the link leads nowhere.
std::filesystem::path FileReached(const std::filesystem::path& path);

// The plain file at path opened for reading, for a file a font file names (a BMFont page); throws
// FormatError for one that is no plain file, cannot be opened or is larger than any font file.
FileHandle OpenPlainFile(const std::filesystem::path& path);

// Writes bytes to path through SaveFileSafely; throws FormatError with the reason errno gives.
void SaveBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// The same for text.
void SaveText(const std::filesystem::path& path, std::string_view text);
// One of the files a writer saves together.
struct OutputFile {
    std::filesystem::path path;
    std::span<const uint8_t> bytes;
    std::string_view role = "the file";  // what it is to the font, for messages: "its page"
};
// Saves files that belong together through SaveFilesSafely: a failure leaves every old one as
// it was. Throws FormatError naming the file that failed, where that is not the one named (the
// file the user asked for, whose name starts every message anyway).
void SaveFiles(std::span<const OutputFile> files, const std::filesystem::path& named);
// Text as the bytes of an OutputFile.
std::span<const uint8_t> BytesOf(std::string_view text);
// The error of a failed save, with the reason SaveFailureReason gives for errno.
FormatError WriteFailure();
// The error of a failed read, with the reason errno gives.
FormatError ReadFailure();

}  // namespace runeset::formats
