/*
 * Checks how the Unicode table of a PSF font decides which code each glyph gets. The first tests
 * decode tables written out as bytes, the next one places glyphs in a code page by such a table
 * and counts what is left over, and the last ones run the whole reader on a font of four glyphs.
 * Those glyphs differ in their number of ink pixels, so the expected art tells which glyph landed
 * at which code.
 */
#include <gtest/gtest.h>

#include <map>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/PsfUnicodeTable.h"

namespace {

using runeset::CodePage;
using runeset::formats::CodeOrder;
using runeset::formats::TableEncoding;

// Per glyph, the characters the table names for it.
using GlyphCharacters = std::vector<std::vector<char32_t>>;

GlyphCharacters Characters(const std::vector<uint8_t>& table, size_t glyphCount,
                           TableEncoding encoding) {
    GlyphCharacters characters(glyphCount);
    // Glyphs the callback does not mention keep an empty list, and an index past glyphCount makes
    // at throw, which fails the test.
    runeset::formats::ReadUnicodeTable(
        table, glyphCount, encoding,
        [&](size_t glyph, char32_t character) { characters.at(glyph).push_back(character); });
    return characters;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int value : values) bytes.push_back(uint8_t(value));
    return bytes;
}

TEST(PsfUnicodeTable, Psf2GivesEachGlyphItsSingleCharacters) {
    const auto table = Bytes({
        'A',  0xff,                                      // glyph 0: A
        0xc3, 0xa9, 0xfe, 'e',  0xcc, 0x81, 0xff,        // glyph 1: é, and e + combining acute
        0xe2, 0x82, 0xac, 0xf0, 0x9f, 0x98, 0x80, 0xff,  // glyph 2: € and an emoji
        0x80, 'B',  0xe2, 0x82, 'C',  0xff,              // glyph 3: stray bytes around B and C
        0xff,                                            // glyph 4: nothing
        'D',                                             // glyph 5: cut short
    });
    // 0xfe starts a sequence, which is skipped up to the glyph's closing 0xff. The unfinished 0xe2
    // 0x82 in glyph 3 is dropped without losing the C after it. Glyph 5 counts even without its
    // end mark, and glyph 6 lies past the table. The euro sign decodes as 0x2000 + 0x80 + 0x2c =
    // 0x20ac.
    const GlyphCharacters expected = {{'A'}, {0xe9}, {0x20ac, 0x1f600}, {'B', 'C'}, {}, {'D'}, {}};
    EXPECT_EQ(Characters(table, 7, TableEncoding::Psf2), expected);
}

TEST(PsfUnicodeTable, Psf1GivesEachGlyphItsSingleCharacters) {
    // Units are 16 bits, low byte first, so 0x2b 0x21 is U+212B. 0xffff ends a glyph and 0xfffe
    // starts a sequence, which is why the A in glyph 1 does not count.
    const auto table = Bytes({
        0x41, 0x00, 0xc5, 0x00, 0x2b, 0x21, 0xff, 0xff,  // glyph 0: A, Å and the angstrom sign
        0xfe, 0xff, 0x41, 0x00, 0x0a, 0x03, 0xff, 0xff,  // glyph 1: only a sequence
        0xe9, 0x00, 0xff,                                // glyph 2: é, cut in the middle
    });
    const GlyphCharacters expected = {{'A', 0xc5, 0x212b}, {}, {0xe9}};
    EXPECT_EQ(Characters(table, 3, TableEncoding::Psf1), expected);
}

TEST(CodeOrder, PutsTheFirstGlyphOfEachCharacterAtItsCodeAndCountsTheRest) {
    const auto table = Bytes({
        0xe2, 0x98, 0xba, 0xff,  // glyph 0: ☺
        'A',  0xc3, 0x80, 0xff,  // glyph 1: A and À
        0xc3, 0xa9, 0xff,        // glyph 2: é
        'A',  0xff,              // glyph 3: A again
        0xe2, 0x94, 0x80, 0xff,  // glyph 4: a box line
        0xff,                    // glyph 5: nothing
        0xc3, 0xbf, 0xff,        // glyph 6: ÿ
    });                          // glyph 7: not in the table
    const auto& latin1 = *CodePage::Named("iso-8859-1");
    const CodeOrder order =
        runeset::formats::PlaceByCodePage(table, 8, TableEncoding::Psf2, latin1);
    // The first glyph wins: A stays with glyph 1 although glyph 3 names it too. One glyph may
    // serve several codes, as this one does for A and À.
    EXPECT_EQ(order.glyphOf['A'], 1);
    EXPECT_EQ(order.glyphOf[0xc0], 1);
    EXPECT_EQ(order.glyphOf[0xe9], 2);
    EXPECT_EQ(order.glyphOf[0xff], 6);
    EXPECT_EQ(order.glyphOf['B'], CodeOrder::kNone);
    EXPECT_EQ(order.glyphOf[0], CodeOrder::kNone);
    // Four codes are filled, 0x41, 0xc0, 0xe9 and 0xff, which leaves 256 - 4 = 252.
    EXPECT_EQ(order.missing.size(), 252u);
    // These are glyphs 0, 4, 5 and 7. Glyph 3 counts as repeated instead, and with the three in
    // use that accounts for all eight.
    EXPECT_EQ(order.droppedGlyphs, 4u);
    EXPECT_EQ(order.repeatedGlyphs, 1u);
    EXPECT_EQ(order.Notes(latin1),
              (std::vector<std::string>{
                  "put the glyphs in iso-8859-1 order; 252 codes of iso-8859-1 left empty "
                  "(width 0), as the font lacks their characters: U+0000, U+0001, U+0002, "
                  "U+0003, U+0004 and 247 more",
                  "dropped 4 glyphs that stand for no character of iso-8859-1",
                  "dropped 1 glyph whose characters earlier glyphs already show"}));
}

}  // namespace

