#include <gtest/gtest.h>

#include <cstring>

#include "FormatTestSupport.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/Gzip.h"

namespace {

using formats_test::Psf2Bytes;
using formats_test::Psf2Shape;

const fixture::PixelFn kDiagonal = [](int, int x, int y) { return uint8_t(x == y); };

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// PSF 2 bytes with one header field (at byte offset at) replaced.
std::vector<uint8_t> Psf2With(size_t at, uint32_t value) {
    auto bytes = Psf2Bytes({8, 8, 256, 32, 0}, kDiagonal);
    std::memcpy(&bytes[at], &value, 4);  // the test machines are little-endian, as PSF is
    return bytes;
}

std::vector<uint8_t> ZebWith(size_t at, uint8_t value) {
    fixture::FontRecipe recipe;
    recipe.height = 4;
    recipe.widths = fixture::UniformWidths(3);
    auto bytes = fixture::ZebBytes(recipe);
    bytes[at] = value;
    return bytes;
}

struct BrokenCase {
    const char* name;
    const char* format;
    std::vector<uint8_t> bytes;
    const char* error;  // what follows "broken: "
};

class BrokenInput : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenInput, GivesAClearErrorAndNoFont) {
    const auto& param = GetParam();
    const auto result = runeset::formats::FormatNamed(param.format)->Read(param.bytes, "broken");
    EXPECT_FALSE(result.font);
    EXPECT_EQ(result.error, std::string("broken: ") + param.error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenInput,
    testing::Values(
        BrokenCase{"PsfEmpty",
                   "psf",
                   {},
                   "not a PSF font: it does not start with a PSF 1 or PSF 2 magic number"},
        BrokenCase{"PsfBadMagic",
                   "psf",
                   {0x36, 0x05, 0, 16},
                   "not a PSF font: it does not start with a PSF 1 or PSF 2 magic number"},
        BrokenCase{
            "Psf1HeaderCut", "psf", {0x36, 0x04, 0}, "the PSF 1 header is cut short: 3 of 4 bytes"},
        BrokenCase{"Psf1GlyphsCut", "psf", Cut(formats_test::Psf1Bytes(16, 0, kDiagonal), 1000),
                   "the file is cut short: its 256 glyphs need 4100 bytes, it has 1000"},
        BrokenCase{"Psf1HeightZero",
                   "psf",
                   {0x36, 0x04, 0, 0},
                   "its glyphs are 8x0 pixels, which holds nothing"},
        BrokenCase{"Psf2HeaderCut", "psf", Cut(Psf2Bytes({}, kDiagonal), 20),
                   "the PSF 2 header is cut short: 20 of 32 bytes"},
        BrokenCase{"Psf2GlyphsCut", "psf", Cut(Psf2Bytes({}, kDiagonal), 4000),
                   "the file is cut short: its 256 glyphs need 4128 bytes, it has 4000"},
        BrokenCase{"Psf2Version", "psf", Psf2With(4, 1), "PSF 2 version 1 is unknown"},
        BrokenCase{"Psf2HeaderTooShort", "psf", Psf2With(8, 16),
                   "the PSF 2 header claims to be 16 bytes long, less than its own 32"},
        BrokenCase{"Psf2HeaderBeyondFile", "psf", Psf2With(8, 0xfffffff0),
                   "the file is cut short: its 256 glyphs need 4294969328 bytes, it has 2080"},
        BrokenCase{
            "Psf2HugeCount", "psf", Psf2With(16, 0xffffffff),
            "the file is cut short: its 4294967295 glyphs need 34359738392 bytes, it has 2080"},
        BrokenCase{"Psf2HugeGlyphSize", "psf", Psf2With(20, 0xffffffff),
                   "the file is cut short: its 256 glyphs need 1099511627552 bytes, it has 2080"},
        BrokenCase{"Psf2GlyphSizeTooSmall", "psf", Psf2With(20, 7),
                   "its glyphs take 7 bytes, but 8 rows of 8 pixels need 8"},
        BrokenCase{"Psf2NoGlyphs", "psf", Psf2With(16, 0), "it holds no glyphs"},
        BrokenCase{"Psf2TooWide", "psf", Psf2With(28, 256),
                   "its glyphs are 256x8 pixels; a ZEB font takes at most 255x255"},
        BrokenCase{"Psf2HugeHeight", "psf", Psf2With(24, 0xffffffff),
                   "its glyphs are 8x4294967295 pixels; a ZEB font takes at most 255x255"},
        BrokenCase{"Psf2WidthZero", "psf", Psf2With(28, 0),
                   "its glyphs are 0x8 pixels, which holds nothing"},
        BrokenCase{"ZebShort", "zeb", Cut(ZebWith(0, 'Z'), 262),
                   "too short for a ZEB font: 262 bytes, where the header alone takes 263"},
        BrokenCase{"ZebBadMagic", "zeb", ZebWith(5, '1'),
                   "not a ZEB font: it does not start with ZEB1.0"},
        BrokenCase{"ZebGlyphsCut", "zeb", Cut(ZebWith(0, 'Z'), 1000),
                   "the glyph data is cut short: the widths need 3072 bytes after the header, the "
                   "file has 737"},
        BrokenCase{"ZebHugeWidths", "zeb", Cut(ZebWith(6, 255), 1000),
                   "the glyph data is cut short: the widths need 195840 bytes after the header, "
                   "the file has 737"},
        BrokenCase{"GzipCut", "psf", Cut(formats_test::Gzip(Psf2Bytes({}, kDiagonal)), 30),
                   "the gzip data ends early"},
        BrokenCase{"GzipDamaged",
                   "bdf",
                   {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 0xff, 0xff, 0xff, 0xff},
                   "damaged gzip data: invalid block type"},
        BrokenCase{"GzipOfGarbage", "psf", formats_test::Gzip({'h', 'e', 'l', 'l', 'o'}),
                   "not a PSF font: it does not start with a PSF 1 or PSF 2 magic number"},
        BrokenCase{"CSourceCannotBeRead", "c", {'/', '/'}, "c files can be written but not read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gunzip, RefusesDataThatGrowsBeyondTheLimit) {
    const auto packed = formats_test::Gzip(std::vector<uint8_t>(5000, 0));
    EXPECT_EQ(runeset::formats::Gunzip(packed, 5000).size(), 5000u);
    try {
        runeset::formats::Gunzip(packed, 4999);
        ADD_FAILURE() << "no error";
    } catch (const runeset::formats::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("far too much for a font"), std::string::npos)
            << error.what();
    }
}

TEST(Gunzip, JoinsMembersLikeGzipDoes) {
    auto packed = formats_test::Gzip({'a', 'b'});
    const auto second = formats_test::Gzip({'c'});
    packed.insert(packed.end(), second.begin(), second.end());
    packed.insert(packed.end(), {0, 0, 0});  // padding some tools leave behind
    EXPECT_EQ(runeset::formats::Gunzip(packed, 100), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST(ReadFile, NamesTheFileWhenItCannotBeRead) {
    fixture::TempDir dir;
    const auto* psf = runeset::formats::FormatNamed("psf");
    EXPECT_EQ(psf->ReadFile(dir / "missing.psf").error,
              (dir / "missing.psf").string() + ": cannot open: No such file or directory");
    EXPECT_EQ(psf->ReadFile(dir.path()).error,
              dir.path().string() + ": is a folder, not a font file");
}

}  // namespace
