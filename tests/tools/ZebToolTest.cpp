#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "FormatTestSupport.h"
#include "ZebTool.h"
#include "runeset/CodePage.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), "zebtool");
    std::ostringstream out, err;
    const int status = zebtool::Run(args, out, err);
    return {status, out.str(), err.str()};
}

// A small font: 'A' a diagonal 3 wide, 'B' a top bar 2 wide, every other code 1 wide and blank.
fixture::FontRecipe SmallRecipe() {
    fixture::FontRecipe recipe;
    recipe.height = 4;
    recipe.widths = fixture::UniformWidths(1);
    recipe.widths['A'] = 3;
    recipe.widths['B'] = 2;
    recipe.pixel = [](int code, int x, int y) {
        return uint8_t((code == 'A' && x == y) || (code == 'B' && y == 0) ? 255 : 0);
    };
    return recipe;
}

const fixture::PixelFn kPattern = [](int code, int x, int y) {
    return uint8_t((code + x + y) % 3 == 0);
};

class ZebTool : public testing::Test {
protected:
    void SetUp() override {
        const auto psf = formats_test::Psf2Bytes({4, 6, 256, 32, 0}, kPattern);
        fixture::WriteBytes(dir / "good.psf", psf);
        fixture::WriteBytes(dir / "psf.data", psf);
        fixture::WriteBytes(dir / "good.psf.gz", formats_test::Gzip(psf));
        fixture::WriteBytes(dir / "small.zeb", fixture::ZebBytes(SmallRecipe()));
        fixture::WriteBytes(dir / "mixed.zeb", fixture::ZebBytes(formats_test::MixedRecipe()));
        fixture::FontRecipe blank;
        blank.height = 3;
        blank.widths = fixture::UniformWidths(2);
        blank.pixel = [](int, int, int) { return uint8_t(0); };
        fixture::WriteBytes(dir / "blank.zeb", fixture::ZebBytes(blank));
        fixture::WriteBytes(dir / "sheet.png", {0x89, 'P', 'N', 'G'});
        // 16 x 16 cells of 3x2 pixels; ink in the top left pixel of every cell but the space.
        std::vector<uint8_t> cells;
        for (uint32_t y = 0; y < 32; ++y) {
            for (uint32_t x = 0; x < 48; ++x) {
                const bool ink = x % 3 == 0 && y % 2 == 0 && (x / 3 + y / 2 * 16) != ' ';
                const uint8_t grey = ink ? 0 : 255;
                cells.insert(cells.end(), {grey, grey, grey, 255});
            }
        }
        fixture::WriteBytes(dir / "cells.png", formats_test::RgbaPng(48, 32, cells));
        fixture::WriteBytes(dir / "table.psf",
                            formats_test::Psf2Bytes({4, 6, 256, 32, 1}, kPattern));
        std::vector<uint8_t> vga(256 * 16);
        for (size_t at = 0; at < vga.size(); ++at) vga[at] = uint8_t(at * 7);
        fixture::WriteBytes(dir / "font.f16", vga);
        const std::string broken =
            "STARTFONT 2.1\nFONTBOUNDINGBOX 4 4 0 -1\nCHARS 1\nSTARTCHAR A\nENCODING 65\n"
            "DWIDTH 4 0\nBBX 4 1 0 0\nBITMAP\nF0F0\nENDCHAR\nENDFONT\n";
        fixture::WriteBytes(dir / "broken.bdf", {broken.begin(), broken.end()});
        fs::create_symlink(dir / "good.psf", dir / "link.psf");
    }
    // Arguments starting with '@' name files in the test's folder.
    Outcome Run(const std::vector<std::string>& args) const {
        std::vector<std::string> expanded;
        for (const auto& arg : args)
            expanded.push_back(arg.starts_with("@") ? (dir / arg.substr(1)).string() : arg);
        return RunTool(expanded);
    }
    fixture::TempDir dir;
};

struct CallCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;      // text the one line on standard error holds; empty: nothing there
    const char* out;      // text standard output holds, or empty
    const char* written;  // file that must exist afterwards, or empty
    const char* absent;   // file that must not exist afterwards, or empty
};

class ZebToolCall : public ZebTool, public testing::WithParamInterface<CallCase> {};

