/*
 * Feeds the font readers and the gzip unpacker input that is cut short, damaged, too large or of
 * the wrong kind, and compares the error texts. The table of broken files works on small byte
 * vectors: a helper builds a good font, then one field is overwritten or the tail is cut, and Read
 * must return no font. The Gunzip tests go one level lower and pin the output limit, joined
 * members and the size hint. The last part goes through ReadFile, with sparse files and with a
 * pipe that a second thread fills while the reader drains it.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include "FormatTestSupport.h"
#include "HostileFiles.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/Gzip.h"

namespace {

using formats_test::Psf2Bytes;
using formats_test::Psf2Shape;

const fixture::PixelFn kDiagonal = [](int, int x, int y) { return uint8_t(x == y); };

// Takes the vector by value, so the caller's bytes stay whole. Only a size below the current one
// cuts; a larger one would pad the end with zeros.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// PSF 2 bytes with one header field (at byte offset at) replaced.
std::vector<uint8_t> Psf2With(size_t at, uint32_t value) {
    // The shape gives height, width, glyph count, header size and table flag, so the file is 32 +
    // 256 * 8 = 2080 bytes long, the length the error texts quote.
    auto bytes = Psf2Bytes({8, 8, 256, 32, 0}, kDiagonal);
    // Four bytes are written, so the offset must leave room for them. The cases use 4 for the
    // version, 8 for the header size, 16 for the glyph count, 20 for the bytes per glyph, 24 for
    // the height and 28 for the width.
    std::memcpy(&bytes[at], &value, 4);  // the test machines are little-endian, as PSF is
    return bytes;
}

// Putting 'Z' at offset 0 writes the byte that is there already, which is how a case asks for an
// intact font. Offset 5 is the last character of the ZEB1.0 magic, offset 6 the height.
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
    // Must be a name FormatNamed knows, as the test calls Read on the result directly.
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

// The sizes in the messages follow from the headers. A header size of 0xfffffff0 needs 4294967280
// + 256 * 8 = 4294969328 bytes and a count of 0xffffffff needs 32 + 4294967295 * 8 = 34359738392;
// sums wrapped to 32 bits would come out as 2032 and 24, and the file would seem long enough.
// ZebHugeWidths sets the height to 255, hence 255 * 256 * 3 = 195840 bytes, against 1000 - 263 =
// 737 present. In GzipDamaged the first 0xff after the ten header bytes selects the reserved
// deflate block type 3.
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
    // The limit is inclusive: 5000 bytes pass with a limit of 5000 and fail with 4999.
    EXPECT_EQ(runeset::formats::Gunzip(packed, 5000).Size(), 5000u);
    try {
        runeset::formats::Gunzip(packed, 4999);
        // Reached only when Gunzip returns normally; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "no error";
    } catch (const runeset::formats::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("far too much for a font"), std::string::npos)
            << error.what();
    }
}

std::vector<uint8_t> Bytes(const runeset::formats::ByteBuffer& buffer) {
    return {buffer.Bytes().begin(), buffer.Bytes().end()};
}

TEST(Gunzip, JoinsMembersLikeGzipDoesHoweverTheDataIsHandedOver) {
    auto packed = formats_test::Gzip({'a', 'b'});
    const auto second = formats_test::Gzip({'c'});
    packed.insert(packed.end(), second.begin(), second.end());
    packed.insert(packed.end(), {0, 0, 0});  // padding some tools leave behind
    const std::vector<uint8_t> joined{'a', 'b', 'c'};
    EXPECT_EQ(Bytes(runeset::formats::Gunzip(packed, 100)), joined);
    // A byte at a time, as a slow pipe may: a member's end comes before the next one's start.
    size_t at = 0;
    // The source fills the span it is given and returns how many bytes it put there; 0 means the
    // end of the data.
    const auto byByte = runeset::formats::Gunzip(
        [&](std::span<uint8_t> room) -> size_t {
            if (at == packed.size()) return 0;
            room[0] = packed[at++];
            return 1;
        },
        100, 0);
    EXPECT_EQ(Bytes(byByte), joined);
}

// The size in a gzip trailer is only a hint: trailing bytes, or a file changed meanwhile, may make
// it any number.
TEST(Gunzip, GivesTheSameBytesWhateverSizeTheDataClaims) {
    const std::vector<uint8_t> zeros(5000, 0);
    const auto packed = formats_test::Gzip(zeros);
    // Claims of nothing, too little, exactly right and far too much: neither the result nor the
    // limit may depend on them.
    for (size_t claim : {size_t{0}, size_t{1}, size_t{5000}, size_t{0xffffffff}}) {
        size_t at = 0;
        // Holds the position by reference, so copies of the lambda share it and the test can
        // rewind it from outside.
        const auto source = [&](std::span<uint8_t> room) {
            const size_t count = std::min(room.size(), packed.size() - at);
            std::copy_n(packed.begin() + std::ptrdiff_t(at), count, room.begin());
            at += count;
            return count;
        };
        EXPECT_EQ(Bytes(runeset::formats::Gunzip(source, 5000, claim)), zeros) << claim;
        // The first run left the source at its end. Without the rewind the second would get no
        // data and could throw for that reason instead of the limit.
        at = 0;
        EXPECT_THROW(runeset::formats::Gunzip(source, 4999, claim), runeset::formats::FormatError)
            << claim;
    }
}

// This text is for what comes out of the unpacker, the next one for input that is too large before
// any unpacking.
constexpr const char* kBombError = ": decompresses to more than 128 MiB, far too much for a font";
constexpr const char* kTooLargeError = ": is larger than 128 MiB, far too large for a font";

// Read from a file, as it is read from a pipe (ReadPipe).
TEST(Gunzip, RefusesABombInMemoryAtTheInputLimit) {
    EXPECT_EQ(runeset::formats::FormatNamed("psf")->Read(fixture::GzipBomb(), "bomb.psf.gz").error,
              std::string("bomb.psf.gz") + kBombError);
}

TEST(ReadFile, RefusesAFileLargerThanTheInputLimitByItsSize) {
    fixture::TempDir dir;
    // Sparse files: their size is all there is to them.
    for (const char* name : {"large.psf", "large.zeb", "large.bdf.gz"}) {
        std::filesystem::path path = dir / name;
        fixture::WriteBytes(path, {0x1f, 0x8b});
        // One byte past 128 MiB, that is 134217729 bytes.
        std::filesystem::resize_file(path, (size_t{128} << 20) + 1);
        const auto result = runeset::formats::FormatOfPath(path)->ReadFile(path);
        EXPECT_FALSE(result.font);
        EXPECT_EQ(result.error, path.string() + kTooLargeError);
    }
}

// A pipe of the system, named as a shell names one it hands a program ("/dev/fd/63"); its bytes
// are written by another thread, which gives up when the reading end is gone.
class PipeOfBytes {
public:
    // The closure owns the chunk while it writes and also holds this, so the object must stay in
    // place until the thread is joined.
    PipeOfBytes(std::vector<uint8_t> chunk, size_t times) {
        if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
        writer = std::thread([this, chunk = std::move(chunk), times] {
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            // Writing to a pipe without a reader raises SIGPIPE, which would end the whole test
            // program. Blocked in this thread, it leaves write to fail with an error, on which
            // Write returns.
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            Write(chunk, times);
            close(ends[1]);  // the reader sees the end
        });
    }
    ~PipeOfBytes() {
        // Closing comes before joining: a writer stuck on a full pipe wakes only when no reading
        // end is left. The other order could wait forever when the reader stops early, as it does
        // at the input limit.
        close(ends[0]);
        writer.join();
    }
    PipeOfBytes(const PipeOfBytes&) = delete;
    PipeOfBytes& operator=(const PipeOfBytes&) = delete;
    // Names the reading end, so it can be opened only while this object lives; the path itself
    // stays usable in messages afterwards.
    std::filesystem::path Path() const { return "/dev/fd/" + std::to_string(ends[0]); }

private:
    void Write(const std::vector<uint8_t>& chunk, size_t times) const {
        for (size_t time = 0; time < times; ++time) {
            for (size_t at = 0; at < chunk.size();) {
                // write may take only part of the chunk, so the offset moves on by what was taken.
                const ssize_t wrote = write(ends[1], chunk.data() + at, chunk.size() - at);
                if (wrote <= 0) return;
                at += size_t(wrote);
            }
        }
    }

    int ends[2] = {-1, -1};
    std::thread writer;
};

std::vector<uint8_t> DiagonalPsf() {
    // The extra column at code % 8 makes neighbouring glyphs differ, so a font shifted by one code
    // would show.
    return Psf2Bytes({8, 8, 256, 32, 0},
                     [](int code, int x, int y) { return uint8_t(x == y || x == code % 8); });
}
std::vector<uint8_t> GzipDiagonalPsf() { return formats_test::Gzip(DiagonalPsf()); }
std::vector<uint8_t> MegabyteOfZeros() { return std::vector<uint8_t>(size_t{1} << 20, 0); }

struct PipeCase {
    const char* name;
    std::vector<uint8_t> (*chunk)();  // made only by the test that runs
    // 129 rounds of one MiB pass the 128 MiB limit without a vector of that size.
    size_t times;
    const char* error;  // what follows the pipe's name; empty when the font is read
};

class ReadPipe : public testing::TestWithParam<PipeCase> {};

TEST_P(ReadPipe, TakesAFontOrRefusesItAtTheInputLimit) {
    const auto& param = GetParam();
    const auto chunk = param.chunk();
    // Held in an optional so that the pipe can be closed before the checks, and built in place
    // because the class can be neither copied nor moved.
    std::optional<PipeOfBytes> pipe(std::in_place, chunk, param.times);
    const auto path = pipe->Path();
    const auto* psf = runeset::formats::FormatNamed("psf");
    const auto result = psf->ReadFile(path);
    pipe.reset();  // the writer is done
    if (*param.error) {
        EXPECT_FALSE(result.font);
        EXPECT_EQ(result.error, path.string() + param.error);
        return;
    }
    ASSERT_TRUE(result.font) << result.error;
    // The same chunk read from memory gives the expected glyphs, so a case that yields a font must
    // write its chunk exactly once.
    const auto fromMemory = psf->Read(chunk, "font");
    ASSERT_TRUE(fromMemory.font) << fromMemory.error;
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(formats_test::FontArt(*result.font, uint8_t(code)),
                  formats_test::FontArt(*fromMemory.font, uint8_t(code)));
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReadPipe,
                         testing::Values(PipeCase{"Psf", DiagonalPsf, 1, ""},
                                         PipeCase{"GzipPsf", GzipDiagonalPsf, 1, ""},
                                         PipeCase{"TooLarge", MegabyteOfZeros, 129, kTooLargeError},
                                         PipeCase{"GzipBomb", fixture::GzipBomb, 1, kBombError}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFile, NamesTheFileWhenItCannotBeRead) {
    fixture::TempDir dir;
    const auto* psf = runeset::formats::FormatNamed("psf");
    EXPECT_EQ(psf->ReadFile(dir / "missing.psf").error,
              (dir / "missing.psf").string() + ": cannot open: No such file or directory");
    EXPECT_EQ(psf->ReadFile(dir.path()).error,
              dir.path().string() + ": is a folder, not a font file");
}

}  // namespace
