#include "runeset/formats/BmFontReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/formats/CharacterNotes.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/PngDecoder.h"
#include "runeset/formats/TextWords.h"

namespace runeset::formats {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Beyond every id, size and place a font has; refusing more keeps every sum inside 64 bits.
constexpr int64_t kNumberLimit = int64_t{1} << 24;
// A line of a known tag has a dozen pairs; a line of thousands is no font.
constexpr size_t kMaxPairs = 64;
// Fonts of many thousand characters take a few dozen pages; only those the glyphs use are read.
constexpr int64_t kMaxPages = 1024;
constexpr int64_t kCharacters = 0x110000;  // Unicode's code points
// Programs that load pages as textures take at most this; a pixel row is all a page costs.
constexpr uint32_t kMaxPageSide = 8192;
constexpr int64_t kAllChannels = 15;

std::string_view TextOf(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

[[noreturn]] void FailAt(int line, const std::string& what) {
    throw FormatError("line " + std::to_string(line) + ": " + what);
}

// What step gives; a FormatError it throws says first which page it was about.
template <typename Step>
auto OnPage(const std::string& named, Step step) {
    try {
        return step();
    } catch (const FormatError& error) {
        throw FormatError(named + ": " + error.what());
    }
}

// A line of the file: its tag ("char") and its key=value pairs, quotes taken off the values.
class TaggedLine {
public:
    TaggedLine(std::string_view line, int number) : number(number) {
        const auto blank = std::find_if(line.begin(), line.end(), IsBlank);
        tag = line.substr(0, size_t(blank - line.begin()));
        rest = line.substr(tag.size());
    }

    int Number() const { return number; }
    std::string_view Tag() const { return tag; }

    // Splits the rest of the line into its pairs; throws FormatError for one that is none.
    void ReadPairs() {
        for (rest = Trim(rest); !rest.empty(); rest = Trim(rest)) {
            if (pairs.size() == kMaxPairs)
                Fail("more than " + std::to_string(kMaxPairs) + " key=value pairs");
            const size_t end =
                size_t(std::find_if(rest.begin(), rest.end(), IsBlank) - rest.begin());
            const size_t equals = rest.find('=');
            if (equals == std::string_view::npos || equals > end || equals == 0)
                Fail("'" + Shown(rest.substr(0, end)) + "' is no key=value pair");
            const std::string_view key = rest.substr(0, equals);
            rest.remove_prefix(equals + 1);
            pairs.emplace_back(key, TakeValue(key));
        }
    }

    // The value of key, the last given; nothing when the line has none.
    std::optional<std::string_view> Text(std::string_view key) const {
        const auto found = std::find_if(pairs.rbegin(), pairs.rend(),
                                        [&](const auto& pair) { return pair.first == key; });
        return found == pairs.rend() ? std::nullopt : std::optional(found->second);
    }

    std::optional<int64_t> Number(std::string_view key) const {
        const auto text = Text(key);
        if (!text) return std::nullopt;
        int64_t value = 0;
        const char* end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, value);
        if (error != std::errc() || stop != end || text->empty())
            Fail(Named(key) + "=" + Shown(*text) + " is not a number");
        if (value < -kNumberLimit || value > kNumberLimit)
            Fail(Named(key) + "=" + Shown(*text) + " is out of range");
        return value;
    }

    int64_t Required(std::string_view key) const {
        const auto value = Number(key);
        if (!value) Fail(std::string(tag) + " needs " + std::string(key));
        return *value;
    }

    [[noreturn]] void Fail(const std::string& what) const { FailAt(number, what); }

private:
    std::string Named(std::string_view key) const {
        return std::string(tag) + " " + std::string(key);
    }

    std::string_view TakeValue(std::string_view key) {
        if (rest.starts_with('"')) {
            const size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) Fail(Named(key) + " has no closing quote");
            const std::string_view value = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
            return value;
        }
        const size_t end = size_t(std::find_if(rest.begin(), rest.end(), IsBlank) - rest.begin());
        const std::string_view value = rest.substr(0, end);
        rest.remove_prefix(end);
        return value;
    }

    int number;
    std::string_view tag, rest;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
};

