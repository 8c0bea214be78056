#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/PsfUnicodeTable.h"

namespace {

using runeset::formats::Latin1Order;
using runeset::formats::TableEncoding;

// Per glyph, the characters the table names for it.
using GlyphCharacters = std::vector<std::vector<char32_t>>;

GlyphCharacters Characters(const std::vector<uint8_t>& table, size_t glyphCount,
                           TableEncoding encoding) {
    GlyphCharacters characters(glyphCount);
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
    const GlyphCharacters expected = {{'A'}, {0xe9}, {0x20ac, 0x1f600}, {'B', 'C'}, {}, {'D'}, {}};
    EXPECT_EQ(Characters(table, 7, TableEncoding::Psf2), expected);
}

TEST(PsfUnicodeTable, Psf1GivesEachGlyphItsSingleCharacters) {
    const auto table = Bytes({
        0x41, 0x00, 0xc5, 0x00, 0x2b, 0x21, 0xff, 0xff,  // glyph 0: A, Å and the angstrom sign
        0xfe, 0xff, 0x41, 0x00, 0x0a, 0x03, 0xff, 0xff,  // glyph 1: only a sequence
        0xe9, 0x00, 0xff,                                // glyph 2: é, cut in the middle
    });
    const GlyphCharacters expected = {{'A', 0xc5, 0x212b}, {}, {0xe9}};
    EXPECT_EQ(Characters(table, 3, TableEncoding::Psf1), expected);
}

TEST(Latin1Order, PutsTheFirstGlyphOfEachCharacterAtItsCodeAndCountsTheRest) {
    const auto table = Bytes({
        0xe2, 0x98, 0xba, 0xff,  // glyph 0: ☺
        'A',  0xc3, 0x80, 0xff,  // glyph 1: A and À
        0xc3, 0xa9, 0xff,        // glyph 2: é
        'A',  0xff,              // glyph 3: A again
        0xe2, 0x94, 0x80, 0xff,  // glyph 4: a box line
        0xff,                    // glyph 5: nothing
        0xc3, 0xbf, 0xff,        // glyph 6: ÿ
    });                          // glyph 7: not in the table
    const Latin1Order order = runeset::formats::PlaceLatin1(table, 8, TableEncoding::Psf2);
    EXPECT_EQ(order.glyphOf['A'], 1);
    EXPECT_EQ(order.glyphOf[0xc0], 1);
    EXPECT_EQ(order.glyphOf[0xe9], 2);
    EXPECT_EQ(order.glyphOf[0xff], 6);
    EXPECT_EQ(order.glyphOf['B'], Latin1Order::kNone);
    EXPECT_EQ(order.glyphOf[0], Latin1Order::kNone);
    EXPECT_EQ(order.emptyCodes, 252u);
    EXPECT_EQ(order.droppedGlyphs, 4u);
    EXPECT_EQ(order.repeatedGlyphs, 1u);
    EXPECT_EQ(order.Notes(),
              (std::vector<std::string>{
                  "put the glyphs in Latin-1 order; 252 codes that no glyph stands for are left "
                  "empty (width 0)",
                  "dropped 4 glyphs that stand for no Latin-1 character",
                  "dropped 1 glyph whose Latin-1 characters earlier glyphs already show"}));
}

}  // namespace

namespace {

using formats_test::FontArt;

runeset::formats::ReadResult ReadInLatin1Order(const std::vector<uint8_t>& bytes) {
    runeset::formats::ReadOptions options;
    options.latin1 = true;
    return runeset::formats::FormatNamed("psf")->Read(bytes, "font.psf", options);
}

TEST(PsfInLatin1Order, PutsGlyphsAtTheirCharactersAndLeavesTheRestEmpty) {
    // Four glyphs, each its number of pixels; the table names 'A' for glyph 0, 'B' for glyph 1.
    const auto bytes = formats_test::Psf2Bytes(
        {2, 3, 4, 32, 1}, [](int code, int x, int y) { return uint8_t(y * 3 + x < code + 1); });
    const auto read = ReadInLatin1Order(bytes);
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(FontArt(*read.font, 'A'), "#../...");
    EXPECT_EQ(FontArt(*read.font, 'B'), "##./...");
    EXPECT_EQ(FontArt(*read.font, 0), "/");
    EXPECT_EQ(FontArt(*read.font, 1), "/");
    EXPECT_EQ(read.notes, (std::vector<std::string>{
                              "put the glyphs in Latin-1 order; 254 codes that no glyph stands "
                              "for are left empty (width 0)",
                              "dropped 2 glyphs that stand for no Latin-1 character"}));
}

TEST(PsfInLatin1Order, RefusesAFontWithoutUnicodeTable) {
    const auto read = ReadInLatin1Order(
        formats_test::Psf2Bytes({2, 3, 4, 32, 0}, [](int, int, int) { return uint8_t{1}; }));
    EXPECT_FALSE(read.font);
    EXPECT_EQ(read.error,
              "font.psf: it has no Unicode table to put its glyphs in Latin-1 order by");
}

}  // namespace
