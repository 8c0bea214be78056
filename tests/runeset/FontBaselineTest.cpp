/*
 * Draws glyphs whose lowest ink row is known and checks the baseline guessed from them. A case
 * names a few codes with their bottom rows, the test builds a glyph block from that and hands it
 * to a service over a tiny probe font, and GuessBaseline then reads the service, with a code page
 * or with null for ASCII. The result is the row just below the winning ink row, so letters ending
 * on row 9 give 10.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include "FontProbe.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/FontBaseline.h"
#include "runeset/GlyphBlock.h"

namespace {

// A code page that shows 'A' at code 200 and nothing at 65; every other code shows its Latin-1
// character.
const runeset::CodePage& MovedCapitalPage() {
    // A local static is built once and lives until the program ends, so the address the test
    // passes to GuessBaseline stays valid.
    static const runeset::CodePage page("moved", [] {
        runeset::CodePage::Characters characters{};
        for (size_t code = 0; code < 256; ++code) characters[code] = char32_t(code);
        characters[65] = runeset::CodePage::kNone;
        characters[200] = U'A';
        return characters;
    }());
    return page;
}

struct BaselineCase {
    const char* name;
    uint8_t height;
    std::map<int, int> lowestInk;  // code → its lowest ink row; other glyphs are blank
    bool movedPage;                // guess through MovedCapitalPage, else through ASCII
    int zeroWidthCode;             // a code whose glyph has no columns, or -1
    uint8_t expected;
};

class GuessedBaseline : public testing::TestWithParam<BaselineCase> {};

TEST_P(GuessedBaseline, LiesBelowTheBottomRowMostLettersOnTheLineShare) {
    const BaselineCase& c = GetParam();
    FontProbe font{1, 1, 1};
    runeset::EFontBaseService service{&font};
    // A glyph is 5 columns wide unless the case makes it 0, which leaves column 2 as the middle
    // one for the ink.
    std::array<uint8_t, 256> widths;
    widths.fill(5);
    if (c.zeroWidthCode >= 0) widths[size_t(c.zeroWidthCode)] = 0;
    runeset::GlyphBlock glyphs(c.height, widths);
    // A glyph of width 0 has no pixels to index, so its ink is skipped. For the others, row 9
    // lands at 9 * 5 + 2 = 47.
    for (const auto& [code, row] : c.lowestInk)
        if (widths[size_t(code)] != 0) glyphs.Glyph(uint8_t(code))[size_t(row) * 5 + 2] = 1;
    // The ink must be in place before this call, as the block is moved into the service here.
    service.Adopt(std::move(glyphs));
    EXPECT_EQ(runeset::GuessBaseline(service, c.movedPage ? &MovedCapitalPage() : nullptr),
              c.expected);
}

// A tie shows the choice best: H ends on row 9 and O on row 10, one vote each, and the higher row
// wins, giving 10.
INSTANTIATE_TEST_SUITE_P(
    Fonts, GuessedBaseline,
    testing::Values(
        BaselineCase{"TheMostCommonBottomWins", 13, {{'0', 9}, {'H', 9}, {'Z', 9}, {'7', 6}},
                     false, -1, 10},
        BaselineCase{"TailsAndOldStyleFiguresAreOutvoted",
                     13,
                     {{'H', 9}, {'E', 9}, {'I', 9}, {'3', 11}, {'5', 11}, {'Q', 12}, {'J', 12}},
                     false,
                     -1,
                     10},
        BaselineCase{"ATieGoesToTheHigherRowAsRoundLettersOvershoot", 13, {{'H', 9}, {'O', 10}},
                     false, -1, 10},
        BaselineCase{"DescendersOfSmallLettersDoNotCount", 13,
                     {{'H', 9}, {'g', 12}, {'p', 12}, {'y', 12}}, false, -1, 10},
        BaselineCase{"SmallLettersOnTheLineCount", 13, {{'a', 5}, {'x', 5}, {'H', 9}}, false, -1,
                     6},
        BaselineCase{"InkOnTheBottomRow", 8, {{'9', 7}}, false, -1, 8},
        BaselineCase{"InkOnTheTopRowOnly", 8, {{'A', 0}}, false, -1, 1},
        BaselineCase{"NoInkGivesTheHeight", 16, {{'g', 15}}, false, -1, 16},
        BaselineCase{"GlyphsWithoutColumnsHaveNoInk", 16, {{'A', 3}}, false, 'A', 16},
        BaselineCase{"ThroughTheCodePage", 12, {{65, 11}, {200, 5}}, true, -1, 6},
        BaselineCase{"CodesTheCodePageLeavesUnusedDoNotCount", 12, {{65, 11}}, true, -1, 12},
        BaselineCase{"TallestFont", 255, {{'B', 250}}, false, -1, 251}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
