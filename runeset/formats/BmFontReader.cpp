#include "runeset/formats/BmFontReader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/FileHandle.h"
#include "runeset/TextNumber.h"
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
        const auto value = WholeNumber(*text);
        if (!value) Fail(Named(key) + "=" + Shown(*text) + " is not a number");
        if (*value < -kNumberLimit || *value > kNumberLimit)
            Fail(Named(key) + "=" + Shown(*text) + " is out of range");
        return *value;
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

// How a char line's chnl says to take a pixel's byte: one channel, or the brightness of all of
// them laid on black.
enum class Reading : uint8_t { Blue, Green, Red, Alpha, Brightness };
constexpr size_t kReadings = 5;

Reading ReadingOf(int64_t channel) {
    switch (channel) {
        case 1:
            return Reading::Blue;
        case 2:
            return Reading::Green;
        case 4:
            return Reading::Red;
        case 8:
            return Reading::Alpha;
        default:
            return Reading::Brightness;
    }
}

uint8_t ValueOf(const uint8_t* rgba, Reading reading) {
    switch (reading) {
        case Reading::Blue:
            return rgba[2];
        case Reading::Green:
            return rgba[1];
        case Reading::Red:
            return rgba[0];
        case Reading::Alpha:
            return rgba[3];
        case Reading::Brightness:
            break;
    }
    // Weights that sum to 1000, so a grey pixel keeps its value exactly.
    const uint32_t luma = (299u * rgba[0] + 587u * rgba[1] + 114u * rgba[2] + 500) / 1000;
    return uint8_t((luma * rgba[3] + 127) / 255);
}

// The first pixel of run at or right of a column of the page, or the run's end.
int64_t RunIndexAt(const PixelRun& run, int64_t column) {
    const int64_t count = int64_t(run.rgba.size() / 4), left = run.left, step = run.step;
    return column <= left ? 0 : std::min(count, (column - left + step - 1) / step);
}

// Where a run holds ink under each reading, worked out once a row for all the glyphs whose
// rectangles span it: a glyph finds ink outside its cell in one step, however wide its rectangle.
class RunInk {
public:
    void Start(const PixelRun& next) {
        run = &next;
        for (auto& found : nextInk) found.clear();
    }

    // Whether any of the run's pixels from index from up to end shows ink.
    bool Any(Reading reading, int64_t from, int64_t end) {
        if (from >= end) return false;
        std::vector<uint32_t>& next = nextInk[size_t(reading)];
        if (next.empty()) {
            const size_t count = run->rgba.size() / 4;
            next.resize(count + 1, uint32_t(count));
            for (size_t i = count; i-- > 0;)
                next[i] =
                    ValueOf(run->rgba.data() + i * 4, reading) != 0 ? uint32_t(i) : next[i + 1];
        }
        return next[size_t(from)] < end;
    }

private:
    const PixelRun* run = nullptr;
    // Per reading, for each pixel the first with ink at or after it; empty until asked for.
    std::array<std::vector<uint32_t>, kReadings> nextInk;
};

