// BMFont text fonts: written and read back byte for byte, the page checked through libpng and the
// text line by line on their own, common files of other programs read, broken ones refused, and
// a .fnt told apart from raw VGA and Windows fonts by what it holds.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using runeset::CodePage;
using runeset::EFontBaseService;
using runeset::formats::FormatNamed;
using runeset::formats::FormatOfPath;
using runeset::formats::ReadOptions;
using runeset::formats::ReadResult;
using runeset::formats::WriteOptions;

void WriteText(const fs::path& path, const std::string& text) {
    fixture::WriteBytes(path, {text.begin(), text.end()});
}

fixture::FontRecipe WithWidths(uint8_t height, uint8_t (*width)(int code)) {
    fixture::FontRecipe recipe = formats_test::MixedRecipe(height);
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = width(code);
    return recipe;
}

// Expects font to hold recipe's glyphs, every byte of them.
void ExpectRecipe(runeset::EZEB& font, const fixture::FontRecipe& recipe) {
    EFontBaseService service(&font);
    ASSERT_EQ(service.GetHeight(), recipe.height);
    for (int code = 0; code < 256; ++code) {
        const uint8_t width = recipe.widths[size_t(code)];
        ASSERT_EQ(service.GetCharWidth(uint8_t(code)), width) << "code " << code;
        for (int y = 0; y < recipe.height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(service.GetPixel(uint8_t(code), x, y, 0), recipe.pixel(code, x, y))
                    << "code " << code << " at " << x << "," << y;
    }
}

// Each key=value of a line of BMFont text, as numbers; quoted values are left out.
std::map<std::string, long> NumbersOf(const std::string& line) {
    std::map<std::string, long> numbers;
    static const std::regex kPair(R"(([A-Za-z]+)=(-?[0-9]+)(?=\s|$))");
    for (std::sregex_iterator it(line.begin(), line.end(), kPair), end; it != end; ++it)
        numbers[(*it)[1]] = std::stol((*it)[2]);
    return numbers;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct RoundTripCase {
    const char* name;
    fixture::FontRecipe recipe;
    uint8_t baseline;
    const char* codePage;  // the characters written and read by, or null
};

class BmFontRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Read through ".fnt"'s own format, raw VGA, which tells a BMFont file by its content.
TEST_P(BmFontRoundTrip, GivesBackEveryWidthPixelAndTheBaseline) {
    const RoundTripCase& c = GetParam();
    const CodePage* page = c.codePage ? CodePage::Named(c.codePage) : nullptr;
    auto font = formats_test::LoadRecipe(c.recipe);
    fixture::TempDir dir;
    WriteOptions writing;
    writing.characters = page;
    writing.baseline = c.baseline;
    const auto written = FormatNamed("bmfont")->WriteFile(*font, dir / "font.fnt", writing);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.notes, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(dir / "font_0.png"));

    ReadOptions reading;
    reading.codePage = page;
    const ReadResult read = FormatOfPath(dir / "font.fnt")->ReadFile(dir / "font.fnt", reading);
    ASSERT_TRUE(read.font) << read.error;
    ExpectRecipe(*read.font, c.recipe);
    EXPECT_EQ(read.ascent, c.baseline);
    EXPECT_EQ(read.codePage, page);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, BmFontRoundTrip,
    testing::Values(
        RoundTripCase{"MixedWidthsAndGreys", formats_test::MixedRecipe(7), 5, nullptr},
        RoundTripCase{"Widths0And1And255BaselineInTheMiddle",
                      WithWidths(20,
                                 [](int code) {
                                     return std::array<uint8_t, 3>{0, 1, 255}[code % 3];
                                 }),
                      10, "cp437"},
        RoundTripCase{"CodesThePageLeavesUnused",
                      WithWidths(9, [](int code) { return uint8_t(1 + code % 5); }), 0, "cp1252"},
        RoundTripCase{"OneRowBaselineAtTheBottom",
                      WithWidths(1, [](int code) { return uint8_t(code % 4); }), 1, "iso-8859-1"},
        RoundTripCase{"Tall", WithWidths(255, [](int code) { return uint8_t(code < 3 ? 255 : 0); }),
                      200, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The text as written, then every char line's rectangle on the page as libpng decodes it:
// white, the glyph's bytes as alpha, one transparent pixel at least between rectangles.
TEST(BmFontPage, HoldsEachGlyphWhereItsCharLineSaysOnePixelApart) {
    const fixture::FontRecipe recipe = formats_test::MixedRecipe(7);
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    WriteOptions writing;
    writing.characters = CodePage::Named("cp437");
    writing.baseline = 5;
    writing.family = "Mixed \"Seven\"";
    const auto written = FormatNamed("bmfont")->WriteFile(*font, dir / "mixed.fnt", writing);
    ASSERT_TRUE(written.ok) << written.error;

    const auto lines = LinesOf(fixture::ReadText(dir / "mixed.fnt"));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "info face=\"Mixed 'Seven'\" size=7 bold=0 italic=0 charset=\"\" unicode=1 "
              "stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1");
    const auto common = NumbersOf(lines[1]);
    EXPECT_EQ(lines[1].rfind("common ", 0), 0u);
    EXPECT_EQ(common.at("lineHeight"), 7);
    EXPECT_EQ(common.at("base"), 5);
    EXPECT_EQ(common.at("pages"), 1);
    EXPECT_EQ(lines[2], "page id=0 file=\"mixed_0.png\"");

    const auto page = formats_test::DecodePng(fixture::ReadBytes(dir / "mixed_0.png"), true);
    EXPECT_EQ(page.width, uint32_t(common.at("scaleW")));
    EXPECT_EQ(page.height, uint32_t(common.at("scaleH")));
    for (uint32_t side : {page.width, page.height}) EXPECT_EQ(side & (side - 1), 0u) << side;

    // Every code but those of width 0 has its line, by its cp437 character.
    const int withWidth = int(std::count_if(recipe.widths.begin(), recipe.widths.end(),
                                            [](uint8_t width) { return width > 0; }));
    EXPECT_EQ(lines[3], "chars count=" + std::to_string(withWidth));
    ASSERT_EQ(lines.size(), size_t(4 + withWidth));
    std::vector<uint8_t> covered(size_t{page.width} * page.height, 0);
    for (size_t at = 4; at < lines.size(); ++at) {
        const auto glyph = NumbersOf(lines[at]);
        const auto code = CodePage::Named("cp437")->Code(char32_t(glyph.at("id")));
        ASSERT_TRUE(code) << lines[at];
        ASSERT_EQ(glyph.at("width"), recipe.widths[*code]) << lines[at];
        EXPECT_EQ(glyph.at("height"), 7);
        EXPECT_EQ(glyph.at("xadvance"), glyph.at("width"));
        EXPECT_EQ(glyph.at("xoffset") | glyph.at("yoffset") | glyph.at("page"), 0);
        EXPECT_EQ(glyph.at("chnl"), 15);
        const auto x0 = uint32_t(glyph.at("x")), y0 = uint32_t(glyph.at("y"));
        ASSERT_LE(x0 + recipe.widths[*code], page.width) << lines[at];
        ASSERT_LE(y0 + 7, page.height) << lines[at];
        // The rectangle grown by a pixel to the right and down touches no other rectangle.
        for (uint32_t y = y0; y < std::min(y0 + 8, page.height); ++y)
            for (uint32_t x = x0; x < std::min(x0 + recipe.widths[*code] + 1, page.width); ++x)
                ASSERT_EQ(covered[y * page.width + x]++, 0) << lines[at] << " at " << x << "," << y;
        for (uint32_t y = 0; y < 7; ++y)
            for (uint32_t x = 0; x < recipe.widths[*code]; ++x)
                ASSERT_EQ(
                    page.At(x0 + x, y0 + y),
                    (std::vector<uint8_t>{255, 255, 255, recipe.pixel(*code, int(x), int(y))}))
                    << lines[at] << " at " << x << "," << y;
    }
    for (uint32_t y = 0; y < page.height; ++y)
        for (uint32_t x = 0; x < page.width; ++x)
            if (!covered[y * page.width + x]) {
                ASSERT_EQ(page.At(x, y)[3], 0) << x << "," << y;
            }
}

// A page of RGBA pixels given by pixel(x, y).
std::vector<uint8_t> PageOf(
    uint32_t width, uint32_t height, bool interlaced,
    const std::function<std::array<uint8_t, 4>(uint32_t, uint32_t)>& pixel);

std::vector<uint8_t> Page(uint32_t width, uint32_t height,
                          const std::function<std::array<uint8_t, 4>(uint32_t, uint32_t)>& pixel) {
    return PageOf(width, height, false, pixel);
}

// As other programs write them: aligned columns, more keys, kernings, CRLF lines, two pages
// (white glyphs on black, and one glyph in the alpha channel alone), Unicode ids placed by the
// code page asked for.
TEST(BmFontText, OfOtherProgramsReadsWithItsPagesOffsetsAndChannels) {
    fixture::TempDir dir;
    fs::create_directory(dir / "pages");
    // Page 0: white on opaque black, a grey pixel at (1, 1); page 1: its alpha a ramp.
    fixture::WriteBytes(dir / "pages" / "hand_0.png", Page(8, 4, [](uint32_t x, uint32_t y) {
                            const uint8_t v = x == 1 && y == 1 ? 128 : (x + y) % 2 ? 255 : 0;
                            return std::array<uint8_t, 4>{v, v, v, 255};
                        }));
    fixture::WriteBytes(dir / "pages" / "hand_1.png", Page(4, 2, [](uint32_t x, uint32_t y) {
                            return std::array<uint8_t, 4>{0, 0, 0, uint8_t(x * 60 + y)};
                        }));
    WriteText(dir / "hand.fnt",
              "info face=\"Hand Made\" size=-8 bold=0 italic=0 charset=\"\" unicode=1 "
              "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\r\n"
              "common lineHeight=6 base=4 scaleW=8 scaleH=4 pages=2 packed=0 alphaChnl=0 "
              "redChnl=4 greenChnl=4 blueChnl=4\r\n"
              "page id=1 file=\"pages/hand_1.png\"\r\n"
              "page id=0 file=\"pages/hand_0.png\"\r\n"
              "chars count=4\r\n"
              "char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0     "
              "xadvance=3     page=0  chnl=15\r\n"
              "char id=65   x=0     y=0     width=3     height=3     xoffset=1     yoffset=2     "
              "xadvance=5     page=0  chnl=15\r\n"
              "char xadvance=4 height=2 width=4 y=0 x=0 id=201 page=1 chnl=8 xoffset=0 "
              "yoffset=0 letter=\"E\"\r\n"
              "char id=9786 x=4 y=0 width=4 height=4 xoffset=-1 yoffset=3 xadvance=300 page=0 "
              "chnl=15\r\n"
              "\r\n"
              "kernings count=1\r\n"
              "kerning first=65 second=65 amount=-1\r\n");
    ReadOptions reading;
    reading.codePage = CodePage::Named("cp437");
    const ReadResult read = FormatOfPath(dir / "hand.fnt")->ReadFile(dir / "hand.fnt", reading);
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.ascent, 4);
    EXPECT_EQ(read.codePage, reading.codePage);
    EXPECT_EQ(read.family, "Hand Made");
    // Both pages were read with it, by the paths their links lead to.
    EXPECT_EQ(read.companions.size(), 2u);
    for (const auto& page : read.companions)
        EXPECT_TRUE(fs::equivalent(page, dir / "pages" / "hand_0.png") ||
                    fs::equivalent(page, dir / "pages" / "hand_1.png"))
            << page;
    EFontBaseService service(read.font.get());
    EXPECT_EQ(service.GetHeight(), 6);
    EXPECT_EQ(formats_test::FontArt(*read.font, ' '), ".../.../.../.../.../...");
    // 'A': rows 0 to 2 of columns 0 to 2 of page 0, one column right and two rows down.
    EXPECT_EQ(formats_test::FontArt(*read.font, 'A'), "...../...../..#../.###./..#../.....");
    EXPECT_EQ(service.GetPixel('A', 2, 3, 0), 128);
    EXPECT_EQ(service.GetPixel('A', 3, 3, 0), 255);
    // É at cp437's 0x90: the alpha of page 1 as it is.
    ASSERT_EQ(service.GetCharWidth(0x90), 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(service.GetPixel(0x90, x, y, 0), x * 60 + y);
    // ☺ at 0x01, 300 wide as 255; its column left of the cell and its row below it are cut off.
    ASSERT_EQ(service.GetCharWidth(0x01), 255);
    EXPECT_EQ(service.GetPixel(0x01, 0, 3, 0), 255);  // page (5, 0)
    EXPECT_EQ(service.GetPixel(0x01, 1, 4, 0), 255);  // page (6, 1)
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "gave 1 glyph with an xadvance outside"));
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "cut off the ink of 1 glyph"));
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "252 codes of cp437 left empty"));
}

