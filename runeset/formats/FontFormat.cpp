#include "runeset/formats/FontFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "runeset/FileHandle.h"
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

// A file's bytes, in a buffer that was not cleared first, as every byte kept is read.
struct FileBytes {
    std::unique_ptr<uint8_t[]> buffer;
    size_t size = 0;
};

FileHandle OpenFontFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw FormatError("is a folder, not a font file");
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) throw FormatError(SystemError("cannot open"));
    return file;
}

// The whole of file (at path), refusing what cannot be a font before reading all of it. The
// buffer starts as large as the file claims to be, so the bytes are copied once.
FileBytes ReadWholeFile(const std::filesystem::path& path, std::FILE* file) {
    std::error_code ignored;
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
            std::fread(bytes.buffer.get() + bytes.size, 1, capacity - bytes.size, file);
        if (got == 0) break;
        bytes.size += got;
        if (bytes.size > kMaxInputBytes)
            throw FormatError("is larger than " + std::to_string(kMaxInputBytes >> 20) +
                              " MiB, far too large for a font");
    }
    if (std::ferror(file)) throw ReadFailure();
    return bytes;
}

// The size of the file at path when a FontFileReader may take it as it is: a plain file within
// the input limit that is not gzip-compressed. Leaves file at its start.
std::optional<uint64_t> PlainFileSize(const std::filesystem::path& path, std::FILE* file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxInputBytes) return std::nullopt;
    uint8_t start[2];
    const size_t got = std::fread(start, 1, sizeof start, file);
    std::rewind(file);
    if (IsGzip({start, got})) return std::nullopt;
    return size;
}

std::string Prefixed(std::string_view name, const std::string& what) {
    return std::string(name) + ": " + what;
}

// The font decode makes, or what is wrong, named after fileName.
template <typename Decode>
ReadResult Decoded(std::string_view fileName, Decode decode) {
    ReadResult result;
    try {
        DecodedFont decoded = decode();
        result.font = std::move(decoded.font);
        result.notes = std::move(decoded.notes);
    } catch (const FormatError& error) {
        result.error = Prefixed(fileName, error.what());
    } catch (const std::bad_alloc&) {
        result.error = Prefixed(fileName, "not enough memory to read this font");
    }
    return result;
}

}  // namespace

FontFormat::FontFormat(std::string_view name, std::vector<std::string_view> endings,
                       FontReader reader, FontWriter writer, FontFileReader fileReader)
    : name(name),
      endings(std::move(endings)),
      reader(reader),
      writer(writer),
      fileReader(fileReader) {}

ReadResult FontFormat::Read(std::span<const uint8_t> bytes, std::string_view fileName,
                            const ReadOptions& options) const {
    return Decoded(fileName, [&] {
        if (!reader) throw FormatError(std::string(name) + " files can be written but not read");
        return IsGzip(bytes) ? reader(Gunzip(bytes, kMaxInputBytes), options)
                             : reader(bytes, options);
    });
}

ReadResult FontFormat::ReadFile(const std::filesystem::path& path,
                                const ReadOptions& options) const {
    const std::string fileName = path.string();
    FileBytes bytes;
    try {
        const FileHandle file = OpenFontFile(path);
        if (const auto size = fileReader ? PlainFileSize(path, file.get()) : std::nullopt)
            return Decoded(fileName, [&] { return fileReader(file.get(), *size, options); });
        bytes = ReadWholeFile(path, file.get());
    } catch (const FormatError& error) {
        ReadResult result;
        result.error = Prefixed(fileName, error.what());
        return result;
    }
    return Read({bytes.buffer.get(), bytes.size}, fileName, options);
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

FormatError ReadFailure() { return FormatError(SystemError("cannot read")); }

}  // namespace runeset::formats