class BmFontReader {
public:
    BmFontReader(std::string_view text, const ReadOptions& options)
        : text(text),
          chosenPage(options.codePage),
          folder(options.folder.empty() ? "." : options.folder) {}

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
        std::vector<std::filesystem::path> pagesRead;
        for (PageFile& file : PageFiles()) {
            DrawPageFile(file);
            pagesRead.push_back(file.path);
        }
        const CodePage* codePage = !unicode      ? nullptr
                                   : placingPage ? placingPage
                                                 : CodePage::Named("iso-8859-1");
        std::optional<uint8_t> ascent;
        if (base) ascent = uint8_t(std::clamp<int64_t>(*base, 0, *height));
        return {builder.Build(), Notes(), codePage, ascent, {}, family, std::move(pagesRead)};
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
        int64_t advance = 0, page = 0;
        Reading reading = Reading::Brightness;
        uint8_t code = 0;
        uint8_t cellWidth = 0;
        std::span<uint8_t> pixels;
        bool cut = false;
    };
    // A file that page lines name, and the glyphs on those pages.
    struct PageFile {
        std::filesystem::path path;  // every link followed
        std::string named;           // its first page, for messages
        std::vector<Glyph*> glyphs;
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
        family = std::string(line.Text("face").value_or(""));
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
            FailOutside(line.Number(), id, *file);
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
        glyph.reading = ReadingOf(line.Number("chnl").value_or(kAllChannels));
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

    [[noreturn]] static void FailOutside(int line, int64_t id, std::string_view file) {
        FailAt(line, "page " + std::to_string(id) + " file '" + Shown(file) +
                         "' lies outside the font's folder, where its pages are read from");
    }

    static std::string PageNamed(int64_t id, const Page& page) {
        return "page " + std::to_string(id) + " ('" + Shown(page.file) + "')";
    }

    // The files of the pages that glyphs show pixels of, each once, however many page lines name
    // it; a page no glyph shows pixels of is not read.
    std::vector<PageFile> PageFiles() {
        const std::filesystem::path inside = Resolved(folder, "the font's folder");
        std::vector<PageFile> files;
        std::map<std::filesystem::path, size_t> fileAt;
        for (const auto& [id, page] : pages) {
            std::vector<Glyph*> shown;
            for (Glyph& glyph : glyphs)
                if (glyph.page == id && glyph.width > 0 && glyph.height > 0)
                    shown.push_back(&glyph);
            if (shown.empty()) continue;
            const std::filesystem::path path = Resolved(folder / page.file, PageNamed(id, page));
            // A link can lead anywhere; what the page's path leads to must lie in the folder too.
            if (std::mismatch(inside.begin(), inside.end(), path.begin(), path.end()).first !=
                inside.end())
                FailOutside(page.line, id, page.file);
            const auto [at, added] = fileAt.emplace(path, files.size());
            if (added) files.push_back({path, PageNamed(id, page), {}});
            std::vector<Glyph*>& onFile = files[at->second].glyphs;
            onFile.insert(onFile.end(), shown.begin(), shown.end());
        }
        return files;
    }

    // The path with every link followed and no "." or ".." left; named says whose it is in the
    // error when that cannot be found out.
    static std::filesystem::path Resolved(const std::filesystem::path& path,
                                          const std::string& named) {
        std::error_code error;
        std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        if (error) throw FormatError(named + ": cannot open: " + error.message());
        return resolved;
    }

    // Draws the glyphs that lie on one page file, decoding it once: each row goes to the glyphs
    // whose rectangles span it, those taken in order of their top rows and let go past their
    // bottom ones, so that a row costs only the glyphs on it.
    void DrawPageFile(PageFile& file) {
        std::sort(file.glyphs.begin(), file.glyphs.end(),
                  [](const Glyph* a, const Glyph* b) { return a->y < b->y; });
        const FileHandle opened = OnPage(file.named, [&] { return OpenPlainFile(file.path); });
        std::vector<Glyph*> spanned;  // the glyphs whose rectangles the rows have reached
        size_t reached = 0;           // of file.glyphs
        uint32_t lastRow = 0;
        RunInk ink;
        const PictureSize size = OnPage(file.named, [&] {
            return DecodePngRuns(opened.get(), kMaxPageSide, [&](const PixelRun& run) {
                // Each pass of an interlaced picture starts at the top again.
                if (run.y < lastRow) {
                    spanned.clear();
                    reached = 0;
                }
                lastRow = run.y;
                for (; reached < file.glyphs.size() && file.glyphs[reached]->y <= run.y; ++reached)
                    spanned.push_back(file.glyphs[reached]);
                std::erase_if(
                    spanned, [&](const Glyph* glyph) { return glyph->y + glyph->height <= run.y; });
                ink.Start(run);
                for (Glyph* glyph : spanned) DrawRun(*glyph, run, ink);
            });
        });
        for (const Glyph* glyph : file.glyphs)
            if (glyph->x + glyph->width > size.width || glyph->y + glyph->height > size.height)
                FailAt(glyph->line,
                       "char " + std::to_string(glyph->id) + " (x=" + std::to_string(glyph->x) +
                           " y=" + std::to_string(glyph->y) +
                           " width=" + std::to_string(glyph->width) +
                           " height=" + std::to_string(glyph->height) + ") reaches outside " +
                           PageNamed(glyph->page, pages.at(glyph->page)) + " of " +
                           std::to_string(size.width) + "x" + std::to_string(size.height) +
                           " pixels");
    }

    // Puts the pixels of run that lie in the glyph's rectangle and in its cell into the cell; ink
    // of the rectangle outside the cell marks the glyph cut.
    void DrawRun(Glyph& glyph, const PixelRun& run, RunInk& ink) const {
        const int64_t first = RunIndexAt(run, glyph.x);
        const int64_t end = RunIndexAt(run, glyph.x + glyph.width);
        // The page's columns that land in the cell, and the cell's row the run's lands in.
        const int64_t cellLeft = glyph.x - glyph.xoffset;
        const int64_t cellY = glyph.yoffset + (int64_t{run.y} - glyph.y);
        int64_t drawFirst = first, drawEnd = first;
        if (cellY >= 0 && cellY < *height) {
            drawFirst = std::clamp(RunIndexAt(run, cellLeft), first, end);
            drawEnd = std::clamp(RunIndexAt(run, cellLeft + glyph.cellWidth), drawFirst, end);
        }
        for (int64_t i = drawFirst; i < drawEnd; ++i) {
            const int64_t cellX = int64_t{run.left} + i * run.step - cellLeft;
            glyph.pixels[size_t(cellY * glyph.cellWidth + cellX)] =
                ValueOf(run.rgba.data() + i * 4, glyph.reading);
        }
        if (!glyph.cut)
            glyph.cut =
                ink.Any(glyph.reading, first, drawFirst) || ink.Any(glyph.reading, drawEnd, end);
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
    std::string family;                     // the info line's face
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
