#include "runeset/formats/FontFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "runeset/SafeSave.h"
#include "runeset/formats/Gzip.h"

namespace runeset::formats {

namespace {

// No font any reader takes comes near this, packed or unpacked; larger input is refused early.
constexpr size_t kMaxInputBytes = size_t{128} << 20;

std::string SystemError(const std::string& doing) {
    const int error = errno;
    return doing + ": " + std::strerror(error);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, refusing what cannot be a font before reading all of it.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw FormatError("is a folder, not a font file");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw FormatError(SystemError("cannot open"));
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (bytes.size() + got > kMaxInputBytes)
            throw FormatError("is larger than " + std::to_string(kMaxInputBytes >> 20) +
                              " MiB, far too large for a font");
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) throw FormatError(SystemError("cannot read"));
    return bytes;
}

std::string Prefixed(std::string_view name, const std::string& what) {
    return std::string(name) + ": " + what;
}

}  // namespace

FontFormat::FontFormat(std::string_view name, std::vector<std::string_view> endings,
                       FontReader reader, FontWriter writer)
    : name(name), endings(std::move(endings)), reader(reader), writer(writer) {}

ReadResult FontFormat::Read(std::span<const uint8_t> bytes, std::string_view fileName) const {
    ReadResult result;
    try {
        if (!reader) throw FormatError(std::string(name) + " files can be written but not read");
        DecodedFont decoded = IsGzip(bytes) ? reader(Gunzip(bytes, kMaxInputBytes)) : reader(bytes);
        result.font = std::move(decoded.font);
        result.notes = std::move(decoded.notes);
    } catch (const FormatError& error) {
        result.error = Prefixed(fileName, error.what());
    } catch (const std::bad_alloc&) {
        result.error = Prefixed(fileName, "not enough memory to read this font");
    }
    return result;
}

ReadResult FontFormat::ReadFile(const std::filesystem::path& path) const {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FormatError& error) {
        ReadResult result;
        result.error = Prefixed(path.string(), error.what());
        return result;
    }
    return Read(bytes, path.string());
}

WriteResult FontFormat::WriteFile(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options) const {
    WriteResult result;
    try {
        if (!writer) throw FormatError(std::string(name) + " files can be read but not written");
        result.notes = writer(font, path, options);
        result.ok = true;
    } catch (const FormatError& error) {
        result.error = Prefixed(path.string(), error.what());
    } catch (const std::bad_alloc&) {
        result.error = Prefixed(path.string(), "not enough memory to write this font");
    }
    return result;
}

void SaveBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    if (!SaveFileSafely(path.c_str(), {bytes})) throw WriteFailure();
}

void SaveText(const std::filesystem::path& path, std::string_view text) {
    SaveBytes(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

FormatError WriteFailure() { return FormatError(SystemError("cannot write")); }

}  // namespace runeset::formats