// Without a code page ids 0 to 255 are the codes, in Unicode files as in others; the rest are
// skipped and said so, as are repeated ids.
TEST(BmFontText, WithoutACodePageTakesIdsAsCodes) {
    fixture::TempDir dir;
    fixture::WriteBytes(dir / "p.png", Page(2, 1, [](uint32_t, uint32_t) {
                            return std::array<uint8_t, 4>{255, 255, 255, 255};
                        }));
    for (const char* unicode : {"0", "1"}) {
        WriteText(dir / "ids.fnt", std::string("info unicode=") + unicode +
                                       "\ncommon lineHeight=1 base=1 pages=1\n"
                                       "page id=0 file=\"p.png\"\n"
                                       "char id=200 x=0 y=0 width=1 height=1 xadvance=1\n"
                                       "char id=200 x=1 y=0 width=1 height=1 xadvance=2\n"
                                       "char id=9786 x=1 y=0 width=1 height=1 xadvance=1\n");
        const ReadResult read = FormatNamed("bmfont")->ReadFile(dir / "ids.fnt");
        ASSERT_TRUE(read.font) << read.error;
        EXPECT_EQ(formats_test::FontArt(*read.font, 200), "#");
        EXPECT_EQ(read.codePage, unicode[0] == '1' ? CodePage::Named("iso-8859-1") : nullptr);
        EXPECT_EQ(read.notes, (std::vector<std::string>{
                                  "skipped 1 glyph with ids outside 0 to 255",
                                  "skipped 1 glyph with an id an earlier char line already had",
                                  "no glyph for 255 codes, left empty (width 0)"}));
    }
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* error;
};

