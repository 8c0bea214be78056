// The ZEB reader takes a plain file straight into the font, and a compressed one, or bytes, from
// memory: both ways must give the same font and the same messages.
#include <gtest/gtest.h>

#include <string>

#include "FormatTestSupport.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using runeset::formats::FormatNamed;

// The bytes are built anew at each call. The tests compare separate calls with each other, so the
// same recipe must give the same bytes every time.
std::vector<uint8_t> MixedZeb() { return fixture::ZebBytes(formats_test::MixedRecipe()); }

struct ZebFileCase {
    const char* name;
    // Always the uncompressed bytes, even when gzip is set; Written does the compressing.
    std::vector<uint8_t> bytes;
    bool gzip = false;
};

// The case's bytes as a file in dir, compressed when the case says so.
fs::path Written(const fixture::TempDir& dir, const ZebFileCase& file) {
    // A compressed case gets the same .zeb name, so the reader has to tell it by its content and
    // not by an extension.
    const fs::path path = dir / "font.zeb";
    fixture::WriteBytes(path, file.gzip ? formats_test::Gzip(file.bytes) : file.bytes);
    return path;
}

class ZebFile : public testing::TestWithParam<ZebFileCase> {};

// The saved copy is compared with MixedZeb() and not with the case's own bytes, because the
// TrailingBytes case must lose its five extra bytes on the way through the font.
TEST_P(ZebFile, GivesEveryByteOfTheFontBackAsTheFontsOwnSaveWritesIt) {
    fixture::TempDir dir;
    const auto read = FormatNamed("zeb")->ReadFile(Written(dir, GetParam()));
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_TRUE(read.notes.empty());
    ASSERT_TRUE(read.font->Save((dir / "copy.zeb").c_str()));
    EXPECT_EQ(fixture::ReadBytes(dir / "copy.zeb"), MixedZeb());
}

std::vector<uint8_t> WithTrailingBytes() {
    auto bytes = MixedZeb();
    bytes.insert(bytes.end(), {'e', 'x', 't', 'r', 'a'});
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, ZebFile,
                         testing::Values(ZebFileCase{"Plain", MixedZeb()},
                                         ZebFileCase{"Gzip", MixedZeb(), true},
                                         ZebFileCase{"TrailingBytes", WithTrailingBytes()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Expects a size no larger than the whole file; a larger one would pad it with zeros instead of
// cutting it.
std::vector<uint8_t> Cut(size_t size) {
    auto bytes = MixedZeb();
    bytes.resize(size);
    return bytes;
}

// The position must lie inside the file, as the index isn't checked.
std::vector<uint8_t> WithByte(size_t at, uint8_t value) {
    auto bytes = MixedZeb();
    bytes[at] = value;
    return bytes;
}

class BrokenZebFile : public testing::TestWithParam<ZebFileCase> {};

// Read gets the path as its name, so both messages can start with it and be compared whole. For a
// gzip case the file is compressed while Read gets the plain bytes, so the message must not depend
// on the compression either.
TEST_P(BrokenZebFile, GivesTheMessageOfTheSameBytesReadFromMemory) {
    fixture::TempDir dir;
    const fs::path path = Written(dir, GetParam());
    const auto fromFile = FormatNamed("zeb")->ReadFile(path);
    const auto fromMemory = FormatNamed("zeb")->Read(GetParam().bytes, path.string());
    EXPECT_FALSE(fromFile.font);
    EXPECT_FALSE(fromMemory.font);
    EXPECT_EQ(fromFile.error, fromMemory.error);
    EXPECT_TRUE(fromFile.error.starts_with(path.string() + ": ")) << fromFile.error;
}

// Cuts at 262 and 263 bytes lie on either side of the end of the header: one byte short of it, and
// complete but with no glyphs after it. GzipOfACutFont compresses bytes that are already cut, so
// the gzip stream itself is whole and only the font inside ends early.
INSTANTIATE_TEST_SUITE_P(Files, BrokenZebFile,
                         testing::Values(ZebFileCase{"Empty", {}},
                                         ZebFileCase{"ShorterThanTheHeader", Cut(262)},
                                         ZebFileCase{"HeaderOnly", Cut(263)},
                                         ZebFileCase{"CutInTheGlyphs", Cut(1000)},
                                         ZebFileCase{"LastByteMissing", Cut(MixedZeb().size() - 1)},
                                         ZebFileCase{"NotZeb", WithByte(3, '2')},
                                         ZebFileCase{"GzipOfACutFont", Cut(1000), true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
