/*
 * Checks the font file format by round trips: a recipe becomes bytes, the bytes go to a temporary
 * directory, a FontProbe loads them and saves them again for an exact comparison. A file holds 6
 * signature bytes, 1 height byte, 256 width bytes and then the glyph block, which therefore starts
 * at byte 263. Loading also resets rendering state such as the fill flag and palette order, and a
 * failed load leaves the font without a block but with its old layout tables. The remaining cases
 * cover copying between fonts and the reset on its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FontFixture.h"
#include "FontProbe.h"
#include "runeset/EFontBaseService.h"

namespace {

using fixture::FontRecipe;
using fixture::ReadBytes;
using fixture::TempDir;
using fixture::WriteBytes;

// A small font with mixed widths (0 among them) and a pattern that tells every pixel apart.
FontRecipe MixedFont() {
    FontRecipe recipe;
    recipe.height = 3;
    // Each run of four codes adds widths 0 + 1 + 2 + 3 = 6, so 256 codes add up to 384. At height
    // 3 the block is 1152 bytes and the file 263 + 1152 = 1415.
    for (int code = 0; code < 256; ++code) recipe.widths[code] = uint8_t(code % 4);
    recipe.pixel = [](int code, int x, int y) { return uint8_t(code * 7 + x * 3 + y + 1); };
    return recipe;
}

class ZebFile : public testing::Test {
protected:
    TempDir dir;
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteBytes(dir / name, bytes);
        return (dir / name).string();
    }
};

TEST_F(ZebFile, NewFontHasBlankSquareGlyphsAndSavesWithTheMagic) {
    FontProbe font(12, 12, 1);
    EXPECT_EQ(font.dataSize, 36864);
    EXPECT_EQ(font.offsets[255], 255 * 144);
    // The signature stays blank in memory until a load fills it, yet the saved file must still
    // begin with the magic.
    EXPECT_EQ(std::string(font.signature, 6), std::string(6, '\0'));
    const auto path = dir / "new.zeb";
    ASSERT_TRUE(font.Save(path.c_str()));
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 37127u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "ZEB1.0");
    EXPECT_EQ(bytes[6], 12);
    // Bytes 7 to 262 are the width table, one 12 per code; from 263 on come the zero pixels of the
    // blank glyphs.
    for (size_t i = 7; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], i < 263 ? 12 : 0) << i;
}

TEST_F(ZebFile, LoadAndSaveReproduceTheFileExactly) {
    const auto original = fixture::ZebBytes(MixedFont());
    FontProbe font(2, 2, 1);
    // These settings differ from the state after a load, so the checks below can tell what Load
    // resets (fill and palette order) from what it keeps (the attribute).
    font.SwapPaletteOrder();
    font.SetFillBackground(true);
    font.SetColorAttribute(0xB0);
    ASSERT_TRUE(font.Load(Write("in.zeb", original).c_str()));
    EXPECT_FALSE(font.fillBackground);
    EXPECT_EQ(font.palette[11][0], 0);  // red, green, blue order again
    EXPECT_EQ(font.attribute, 0xB0);
    EXPECT_EQ(std::string(font.signature), "ZEB1.0");
    EXPECT_EQ(font.height, 3);
    EXPECT_EQ(font.widths[7], 3);
    EXPECT_EQ(font.dataSize, int32_t(original.size() - 263));
    ASSERT_TRUE(font.Save((dir / "out.zeb").c_str()));
    EXPECT_EQ(ReadBytes(dir / "out.zeb"), original);
}

TEST_F(ZebFile, TrailingBytesAreIgnoredAndNotWrittenBack) {
    const auto original = fixture::ZebBytes(MixedFont());
    auto padded = original;
    padded.insert(padded.end(), {1, 2, 3, 4});
    FontProbe font(Write("in.zeb", padded).c_str());
    ASSERT_TRUE(font.Save((dir / "out.zeb").c_str()));
    EXPECT_EQ(ReadBytes(dir / "out.zeb"), original);
}

TEST_F(ZebFile, HeaderOnlyFilesLoadWithAnEmptyBlock) {
    // Either factor being zero makes the block zero bytes long, so the 263-byte header is a
    // complete file. The block pointer must still be non-null, because null is what a failed load
    // leaves behind.
    for (const auto& [height, width] : {std::pair<uint8_t, uint8_t>{5, 0}, {0, 9}}) {
        FontRecipe recipe;
        recipe.height = height;
        recipe.widths = fixture::UniformWidths(width);
        const auto bytes = fixture::ZebBytes(recipe);
        ASSERT_EQ(bytes.size(), 263u);
        FontProbe font(Write("empty.zeb", bytes).c_str());
        EXPECT_NE(font.data, nullptr);
        EXPECT_EQ(font.dataSize, 0);
        EXPECT_EQ(font.height, height);
    }
}

TEST_F(ZebFile, LoadingConstructorThrowsTheConstantText) {
    try {
        FontProbe font((dir / "missing.zeb").c_str());
        FAIL() << "no error raised";
    } catch (const char* text) {
        EXPECT_STREQ(text, "EZEB::EZEB: Cannot load ZEB file!");
    }
}

// A failed load leaves the font reset, without a block, its tables as they were.
void ExpectFailedLoadKeepsTables(FontProbe& font, const std::string& path) {
    font.SwapPaletteOrder();
    font.SetFillBackground(true);
    // The size is compared with its earlier value, not with zero: after a failed load it still
    // describes the old layout although the block is gone, so a null block has to be tested by its
    // pointer.
    const int32_t dataSize = font.dataSize;
    EXPECT_FALSE(font.Load(path.c_str())) << path;
    EXPECT_EQ(font.data, nullptr);
    EXPECT_EQ(font.height, 2);
    EXPECT_EQ(font.widths[100], 2);
    EXPECT_EQ(font.offsets[1], 4);
    EXPECT_EQ(font.dataSize, dataSize);
    EXPECT_FALSE(font.fillBackground);
    EXPECT_EQ(font.palette[11][0], 0);  // red, green, blue order again
}

TEST_F(ZebFile, ForeignShortAndTruncatedFilesAreRejected) {
    const auto valid = fixture::ZebBytes(MixedFont());
    FontProbe font(2, 2, 1);
    // Cuts the file at each length from 0 to 1414, through signature, tables and block. The same
    // font is reused, so from the second round on Load starts without a block.
    for (size_t length = 0; length < valid.size(); ++length) {
        const std::vector<uint8_t> truncated(valid.begin(), valid.begin() + length);
        ExpectFailedLoadKeepsTables(font, Write("cut.zeb", truncated));
    }
    auto lowerCase = valid;
    std::memcpy(lowerCase.data(), "zeb1.0", 6);
    ExpectFailedLoadKeepsTables(font, Write("case.zeb", lowerCase));
    // The rejected signature remains in the font, unlike the height and widths, which are not
    // taken from the refused file.
    EXPECT_EQ(std::string(font.signature), "zeb1.0");
    ExpectFailedLoadKeepsTables(font, Write("short.zeb", std::vector<uint8_t>(262, 'Z')));
    ExpectFailedLoadKeepsTables(font, (dir / "missing.zeb").string());
    ExpectFailedLoadKeepsTables(font, dir.path().string());
}

TEST_F(ZebFile, SaveRefusesABlockSmallerThanTheLayout) {
    const auto path = Write("keep.zeb", fixture::ZebBytes(MixedFont()));
    const auto before = ReadBytes(path);
    FontProbe font(path.c_str());
    // Code 3 grows from 3 to 200 pixels while the block keeps its 1152 bytes, so the widths now
    // call for 197 * 3 = 591 bytes more. Saving goes to the file the font came from, which shows
    // that the refusal comes before the old contents are touched.
    runeset::EFontBaseService(&font).SetCharWidth(3, 200);
    EXPECT_FALSE(font.Save(path.c_str()));
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(ZebFile, AssignCopiesTablesAndAnOwnBlock) {
    FontProbe source(Write("in.zeb", fixture::ZebBytes(MixedFont())).c_str());
    source.SetColorAttribute(0xB0);
    FontProbe copy(5, 5, 1);
    copy.Assign(source);
    // Equal bytes at different addresses: with a shared block, releasing one font's glyphs would
    // leave the other with a dangling pointer.
    EXPECT_NE(copy.data, source.data);
    EXPECT_EQ(copy.dataSize, source.dataSize);
    EXPECT_EQ(0, std::memcmp(copy.data, source.data, size_t(source.dataSize)));
    EXPECT_EQ(copy.height, 3);
    EXPECT_EQ(copy.attribute, 0xB0);
    EXPECT_EQ(std::string(copy.signature), "ZEB1.0");
    ASSERT_TRUE(copy.Save((dir / "copy.zeb").c_str()));
    EXPECT_EQ(ReadBytes(dir / "copy.zeb"), ReadBytes(dir / "in.zeb"));
}

TEST_F(ZebFile, CopyingOrAssigningAFontOntoItselfChangesNothing) {
    const auto path = Write("in.zeb", fixture::ZebBytes(MixedFont()));
    FontProbe font(path.c_str());
    // An unchanged address shows that self-assignment neither releases nor replaces the block;
    // freeing it before copying would destroy the source as well.
    uint8_t* block = font.data;
    font.Assign(font);
    font.CopyFrom(font);
    EXPECT_EQ(font.data, block);
    ASSERT_TRUE(font.Save((dir / "out.zeb").c_str()));
    EXPECT_EQ(ReadBytes(dir / "out.zeb"), ReadBytes(path));
}

TEST(ZebReset, RestoresRenderingStateOnly) {
    FontProbe font(7, 3, 1);
    // Kept because Reset clears the font's pointer, after which the test has no other way to free
    // the block.
    uint8_t* block = font.data;
    uint8_t surface[9];
    font.SetSurfaceSize(3, 1);
    font.SetSurface(surface);
    font.SetColorAttribute(0x2A);
    font.SetFillBackground(true);
    font.SwapPaletteOrder();
    font.Reset();
    EXPECT_EQ(font.data, nullptr);
    EXPECT_EQ(font.surface, nullptr);
    EXPECT_EQ(font.surfaceWidth, 0);
    EXPECT_EQ(font.pixelBytes, 1);
    EXPECT_FALSE(font.fillBackground);
    EXPECT_EQ(font.attribute, 0x2A);
    EXPECT_EQ(font.height, 7);
    EXPECT_EQ(font.dataSize, 7 * 3 * 256);
    // Entry 1 is 0, 0, 128 in red, green, blue order, so a 128 in the last channel shows that the
    // swap was undone.
    EXPECT_EQ(font.palette[1][2], 128);
    delete[] block;  // Reset forgets the block without releasing it
}

}  // namespace
