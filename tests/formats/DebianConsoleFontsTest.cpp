// Raw VGA dumps and Latin-1 order with the console fonts Debian ships (console-setup-linux, which
// the test set-up installs); a test skips only when they are missing.
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using formats_test::PsfImage;
using runeset::formats::FormatNamed;

PsfImage ParsedConsoleFont(const std::string& name) {
    return formats_test::ParsePsf(
        formats_test::Gunzip(fixture::ReadBytes(formats_test::kConsoleFonts / name)));
}

bool FitsVga(const PsfImage& font) {
    return font.width == 8 && (font.height == 8 || font.height == 14 || font.height == 16);
}

class ConsoleFontTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!fs::exists(formats_test::kConsoleFonts / GetParam()))
            GTEST_SKIP() << "console-setup-linux is not installed";
    }
    fixture::TempDir dir;
};

using ConsoleFontAsVga = ConsoleFontTest;

// The first 256 glyphs of every font 8 wide and 8, 14 or 16 high, dumped as a raw VGA file by
// hand, read and written back. Listing only those fonts would read every font in every test
// process, so the others skip.
TEST_P(ConsoleFontAsVga, ReadsAndWritesTheRawDumpOfItsGlyphs) {
    const PsfImage original = ParsedConsoleFont(GetParam());
    if (!FitsVga(original))
        GTEST_SKIP() << "glyphs of " << original.width << "x" << original.height;
    std::vector<uint8_t> dump;
    for (uint32_t glyph = 0; glyph < 256; ++glyph) {
        const auto start =
            original.bytes.begin() + ptrdiff_t(original.start + glyph * original.glyphBytes);
        dump.insert(dump.end(), start, start + original.height);
    }
    // Named as DOS programs name them: font.f08, font.f14, font.f16.
    const fs::path path = dir / ("font.f" + std::string(original.height < 10 ? "0" : "") +
                                 std::to_string(original.height));
    fixture::WriteBytes(path, dump);

    const auto* format = runeset::formats::FormatOfPath(path);
    ASSERT_TRUE(format && format->Name() == "vga") << path;
    const auto read = format->ReadFile(path);
    ASSERT_TRUE(read.font) << read.error;
    for (uint32_t glyph = 0; glyph < 256; ++glyph)
        ASSERT_EQ(formats_test::FontArt(*read.font, uint8_t(glyph)), original.GlyphArt(glyph))
            << "glyph " << glyph;
    const auto written = FormatNamed("vga")->WriteFile(*read.font, dir / "copy.fnt");
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(written.notes.empty());
    EXPECT_EQ(fixture::ReadBytes(dir / "copy.fnt"), dump);
}

INSTANTIATE_TEST_SUITE_P(Debian, ConsoleFontAsVga, testing::ValuesIn(formats_test::ConsoleFonts()),
                         [](const auto& info) { return formats_test::TestName(info.param); });

using ConsoleFontInLatin1Order = ConsoleFontTest;

// Code 0xE9 shows the glyph the table gives for U+00E9, and so on for every code; codes no glyph
// stands for are empty.
TEST_P(ConsoleFontInLatin1Order, ShowsAtEachCodeTheGlyphOfThatLatin1Character) {
    const PsfImage original = ParsedConsoleFont(GetParam());
    if (!original.hasTable) GTEST_SKIP() << "no Unicode table";
    const auto glyphs = original.Latin1Glyphs();
    runeset::formats::ReadOptions options;
    options.codePage = runeset::CodePage::Named("iso-8859-1");
    const auto read =
        FormatNamed("psf")->ReadFile(formats_test::kConsoleFonts / GetParam(), options);
    ASSERT_TRUE(read.font) << read.error;
    const std::string empty(original.height - 1, '/');
    for (uint32_t code = 0; code < 256; ++code) {
        const auto glyph = glyphs.find(code);
        ASSERT_EQ(formats_test::FontArt(*read.font, uint8_t(code)),
                  glyph == glyphs.end() ? empty : original.GlyphArt(glyph->second))
            << "code " << code;
    }
    const size_t emptyCodes = 256 - glyphs.size();
    EXPECT_EQ(formats_test::HasNoteWith(read.notes, std::to_string(emptyCodes) + " code"),
              emptyCodes > 0);
}

INSTANTIATE_TEST_SUITE_P(Debian, ConsoleFontInLatin1Order,
                         testing::ValuesIn(formats_test::ConsoleFonts()),
                         [](const auto& info) { return formats_test::TestName(info.param); });

}  // namespace
