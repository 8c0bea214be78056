/*
 * Writes a font as C source, builds it with the system's compilers together with a small decoder,
 * and compares what the decoder prints with the recipe the font came from. Each case's options are
 * turned into macros that tell the decoder how to find a pixel, so its index formulas and the
 * writer's layouts must change together. The expected text comes from the recipe alone and not
 * from the written files, which keeps the check independent. A second table holds options that
 * must be refused without leaving a file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/formats/Formats.h"

namespace {

using runeset::formats::CBitOrder;
using runeset::formats::CLayout;
using runeset::formats::CPacking;
using runeset::formats::CSourceOptions;
using runeset::formats::WriteOptions;

// Prints every code's glyph as "code:width:art", reading the arrays the way their header
// describes them. The layout comes in as macros: PAGES, LSB, BITS, FIXED, LOOKUP, and the
// names as PREFIX (arrays) and UPREFIX (macros).
constexpr const char* kDecoder = R"(#include <stdio.h>
#include FONT_HEADER
#include FONT_HEADER /* a header read twice must still compile */
#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)
#define ARRAY(what) JOIN(PREFIX, what)
#define MACRO(what) JOIN(UPREFIX, what)

static int Ink(const uint8_t* glyph, long width, long x, long y) {
    long bit;
#if PAGES
    const long page = y / 8, rest = MACRO(_HEIGHT) - page * 8, rows = rest < 8 ? rest : 8;
#if BITS
    bit = page * 8 * width + x * rows + y % 8;
#else
    (void)rows;
    bit = (page * width + x) * 8 + y % 8;
#endif
#else
#if BITS
    bit = y * width + x;
#else
    bit = y * ((width + 7) / 8) * 8 + x;
#endif
#endif
#if LSB
    return glyph[bit / 8] >> (bit % 8) & 1;
#else
    return glyph[bit / 8] >> (7 - bit % 8) & 1;
#endif
}

int main(void) {
    for (int code = 0; code < 256; ++code) {
#if LOOKUP
        const int i = ARRAY(_lookup)[code];
#else
        const int i = code - MACRO(_FIRST);
#endif
        if (i < 0 || i >= MACRO(_COUNT)) continue;
#if FIXED
        const long width = MACRO(_WIDTH);
        const uint8_t* glyph = ARRAY(_bitmap) + i * MACRO(_GLYPH_BYTES);
#else
        const long width = ARRAY(_widths)[i];
        const uint8_t* glyph = ARRAY(_bitmap) + ARRAY(_offsets)[i];
#endif
        printf("%d:%ld:", code, width);
        for (long y = 0; y < MACRO(_HEIGHT); ++y) {
            if (y > 0) putchar('/');
            for (long x = 0; x < width; ++x) putchar(Ink(glyph, width, x, y) ? '#' : '.');
        }
        putchar('\n');
    }
    return 0;
}
)";

struct LayoutCase {
    const char* label;
    CSourceOptions options;
    const char* codePage = nullptr;  // the font's, for characters
    // Either the .c or the .h name will do: the test takes the stem and expects both files beside
    // each other.
    const char* file = "glyphs.c";   // the name written
    bool fixed = false;              // a font of one width
};

CSourceOptions Laid(CLayout layout, CBitOrder order, CPacking packing) {
    CSourceOptions options;
    options.layout = layout;
    options.bitOrder = order;
    options.packing = packing;
    return options;
}

CSourceOptions Ranged(int first, int last) {
    CSourceOptions options;
    options.first = first;
    options.last = last;
    return options;
}

CSourceOptions OfCharacters(std::u32string characters, CLayout layout) {
    CSourceOptions options;
    options.characters = std::move(characters);
    options.layout = layout;
    return options;
}

// Takes the options by value, so it can wrap the result of Laid, Ranged or OfCharacters in one
// expression.
CSourceOptions Named(CSourceOptions options, const char* name, bool progmem) {
    options.name = name;
    options.progmem = progmem;
    return options;
}

fixture::FontRecipe FontOf(const LayoutCase& c) {
    // The short page tells the packings apart. For pixel x 2, y 9 of a glyph 10 wide the decoder
    // computes bit 8 * 10 + 2 * 3 + 1 = 87 when packed as bits, where a column of the second page
    // takes 3 bits, and (10 + 2) * 8 + 1 = 97 when packed as bytes, where it keeps a whole byte.
    auto recipe = formats_test::MixedRecipe(11);  // a partial second page of 3 rows
    // Ten pixels do not fill whole bytes, so a row packed as bytes takes two, with 6 bits of
    // padding.
    if (c.fixed) recipe.widths = fixture::UniformWidths(10);
    return recipe;
}

