#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "runeset/formats/PsfUnicodeTable.h"

namespace {

using runeset::formats::GlyphCharacters;
using runeset::formats::Latin1Order;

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
    EXPECT_EQ(runeset::formats::ReadPsf2Table(table, 7), expected);
}

TEST(PsfUnicodeTable, Psf1GivesEachGlyphItsSingleCharacters) {
    const auto table = Bytes({
        0x41, 0x00, 0xc5, 0x00, 0x2b, 0x21, 0xff, 0xff,  // glyph 0: A, Å and the angstrom sign
        0xfe, 0xff, 0x41, 0x00, 0x0a, 0x03, 0xff, 0xff,  // glyph 1: only a sequence
        0xe9, 0x00, 0xff,                                // glyph 2: é, cut in the middle
    });
    const GlyphCharacters expected = {{'A', 0xc5, 0x212b}, {}, {0xe9}};
    EXPECT_EQ(runeset::formats::ReadPsf1Table(table, 3), expected);
}

TEST(Latin1Order, PutsTheFirstGlyphOfEachCharacterAtItsCodeAndCountsTheRest) {
    const GlyphCharacters characters = {{0x263a},         {'A', 0xc0}, {0xe9}, {'A'},
                                        {0x2500, 0x2501}, {},          {0xff}};
    const Latin1Order order = runeset::formats::PlaceLatin1(characters);
    EXPECT_EQ(order.glyphOf['A'], 1);
    EXPECT_EQ(order.glyphOf[0xc0], 1);
    EXPECT_EQ(order.glyphOf[0xe9], 2);
    EXPECT_EQ(order.glyphOf[0xff], 6);
    EXPECT_EQ(order.glyphOf['B'], Latin1Order::kNone);
    EXPECT_EQ(order.glyphOf[0], Latin1Order::kNone);
    EXPECT_EQ(order.emptyCodes, 252u);
    EXPECT_EQ(order.droppedGlyphs, 3u);
    EXPECT_EQ(order.repeatedGlyphs, 1u);
    EXPECT_EQ(order.Notes(),
              (std::vector<std::string>{
                  "put the glyphs in Latin-1 order; 252 codes that no glyph stands for are left "
                  "empty (width 0)",
                  "dropped 3 glyphs that stand for no Latin-1 character",
                  "dropped 1 glyph whose Latin-1 characters earlier glyphs already show"}));
}

}  // namespace
