#include "runeset/formats/FontFormat.h"

#include <algorithm>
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

// A file's bytes, in a buffer that was not cleared first, as every byte kept is read.
struct FileBytes {
    std::unique_ptr<uint8_t[]> buffer;
    size_t size = 0;
};

// The whole file, refusing what cannot be a font before reading all of it. The buffer starts
// as large as the file claims to be, so the bytes are copied once.
FileBytes ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw FormatError("is a folder, not a font file");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw FormatError(SystemError("cannot open"));
    const auto claimed = std::filesystem::file_size(path, ignored);
    size_t capacity = claimed < kMaxInputBytes ? claimed + 1 : 0;
    FileBytes bytes{std::make_unique_for_overwrite<uint8_t[]>(capacity)};
    for (;;) {
        if (bytes.size == capacity) {
            capacity = std::max(2 * capacity, size_t{64} << 10);
            auto larger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
            std::memcpy(larger.get(), bytes.buffer.get(), bytes.size);
            bytes.buffer = std::move(larger);
        }
        const size_t got =
            std::fread(bytes.buffer.get() + bytes.size, 1, capacity - bytes.size, file.get());
        if (got == 0) break;
        bytes.size += got;
        if (bytes.size > kMaxInputBytes)
            throw FormatError("is larger than " + std::to_string(kMaxInputBytes >> 20) +
                              " MiB, far too large for a font");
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

ReadResult FontFormat::Read(std::span<const uint8_t> bytes, std::string_view fileName,
                             const ReadOptions& options) const {
    ReadResult result;
    try {
        if (!reader) throw FormatError(std::string(name) + " files can be written but not read");
        DecodedFont decoded = IsGzip(bytes) ? reader(Gunzip(bytes, kMaxInputBytes), options)
                                            : reader(bytes, options);
        result.font = std::move(decoded.font);
        result.notes = std::move(decoded.notes);
    } catch (const FormatError& error) {
        result.error = Prefixed(fileName, error.what());
    } catch (const std::bad_alloc&) {
        result.error = Prefixed(fileName, "not enough memory to read this font");
    }
    return result;
}

ReadResult FontFormat::ReadFile(const std::filesystem::path& path,
                                const ReadOptions& options) const {
    FileBytes bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FormatError& error) {
        ReadResult result;
        result.error = Prefixed(path.string(), error.what());
        return result;
    }
    return Read({bytes.buffer.get(), bytes.size}, path.string(), options);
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