// The codes a case writes, as the decoder should print them.
std::string Expected(const LayoutCase& c, const fixture::FontRecipe& recipe) {
    std::vector<int> codes;
    const auto* page = c.codePage ? runeset::CodePage::Named(c.codePage) : nullptr;
    // Characters, when given, replace the range; first and last then play no part.
    if (c.options.characters.empty())
        for (int code = c.options.first; code <= c.options.last; ++code) codes.push_back(code);
    // The code is read from an optional at once, so a case may only name characters its page
    // holds. É becomes 144 under cp437 and 201 under iso-8859-1; without a page the character's
    // own number is the code.
    for (char32_t character : c.options.characters)
        codes.push_back(page ? *page->Code(character) : int(character));
    // The decoder walks the codes upwards and prints each once, so the order and repeats of the
    // request must go: "Hii, 9:.-" has nine characters but eight codes.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::string text;
    for (int code : codes)
        text += std::to_string(code) + ":" + std::to_string(recipe.widths[size_t(code)]) + ":" +
                formats_test::RecipeArt(recipe, uint8_t(code)) + "\n";
    return text;
}

// How a compiler builds the decoder with the font's source.
struct Compiler {
    const char* label;
    const char* command;
};

class CSourceLayout : public testing::TestWithParam<std::tuple<LayoutCase, Compiler>> {};

TEST_P(CSourceLayout, CompilesAndADecoderOfItsLayoutDrawsTheFont) {
    const auto& [c, compiler] = GetParam();
    const auto recipe = FontOf(c);
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    WriteOptions writing;
    writing.c = c.options;
    writing.codePage = c.codePage ? runeset::CodePage::Named(c.codePage) : nullptr;
    const auto result = runeset::formats::FormatNamed("c")->WriteFile(*font, dir / c.file, writing);
    ASSERT_TRUE(result.ok) << result.error;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the compiler runs.
    std::ofstream(dir / "decoder.c") << kDecoder;

    const std::string stem = std::filesystem::path(c.file).stem().string();
    // my_font is what the writer makes of the file name my-font.h. Another case without a name of
    // its own would need a file that leads to the same prefix.
    const std::string prefix = c.options.name.empty() ? "my_font" : c.options.name;
    // Macros carry the prefix in capitals, arrays as it is: a font named plt has PLT_HEIGHT beside
    // plt_bitmap.
    std::string upper = prefix;
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    const bool pages = c.options.layout == CLayout::Pages;
    // With no order chosen, pages are read lowest bit first and rows highest bit first, which must
    // match the writer's default.
    const bool lsb = c.options.bitOrder ? *c.options.bitOrder == CBitOrder::Lsb : pages;
    // The double quotes have to reach the compiler for #include FONT_HEADER to work, and the
    // single quotes carry them through the shell. The flags become 1 or 0, which the decoder tests
    // with #if.
    const std::string macros = " -DFONT_HEADER='\"" + stem + ".h\"' -DPREFIX=" + prefix +
                               " -DUPREFIX=" + upper + " -DPAGES=" + std::to_string(pages) +
                               " -DLSB=" + std::to_string(lsb) +
                               " -DBITS=" + std::to_string(c.options.packing == CPacking::Bits) +
                               " -DFIXED=" + std::to_string(c.fixed) +
                               " -DLOOKUP=" + std::to_string(!c.options.characters.empty());
    const std::string folder = formats_test::ShellQuoted(dir.path().string());
    // The steps are joined with &&, so a failed build and a failed run both give a nonzero status.
    // The font's .c file is compiled apart from the decoder, so linking also checks that the
    // header's declarations fit the definitions.
    ASSERT_EQ(
        formats_test::RunCommand("cd " + folder + " && " + compiler.command + macros +
                                 " -o decoder decoder.c " + stem + ".c && ./decoder > printed.txt"),
        0);
    const auto printed = fixture::ReadBytes(dir / "printed.txt");
    EXPECT_EQ(std::string(printed.begin(), printed.end()), Expected(c, recipe));
}