namespace {

using formats_test::FontArt;

runeset::formats::ReadResult ReadInCodePage(const std::vector<uint8_t>& bytes, const char* page) {
    runeset::formats::ReadOptions options;
    options.codePage = CodePage::Named(page);
    return runeset::formats::FormatNamed("psf")->Read(bytes, "font.psf", options);
}

// Four glyphs of 1 to 4 ink pixels standing for €, Ж, ░ and A.
std::vector<uint8_t> FourCharacterPsf() {
    // The shape is 2 rows of 3 pixels and 4 glyphs. Pixels are counted row by row, so glyph 2 inks
    // the first three and prints as "###/...".
    auto bytes = formats_test::Psf2Bytes(
        {2, 3, 4, 32, 1}, [](int code, int x, int y) { return uint8_t(y * 3 + x < code + 1); });
    // The table is the last part of the file, so it can be swapped without touching header or
    // glyphs; the header still announces one.
    bytes.resize(bytes.size() - 4);  // the fixture's own table, 'A' and 'B'
    const auto table =
        Bytes({0xe2, 0x82, 0xac, 0xff, 0xd0, 0x96, 0xff, 0xe2, 0x96, 0x91, 0xff, 'A', 0xff});
    bytes.insert(bytes.end(), table.begin(), table.end());
    return bytes;
}

struct PlacingCase {
    const char* page;
    std::map<int, std::string> glyphs;  // code → art, every other code empty
    std::vector<std::string> notes;
};

class PsfInCodePage : public testing::TestWithParam<PlacingCase> {};

TEST_P(PsfInCodePage, PutsGlyphsAtTheirCharactersAndNamesWhatIsMissing) {
    const PlacingCase& expected = GetParam();
    const auto read = ReadInCodePage(FourCharacterPsf(), expected.page);
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.codePage, CodePage::Named(expected.page));
    for (int code = 0; code < 256; ++code) {
        const auto glyph = expected.glyphs.find(code);
        // A code without a glyph has width 0, and its two empty rows print as just the slash
        // between them.
        EXPECT_EQ(FontArt(*read.font, uint8_t(code)),
                  glyph == expected.glyphs.end() ? "/" : glyph->second)
            << "code " << code;
    }
    EXPECT_EQ(read.notes, expected.notes);
}

// cp437 holds ░ and A, so 256 - 2 = 254 codes stay empty and two glyphs are dropped; koi8-r has Ж
// as well, hence 253 and one.
INSTANTIATE_TEST_SUITE_P(
    Pages, PsfInCodePage,
    testing::Values(
        PlacingCase{"cp437",
                    {{0xb0, "###/..."}, {'A', "###/#.."}},
                    {"put the glyphs in cp437 order; 254 codes of cp437 left empty (width 0), as "
                     "the font lacks their characters: U+0000, U+263A ☺, U+263B ☻, U+2665 ♥, "
                     "U+2666 ♦ and 249 more",
                     "dropped 2 glyphs that stand for no character of cp437"}},
        PlacingCase{"koi8-r",
                    {{0x90, "###/..."}, {0xf6, "##./..."}, {'A', "###/#.."}},
                    {"put the glyphs in koi8-r order; 253 codes of koi8-r left empty (width 0), "
                     "as the font lacks their characters: U+0000, U+0001, U+0002, U+0003, "
                     "U+0004 and 248 more",
                     "dropped 1 glyph that stands for no character of koi8-r"}}),
    [](const auto& info) { return formats_test::TestName(info.param.page); });

// The page found is only reported: code 0 still shows the first glyph of the file. koi8-r would
// place the same three characters as cp866, so the order of the pages settles the tie.
TEST(PsfInCodePage, WithoutAChosenPageKeepsFileOrderAndLearnsThePagePlacingMost) {
    const auto read = runeset::formats::FormatNamed("psf")->Read(FourCharacterPsf(), "font.psf");
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(FontArt(*read.font, 0), "#../...");
    // cp437 places ░ and A; cp866, the first listed of those placing Ж too, wins.
    EXPECT_EQ(read.codePage, CodePage::Named("cp866"));
}

TEST(PsfInCodePage, RefusesAFontWithoutUnicodeTable) {
    // The last shape field is 0, so no table follows the glyphs. The reader must refuse rather
    // than keep file order, which would pass off unsorted glyphs as the page that was asked for.
    const auto read = ReadInCodePage(
        formats_test::Psf2Bytes({2, 3, 4, 32, 0}, [](int, int, int) { return uint8_t{1}; }),
        "iso-8859-1");
    EXPECT_FALSE(read.font);
    EXPECT_EQ(read.error,
              "font.psf: it has no Unicode table to put its glyphs in iso-8859-1 order by");
}

}  // namespace
