// Round trips with the fonts Debian ships, and agreement with Debian's own font tools. The test
// set-up installs console-setup-linux, xfonts-base, pcf2bdf and bdf2psf; a test skips only when
// they are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "FormatTestSupport.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using formats_test::ConsoleFonts;
using formats_test::HasNoteWith;
using formats_test::kConsoleFonts;
using formats_test::RunCommand;
using formats_test::ShellQuoted;
using formats_test::TestName;
using runeset::formats::FormatNamed;

const fs::path kXFonts = "/usr/share/fonts/X11/misc";
const fs::path kPcf2Bdf = "/usr/bin/pcf2bdf";
const fs::path kBdf2Psf = "/usr/bin/bdf2psf";

// The parameter is a bare file name below kConsoleFonts, not a path.
class ConsoleFontRoundTrip : public testing::TestWithParam<std::string> {};

// The original and the final copy are both parsed by ParsePsf, the tests' own PSF reader, so an
// error that the library's reader and writer share cannot cancel itself out. Between them the font
// passes through a .zeb file on disk and is loaded again from there.
TEST_P(ConsoleFontRoundTrip, ThroughZebToPsf2KeepsEveryPixel) {
    const fs::path path = kConsoleFonts / GetParam();
    if (!fs::exists(path)) GTEST_SKIP() << "console-setup-linux is not installed";
    const auto original = formats_test::ParsePsf(formats_test::Gunzip(fixture::ReadBytes(path)));
    // ParsePsf reports a bad file with a non-fatal failure and returns a default image, so the
    // test has to stop here itself.
    ASSERT_GT(original.count, 0u);

    const auto read = FormatNamed("psf")->ReadFile(path);
    ASSERT_TRUE(read.font) << read.error;
    // A font holds 256 codes. A 512-glyph file must therefore give a note saying "dropped the
    // other 256", and the pixel loop below compares just the first 256 glyphs.
    if (original.count > 256) {
        EXPECT_TRUE(
            HasNoteWith(read.notes, "dropped the other " + std::to_string(original.count - 256)));
    }
    fixture::TempDir dir;
    const auto saved = FormatNamed("zeb")->WriteFile(*read.font, dir / "font.zeb");
    ASSERT_TRUE(saved.ok) << saved.error;
    // The export starts from the reloaded font, not from the one read above; otherwise the .zeb
    // step would not be tested.
    runeset::EZEB reloaded((dir / "font.zeb").c_str());
    const auto exported = FormatNamed("psf")->WriteFile(reloaded, dir / "font.psf");
    ASSERT_TRUE(exported.ok) << exported.error;
    EXPECT_TRUE(exported.notes.empty());

    const auto copy = formats_test::ParsePsf(fixture::ReadBytes(dir / "font.psf"));
    // The copy has 256 glyphs whatever the original had, which is why the loop takes the smaller
    // of the two counts.
    EXPECT_EQ(copy.count, 256u);
    EXPECT_EQ(copy.height, original.height);
    ASSERT_EQ(copy.width, original.width);
    for (uint32_t glyph = 0; glyph < std::min(original.count, 256u); ++glyph)
        ASSERT_EQ(copy.GlyphArt(glyph), original.GlyphArt(glyph)) << "glyph " << glyph;
}

// The font list is built when the tests are registered. With no fonts present it holds one
// placeholder name, whose test skips because no such file exists.
INSTANTIATE_TEST_SUITE_P(Debian, ConsoleFontRoundTrip, testing::ValuesIn(ConsoleFonts()),
                         [](const auto& info) { return TestName(info.param); });

// The parameter is a font name without its .pcf.gz ending.
class XFontImport : public testing::TestWithParam<std::string> {};

// pcf2bdf turns the installed font into BDF text, which is then read twice: by ReadBdfText for the
// expected glyphs and by the library for the actual ones.
TEST_P(XFontImport, GivesTheWidthsAndPixelsTheBdfTextSays) {
    const fs::path pcf = kXFonts / (GetParam() + ".pcf.gz");
    if (!fs::exists(pcf) || !fs::exists(kPcf2Bdf))
        GTEST_SKIP() << "xfonts-base or pcf2bdf is not installed";
    fixture::TempDir dir;
    const fs::path bdf = dir / "font.bdf";
    ASSERT_EQ(RunCommand(kPcf2Bdf.string() + " -o " + ShellQuoted(bdf.string()) + " " +
                         ShellQuoted(pcf.string())),
              0);
    const auto bytes = fixture::ReadBytes(bdf);
    const auto expected = formats_test::ReadBdfText(std::string(bytes.begin(), bytes.end()));
    // Without this check, text that yielded no glyphs would leave only empty codes to compare.
    ASSERT_FALSE(expected.glyphs.empty());

    const auto read = FormatNamed("bdf")->ReadFile(bdf);
    ASSERT_TRUE(read.font) << read.error;
    formats_test::ExpectGlyphsOfBdfText(*read.font, expected);
}

// Fixed and proportional fonts, one- and two-byte rows, glyphs beyond 255 and glyphs reaching
// outside their cell (the cursor font).
INSTANTIATE_TEST_SUITE_P(Debian, XFontImport,
                         testing::Values("6x13-ISO8859-1", "9x15-ISO8859-1", "10x20-KOI8-R",
                                         "12x24", "cursor", "olgl10", "micro", "clR5x8"),
                         [](const auto& info) { return TestName(info.param); });