class BmFontBroken : public testing::TestWithParam<BrokenCase> {};

// Beside each file lie an 8x8 page, a file that is no PNG, a PNG cut short and a folder.
TEST_P(BmFontBroken, GivesAClearErrorAndNoFont) {
    const BrokenCase& c = GetParam();
    fixture::TempDir dir;
    const auto good = Page(8, 8, [](uint32_t x, uint32_t) {
        return std::array<uint8_t, 4>{255, 255, 255, uint8_t(x * 30)};
    });
    fixture::WriteBytes(dir / "p.png", good);
    fixture::WriteBytes(dir / "cut.png", {good.begin(), good.end() - 20});
    WriteText(dir / "text.png", "not a picture");
    fs::create_directory(dir / "folder.png");
    WriteText(dir / "broken.fnt", c.text);
    for (const char* format : {"vga", "bmfont"}) {
        const ReadResult read = FormatNamed(format)->ReadFile(dir / "broken.fnt");
        EXPECT_FALSE(read.font);
        EXPECT_EQ(read.error.rfind((dir / "broken.fnt").string() + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

const std::string kHead = "info face=\"x\" unicode=0\ncommon lineHeight=8 base=6 pages=1\n";
const std::string kPage = "page id=0 file=\"p.png\"\n";
const std::string kChar = "char id=65 x=0 y=0 width=4 height=2 xadvance=4";

INSTANTIATE_TEST_SUITE_P(
    Files, BmFontBroken,
    testing::Values(
        BrokenCase{"NoCommon", "info face=\"x\"\n" + kPage, "it has no common line"},
        BrokenCase{"HeightZero", "info\tface=\"x\"\ncommon lineHeight=0\n",
                   "line 2: lineHeight=0, but a glyph is 1 to 255 pixels high"},
        BrokenCase{"HeightTooLarge", "info a=1\n\ncommon lineHeight=256\n",
                   "line 3: lineHeight=256"},
        BrokenCase{"NoHeight", "info a=1\ncommon base=3\n", "line 2: common needs lineHeight"},
        BrokenCase{"SecondCommon", kHead + "common lineHeight=4\n", "line 3: a second common"},
        BrokenCase{"NotANumber", kHead + kPage + "char id=A x=0 y=0 width=1 height=1 xadvance=1\n",
                   "line 4: char id=A is not a number"},
        BrokenCase{"NumberOutOfRange", kHead + kPage + kChar + " x=99999999999\n",
                   "line 4: char x=99999999999 is out of range"},
        BrokenCase{"NoClosingQuote", kHead + "page id=0 file=\"p.png\n",
                   "line 3: page file has no closing quote"},
        BrokenCase{"NoPair", "info a=1\ncommon lineHeight\n",
                   "line 2: 'lineHeight' is no key=value pair"},
        BrokenCase{"ThousandsOfPairs",
                   "info a=1\ncommon" +
                       [] {
                           std::string pairs;
                           for (int i = 0; i < 5000; ++i) pairs += " k=1";
                           return pairs;
                       }() +
                       "\n",
                   "line 2: more than 64 key=value pairs"},
        BrokenCase{"NegativeRectangle",
                   kHead + kPage + kChar +
                       "\nchar id=66 x=0 y=0 width=-1 "
                       "height=1 xadvance=1\n",
                   "line 5: char 66: x, y, width and height cannot be negative"},
        BrokenCase{"MissingXAdvance", kHead + kPage + "char id=65 x=0 y=0 width=1 height=1\n",
                   "line 4: char needs xadvance"},
        BrokenCase{"MissingPage", kHead + "page id=0 file=\"gone.png\"\n" + kChar + "\n",
                   "page 0 ('gone.png'): cannot open: No such file or directory"},
        BrokenCase{"PageOutsideTheFolder", kHead + "page id=0 file=\"../p.png\"\n" + kChar + "\n",
                   "line 3: page 0 file '../p.png' lies outside the font's folder"},
        BrokenCase{"PageAtAnAbsolutePath", kHead + "page id=0 file=\"/tmp/p.png\"\n" + kChar + "\n",
                   "line 3: page 0 file '/tmp/p.png' lies outside the font's folder"},
        BrokenCase{"PageNotPng", kHead + "page id=0 file=\"text.png\"\n" + kChar + "\n",
                   "page 0 ('text.png'): not a PNG picture"},
        BrokenCase{"PageCutShort", kHead + "page id=0 file=\"cut.png\"\n" + kChar + "\n",
                   "page 0 ('cut.png'): the PNG picture is damaged"},
        BrokenCase{"PageAFolder", kHead + "page id=0 file=\"folder.png\"\n" + kChar + "\n",
                   "page 0 ('folder.png'): is not a plain file"},
        BrokenCase{"PageWithoutFile", kHead + "page id=0\n", "line 3: page 0 names no file"},
        BrokenCase{"RectangleOutsidePage", kHead + kPage + kChar + " x=5\n",
                   "line 4: char 65 (x=5 y=0 width=4 height=2) reaches outside page 0 ('p.png') "
                   "of 8x8 pixels"},
        BrokenCase{"RectangleBelowPage", kHead + kPage + kChar + " y=7\n",
                   "line 4: char 65 (x=0 y=7 width=4 height=2) reaches outside page 0"},
        BrokenCase{"PageNotDeclared", kHead + kPage + kChar + " page=3\n",
                   "line 4: char 65 lies on page 3, which no page line declares"},
        BrokenCase{"PageBeyondCount", kHead + kPage + "page id=1 file=\"p.png\"\n",
                   "line 4: page 1, but common says pages=1"},
        BrokenCase{"SecondPageZero", kHead + kPage + kPage, "line 4: a second page 0"},
        BrokenCase{"HugePageId", kHead + "page id=5000 file=\"p.png\"\n",
                   "line 3: page id=5000 is not 0 to 1023"},
        BrokenCase{"HugePageCount", "info a=1\ncommon lineHeight=8 pages=100000\n",
                   "line 2: pages=100000 is not 0 to 1024"},
        BrokenCase{"HugeCharsCount", kHead + "chars count=9999999\n",
                   "line 3: chars count=9999999 is not 0 to the number of Unicode characters"}),
    [](const auto& info) { return std::string(info.param.name); });

// A page of RGBA pixels given by pixel(x, y), interlaced (Adam7, whose passes hand the rows over
// from the top again and again) or not.
std::vector<uint8_t> PageOf(
    uint32_t width, uint32_t height, bool interlaced,
    const std::function<std::array<uint8_t, 4>(uint32_t, uint32_t)>& pixel) {
    std::vector<uint8_t> rgba;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto p = pixel(x, y);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    return formats_test::RgbaPng(width, height, rgba, interlaced);
}

// A char line's numbers.
struct CharLine {
    int id, page, x, y, width, height, xoffset, yoffset, xadvance, chnl;
};

std::string TextOf(const CharLine& c) {
    return "char id=" + std::to_string(c.id) + " x=" + std::to_string(c.x) +
           " y=" + std::to_string(c.y) + " width=" + std::to_string(c.width) +
           " height=" + std::to_string(c.height) + " xoffset=" + std::to_string(c.xoffset) +
           " yoffset=" + std::to_string(c.yoffset) + " xadvance=" + std::to_string(c.xadvance) +
           " page=" + std::to_string(c.page) + " chnl=" + std::to_string(c.chnl) + "\n";
}

// Every pixel different, each channel its own pattern; no alpha left of column 4.
std::array<uint8_t, 4> SheetPixel(uint32_t x, uint32_t y) {
    return {uint8_t(10 + x * 9), uint8_t(10 + y * 11), uint8_t((x * 7 + y * 13) % 256),
            uint8_t(x < 4 ? 0 : 200 + y)};
}

std::array<uint8_t, 4> OtherPixel(uint32_t x, uint32_t y) {
    return {uint8_t(100 + x * 4 + y), 0, 0, 255};
}

// The cell of c, lineHeight rows: the pixels of its rectangle placed at its offsets, their
// channel chnl, the rest paper.
std::vector<uint8_t> ExpectedCell(const CharLine& c, int lineHeight,
                                  std::array<uint8_t, 4> (*pixel)(uint32_t, uint32_t)) {
    std::vector<uint8_t> cell;
    const int channel = std::map<int, int>{{1, 2}, {2, 1}, {4, 0}, {8, 3}}.at(c.chnl);
    for (int cy = 0; cy < lineHeight; ++cy)
        for (int cx = 0; cx < c.xadvance; ++cx) {
            const int x = c.x + cx - c.xoffset, y = c.y + cy - c.yoffset;
            const bool inRectangle =
                x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
            cell.push_back(inRectangle ? pixel(uint32_t(x), uint32_t(y))[size_t(channel)] : 0);
        }
    return cell;
}

class BmFontSharedPage : public testing::TestWithParam<bool> {};

// Page lines of different ids naming one file, under several spellings, beside one naming
// another: every glyph on every one of them gets its own rectangle's pixels, whatever rows the
// rectangles share, and rectangles wider or taller than their cells are cut only where ink lies.
TEST_P(BmFontSharedPage, DrawsEveryGlyphOfEveryPageThatNamesTheFile) {
    const bool interlaced = GetParam();
    fixture::TempDir dir;
    fixture::WriteBytes(dir / "sheet.png", PageOf(24, 20, interlaced, SheetPixel));
    fixture::WriteBytes(dir / "other.png", PageOf(4, 4, interlaced, OtherPixel));
    const std::vector<CharLine> chars = {
        // No alpha left of its cell's columns: wider than the cell, but nothing cut off.
        {65, 3, 0, 0, 6, 12, -4, 0, 2, 8},
        {66, 0, 2, 3, 5, 4, 1, 2, 7, 4},
        {67, 7, 10, 3, 4, 9, 0, 0, 4, 2},  // from the same row as 66, on past its bottom
        {68, 1, 8, 15, 6, 5, 0, 0, 6, 1},  // after 66 and 67 end
        // The whole height, raised 3 rows, one column wider than its cell: cut off.
        {69, 2, 20, 0, 4, 20, 0, -3, 3, 4},
        {70, 5, 0, 0, 4, 4, 0, 0, 4, 4},
        {71, 9, 14, 6, 3, 3, 0, 0, 3, 8},
    };
    std::string text =
        "info face=\"shared\" unicode=0\ncommon lineHeight=12 base=10 pages=10\n"
        "page id=0 file=\"sheet.png\"\npage id=1 file=\"./sheet.png\"\n"
        "page id=2 file=\"sheet.png\"\npage id=3 file=\".//sheet.png\"\n"
        "page id=4 file=\"sheet.png\"\npage id=5 file=\"other.png\"\n"
        "page id=7 file=\"sheet.png\"\npage id=9 file=\"./sheet.png\"\n";
    for (const CharLine& c : chars) text += TextOf(c);
    WriteText(dir / "shared.fnt", text);
    const ReadResult read = FormatNamed("bmfont")->ReadFile(dir / "shared.fnt");
    ASSERT_TRUE(read.font) << read.error;
    EFontBaseService service(read.font.get());
    for (const CharLine& c : chars) {
        const auto expected = ExpectedCell(c, 12, c.page == 5 ? OtherPixel : SheetPixel);
        ASSERT_EQ(service.GetCharWidth(uint8_t(c.id)), c.xadvance) << "char " << c.id;
        std::vector<uint8_t> cell;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < c.xadvance; ++x)
                cell.push_back(service.GetPixel(uint8_t(c.id), x, y, 0));
        EXPECT_EQ(cell, expected) << "char " << c.id;
    }
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "cut off the ink of 1 glyph reaching"));
}

INSTANTIATE_TEST_SUITE_P(Pages, BmFontSharedPage, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Interlaced" : "Progressive");
});

