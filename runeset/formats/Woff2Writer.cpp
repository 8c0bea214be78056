#include "runeset/formats/Woff2Writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <woff2/encode.h>

#include <algorithm>
#include <cstdio>

#include "runeset/formats/ByteWriter.h"
#include "runeset/formats/FontNaming.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/SfntFont.h"
#include "runeset/formats/TtfWriter.h"

namespace runeset::formats {

namespace {

// FreeType refuses a web font that claims to grow more than 64 times its file (the reference
// decoder more than 100 times), and the repeated pixels of a bitmap font compress further than
// that; so the file is made at least this fraction of the font, with zeros as private data.
constexpr size_t kLeastFraction = 32;
constexpr size_t kLengthAt = 8, kPrivateAt = 40;  // in the WOFF2 header

constexpr size_t RoundUp4(size_t size) { return (size + 3) / 4 * 4; }

// The compressor reports every font it compresses on the standard error; the user never asked.
class QuietStandardError {
public:
    QuietStandardError() : saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved;
};

}  // namespace

std::vector<uint8_t> Woff2Of(std::span<const uint8_t> trueType) {
    std::vector<uint8_t> woff2(woff2::MaxWOFF2CompressedSize(trueType.data(), trueType.size()));
    size_t size = woff2.size();
    bool compressed = false;
    {
        const QuietStandardError quiet;
        compressed =
            woff2::ConvertTTFToWOFF2(trueType.data(), trueType.size(), woff2.data(), &size);
    }
    if (!compressed) throw FormatError("the web font compressor (libwoff2) refused the font");
    woff2.resize(size);
    const size_t least = (trueType.size() + kLeastFraction - 1) / kLeastFraction;
    if (size >= least) return woff2;
    const size_t privateAt = RoundUp4(size);
    woff2.resize(std::max(privateAt + 4, RoundUp4(least)));
    PutNumber<std::endian::big>(woff2, kLengthAt, uint32_t(woff2.size()), 4);
    PutNumber<std::endian::big>(woff2, kPrivateAt, uint32_t(privateAt), 4);
    PutNumber<std::endian::big>(woff2, kPrivateAt + 4, uint32_t(woff2.size() - privateAt), 4);
    return woff2;
}

std::vector<std::string> WriteWoff2(EZEB& font, const std::filesystem::path& path,
                                    const WriteOptions& options) {
    const std::string family = FamilyToWrite(path, options);
    TtfWriter writer(font, SfntNaming(font, family, options), options.strike);
    SaveBytes(path, Woff2Of(writer.Write()));
    return {};
}

}  // namespace runeset::formats