TEST_P(ZebToolCall, ExitsWithTheRightStatusAndOneClearLine) {
    const auto& call = GetParam();
    const auto input = fixture::ReadBytes(dir / "good.psf");
    const Outcome outcome = Run(call.args);
    EXPECT_EQ(outcome.status, call.status) << outcome.err;
    if (*call.err) {
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(outcome.err.rfind("zebtool: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(call.err), std::string::npos) << outcome.err;
    } else {
        EXPECT_EQ(outcome.err, "");
    }
    EXPECT_NE(outcome.out.find(call.out), std::string::npos) << outcome.out;
    if (*call.written) {
        EXPECT_TRUE(fs::exists(dir / call.written));
    }
    if (*call.absent) {
        EXPECT_FALSE(fs::exists(dir / call.absent));
    }
    EXPECT_EQ(fixture::ReadBytes(dir / "good.psf"), input);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ZebToolCall,
    testing::Values(
        CallCase{"NoCommand",
                 {},
                 2,
                 "a command is needed: info, convert, render, thumbnail, install or uninstall",
                 "",
                 "",
                 ""},
        CallCase{"UnknownCommand", {"frobnicate"}, 2, "not expected: frobnicate", "", "", ""},
        CallCase{"Help", {"--help"}, 0, "", "render", "", ""},
        CallCase{"CommandHelp", {"render", "--help"}, 0, "", "--screen", "", ""},
        CallCase{"Info",
                 {"info", "@good.psf"},
                 0,
                 "",
                 "height: 4 pixels\nwidth: 6 pixels, every glyph\n",
                 "",
                 ""},
        CallCase{"InfoOfGzip", {"info", "@good.psf.gz"}, 0, "", "format: psf\n", "", ""},
        CallCase{
            "InfoOfMixedWidths", {"info", "@mixed.zeb"}, 0, "", "widths: 0 to 12 pixels\n", "", ""},
        CallCase{"InfoForcedFormat",
                 {"info", "--from", "psf", "@psf.data"},
                 0,
                 "",
                 "size on disk: 1056 bytes",
                 "",
                 ""},
        CallCase{"InfoMissingFile",
                 {"info", "@missing.psf"},
                 1,
                 "missing.psf: cannot open: No such file or directory",
                 "",
                 "",
                 ""},
        CallCase{
            "InfoUnknownEnding", {"info", "@psf.data"}, 2, "cannot tell the format of", "", "", ""},
        CallCase{
            "InfoUnknownFormat", {"info", "--from", "pdf", "@good.psf"}, 2, "--from", "", "", ""},
        CallCase{"InfoFromWriteOnlyFormat",
                 {"info", "--from", "c", "@good.psf"},
                 2,
                 "--from",
                 "",
                 "",
                 ""},
        CallCase{"ConvertToBdf", {"convert", "@good.psf", "@out.bdf"}, 0, "", "", "out.bdf", ""},
        CallCase{"ConvertToC", {"convert", "@mixed.zeb", "@font.h"}, 0, "", "", "font.h", ""},
        CallCase{"ConvertToCWithEveryChoice",
                 {"convert", "@mixed.zeb", "@lcd.c", "--c-layout", "pages", "--c-bit-order", "msb",
                  "--c-pack", "bits", "--c-range", "32-126", "--c-name", "lcd", "--c-progmem"},
                 0,
                 "",
                 "",
                 "lcd.h",
                 ""},
        CallCase{"ConvertToCOfCharacters",
                 {"convert", "@mixed.zeb", "@clock.c", "--c-chars", "Hi9", "--codepage", "cp437"},
                 0,
                 "",
                 "",
                 "clock.c",
                 ""},
        CallCase{"ConvertToCOfARangePastTheCodes",
                 {"convert", "@mixed.zeb", "@out.c", "--c-range", "32-256"},
                 1,
                 "--c-range: 32-256 is not a range of codes within 0-255",
                 "",
                 "",
                 "out.h"},
        CallCase{
            "GfxRangeOfGlyphsWithoutWidth",
            {"convert", "@mixed.zeb", "@out.h", "--to", "gfx", "--c-range", "13-13"},
            1,
            "--c-range: every glyph of codes 13 to 13 has width 0, so there is nothing to write",
            "",
            "",
            "out.h"},
        CallCase{"ConvertToCOfCharactersWithoutGlyphs",
                 {"convert", "@mixed.zeb", "@out.c", "--c-chars", "BA"},
                 1,
                 "--c-chars: the font has no glyph under iso-8859-1 for U+0041 A",
                 "",
                 "",
                 "out.c"},
        CallCase{"ConvertToCNamedOtherThanCAllows",
                 {"convert", "@mixed.zeb", "@out.c", "--c-name", "my-font"},
                 1,
                 "--c-name: 'my-font' is no C identifier",
                 "",
                 "",
                 "out.c"},
        CallCase{"ConvertToCOfARangeAndCharacters",
                 {"convert", "@mixed.zeb", "@out.c", "--c-range", "1-2", "--c-chars", "B"},
                 2,
                 "--c-range excludes --c-chars",
                 "",
                 "",
                 "out.c"},
        CallCase{"ConvertToCOfARangeThatIsNone",
                 {"convert", "@mixed.zeb", "@out.c", "--c-range", "A-Z"},
                 2,
                 "--c-range: needs two codes, as in 32-126",
                 "",
                 "",
                 "out.c"},
        CallCase{"ConvertToCInAnUnknownLayout",
                 {"convert", "@mixed.zeb", "@out.c", "--c-layout", "columns"},
                 2,
                 "--c-layout",
                 "",
                 "",
                 "out.c"},
        CallCase{"ConvertToCOfAllCodesUnderACodePage",
                 {"convert", "@mixed.zeb", "@out.c", "--codepage", "cp437"},
                 2,
                 "--codepage is for psf, bdf, vga, otb, ttf, otf, woff2, pcf, winfnt, fon or "
                 "bmfont input",
                 "",
                 "",
                 "out.c"},
        CallCase{"ConvertWithACChoiceToPsf",
                 {"convert", "@good.psf", "@out.psf", "--c-progmem"},
                 2,
                 "--c-progmem is for c files, and",
                 "",
                 "",
                 "out.psf"},
        CallCase{"ConvertNotesNarrowGlyphs",
                 {"convert", "@mixed.zeb", "@out.psf"},
                 0,
                 "237 glyphs narrower than 12 pixels",
                 "",
                 "out.psf",
                 ""},
        CallCase{"ConvertClaimingACharset",
                 {"convert", "@good.psf", "@out.bdf", "--charset", "ISO8859-1"},
                 0,
                 "",
                 "",
                 "out.bdf",
                 ""},
        CallCase{"ConvertWithABadCharset",
                 {"convert", "@good.psf", "@out.bdf", "--charset", "latin1"},
                 2,
                 "--charset: needs a registry and an encoding, as in ISO8859-1",
                 "",
                 "",
                 "out.bdf"},
        CallCase{"ConvertWithACharsetToPsf",
                 {"convert", "@good.psf", "@out.psf", "--charset", "ISO8859-1"},
                 2,
                 "--charset is for bdf files, and",
                 "",
                 "",
                 "out.psf"},
        CallCase{"ConvertForcedOutputGetsItsEnding",
                 {"convert", "--to", "bdf", "@good.psf", "@out"},
                 0,
                 "",
                 "",
                 "out.bdf",
                 "out"},
        CallCase{"ConvertForcedAgainstTheEnding",
                 {"convert", "--to", "psf", "@good.psf", "@out.png"},
                 2,
                 "out.png' is named as a png file, not psf; leave out its ending or --to",
                 "",
                 "",
                 "out.png"},
        CallCase{"ConvertForcedOutput",
                 {"convert", "--to", "bdf", "@good.psf", "@out.xyz"},
                 0,
                 "",
                 "",
                 "out.xyz",
                 ""},
        CallCase{"ConvertOntoInput",
                 {"convert", "@good.psf", "@good.psf"},
                 2,
                 "is the input file; zebtool never writes over its input",
                 "",
                 "",
                 ""},
        CallCase{"ConvertOntoLinkToInput",
                 {"convert", "@good.psf", "@link.psf"},
                 2,
                 "never writes over its input",
                 "",
                 "",
                 ""},
        CallCase{"ConvertBrokenInput",
                 {"convert", "@broken.bdf", "@out.zeb"},
                 1,
                 "broken.bdf: line 9: BITMAP row longer than BBX: 4 hex digits for 4 pixels",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"ConvertToGzip",
                 {"convert", "@good.psf", "@out.psf.gz"},
                 2,
                 "fonts are written uncompressed; leave out the .gz of",
                 "",
                 "",
                 "out.psf.gz"},
        CallCase{"ConvertFromWriteOnlyFormat",
                 {"convert", "@font.c", "@out.zeb"},
                 2,
                 "c files can only be written",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"ConvertBrokenSheet",
                 {"convert", "@sheet.png", "@out.zeb"},
                 1,
                 "sheet.png: not a PNG picture",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"InfoOfSheet",
                 {"info", "@cells.png"},
                 0,
                 "",
                 "format: png\nheight: 2 pixels\nwidth: 3 pixels, every glyph",
                 "",
                 ""},
        CallCase{"InfoOfSheetTrimmed",
                 {"info", "--trim", "@cells.png"},
                 0,
                 "",
                 "widths: 1 to 2 pixels",
                 "",
                 ""},
        CallCase{"InfoOfSheetWithCells",
                 {"info", "@cells.png", "--cell", "2x2"},
                 0,
                 "read 16 x 16 cells of 2x2 pixels from the top left 32x32 pixels",
                 "width: 2 pixels, every glyph",
                 "",
                 ""},
        CallCase{"ConvertSheetCellsTooLarge",
                 {"convert", "@cells.png", "@out.zeb", "--cell", "4x2"},
                 1,
                 "cells.png: the picture is 48x32 pixels, too small for 16 x 16 cells of 4x2 "
                 "pixels",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"CellNotWxH", {"info", "@cells.png", "--cell", "3by2"}, 2, "--cell", "", "", ""},
        CallCase{"CellZero", {"info", "@cells.png", "--cell", "0x2"}, 2, "--cell", "", "", ""},
        CallCase{
            "CellTooLarge", {"info", "@cells.png", "--cell", "256x2"}, 2, "--cell", "", "", ""},
        CallCase{"CellForPsf",
                 {"info", "@good.psf", "--cell", "3x2"},
                 2,
                 "--cell is for png input, and",
                 "",
                 "",
                 ""},
        CallCase{"TrimForPsf",
                 {"convert", "@good.psf", "@out.zeb", "--trim"},
                 2,
                 "--trim is for png input",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"Latin1ForSheet",
                 {"info", "@cells.png", "--latin1"},
                 2,
                 "--codepage is for psf, bdf, vga, otb, ttf, otf, woff2, pcf, winfnt, fon or "
                 "bmfont input",
                 "",
                 "",
                 ""},
        CallCase{"Latin1WithoutTable",
                 {"convert", "@good.psf", "@out.zeb", "--latin1"},
                 1,
                 "good.psf: it has no Unicode table to put its glyphs in iso-8859-1 order by",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"UnknownCodePage",
                 {"convert", "@good.psf", "@out.zeb", "--codepage", "cp999"},
                 2,
                 "--codepage: is no code page; they are: cp437, cp850, cp852, cp866",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"CodePageForZebToZeb",
                 {"convert", "@small.zeb", "@out.zeb", "--codepage", "cp437"},
                 2,
                 "--codepage is for psf, bdf, vga, otb, ttf, otf, woff2, pcf, winfnt, fon or "
                 "bmfont input",
                 "",
                 "",
                 "out.zeb"},
        CallCase{"BaselineForPsf",
                 {"convert", "@good.psf", "@out.psf", "--baseline", "3"},
                 2,
                 "--baseline is for bdf, otb, ttf, woff2, winfnt, fon, gfx and bmfont files, and",
                 "",
                 "",
                 "out.psf"},
        CallCase{"BaselineBelow255",
                 {"convert", "@good.psf", "@out.bdf", "--baseline", "256"},
                 2,
                 "--baseline",
                 "",
                 "",
                 "out.bdf"},
        CallCase{"GfxTakesNoCLayout",
                 {"convert", "@mixed.zeb", "@out.h", "--to", "gfx", "--c-layout", "pages"},
                 2,
                 "--c-layout is for c files, and",
                 "",
                 "",
                 "out.h"},
        CallCase{"GfxRangeBeyondTheCodes",
                 {"convert", "@mixed.zeb", "@out.h", "--to", "gfx", "--c-range", "32-256"},
                 1,
                 "--c-range: 32-256 is not a range of codes within 0-255",
                 "",
                 "",
                 "out.h"},
        CallCase{"NameForPsf",
                 {"convert", "@good.psf", "@out.psf", "--name", "Good"},
                 2,
                 "--name is for bdf, otb, ttf, woff2, winfnt, fon and bmfont files, and",
                 "",
                 "",
                 "out.psf"},
        CallCase{"StrikesForBdf",
                 {"convert", "@good.psf", "@out.bdf", "--strikes", "1,2"},
                 2,
                 "--strikes is for otb files, and",
                 "",
                 "",
                 "out.bdf"},
        CallCase{"OtbWithTwoStrikes",
                 {"convert", "@mixed.zeb", "@out.otb", "--strikes", "1,2", "--baseline", "5"},
                 0,
                 "",
                 "",
                 "out.otb",
                 ""},
        CallCase{"StrikeForOtb",
                 {"convert", "@mixed.zeb", "@out.otb", "--strike"},
                 2,
                 "--strike is for ttf and woff2 files, and",
                 "",
                 "",
                 "out.otb"},
        CallCase{"WindowsFontInAFntName",
                 {"convert", "@mixed.zeb", "@out.fnt", "--to", "winfnt", "--name", "Mixed",
                  "--baseline", "5"},
                 0,
                 "became 1 pixel wide, blank",
                 "",
                 "out.fnt",
                 ""},
        CallCase{"WindowsFontFile",
                 {"convert", "@good.psf", "@out.fon", "--baseline", "3"},
                 0,
                 "",
                 "",
                 "out.fon",
                 ""},
        CallCase{"OtbStrikeTooLarge",
                 {"convert", "@mixed.zeb", "@out.otb", "--strikes", "1,40"},
                 1,
                 "its strike at 40 times the size would not fit",
                 "",
                 "",
                 "out.otb"},
        CallCase{"UnicodeForPsf",
                 {"convert", "@good.psf", "@out.psf", "--unicode"},
                 2,
                 "--unicode is for bdf files, and",
                 "",
                 "",
                 "out.psf"},
        CallCase{"InfoOfVga",
                 {"info", "@font.f16"},
                 0,
                 "",
                 "format: vga\nheight: 16 pixels\nwidth: 8 pixels, every glyph",
                 "",
                 ""},
        CallCase{"ConvertToVga",
                 {"convert", "@good.psf", "@out.f04"},
                 0,
                 "left-aligned 256 glyphs narrower than 8 pixels on paper",
                 "",
                 "out.f04",
                 ""},
        CallCase{"ConvertWideGlyphsToVga",
                 {"convert", "@mixed.zeb", "@out.fnt"},
                 1,
                 "out.fnt: a raw VGA glyph is 8 pixels wide, but 76 glyphs are wider: codes 9 to "
                 "12, 22 to 25, ",
                 "",
                 "",
                 "out.fnt"},
        CallCase{"ConvertUnknownOutput",
                 {"convert", "@good.psf", "@out.xyz"},
                 2,
                 "name it with --to",
                 "",
                 "",
                 "out.xyz"},
        CallCase{"ConvertIntoMissingFolder",
                 {"convert", "@good.psf", "@nowhere/out.bdf"},
                 1,
                 "out.bdf: cannot write: No such file or directory",
                 "",
                 "",
                 ""},
        CallCase{"ConvertWithoutOutput", {"convert", "@good.psf"}, 2, "OUT", "", "", ""},
        CallCase{
            "Render", {"render", "@small.zeb", "AB", "-o", "@ab.png"}, 0, "", "", "ab.png", ""},
        CallCase{"RenderWithoutOutput", {"render", "@small.zeb", "AB"}, 2, "--output", "", "", ""},
        CallCase{"RenderNothing",
                 {"render", "@small.zeb", "", "-o", "@empty.png"},
                 1,
                 "nothing to draw",
                 "",
                 "",
                 "empty.png"},
        CallCase{"RenderBadAttribute",
                 {"render", "@small.zeb", "A", "-o", "@a.png", "--attribute", "256"},
                 2,
                 "--attribute",
                 "",
                 "",
                 "a.png"},
        CallCase{
            "Thumbnail", {"thumbnail", "@small.zeb", "@thumb.png"}, 0, "", "", "thumb.png", ""},
        CallCase{"ThumbnailOfBlankFont",
                 {"thumbnail", "@blank.zeb", "@thumb.png"},
                 1,
                 "the font has no ink to show",
                 "",
                 "",
                 "thumb.png"},
        CallCase{"ThumbnailTooLarge",
                 {"thumbnail", "@small.zeb", "@thumb.png", "--size", "1025"},
                 2,
                 "--size",
                 "",
                 "",
                 "thumb.png"},
        CallCase{"ThumbnailOfMissingFile",
                 {"thumbnail", "@missing.zeb", "@thumb.png"},
                 1,
                 "missing.zeb: cannot open",
                 "",
                 "",
                 "thumb.png"},
        CallCase{"ThumbnailOntoInput",
                 {"thumbnail", "@small.zeb", "@small.zeb"},
                 2,
                 "never writes over its input",
                 "",
                 "",
                 ""},
        CallCase{"RenderOntoInput",
                 {"render", "@good.psf", "A", "-o", "@good.psf"},
                 2,
                 "never writes over its input",
                 "",
                 "",
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZebTool, GfxFontIsWrittenWithToGfxAndReadBackWhileAPlainHeaderStaysC) {
    const auto written = Run({"convert", "@mixed.zeb", "@mixed.h", "--to", "gfx", "--baseline", "4",
                              "--c-name", "Mixed7"});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    const auto header = fixture::ReadBytes(dir / "mixed.h");
    EXPECT_NE(std::string(header.begin(), header.end()).find("const GFXfont Mixed7 PROGMEM = {"),
              std::string::npos);
    EXPECT_NE(Run({"info", "@mixed.h"}).out.find("format: gfx\n"), std::string::npos);
    ASSERT_EQ(Run({"convert", "@mixed.h", "@back.zeb"}).status, 0);
    runeset::EZEB original((dir / "mixed.zeb").c_str()), copy((dir / "back.zeb").c_str());
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(formats_test::FontArt(copy, uint8_t(code)),
                  formats_test::FontArt(original, uint8_t(code)))
            << "code " << code;
    ASSERT_EQ(Run({"convert", "@mixed.h", "@back.bdf"}).status, 0);
    const auto bdf = fixture::ReadBytes(dir / "back.bdf");
    EXPECT_NE(std::string(bdf.begin(), bdf.end()).find("FONT_ASCENT 4\n"), std::string::npos);

    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@plain.h"}).status, 0);
    const auto plain = fixture::ReadBytes(dir / "plain.h");
    const std::string plainText(plain.begin(), plain.end());
    EXPECT_NE(plainText.find("#ifndef PLAIN_H"), std::string::npos);
    EXPECT_EQ(plainText.find("GFXfont"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "plain.c"));
    const auto notGfx = Run({"convert", "@plain.h", "@plain.zeb"});
    EXPECT_EQ(notGfx.status, 1);
    EXPECT_NE(notGfx.err.find("plain.h: defines no GFXfont"), std::string::npos) << notGfx.err;
}

// The help of convert's input names an ending of every format zebtool reads.
TEST_F(ZebTool, ConvertsHelpNamesEveryFormatItReads) {
    const auto help = Run({"convert", "--help"});
    ASSERT_EQ(help.status, 0);
    const std::string input = help.out.substr(0, help.out.find("OUT TEXT"));
    for (const auto& format : runeset::formats::AllFormats()) {
        if (!format.CanRead()) continue;
        const auto& endings = format.Extensions();
        EXPECT_TRUE(std::any_of(endings.begin(), endings.end(), [&](std::string_view ending) {
            // An ending with a digit pattern (".f[0-9][0-9]") is named by its first example.
            const std::string named(ending.substr(0, ending.find('[')));
            const std::regex whole(std::regex_replace(named, std::regex("\\."), "\\.") +
                                   "[^a-z0-9]");
            return std::regex_search(input, whole) ||
                   (named != ending && input.find(named + "08") != std::string::npos);
        })) << format.Name();
    }
}

// A writer that makes a second file beside the one named (C's header, BMFont's page) must not
// make it over the input either, whether named so or reached through a link.
TEST_F(ZebTool, NoFileWrittenWithTheOutputReplacesTheInput) {
    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@font.h", "--to", "gfx", "--c-name", "Font"}).status,
              0);
    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@sheet_0.png"}).status, 0);
    fs::create_symlink(dir / "sheet_0.png", dir / "other_0.png");
    struct Case {
        std::vector<std::string> args;
        const char* input;
        const char* said;
    };
    const Case cases[] = {
        {{"convert", "@font.h", "@font.c"}, "font.h", "font.h', which is written with '"},
        {{"convert", "@sheet_0.png", "@sheet.fnt", "--to", "bmfont", "--cell", "7x7"},
         "sheet_0.png",
         "sheet_0.png', which is written with '"},
        {{"convert", "@sheet_0.png", "@other.fnt", "--to", "bmfont", "--cell", "7x7"},
         "sheet_0.png",
         "other_0.png', which is written with '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2]);
        const auto before = fixture::ReadBytes(dir / c.input);
        const auto refused = Run(c.args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("zebtool never writes over its input"), std::string::npos);
        EXPECT_EQ(fixture::ReadBytes(dir / c.input), before);
    }
    EXPECT_FALSE(fs::exists(dir / "font.c"));
    EXPECT_FALSE(fs::exists(dir / "sheet.fnt"));

    // A BMFont's page is read with it, so no output may replace it either.
    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@page.fnt", "--to", "bmfont"}).status, 0);
    const auto page = fixture::ReadBytes(dir / "page_0.png");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", "@page.fnt", "@page_0.png"},
          std::vector<std::string>{"render", "@page.fnt", "Hi", "-o", "@page_0.png"},
          std::vector<std::string>{"thumbnail", "@page.fnt", "@page_0.png"}}) {
        SCOPED_TRACE(args[0]);
        const auto refused = Run(args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("which the input was read with; zebtool never writes over"),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(fixture::ReadBytes(dir / "page_0.png"), page);
    }
}

TEST_F(ZebTool, SheetRoundTripGivesBackTheFont) {
    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@mixed.png"}).status, 0);
    const auto back = Run({"convert", "@mixed.png", "@back.zeb"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.err, "");
    runeset::EZEB original((dir / "mixed.zeb").c_str()), copy((dir / "back.zeb").c_str());
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(formats_test::FontArt(copy, uint8_t(code)),
                  formats_test::FontArt(original, uint8_t(code)))
            << "code " << code;
}

TEST_F(ZebTool, Latin1OrderPutsEachGlyphAtItsCharacterAndSaysWhatIsLeftOut) {
    // The table names 'A' for glyph 0 and 'B' for glyph 1, and nothing for the other glyphs.
    for (const auto& choice : {std::vector<std::string>{"--latin1"},
                               std::vector<std::string>{"--codepage", "ISO-8859-1"}}) {
        std::vector<std::string> args = {"convert", "@table.psf", "@latin1.zeb"};
        args.insert(args.end(), choice.begin(), choice.end());
        const auto outcome = Run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const std::string input = (dir / "table.psf").string();
        EXPECT_EQ(outcome.err,
                  "zebtool: " + input +
                      ": put the glyphs in iso-8859-1 order; 254 codes of iso-8859-1 left empty "
                      "(width 0), as the font lacks their characters: U+0000, U+0001, U+0002, "
                      "U+0003, U+0004 and 249 more\nzebtool: " +
                      input + ": dropped 254 glyphs that stand for no character of iso-8859-1\n");
        runeset::EZEB font((dir / "latin1.zeb").c_str());
        const auto glyph = [](int code) {
            return formats_test::Art(4, 6, [&](int x, int y) { return kPattern(code, x, y) != 0; });
        };
        EXPECT_EQ(formats_test::FontArt(font, 'A'), glyph(0));
        EXPECT_EQ(formats_test::FontArt(font, 'B'), glyph(1));
        EXPECT_EQ(formats_test::FontArt(font, 0), "///");
    }
}

// The characters the console's own psfgettable reads from a PSF font's Unicode table, by glyph.
std::map<int, std::string> ConsoleTable(const fs::path& font, const fs::path& table) {
    EXPECT_EQ(formats_test::RunCommand("psfgettable " + formats_test::ShellQuoted(font) + " " +
                                       formats_test::ShellQuoted(table)),
              0);
    std::map<int, std::string> characters;
    std::ifstream lines(table);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') {
            const size_t tab = line.find('\t');
            characters[std::stoi(line.substr(0, tab), nullptr, 16)] = line.substr(tab + 1);
        }
    return characters;
}

TEST_F(ZebTool, PsfWrittenWithACodePageCarriesItsUnicodeTable) {
    if (formats_test::RunCommand("command -v psfgettable >/dev/null") != 0)
        GTEST_SKIP() << "psfgettable (Debian's kbd) is not installed";
    for (const char* page : {"cp437", "koi8-r"}) {
        const auto outcome = Run({"convert", "@small.zeb", "@out.psf", "--codepage", page});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const auto characters = ConsoleTable(dir / "out.psf", dir / "out.table");
        const auto& codePage = *runeset::CodePage::Named(page);
        for (int code = 0; code < 256; ++code) {
            char expected[16];
            std::snprintf(expected, sizeof expected, "U+%04x",
                          unsigned(*codePage.Character(uint8_t(code))));
            EXPECT_EQ(characters.at(code), expected) << page << " code " << code;
        }
        // Read back by the same page, every glyph stays at its code.
        ASSERT_EQ(Run({"convert", "@out.psf", "@back.zeb", "--codepage", page}).status, 0);
        runeset::EZEB back((dir / "back.zeb").c_str());
        const auto original = runeset::formats::FormatNamed("psf")->ReadFile(dir / "out.psf");
        for (int code = 1; code < 256; ++code)
            ASSERT_EQ(formats_test::FontArt(back, uint8_t(code)),
                      formats_test::FontArt(*original.font, uint8_t(code)))
                << page << " code " << code;
    }
}

// The baseline asked for goes into the file, and from a file that tells it into the next one.
TEST_F(ZebTool, BdfKeepsTheBaselineAndNameAskedForOrTold) {
    const auto text = [&](const char* name) {
        const auto bytes = fixture::ReadBytes(dir / name);
        return std::string(bytes.begin(), bytes.end());
    };
    ASSERT_EQ(
        Run({"convert", "@mixed.zeb", "@out.bdf", "--baseline", "3", "--name", "Mixed Six"}).status,
        0);
    EXPECT_NE(text("out.bdf").find("\nFONT -ZEB-Mixed_Six-"), std::string::npos);
    EXPECT_NE(text("out.bdf").find("\nFONT_ASCENT 3\n"), std::string::npos);
    EXPECT_NE(text("out.bdf").find("\nFAMILY_NAME \"Mixed Six\"\n"), std::string::npos);
    // The next file takes both from the file that tells them, unless told otherwise.
    ASSERT_EQ(Run({"convert", "@out.bdf", "@again.bdf"}).status, 0);
    EXPECT_NE(text("again.bdf").find("\nFONT -ZEB-Mixed_Six-"), std::string::npos);
    EXPECT_NE(text("again.bdf").find("\nFAMILY_NAME \"Mixed Six\"\n"), std::string::npos);
    EXPECT_NE(text("again.bdf").find("\nFONT_ASCENT 3\n"), std::string::npos);
    ASSERT_EQ(Run({"convert", "@out.bdf", "@again.otb"}).status, 0);
    formats_test::FreeType otb(fixture::ReadBytes(dir / "again.otb"));
    ASSERT_TRUE(otb.face);
    EXPECT_STREQ(otb.face->family_name, "Mixed Six");
    ASSERT_EQ(Run({"convert", "@out.bdf", "@renamed.bdf", "--name", "Other"}).status, 0);
    EXPECT_NE(text("renamed.bdf").find("\nFAMILY_NAME \"Other\"\n"), std::string::npos);
}

// install puts the font where fontconfig finds it under the family its file tells, or the file's
// name; uninstall takes it away, or names the families there are.
// A home of the test's own, with the XDG folders in their usual places within it.
class ScopedHome {
public:
    explicit ScopedHome(const fs::path& home) {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const char* value = std::getenv(name);
            saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome() {
        for (const auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(ZebTool, InstallsForThisUserUnderTheFamilyToldAndUninstalls) {
    const ScopedHome home(dir / "home");
    const auto listed = [](const std::string& family) {
        return formats_test::CommandOutput("fc-list -f '%{file}\\n' " +
                                           formats_test::ShellQuoted(family));
    };
    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@named.bdf", "--name", "Zeb Tool Family"}).status, 0);
    const fs::path fonts = dir / "home" / ".local" / "share" / "fonts";
    const Outcome named = Run({"install", "@named.bdf"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("pick \"Zeb Tool Family\" in other programs"), std::string::npos)
        << named.out;
    EXPECT_EQ(listed("Zeb Tool Family"),
              (fonts / "zebfont-Zeb_20Tool_20Family.otb").string() + "\n");
    const Outcome unnamed = Run({"install", "@mixed.zeb", "--outlines"});
    ASSERT_EQ(unnamed.status, 0) << unnamed.err;
    EXPECT_EQ(listed("mixed"), (fonts / "zebfont-mixed.ttf").string() + "\n");

    const Outcome unknown = Run({"uninstall", "Zeb Tool"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("no font of the family \"Zeb Tool\" is installed for this user; "
                               "installed are 'Zeb Tool Family', 'mixed'"),
              std::string::npos)
        << unknown.err;
    ASSERT_EQ(Run({"uninstall", "Zeb Tool Family"}).status, 0);
    EXPECT_EQ(listed("Zeb Tool Family"), "");
    EXPECT_EQ(listed("mixed"), (fonts / "zebfont-mixed.ttf").string() + "\n");
}

TEST_F(ZebTool, TrueTypeAndWebFontsKeepTheStrikeWhenAskedTo) {
    for (const auto& [file, strike] :
         {std::pair{"out.ttf", false}, std::pair{"out.ttf", true}, std::pair{"out.woff2", false},
          std::pair{"out.woff2", true}}) {
        std::vector<std::string> args{
            "convert", "@mixed.zeb", "@" + std::string(file), "--baseline", "5", "--name", "Mixed"};
        if (strike) args.push_back("--strike");
        const Outcome outcome = Run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        formats_test::FreeType freeType(fixture::ReadBytes(dir / file));
        ASSERT_TRUE(freeType.face) << file;
        EXPECT_TRUE(FT_IS_SCALABLE(freeType.face)) << file;
        EXPECT_STREQ(freeType.face->family_name, "Mixed");
        EXPECT_EQ(freeType.face->num_fixed_sizes, strike ? 1 : 0) << file;
        EXPECT_EQ(freeType.face->ascender * 7, 5 * freeType.face->units_per_EM) << file;
    }
}

TEST_F(ZebTool, BdfNamesTheCodePagesCharsetOrWritesUnicode) {
    struct Case {
        std::vector<std::string> choices;
        const char* registry;
        const char* encodingOfCode1;  // the name and ENCODING of the glyph of code 1
    };
    for (const Case& c :
         {Case{{"--codepage", "koi8-r"}, "\"KOI8\"", "uni0001\nENCODING 1\n"},
          Case{{"--codepage", "cp437", "--charset", "FontSpecific-0"},
               "\"FontSpecific\"",
               "uni263A\nENCODING 1\n"},
          Case{{"--codepage", "cp437", "--unicode"}, "\"ISO10646\"", "uni263A\nENCODING 9786\n"},
          Case{{"--unicode"}, "\"ISO10646\"", "uni0001\nENCODING 1\n"}}) {
        std::vector<std::string> args = {"convert", "@mixed.zeb", "@out.bdf"};
        args.insert(args.end(), c.choices.begin(), c.choices.end());
        const auto outcome = Run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const auto bytes = fixture::ReadBytes(dir / "out.bdf");
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find(std::string("CHARSET_REGISTRY ") + c.registry), std::string::npos)
            << c.choices.back();
        EXPECT_NE(text.find(std::string("STARTCHAR ") + c.encodingOfCode1), std::string::npos)
            << c.choices.back();
    }
    // Read back in ISO10646 by the same page, every glyph is at its code again.
    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@out.bdf", "--codepage", "cp437", "--unicode"}).status,
              0);
    runeset::formats::ReadOptions cp437;
    cp437.codePage = runeset::CodePage::Named("cp437");
    const auto back = runeset::formats::FormatNamed("bdf")->ReadFile(dir / "out.bdf", cp437);
    ASSERT_TRUE(back.font) << back.error;
    EXPECT_EQ(back.codePage, cp437.codePage);
    EXPECT_EQ(back.notes, std::vector<std::string>{});
    runeset::EZEB original((dir / "mixed.zeb").c_str());
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(formats_test::FontArt(*back.font, uint8_t(code)),
                  formats_test::FontArt(original, uint8_t(code)))
            << "code " << code;
}

// --to bmfont writes the text and its page beside it; the .fnt, raw VGA by name, is read back
// as BMFont by what it holds, with the code page it was written by.
TEST_F(ZebTool, BmFontGoesIntoAFntNameWithItsPageAndComesBack) {
    ASSERT_EQ(Run({"convert", "@mixed.zeb", "@out.fnt", "--to", "bmfont", "--baseline", "5",
                   "--name", "Mixed", "--codepage", "cp437"})
                  .status,
              0);
    EXPECT_TRUE(fs::exists(dir / "out_0.png"));
    const auto bytes = fixture::ReadBytes(dir / "out.fnt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("info face=\"Mixed\" size=7 ", 0), 0u) << text;
    EXPECT_NE(text.find("\ncommon lineHeight=7 base=5 "), std::string::npos) << text;
    EXPECT_NE(text.find("\nchar id=9786 "), std::string::npos) << text;  // code 1, under cp437

    const auto back = Run({"convert", "@out.fnt", "@back.zeb", "--codepage", "cp437"});
    ASSERT_EQ(back.status, 0) << back.err;
    runeset::EZEB original((dir / "mixed.zeb").c_str()), read((dir / "back.zeb").c_str());
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(formats_test::FontArt(read, uint8_t(code)),
                  formats_test::FontArt(original, uint8_t(code)))
            << "code " << code;
    const auto height =
        Run({"convert", "@out.fnt", "@tall.zeb", "--from", "bmfont", "--height", "9"});
    EXPECT_EQ(height.status, 2);
    EXPECT_NE(height.err.find(
                  "--height is for FreeType (otb, ttf, otf, woff2, pcf, winfnt or fon) input"),
              std::string::npos)
        << height.err;
}

// A .fnt is raw VGA by its name alone; info names the format its content was read as.
TEST_F(ZebTool, InfoNamesTheFormatAFntHolds) {
    for (const std::string format : {"vga", "winfnt", "bmfont"}) {
        const std::string name = format + ".fnt";
        ASSERT_EQ(Run({"convert", "@good.psf", "@" + name, "--to", format}).status, 0) << format;
        const auto info = Run({"info", "@" + name});
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_NE(info.out.find("format: " + format + "\n"), std::string::npos) << info.out;
    }
}

TEST_F(ZebTool, VersionIsOneLineWithTheNumber) {
    const auto outcome = Run({"--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(std::regex_match(outcome.out, std::regex("zebtool [0-9]+(\\.[0-9]+)+\n")))
        << outcome.out;
}

TEST_F(ZebTool, ConvertClaimsACharacterSetOnlyWhenTold) {
    for (const auto& [charset, registry] :
         {std::pair{"", "\"FontSpecific\""}, std::pair{"ISO8859-1", "\"ISO8859\""}}) {
        std::vector<std::string> args = {"convert", "@good.psf", "@out.bdf"};
        if (*charset) args.insert(args.end(), {"--charset", charset});
        ASSERT_EQ(Run(args).status, 0);
        const auto bytes = fixture::ReadBytes(dir / "out.bdf");
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find(std::string("CHARSET_REGISTRY ") + registry + "\n"), std::string::npos)
            << charset;
    }
}

TEST_F(ZebTool, RendersALineOfGlyphsInTheRenderersColours) {
    ASSERT_EQ(Run({"render", "@small.zeb", "AB", "-o", "@ab.png"}).status, 0);
    const auto picture = formats_test::DecodePng(fixture::ReadBytes(dir / "ab.png"));
    ASSERT_EQ(picture.width, 5u);
    ASSERT_EQ(picture.height, 4u);
    const std::vector<uint8_t> black = {0, 0, 0}, white = {255, 255, 255};
    EXPECT_EQ(
        formats_test::Art(
            4, 5, [&](int x, int y) { return picture.At(uint32_t(x), uint32_t(y)) == black; }),
        "#..##/.#.../..#../.....");
    EXPECT_EQ(picture.At(1, 0), white);
}

// TEXT comes in the terminal's encoding; characters the font cannot show are boxes, named on
// standard error.
TEST_F(ZebTool, RendersCharactersThroughTheCodePageAndBoxesThoseItCannotShow) {
    setenv("LC_ALL", "C.UTF-8", 1);
    struct Case {
        std::vector<std::string> choices;
        const char* art;  // 'A' (3 wide), then € (a box 2 wide, or cp1252's blank 0x80), then 'B'
        const char* err;
    };
    for (const Case& c :
         {Case{{},
               "#..####/.#.##../..###../...##..",
               ": 1 character of TEXT the font cannot show under iso-8859-1, drawn as boxes: "
               "U+20AC €\n"},
          Case{{"--codepage", "cp1252"}, "#...##/.#..../..#.../......", ""}}) {
        std::vector<std::string> args = {"render", "@small.zeb", "A€B", "-o", "@line.png"};
        args.insert(args.end(), c.choices.begin(), c.choices.end());
        const auto outcome = Run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, *c.err ? "zebtool: " + (dir / "small.zeb").string() + c.err : "");
        const auto picture = formats_test::DecodePng(fixture::ReadBytes(dir / "line.png"));
        const std::vector<uint8_t> black = {0, 0, 0};
        EXPECT_EQ(formats_test::Art(
                      4, int(picture.width),
                      [&](int x, int y) { return picture.At(uint32_t(x), uint32_t(y)) == black; }),
                  c.art);
    }
    const auto invalid = Run({"render", "@small.zeb", "A\xff", "-o", "@bad.png"});
    EXPECT_EQ(invalid.status, 2);
    EXPECT_NE(invalid.err.find("TEXT is not UTF-8 text"), std::string::npos) << invalid.err;
    unsetenv("LC_ALL");
}

struct ThumbnailCase {
    const char* name;
    int size;
    uint8_t height, width;   // of every glyph
    std::vector<int> inked;  // codes with ink: the first pixel row and column
    uint32_t pictureWidth, pictureHeight;
    const char* art;  // the picture at every step-th pixel, '#' black
    uint32_t step;
};

class ZebToolThumbnail : public ZebTool, public testing::WithParamInterface<ThumbnailCase> {};

TEST_P(ZebToolThumbnail, DrawsASampleFittedIntoTheSize) {
    const auto& param = GetParam();
    fixture::FontRecipe recipe;
    recipe.height = param.height;
    recipe.widths = fixture::UniformWidths(param.width);
    recipe.pixel = [&](int code, int x, int y) {
        const bool inked =
            std::find(param.inked.begin(), param.inked.end(), code) != param.inked.end();
        return uint8_t(inked && (x == 0 || y == 0) ? 255 : 0);
    };
    fixture::WriteBytes(dir / "font.zeb", fixture::ZebBytes(recipe));
    const auto outcome =
        Run({"thumbnail", "@font.zeb", "@thumb.png", "--size", std::to_string(param.size)});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto picture = formats_test::DecodePng(fixture::ReadBytes(dir / "thumb.png"));
    ASSERT_EQ(picture.width, param.pictureWidth);
    ASSERT_EQ(picture.height, param.pictureHeight);
    const std::vector<uint8_t> black = {0, 0, 0}, white = {255, 255, 255};
    const int columns = int(picture.width / param.step), rows = int(picture.height / param.step);
    EXPECT_EQ(formats_test::Art(rows, columns,
                                [&](int x, int y) {
                                    const auto pixel = picture.At(uint32_t(x) * param.step,
                                                                  uint32_t(y) * param.step);
                                    EXPECT_TRUE(pixel == black || pixel == white);
                                    return pixel == black;
                                }),
              param.art);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ZebToolThumbnail,
    testing::Values(
        // "A" of a 3 x 4 glyph, 32 times larger in 128: no letter or digit stands beside it.
        ThumbnailCase{"ShowsALoneLetterAlone", 128, 4, 3, {'A'}, 96, 128, "###/#../#../#..", 32},
        ThumbnailCase{
            "FitsASmallSize", 13, 4, 3, {'A', 'a'}, 12, 8, "######/#..#../#..#../#..#..", 2},
        // Blank 'A' and 'a': the first letters with ink stand in, "Ce" here.
        ThumbnailCase{"ShowsOtherLettersWithInk",
                      128,
                      4,
                      3,
                      {'C', 'e', 'f', 'Q'},
                      126,
                      84,
                      "######/#..#../#..#../#..#..",
                      21},
        // A small letter and a digit where no capital has ink: "b3", 4 x 2 pixels.
        ThumbnailCase{
            "ShowsDigitsWhereLettersLack", 16, 2, 2, {'3', 'b', '5'}, 16, 8, "####/#.#.", 4},
        // Without ink in 'A' and 'a', the first four glyphs with ink stand in.
        ThumbnailCase{"ShowsOtherGlyphsWithoutLetters",
                      16,
                      2,
                      2,
                      {7, 9, 200, 201, 250},
                      16,
                      4,
                      "########/#.#.#.#.",
                      2},
        // 'A' and 'a' 100 wide and 40 high: shrunk to 128 x 25, each pixel the nearest one.
        ThumbnailCase{"ShrinksALargeFont",
                      128,
                      40,
                      100,
                      {'A', 'a'},
                      128,
                      25,
                      "################/#.......#......./#.......#.......",
                      8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZebTool, RendersATextScreenOnTheAttributesBackground) {
    ASSERT_EQ(
        Run({"render", "@small.zeb", "AB", "--screen", "--attribute", "0x1E", "-o", "@screen.png"})
            .status,
        0);
    const auto picture = formats_test::DecodePng(fixture::ReadBytes(dir / "screen.png"));
    ASSERT_EQ(picture.width, 640u);
    ASSERT_EQ(picture.height, 400u);
    const std::vector<uint8_t> yellow = {255, 255, 0}, blue = {0, 0, 128};
    // 'A' in the first cell, 'B' in the second at x = 8; the rest of the screen is background.
    EXPECT_EQ(
        formats_test::Art(
            4, 10, [&](int x, int y) { return picture.At(uint32_t(x), uint32_t(y)) == yellow; }),
        "#.......##/.#......../..#......./..........");
    for (const auto& [x, y] :
         {std::pair{1, 0}, std::pair{5, 1}, std::pair{9, 3}, std::pair{639, 399}})
        EXPECT_EQ(picture.At(uint32_t(x), uint32_t(y)), blue) << x << "," << y;
}

}  // namespace

namespace {

// Glyphs larger than the screen's 8 x 16 cells are cut, and zebtool says so; glyphs that fit
// are drawn without a word.
TEST_F(ZebTool, SaysWhenTheTextScreenCutsGlyphs) {
    fixture::FontRecipe wide;
    wide.height = 4;
    wide.widths = fixture::UniformWidths(2);
    wide.widths['W'] = 9;
    fixture::WriteBytes(dir / "wide.zeb", fixture::ZebBytes(wide));
    const Outcome cut = Run({"render", "@wide.zeb", "aW", "--screen", "-o", "@cut.png"});
    EXPECT_EQ(cut.status, 0);
    EXPECT_NE(cut.err.find("wide.zeb: glyphs larger than the text screen's 8 x 16 cells are cut"),
              std::string::npos)
        << cut.err;
    const Outcome fits = Run({"render", "@wide.zeb", "ab", "--screen", "-o", "@fits.png"});
    EXPECT_EQ(fits.status, 0);
    EXPECT_EQ(fits.err, "");
    const Outcome line = Run({"render", "@wide.zeb", "aW", "-o", "@line.png"});
    EXPECT_EQ(line.err, "");
}

}  // namespace
