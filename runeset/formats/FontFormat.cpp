#include "runeset/formats/FontFormat.h"

#include <sys/stat.h>
#include <unistd.h>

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

FormatError TooLargeFile() {
    return FormatError("is larger than " + std::to_string(kMaxInputBytes >> 20) +
                       " MiB, far too large for a font");
}

FileHandle OpenFontFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw FormatError("is a folder, not a font file");
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) throw FormatError(SystemError("cannot open"));
    return file;
}

// The size of an open file that is a plain file; a pipe has none.
std::optional<uint64_t> PlainFileSize(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return uint64_t(status.st_size);
}

// What the gzip data in an open file of size bytes claims to decompress to; nothing for a pipe.
size_t ClaimedSize(std::FILE* file, std::optional<uint64_t> size) {
    uint8_t trailer[4];
    if (!size || *size < sizeof trailer) return 0;
    const auto at = off_t(*size - sizeof trailer);
    return pread(fileno(file), trailer, sizeof trailer, at) == ssize_t{sizeof trailer}
               ? GzipClaimedSize(trailer)
               : 0;
}

// The bytes of file from its start, of which start holds the first ones, read already.
ByteSource FileSource(std::FILE* file, std::span<const uint8_t> start) {
    return [file, start](std::span<uint8_t> room) mutable {
        if (!start.empty()) {
            const size_t count = std::min(room.size(), start.size());
            std::copy_n(start.begin(), count, room.begin());
            start = start.subspan(count);
            return count;
        }
        const size_t got = std::fread(room.data(), 1, room.size(), file);
        if (got == 0 && std::ferror(file)) throw ReadFailure();
        return got;
    };
}

// All the bytes source gives, refusing more than the input limit, in a block of capacity bytes
// to start with: the size of a plain file and one byte more, which sees it grow meanwhile.
ByteBuffer ReadAll(const ByteSource& source, size_t capacity) {
    ByteBuffer bytes(capacity);
    for (;;) {
        const auto room = bytes.RoomUpTo(kMaxInputBytes + 1);
        if (room.empty()) throw TooLargeFile();
        const size_t got = source(room);
        if (got == 0) return bytes;
        bytes.Added(got);
    }
}

// The reader, unless the format has none.
FontReader Usable(FontReader reader, std::string_view name) {
    if (!reader) throw FormatError(std::string(name) + " files can be written but not read");
    return reader;
}

std::string Prefixed(std::string_view name, const std::string& what) {
    return std::string(name) + ": " + what;
}

// The font decode makes, or what is wrong, named after fileName.
template <typename Decode>
ReadResult Decoded(std::string_view fileName, std::string_view format, Decode decode) {
    ReadResult result;
    try {
        DecodedFont decoded = decode();
        result.font = std::move(decoded.font);
        result.notes = std::move(decoded.notes);
        result.codePage = decoded.codePage;
        result.ascent = decoded.ascent;
        result.format = decoded.format.empty() ? format : decoded.format;
        result.family = std::move(decoded.family);
        result.companions = std::move(decoded.companions);
    } catch (const FormatError& error) {
        result.error = Prefixed(fileName, error.what());
    } catch (const std::bad_alloc&) {
        result.error = Prefixed(fileName, "not enough memory to read this font");
    }
    return result;
}

}  // namespace

FontFormat::FontFormat(std::string_view name, std::vector<std::string_view> endings,
                       FormatTraits traits, FontReader reader, FontWriter writer,
                       FontFileReader fileReader, FileNamer fileNamer)
    : name(name),
      endings(std::move(endings)),
      traits(traits),
      reader(reader),
      writer(writer),
      fileReader(fileReader),
      fileNamer(fileNamer) {}

ReadResult FontFormat::Read(std::span<const uint8_t> bytes, std::string_view fileName,
                            const ReadOptions& options) const {
    return Decoded(fileName, name, [&] {
        const FontReader read = Usable(reader, name);
        return IsGzip(bytes) ? read(Gunzip(bytes, kMaxInputBytes).Bytes(), options)
                             : read(bytes, options);
    });
}

ReadResult FontFormat::ReadFile(const std::filesystem::path& path, const ReadOptions& asked) const {
    ReadOptions options = asked;
    if (options.folder.empty()) options.folder = FileReached(path).parent_path();
    return Decoded(path.string(), name, [&] {
        const FileHandle file = OpenFontFile(path);
        const FontReader read = Usable(reader, name);
        // A file too large is refused before any of it is read; a pipe, as it comes.
        const auto size = PlainFileSize(file.get());
        if (size && *size > kMaxInputBytes) throw TooLargeFile();
        uint8_t start[2];
        const size_t got = std::fread(start, 1, sizeof start, file.get());
        if (std::ferror(file.get())) throw ReadFailure();
        const ByteSource source = FileSource(file.get(), {start, got});
        // Compressed bytes are decompressed as they are read, so only the font's are held.
        if (IsGzip({start, got}))
            return read(Gunzip(source, kMaxInputBytes, ClaimedSize(file.get(), size)).Bytes(),
                        options);
        if (fileReader && size) {
            std::rewind(file.get());
            return fileReader(file.get(), *size, options);
        }
        return read(ReadAll(source, size ? size_t(*size) + 1 : 0).Bytes(), options);
    });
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

std::vector<std::filesystem::path> FontFormat::FilesWritten(
    const std::filesystem::path& path) const {
    return fileNamer ? fileNamer(path) : std::vector{path};
}

std::filesystem::path FileReached(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const auto reached = std::filesystem::weakly_canonical(path, error);
    return error ? path : reached;
}

FileHandle OpenPlainFile(const std::filesystem::path& path) {
    // Opening a pipe or a device would wait for a writer, or read without end.
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw FormatError("is not a plain file");
    FileHandle file = OpenFontFile(path);
    const auto size = PlainFileSize(file.get());
    if (!size) throw FormatError("is not a plain file");
    if (*size > kMaxInputBytes) throw TooLargeFile();
    return file;
}

void SaveBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    if (!SaveFileSafely(path.c_str(), {bytes})) throw WriteFailure();
}

void SaveText(const std::filesystem::path& path, std::string_view text) {
    SaveBytes(path, BytesOf(text));
}

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void SaveFiles(std::span<const OutputFile> files, const std::filesystem::path& named) {
    std::vector<FileToSave> saves;
    for (const OutputFile& file : files) saves.push_back({file.path.c_str(), file.bytes});
    size_t failing = 0;
    if (SaveFilesSafely(saves, &failing)) return;
    const FormatError failure = WriteFailure();
    if (files[failing].path == named) throw failure;
    throw FormatError(std::string(files[failing].role) + " '" + files[failing].path.string() +
                      "': " + failure.what());
}

FormatError WriteFailure() {
    return FormatError("cannot write: " + SaveFailureReason(errno));
}

FormatError ReadFailure() { return FormatError(SystemError("cannot read")); }

}  // namespace runeset::formats