// clang-format off
const LayoutCase kLayouts[] = {
    {"Default", {}, nullptr, "my-font.h"},
    {"RowsMsbBytes", Named(Laid(CLayout::Rows, CBitOrder::Msb, CPacking::Bytes), "rmb", false)},
    {"RowsLsbBytes", Named(Laid(CLayout::Rows, CBitOrder::Lsb, CPacking::Bytes), "rlb", false)},
    {"RowsMsbBits", Named(Laid(CLayout::Rows, CBitOrder::Msb, CPacking::Bits), "rmt", false)},
    {"RowsLsbBits", Named(Laid(CLayout::Rows, CBitOrder::Lsb, CPacking::Bits), "rlt", false)},
    {"PagesMsbBytes", Named(Laid(CLayout::Pages, CBitOrder::Msb, CPacking::Bytes), "pmb", false)},
    {"PagesLsbBytes", Named(Laid(CLayout::Pages, CBitOrder::Lsb, CPacking::Bytes), "plb", false)},
    {"PagesMsbBits", Named(Laid(CLayout::Pages, CBitOrder::Msb, CPacking::Bits), "pmt", false)},
    {"PagesLsbBits", Named(Laid(CLayout::Pages, CBitOrder::Lsb, CPacking::Bits), "plt", true)},
    {"PagesOfAFixedFont", Named(OfCharacters({}, CLayout::Pages), "mono", false), nullptr,
     "glyphs.c", true},
    {"RowsOfAFixedFontInProgramMemory", Named({}, "mono_rows", true), nullptr, "glyphs.h", true},
    {"Range", Named(Ranged(32, 126), "printable", false)},
    {"OneCode", Named(Ranged(255, 255), "last", false), nullptr, "glyphs.c", true},
    {"CharactersOnce", Named(OfCharacters(U"Hii, 9:.-", CLayout::Rows), "clock", true)},
    {"CharactersUnderACodePage", Named(OfCharacters(U"É9", CLayout::Pages), "cp", false),
     "cp437"},
    {"CharactersInLatin1", Named(OfCharacters(U"É9", CLayout::Pages), "latin", false),
     "iso-8859-1"},
};
// -x c++ makes the compiler take the .c files as C++, and -Werror turns any warning about the
// written source into a failure.
const Compiler kCompilers[] = {
    {"C", "cc -std=c99 -Wall -Wextra -pedantic -Werror"},
    {"Cplusplus", "c++ -x c++ -Wall -Wextra -pedantic -Werror"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, CSourceLayout,
                         testing::Combine(testing::ValuesIn(kLayouts),
                                          testing::ValuesIn(kCompilers)),
                         [](const auto& info) {
                             // Both labels together keep the names unique, as each layout runs
                             // once per compiler: DefaultC and DefaultCplusplus.
                             return std::string(std::get<0>(info.param).label) +
                                    std::get<1>(info.param).label;
                         });

struct ProblemCase {
    const char* label;
    CSourceOptions options;
    const char* error;  // what the message says after the file's name
};

class CSourceProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(CSourceProblems, AreRefusedAndWriteNothing) {
    auto font = formats_test::LoadRecipe(formats_test::MixedRecipe());
    fixture::TempDir dir;
    WriteOptions writing;
    writing.c = GetParam().options;
    writing.codePage = runeset::CodePage::Named("cp437");
    const auto result =
        runeset::formats::FormatNamed("c")->WriteFile(*font, dir / "font.c", writing);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, (dir / "font.c").string() + ": " + GetParam().error);
    // Looks at the whole folder, since a writer that fails late could leave a header or an
    // unfinished source behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Both ends of a range are included, so 255 is the last valid code and 256 is already refused. In
// the characters case B has a glyph and is therefore not named in the message, which lists only
// the three that lack one.
INSTANTIATE_TEST_SUITE_P(
    Table, CSourceProblems,
    testing::Values(
        ProblemCase{"RangePastTheLastCode", Ranged(32, 256),
                    "32-256 is not a range of codes within 0-255, first to last"},
        ProblemCase{"RangeBelowTheFirstCode", Ranged(-1, 10),
                    "-1-10 is not a range of codes within 0-255, first to last"},
        ProblemCase{"RangeBackwards", Ranged(126, 32),
                    "126-32 is not a range of codes within 0-255, first to last"},
        // 'A' (65) and 'é' (130 in cp437) have width 0; '€' is not in cp437.
        ProblemCase{"CharactersWithoutGlyphs", OfCharacters(U"BAé€", CLayout::Rows),
                    "the font has no glyph under cp437 for U+0041 A, U+00E9 é, U+20AC €"},
        ProblemCase{"NameStartingWithADigit", Named({}, "8x16", false),
                    "'8x16' is no C identifier: a letter or _, then letters, digits and _"},
        ProblemCase{"NameWithADash", Named({}, "my-font", false),
                    "'my-font' is no C identifier: a letter or _, then letters, digits and _"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