struct PageLinkCase {
    const char* name;
    const char* link;    // made in the font's folder
    const char* target;  // where it leads, from the font's folder; from the test's own when "/..."
    const char* file;    // what the page line names
    bool throughLinkedFolder;  // the font read through a link to its folder
    bool outside;              // whether the page lands outside the font's folder
};

class BmFontPageLink : public testing::TestWithParam<PageLinkCase> {};

// Pages are read from the font's folder and below it wherever links lead: one leading out is
// refused as a path with ".." is, one staying inside is read.
TEST_P(BmFontPageLink, IsReadOnlyWhereItLeadsInsideTheFontsFolder) {
    const PageLinkCase& c = GetParam();
    fixture::TempDir dir;
    const auto pixel = [](uint32_t x, uint32_t y) {
        return std::array<uint8_t, 4>{255, 255, 255, uint8_t(x * 30 + y)};
    };
    for (const char* folder : {"font/real", "outside"}) {
        fs::create_directories(dir / folder);
        fixture::WriteBytes(dir / folder / "p.png", Page(8, 8, pixel));
    }
    fs::create_directory_symlink("font", dir / "alias");
    fs::create_symlink(c.target[0] == '/' ? dir / (c.target + 1) : fs::path(c.target),
                       dir / "font" / c.link);
    WriteText(dir / "font" / "f.fnt", kHead + "page id=0 file=\"" + c.file + "\"\n" +
                                          "char id=65 x=2 y=3 width=4 height=2 xadvance=4\n");
    const fs::path font = dir / (c.throughLinkedFolder ? "alias" : "font") / "f.fnt";
    const ReadResult read = FormatNamed("bmfont")->ReadFile(font);
    if (c.outside) {
        EXPECT_FALSE(read.font);
        EXPECT_NE(read.error.find(std::string("line 3: page 0 file '") + c.file +
                                  "' lies outside the font's folder"),
                  std::string::npos)
            << read.error;
        return;
    }
    ASSERT_TRUE(read.font) << read.error;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(EFontBaseService(read.font.get()).GetPixel('A', x, y, 0),
                      pixel(uint32_t(2 + x), uint32_t(3 + y))[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Links, BmFontPageLink,
    testing::Values(
        PageLinkCase{"FileLinkLeadingOut", "l.png", "../outside/p.png", "l.png", false, true},
        PageLinkCase{"AbsoluteFileLinkLeadingOut", "l.png", "/outside/p.png", "l.png", false, true},
        PageLinkCase{"FolderLinkLeadingOut", "pages", "../outside", "pages/p.png", false, true},
        PageLinkCase{"FileLinkStayingInside", "l.png", "real/p.png", "l.png", false, false},
        PageLinkCase{"FolderLinkStayingInside", "pages", "real", "pages/p.png", false, false},
        PageLinkCase{"FontReadThroughALinkedFolder", "l.png", "real/p.png", "l.png", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Read as BMFont by name, a file that is none says so.
TEST(BmFontBrokenStart, IsNoBmFontWithoutItsInfoLine) {
    fixture::TempDir dir;
    for (const auto& [text, error] : std::vector<std::pair<std::string, std::string>>{
             {"", "the file is empty"},
             {"common lineHeight=8\n", "it does not start with an info line"},
             {"\n\n  \n", "the file is empty"}}) {
        WriteText(dir / "font.fnt", text);
        const ReadResult read = FormatNamed("bmfont")->ReadFile(dir / "font.fnt");
        EXPECT_FALSE(read.font);
        EXPECT_NE(read.error.find("not a BMFont text font: " + error), std::string::npos)
            << read.error;
    }
}

// A .fnt is raw VGA by name; what it holds tells a Windows font and BMFont text apart.
TEST(FntContent, TellsRawVgaWindowsAndBmFontApart) {
    fixture::TempDir dir;
    std::vector<uint8_t> vga(256 * 8);
    for (size_t at = 0; at < vga.size(); ++at) vga[at] = uint8_t(at * 7 + 3);
    std::copy_n("info ", 5, vga.begin() + 8);  // text inside, but not at the start
    fixture::WriteBytes(dir / "raw.fnt", vga);
    const fixture::FontRecipe mixed = formats_test::MixedRecipe(7);
    auto font = formats_test::LoadRecipe(mixed);
    for (const char* format : {"winfnt", "bmfont"}) {
        const auto written =
            FormatNamed(format)->WriteFile(*font, dir / (std::string(format) + ".fnt"), {});
        ASSERT_TRUE(written.ok) << written.error;
    }
    ASSERT_EQ(FormatOfPath(dir / "raw.fnt")->Name(), "vga");

    const ReadResult raw = FormatOfPath(dir / "raw.fnt")->ReadFile(dir / "raw.fnt");
    ASSERT_TRUE(raw.font) << raw.error;
    EFontBaseService rawService(raw.font.get());
    EXPECT_EQ(rawService.GetHeight(), 8);
    EXPECT_EQ(rawService.GetCharWidth(200), 8);
    EXPECT_EQ(rawService.GetPixel(0, 6, 0, 0), 255);  // bit 1 of 0x03

    // Windows keeps the widths and ink, but a width 0 comes back 1 wide; BMFont keeps every byte.
    const ReadResult windows = FormatOfPath(dir / "winfnt.fnt")->ReadFile(dir / "winfnt.fnt");
    ASSERT_TRUE(windows.font) << windows.error;
    for (int code : {1, 12, 77})
        EXPECT_EQ(formats_test::FontArt(*windows.font, uint8_t(code)),
                  formats_test::RecipeArt(mixed, uint8_t(code)));
    const ReadResult bmfont = FormatOfPath(dir / "bmfont.fnt")->ReadFile(dir / "bmfont.fnt");
    ASSERT_TRUE(bmfont.font) << bmfont.error;
    ExpectRecipe(*bmfont.font, mixed);
}

// The page goes first: where it cannot be written, neither is the .fnt, and the error names it.
TEST(BmFontWrite, LeavesNoFntWithoutItsPage) {
    fixture::TempDir dir;
    auto font = formats_test::LoadRecipe(formats_test::MixedRecipe(7));
    fs::create_directory(dir / "font_0.png");
    const auto written = FormatNamed("bmfont")->WriteFile(*font, dir / "font.fnt", {});
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("font.fnt: its page '" + (dir / "font_0.png").string() +
                                 "': cannot write"),
              std::string::npos)
        << written.error;
    EXPECT_FALSE(fs::exists(dir / "font.fnt"));

    auto flat = formats_test::LoadRecipe(WithWidths(5, [](int) { return uint8_t(0); }));
    const auto refused = FormatNamed("bmfont")->WriteFile(*flat, dir / "flat.fnt", {});
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(fs::exists(dir / "flat_0.png"));
}

}  // namespace