// A pixel's byte as chnl says: one channel, or the brightness of all of them laid on black.
uint8_t ValueOf(const uint8_t* rgba, int64_t channel) {
    switch (channel) {
        case 1:
            return rgba[2];
        case 2:
            return rgba[1];
        case 4:
            return rgba[0];
        case 8:
            return rgba[3];
        default: {
            // Weights that sum to 1000, so a grey pixel keeps its value exactly.
            const uint32_t luma = (299u * rgba[0] + 587u * rgba[1] + 114u * rgba[2] + 500) / 1000;
            return uint8_t((luma * rgba[3] + 127) / 255);
        }
    }
}

class BmFontReader {
public:
    BmFontReader(std::string_view text, const ReadOptions& options)
        : text(text), chosenPage(options.codePage), folder(options.folder) {}

    DecodedFont Read() {
        ReadLines();
        if (!height) throw FormatError("it has no common line, which gives the lineHeight");
        CheckPages();
        FontBuilder builder(*height);
        for (Glyph& glyph : glyphs) {
            const int64_t width = std::clamp<int64_t>(glyph.advance, 0, 255);
            if (width != glyph.advance) ++clampedWidths;
            glyph.cellWidth = uint8_t(width);
            glyph.pixels = builder.Glyph(glyph.code, glyph.cellWidth);
        }
        for (const auto& [id, page] : pages) DrawPage(id, page);
        const CodePage* codePage = !unicode      ? nullptr
                                   : placingPage ? placingPage
                                                 : CodePage::Named("iso-8859-1");
        std::optional<uint8_t> ascent;
        if (base) ascent = uint8_t(std::clamp<int64_t>(*base, 0, *height));
        return {builder.Build(), Notes(), codePage, ascent};
    }

private:
    struct Page {
        int line = 0;
        std::string file;
    };
    // A char line kept for a code, and where its glyph's pixels go.
    struct Glyph {
        int line = 0;
        int64_t id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0;
        int64_t advance = 0, page = 0, channel = kAllChannels;
        uint8_t code = 0;
        uint8_t cellWidth = 0;
        std::span<uint8_t> pixels;
        bool cut = false;
    };

    void ReadLines() {
        int number = 0;
        bool started = false;
        for (size_t next = 0; next < text.size();) {
            const size_t end = std::min(text.find('\n', next), text.size());
            const std::string_view line = Trim(text.substr(next, end - next));
            next = end + 1;
            ++number;
            if (line.empty()) continue;
            TaggedLine tagged(line, number);
            if (!started && tagged.Tag() != "info")
                throw FormatError("not a BMFont text font: it does not start with an info line");
            started = true;
            Take(tagged);
        }
        if (!started) throw FormatError("not a BMFont text font: the file is empty");
    }

    void Take(TaggedLine& line) {
        using Taker = void (BmFontReader::*)(const TaggedLine&);
        static const std::pair<std::string_view, Taker> kTakers[] = {
            {"info", &BmFontReader::TakeInfo}, {"common", &BmFontReader::TakeCommon},
            {"page", &BmFontReader::TakePage}, {"chars", &BmFontReader::TakeChars},
            {"char", &BmFontReader::TakeChar},
        };
        for (const auto& [tag, take] : kTakers) {
            if (line.Tag() != tag) continue;
            line.ReadPairs();
            (this->*take)(line);
        }
    }

    void TakeInfo(const TaggedLine& line) {
        unicode = line.Number("unicode").value_or(0) != 0;
        if (unicode) placingPage = chosenPage;
    }

    void TakeCommon(const TaggedLine& line) {
        if (height) line.Fail("a second common line");
        const int64_t lineHeight = line.Required("lineHeight");
        if (lineHeight < 1 || lineHeight > 255)
            line.Fail("lineHeight=" + std::to_string(lineHeight) +
                      ", but a glyph is 1 to 255 pixels high");
        height = uint8_t(lineHeight);
        base = line.Number("base");
        declaredPages = line.Number("pages");
        if (declaredPages && (*declaredPages < 0 || *declaredPages > kMaxPages))
            line.Fail("pages=" + std::to_string(*declaredPages) + " is not 0 to " +
                      std::to_string(kMaxPages));
    }

