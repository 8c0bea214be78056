#include "runeset/formats/BmFontWriter.h"

#include <algorithm>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/FontNaming.h"
#include "runeset/formats/PngEncoder.h"

namespace runeset::formats {

namespace {

constexpr uint32_t kSpacing = 1;  // pixels between glyphs on the page, across and down
constexpr uint8_t kWhite = 255;

// A glyph going onto the page: its code, its id in the file and where it lies.
struct Placed {
    uint8_t code = 0;
    uint32_t id = 0;
    uint8_t width = 0;
    uint32_t x = 0, y = 0;
};

struct PageSize {
    uint32_t width = 0, height = 0;
};

// The glyphs with a width, each with its id; those whose id would be another glyph's are left
// out and noted.
std::vector<Placed> GlyphsToWrite(EFontBaseService& service, const CodePage* page,
                                  std::vector<std::string>& notes) {
    std::vector<Placed> glyphs;
    int clashing = 0;
    for (int code = 0; code < 256; ++code) {
        const uint8_t width = service.GetCharWidth(uint8_t(code));
        if (width == 0) continue;
        const auto character = page ? page->Character(uint8_t(code)) : std::nullopt;
        // A code the page gives no character is its own id, unless that is another's character.
        if (page && !character && page->Code(char32_t(code))) {
            ++clashing;
            continue;
        }
        glyphs.push_back({uint8_t(code), character ? uint32_t(*character) : uint32_t(code), width});
    }
    if (clashing > 0)
        notes.push_back("left out " + Counted(clashing, "glyph") + " at codes " + page->Name() +
                        " gives no character, whose codes as ids would be characters of other "
                        "codes");
    return glyphs;
}

// Places the glyphs in rows across a page width pixels wide and returns the height they take.
uint32_t PlaceInRows(std::vector<Placed>& glyphs, uint32_t width, uint32_t rowHeight) {
    uint32_t x = 0, y = 0;
    for (Placed& glyph : glyphs) {
        if (x > 0 && x + glyph.width > width) {
            x = 0;
            y += rowHeight + kSpacing;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kSpacing;
    }
    return y + rowHeight;
}

uint32_t PowerOfTwoFrom(uint32_t side) {
    uint32_t power = 1;
    while (power < side) power *= 2;
    return power;
}

// The narrowest page whose width is a power of two and at least its height, its height a power
// of two too, as programs that load pages as textures like them. 4096 pixels across always hold
// 256 glyphs of 255 x 255.
PageSize LayOut(std::vector<Placed>& glyphs, uint8_t widest, uint8_t height) {
    for (uint32_t width = PowerOfTwoFrom(widest);; width *= 2) {
        const uint32_t used = PlaceInRows(glyphs, width, height);
        if (used <= width) return {width, PowerOfTwoFrom(used)};
    }
}

// The page's grey and alpha bytes: white everywhere, each glyph pixel's byte its alpha.
std::vector<uint8_t> PagePixels(EFontBaseService& service, const std::vector<Placed>& glyphs,
                                PageSize page, uint8_t height) {
    std::vector<uint8_t> pixels(size_t{page.width} * page.height * 2, 0);
    for (size_t at = 0; at < pixels.size(); at += 2) pixels[at] = kWhite;
    for (const Placed& glyph : glyphs)
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < glyph.width; ++x)
                pixels[((size_t{glyph.y} + y) * page.width + glyph.x + x) * 2 + 1] =
                    service.GetPixel(glyph.code, int32_t(x), int32_t(y), 0);
    return pixels;
}

bool IsQuotable(char c) { return c != '"' && static_cast<unsigned char>(c) >= 0x20; }

// A face name fit to go between quotes, which nothing in the format escapes.
std::string QuotableFace(std::string face) {
    for (char& c : face)
        if (c == '"')
            c = '\'';
        else if (!IsQuotable(c))
            c = ' ';
    return face;
}

std::string Pair(const char* key, uint64_t value) {
    return std::string(" ") + key + "=" + std::to_string(value);
}

std::string FntText(const std::string& face, uint8_t height, uint8_t baseline, bool unicode,
                    PageSize page, const std::string& pageName, const std::vector<Placed>& glyphs) {
    std::string text = "info face=\"" + face + "\"" + Pair("size", height) +
                       " bold=0 italic=0 charset=\"\"" + Pair("unicode", unicode) +
                       " stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1\n";
    text += "common" + Pair("lineHeight", height) + Pair("base", baseline) +
            Pair("scaleW", page.width) + Pair("scaleH", page.height) + " pages=1 packed=0\n";
    text += "page id=0 file=\"" + pageName + "\"\n";
    text += "chars" + Pair("count", glyphs.size()) + "\n";
    for (const Placed& glyph : glyphs)
        text += "char" + Pair("id", glyph.id) + Pair("x", glyph.x) + Pair("y", glyph.y) +
                Pair("width", glyph.width) + Pair("height", height) + " xoffset=0 yoffset=0" +
                Pair("xadvance", glyph.width) + " page=0 chnl=15\n";
    return text;
}

}  // namespace

std::vector<std::string> WriteBmFont(EZEB& font, const std::filesystem::path& path,
                                     const WriteOptions& options) {
    const FontExtent extent = ExtentToWrite(font);
    const std::filesystem::path pagePath = BmFontFiles(path).front();
    const std::string pageName = pagePath.filename().string();
    if (!std::all_of(pageName.begin(), pageName.end(), IsQuotable))
        throw FormatError("its page's name, '" + pageName +
                          "', cannot go between the quotes of a .fnt file");
    EFontBaseService service(&font);
    std::vector<std::string> notes;
    const CodePage* page = CharactersOf(options);
    std::vector<Placed> glyphs = GlyphsToWrite(service, page, notes);
    const PageSize size = LayOut(glyphs, extent.widest, extent.height);
    const auto png = EncodePng(size.width, size.height, PngColour::GreyAlpha,
                               PagePixels(service, glyphs, size, extent.height));
    const std::string text =
        FntText(QuotableFace(FamilyToWrite(path, options)), extent.height,
                BaselineToWrite(font, options), page != nullptr, size, pageName, glyphs);
    const OutputFile files[] = {{pagePath, png, "its page"}, {path, BytesOf(text)}};
    SaveFiles(files, path);
    return notes;
}

std::vector<std::filesystem::path> BmFontFiles(const std::filesystem::path& path) {
    const std::filesystem::path reached = FileReached(path);
    return {reached.parent_path() / (reached.stem().string() + "_0.png"), path};
}

}  // namespace runeset::formats