// Height comes before width here, so {16, 8} is a cell 8 wide and 16 high.
struct Bdf2PsfCase {
    const char* name;
    uint8_t height, width;
    bool framebuffer;  // bdf2psf makes console text-mode fonts 8 pixels wide only
};

// Holds the files exchanged with bdf2psf and reads back where that tool put each character.
class Bdf2PsfAgreement : public testing::TestWithParam<Bdf2PsfCase> {
protected:
    fixture::TempDir dir;
    // Position in a PSF made by bdf2psf → the Unicode character placed there, from its SFM file.
    std::map<uint32_t, int> Placement(const fs::path& sfm) const {
        // Lines whose second word does not start with "U+" are passed over, and words after the
        // second are not looked at. Both numbers are hexadecimal: a line "41 U+0041" gives 0x41 →
        // 0x41. A position listed twice keeps its last character.
        std::ifstream in(sfm);
        std::string position, first;
        std::map<uint32_t, int> placed;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            if (words >> position >> first && first.starts_with("U+"))
                placed[uint32_t(std::stoul(position, nullptr, 16))] =
                    std::stoi(first.substr(2), nullptr, 16);
        }
        return placed;
    }
};

// One font is written as BDF and as PSF. bdf2psf converts the BDF, and its glyphs must equal those
// in our PSF, which ties the two writers together through an outside tool.
TEST_P(Bdf2PsfAgreement, ReadsOurBdfIntoTheGlyphsOfOurPsf) {
    if (!fs::exists(kBdf2Psf)) GTEST_SKIP() << "bdf2psf is not installed";
    const auto& param = GetParam();
    fixture::FontRecipe recipe;
    recipe.height = param.height;
    recipe.widths = fixture::UniformWidths(param.width);
    // The pattern shifts with the code, so a glyph put at a neighbouring code shows up as a
    // difference. Code 65 at row 0 gives 195 + x, so x = 0 and 1 are ink and x = 2 to 4 are paper;
    // code 66 starts at remainder 3 instead.
    recipe.pixel = [](int code, int x, int y) { return uint8_t((code * 3 + x + y * y) % 5 < 2); };
    auto font = formats_test::LoadRecipe(recipe);
    ASSERT_TRUE(FormatNamed("bdf")->WriteFile(*font, dir / "ours.bdf").ok);
    ASSERT_TRUE(FormatNamed("psf")->WriteFile(*font, dir / "ours.psf").ok);

    // bdf2psf reads codes as Unicode and places only printable characters.
    std::ofstream(dir / "none.equivalents").flush();
    // The set lists one character per line and leaves out the control codes 0x7F to 0x9F as well
    // as those below 0x20.
    std::ofstream symbols(dir / "printable.set");
    for (int code = 0x20; code <= 0xff; ++code) {
        char line[16];
        std::snprintf(line, sizeof line, "U+%04X\n", code);
        if (code < 0x7f || code >= 0xa0) symbols << line;
    }
    // The stream is still in scope when bdf2psf runs, so it must be closed to get its buffered
    // lines into the file.
    symbols.close();
    const auto in = [&](const char* name) { return ShellQuoted((dir / name).string()); };
    ASSERT_EQ(RunCommand(kBdf2Psf.string() + (param.framebuffer ? " --fb " : " ") + in("ours.bdf") +
                         " " + in("none.equivalents") + " " + in("printable.set") + " 256 " +
                         in("theirs.psf") + " " + in("theirs.sfm") + " 2>/dev/null"),
              0);

    const auto ours = formats_test::ParsePsf(fixture::ReadBytes(dir / "ours.psf"));
    const auto theirs = formats_test::ParsePsf(fixture::ReadBytes(dir / "theirs.psf"));
    ASSERT_EQ(theirs.height, ours.height);
    ASSERT_EQ(theirs.width, ours.width);
    const auto placed = Placement(dir / "theirs.sfm");
    // 0x20 to 0x7E are 95 characters and 0xA0 to 0xFF are 96, so 191 must be placed. A smaller map
    // would let the loop below pass with glyphs left unchecked.
    EXPECT_EQ(placed.size(), 0x7f - 0x20 + 0x100 - 0xa0u);
    // The two files are indexed differently: theirs by the position bdf2psf chose, ours by the
    // code itself.
    for (const auto& [position, code] : placed)
        ASSERT_EQ(theirs.GlyphArt(position), ours.GlyphArt(uint32_t(code))) << "code " << code;
}

// The widths cover full rows of one and two bytes (8 and 16) and rows with unused bits at the end
// (5 and 10).
INSTANTIATE_TEST_SUITE_P(Debian, Bdf2PsfAgreement,
                         testing::Values(Bdf2PsfCase{"TextMode8x16", 16, 8, false},
                                         Bdf2PsfCase{"Framebuffer10x20", 20, 10, true},
                                         Bdf2PsfCase{"Framebuffer5x7", 7, 5, true},
                                         Bdf2PsfCase{"Framebuffer16x32", 32, 16, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