    void TakePage(const TaggedLine& line) {
        const int64_t id = line.Required("id");
        const auto file = line.Text("file");
        if (!file || file->empty()) line.Fail("page " + std::to_string(id) + " names no file");
        // A file can name any path; pages are read only from the font's folder and below it.
        const std::filesystem::path path{std::string(*file)};
        if (path.is_absolute() || std::find(path.begin(), path.end(), "..") != path.end())
            line.Fail("page " + std::to_string(id) + " file '" + Shown(*file) +
                      "' lies outside the font's folder, where its pages are read from");
        if (id < 0 || id >= kMaxPages)
            line.Fail("page id=" + std::to_string(id) + " is not 0 to " +
                      std::to_string(kMaxPages - 1));
        if (!pages.emplace(id, Page{line.Number(), std::string(*file)}).second)
            line.Fail("a second page " + std::to_string(id));
    }

    void TakeChars(const TaggedLine& line) {
        const int64_t count = line.Number("count").value_or(0);
        if (count < 0 || count > kCharacters)
            line.Fail("chars count=" + std::to_string(count) +
                      " is not 0 to the number of Unicode characters");
    }

    void TakeChar(const TaggedLine& line) {
        Glyph glyph;
        glyph.line = line.Number();
        glyph.id = line.Required("id");
        glyph.x = line.Required("x");
        glyph.y = line.Required("y");
        glyph.width = line.Required("width");
        glyph.height = line.Required("height");
        glyph.xoffset = line.Number("xoffset").value_or(0);
        glyph.yoffset = line.Number("yoffset").value_or(0);
        glyph.advance = line.Required("xadvance");
        glyph.page = line.Number("page").value_or(0);
        glyph.channel = line.Number("chnl").value_or(kAllChannels);
        if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0)
            line.Fail("char " + std::to_string(glyph.id) +
                      ": x, y, width and height cannot be negative");
        const auto code = CodeOf(glyph.id);
        if (!code) {
            ++outsideCodes;
        } else if (given[*code]) {
            ++repeatedCodes;
        } else {
            given[*code] = true;
            glyph.code = *code;
            glyphs.push_back(glyph);
        }
    }

    // The code of a glyph of that id: its character's under the page placing, or the id itself.
    std::optional<uint8_t> CodeOf(int64_t id) const {
        if (!placingPage) {
            if (id < 0 || id > 255) return std::nullopt;
            return uint8_t(id);
        }
        if (id < 0 || id >= kCharacters) return std::nullopt;
        if (const auto code = placingPage->Code(char32_t(id))) return code;
        // The writer gives a glyph at a code the page leaves unused that code as its id.
        if (id < 256 && !placingPage->Character(uint8_t(id))) return uint8_t(id);
        return std::nullopt;
    }

    void CheckPages() const {
        for (const auto& [id, page] : pages)
            if (declaredPages && id >= *declaredPages)
                FailAt(page.line, "page " + std::to_string(id) +
                                      ", but common says pages=" + std::to_string(*declaredPages));
        for (const Glyph& glyph : glyphs)
            if (!pages.contains(glyph.page))
                FailAt(glyph.line, "char " + std::to_string(glyph.id) + " lies on page " +
                                       std::to_string(glyph.page) +
                                       ", which no page line declares");
    }

    // Draws the glyphs that lie on one page; a page no glyph shows pixels of is not read.
    void DrawPage(int64_t id, const Page& page) {
        std::vector<Glyph*> shown;
        for (Glyph& glyph : glyphs)
            if (glyph.page == id && glyph.width > 0 && glyph.height > 0) shown.push_back(&glyph);
        if (shown.empty()) return;
        const std::string named = "page " + std::to_string(id) + " ('" + Shown(page.file) + "')";
        const ByteBuffer bytes = OnPage(named, [&] { return ReadPlainFile(folder / page.file); });
        const PictureSize size = OnPage(named, [&] { return PngPictureSize(bytes.Bytes()); });
        for (const Glyph* glyph : shown)
            if (glyph->x + glyph->width > size.width || glyph->y + glyph->height > size.height)
                FailAt(glyph->line,
                       "char " + std::to_string(glyph->id) + " (x=" + std::to_string(glyph->x) +
                           " y=" + std::to_string(glyph->y) +
                           " width=" + std::to_string(glyph->width) +
                           " height=" + std::to_string(glyph->height) + ") reaches outside " +
                           named + " of " + std::to_string(size.width) + "x" +
                           std::to_string(size.height) + " pixels");
        OnPage(named, [&] {
            DecodePngRuns(bytes.Bytes(), kMaxPageSide, [&](const PixelRun& run) {
                for (Glyph* glyph : shown)
                    if (run.y >= glyph->y && run.y < glyph->y + glyph->height) DrawRun(*glyph, run);
            });
        });
    }

    // Puts the pixels of run that lie in the glyph's rectangle into its cell.
    void DrawRun(Glyph& glyph, const PixelRun& run) const {
        const int64_t cellY = glyph.yoffset + (int64_t{run.y} - glyph.y);
        const int64_t count = int64_t(run.rgba.size() / 4);
        const int64_t step = run.step, left = run.left;
        // The run's first pixel at or right of the rectangle's left edge.
        int64_t i = glyph.x > left ? (glyph.x - left + step - 1) / step : 0;
        for (; i < count && left + i * step < glyph.x + glyph.width; ++i) {
            const uint8_t value = ValueOf(run.rgba.data() + i * 4, glyph.channel);
            const int64_t cellX = glyph.xoffset + (left + i * step - glyph.x);
            if (cellX >= 0 && cellX < glyph.cellWidth && cellY >= 0 && cellY < *height)
                glyph.pixels[size_t(cellY * glyph.cellWidth + cellX)] = value;
            else if (value != 0)
                glyph.cut = true;
        }
    }

    std::vector<std::string> Notes() const {
        std::vector<std::string> notes;
        if (outsideCodes > 0)
            notes.push_back("skipped " + Counted(outsideCodes, "glyph") +
                            (placingPage ? " whose characters " + placingPage->Name() + " lacks"
                                         : std::string(" with ids outside 0 to 255")));
        if (repeatedCodes > 0)
            notes.push_back("skipped " + Counted(repeatedCodes, "glyph") +
                            " with an id an earlier char line already had");
        if (clampedWidths > 0)
            notes.push_back("gave " + Counted(clampedWidths, "glyph") +
                            " with an xadvance outside 0 to 255 the nearest width");
        const auto cut = std::count_if(glyphs.begin(), glyphs.end(),
                                       [](const Glyph& glyph) { return glyph.cut; });
        if (cut > 0)
            notes.push_back("cut off the ink of " + Counted(uint64_t(cut), "glyph") +
                            " reaching outside the cell (xadvance wide, lineHeight high)");
        if (placingPage) {
            if (auto note =
                    MissingCharactersNote(*placingPage, MissingCharacters(*placingPage, given)))
                notes.push_back(*note);
        } else if (glyphs.size() < 256) {
            notes.push_back("no glyph for " + Counted(256 - glyphs.size(), "code") +
                            ", left empty (width 0)");
        }
        return notes;
    }

    std::string_view text;
    const CodePage* chosenPage;
    std::filesystem::path folder;

    bool unicode = false;
    const CodePage* placingPage = nullptr;  // chosenPage where the ids are Unicode
    std::optional<uint8_t> height;
    std::optional<int64_t> base, declaredPages;
    std::map<int64_t, Page> pages;
    std::vector<Glyph> glyphs;
    std::array<bool, 256> given{};
    int outsideCodes = 0, repeatedCodes = 0, clampedWidths = 0;
};

}  // namespace

bool IsBmFontText(std::span<const uint8_t> bytes) {
    const std::string_view text = TextOf(bytes);
    return text.starts_with("info") && text.size() > 4 && (text[4] == ' ' || text[4] == '\t');
}

DecodedFont ReadBmFont(std::span<const uint8_t> bytes, const ReadOptions& options) {
    return BmFontReader(TextOf(bytes), options).Read();
}

}  // namespace runeset::formats
