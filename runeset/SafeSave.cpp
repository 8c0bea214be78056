#include "runeset/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace runeset {

namespace {

// How much of the file name the temporary name keeps: enough to tell whose it is, and short
// enough that the temporary name fits in a folder entry however long the file name is.
constexpr size_t kNameBytesInTemporary = 64;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of symbolic links to the path it ends at, which need not exist yet, so the
// new file replaces the link's target and the link stays.
bool ResolveLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return false;
        target.resize(size_t(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(size_t(written));
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The permission bits the saved file gets: those of the file it replaces, if any. A file this
// process may not write is refused, judged by the effective ids as an open for writing judges it,
// even where the folder would let a new file be renamed over it.
bool TargetMode(const std::string& path, mode_t& mode) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return false;
        mode = NewFileMode();
        return true;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    mode = info.st_mode & 07777;
    return true;
}

bool WriteTemporary(int fd, mode_t mode, std::initializer_list<std::span<const uint8_t>> pieces) {
    if (fchmod(fd, mode) != 0) return false;
    for (const auto& piece : pieces)
        if (!WriteAll(fd, piece)) return false;
    return fsync(fd) == 0;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the save.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool SaveFileSafely(const char* path, std::initializer_list<std::span<const uint8_t>> pieces) {
    std::string target = path;
    mode_t mode = 0;
    if (target.empty()) {
        errno = ENOENT;
        return false;
    }
    if (!ResolveLinks(target) || !TargetMode(target, mode)) return false;

    const std::string folder = FolderOf(target);
    std::string temporary =
        folder + "/." + NameOf(target).substr(0, kNameBytesInTemporary) + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;

    bool ok = WriteTemporary(fd, mode, pieces);
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int reason = errno;
        unlink(temporary.c_str());
        errno = reason;
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace runeset
