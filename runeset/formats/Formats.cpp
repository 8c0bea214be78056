#include "runeset/formats/Formats.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "runeset/formats/BdfReader.h"
#include "runeset/formats/BdfWriter.h"
#include "runeset/formats/BmFontReader.h"
#include "runeset/formats/BmFontWriter.h"
#include "runeset/formats/CSourceFormat.h"
#include "runeset/formats/FreeTypeFont.h"
#include "runeset/formats/GfxReader.h"
#include "runeset/formats/GfxWriter.h"
#include "runeset/formats/OtbWriter.h"
#include "runeset/formats/PngSheetFormat.h"
#include "runeset/formats/PngSheetReader.h"
#include "runeset/formats/PsfFormat.h"
#include "runeset/formats/TtfWriter.h"
#include "runeset/formats/VgaFont.h"
#include "runeset/formats/WinFntWriter.h"
#include "runeset/formats/Woff2Writer.h"
#include "runeset/formats/ZebFormat.h"

namespace runeset::formats {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Whether name is more than ending and ends with it, where "[0-9]" in ending stands for a digit.
bool HasEnding(std::string_view name, std::string_view ending) {
    constexpr std::string_view kDigit = "[0-9]";
    size_t at = name.size();
    while (!ending.empty()) {
        if (at == 0) return false;
        const char c = name[--at];
        if (EndsWith(ending, kDigit)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            ending.remove_suffix(kDigit.size());
        } else {
            if (c != ending.back()) return false;
            ending.remove_suffix(1);
        }
    }
    return at > 0;
}

// The traits of a format whose files keep the baseline and the family name and name each glyph's
// character.
constexpr FormatTraits Named(FormatTraits traits) {
    traits.knowsCharacters = traits.writesCharacters = true;
    traits.keepsBaseline = traits.keepsFamily = true;
    return traits;
}

// The traits of a format FreeType reads.
constexpr FormatTraits Drawn(FormatTraits traits) {
    traits.knowsCharacters = traits.drawnByFreeType = true;
    return traits;
}

}  // namespace

std::span<const FontFormat> AllFormats() {
    // A new format is one more row; a side it lacks is null. A reader of open files may follow,
    // and the namer of the files a writer makes beside the one named. The order counts: the first
    // row that claims an ending stands for it, and file dialogs list the formats in this order.
    using W = WritingChoices;
    // clang-format off
    static const FontFormat formats[] = {
        {"zeb", {".zeb"}, {}, ReadZeb, WriteZeb, ReadZebFile},
        {"psf", {".psf", ".psfu"},
         {.label = "PSF console fonts", .writtenLabel = "PSF 2 console fonts",
          .knowsCharacters = true, .writesCharacters = true},
         ReadPsf, WritePsf},
        {"bdf", {".bdf"}, Named({.label = "BDF fonts", .claimsCharset = true}), ReadBdf, WriteBdf},
        {"png", {".png"}, {.label = "PNG sheets", .readsCells = true}, ReadPngSheet, WritePngSheet},
        {"c", {".c", ".h"}, {.label = "C source", .writing = W::CSource},
         nullptr, WriteCSource, nullptr, CSourceFiles},
        // A .fnt may hold a Windows font or BMFont text, whose characters its reader tells.
        {"vga", {".fnt", ".f[0-9][0-9]"}, {.label = "Raw VGA fonts", .knowsCharacters = true},
         ReadVga, WriteVga},
        {"otb", {".otb"}, Drawn(Named({.label = "OpenType bitmap fonts", .keepsStrikes = true})),
         ReadFreeType, WriteOtb},
        {"ttf", {".ttf"}, Drawn(Named({.label = "TrueType fonts", .addsStrike = true})),
         ReadFreeType, WriteTtf},
        {"otf", {".otf", ".ttc"}, Drawn({.label = "OpenType fonts"}), ReadFreeType, nullptr},
        {"woff2", {".woff2"}, Drawn(Named({.label = "Web fonts (WOFF2)", .addsStrike = true})),
         ReadFreeType, WriteWoff2},
        {"pcf", {".pcf"}, Drawn({.label = "X11 PCF fonts"}), ReadFreeType, nullptr},
        {"winfnt", {".fnt"}, Drawn(Named({.label = "Windows raster fonts"})),
         ReadFreeType, WriteWinFnt},
        {"fon", {".fon"}, Drawn(Named({.label = "Windows font files"})), ReadFreeType, WriteFon},
        {"gfx", {".h"},
         {.label = "Adafruit GFX fonts", .writesCharacters = true, .keepsBaseline = true,
          .writing = W::GfxFont},
         ReadGfx, WriteGfx},
        {"bmfont", {".fnt"}, Named({.label = "BMFont text fonts"}), ReadBmFont, WriteBmFont,
         nullptr, BmFontFiles},
    };
    // clang-format on
    return formats;
}

const FontFormat& NativeFormat() { return AllFormats().front(); }

const FontFormat* FormatNamed(std::string_view name) {
    const auto formats = AllFormats();
    const auto found = std::find_if(formats.begin(), formats.end(), [&](const FontFormat& format) {
        return format.Name() == name;
    });
    return found == formats.end() ? nullptr : &*found;
}

bool NameFits(const FontFormat& format, const std::filesystem::path& path) {
    std::string name = Lower(path.filename().string());
    if (EndsWith(name, ".gz")) name.resize(name.size() - 3);
    return std::any_of(format.Extensions().begin(), format.Extensions().end(),
                       [&](std::string_view ending) { return HasEnding(name, ending); });
}

const FontFormat* FormatOfPath(const std::filesystem::path& path) {
    for (const FontFormat& format : AllFormats())
        if (NameFits(format, path)) return &format;
    return nullptr;
}

const FontFormat* FormatToRead(const std::filesystem::path& path) {
    for (const FontFormat& format : AllFormats())
        if (format.CanRead() && NameFits(format, path)) return &format;
    return FormatOfPath(path);
}

}  // namespace runeset::formats
