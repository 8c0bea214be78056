#include "runeset/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace runeset {

namespace {

// How much of the file name the temporary name keeps: enough to tell whose it is, and short
// enough that the temporary name fits in a folder entry however long the file name is.
constexpr size_t kNameBytesInTemporary = 64;
constexpr int kTemporaryNameTries = 100;
constexpr mode_t kPermissionBits = 0777;  // never set-user-ID, set-group-ID or sticky

const char* const kMovedMeanwhile =
    "the file was moved or replaced while it was being saved; try again";

struct Failure {
    int error = 0;
    std::string reason;  // empty where the system's text for error says it all
};
thread_local Failure lastFailure;

// Fails with error, remembering the fuller reason for SaveFailureReason.
bool Fail(int error, std::string reason = {}) {
    lastFailure = {error, std::move(reason)};
    errno = error;
    return false;
}

bool FailWithErrno() { return Fail(errno); }

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }
    // Closes now and says whether that worked: a write error may show only here.
    bool Close() { return close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Where the save goes once the system has followed every link: the folder holding the file
// and the file's name in it, and what the file was when there is one.
struct Target {
    Descriptor folder;
    std::string folderPath;
    std::string name;
    bool exists = false;       // a file was there before the save
    bool madeByLink = false;   // an empty file the save made at the end of a dangling link
    struct stat info {};       // the file's state before the save, when there is a file
};

bool OpenFolder(const std::string& folder, Target& target) {
    target.folder = Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    target.folderPath = folder;
    return target.folder || FailWithErrno();
}

// The path the system reached when it opened fd, links followed: the save asks the system
// where a link led instead of reading the link and going there itself.
bool PathOfOpenFile(int fd, std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    std::string reached(PATH_MAX, '\0');
    const ssize_t length = readlink(self.c_str(), reached.data(), reached.size());
    if (length <= 0 || size_t(length) >= reached.size() || reached.front() != '/') return false;
    reached.resize(size_t(length));
    path = std::move(reached);
    return true;
}

// Finds the regular file that fd has open by its name in its folder.
bool LocateOpenFile(int fd, const std::string& path, Target& target) {
    if (fstat(fd, &target.info) != 0) return FailWithErrno();
    if (!S_ISREG(target.info.st_mode)) return Fail(S_ISDIR(target.info.st_mode) ? EISDIR : EINVAL);
    std::string reached;
    if (!PathOfOpenFile(fd, reached)) {
        // Without /proc the system cannot tell where a link led, but a plain path is its own.
        struct stat own;
        if (lstat(path.c_str(), &own) != 0 || S_ISLNK(own.st_mode))
            return Fail(ENOTSUP, "the system cannot tell where the symbolic link leads");
        reached = path;
    }
    if (!OpenFolder(FolderOf(reached), target)) return false;
    target.name = NameOf(reached);
    struct stat found;
    if (fstatat(target.folder.get(), target.name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(found, target.info))
        return Fail(EAGAIN, kMovedMeanwhile);
    return true;
}

// Whether path is a link the system refuses to follow because it lies in a shared sticky
// folder and belongs neither to this user nor to the folder's owner.
bool IsProtectedLink(const std::string& path) {
    struct stat link, folder;
    return lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
           stat(FolderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
           (folder.st_mode & S_IWOTH) && link.st_uid != geteuid() &&
           link.st_uid != folder.st_uid;
}

bool FailToReach(const std::string& path, int error) {
    if (error == EACCES && IsProtectedLink(path))
        return Fail(error,
                    "the system does not follow this symbolic link: it lies in a folder that "
                    "everyone may write to, and belongs neither to you nor to the folder's owner");
    return Fail(error);
}

// A file this process may not write is refused, judged by the effective ids as an open for
// writing judges it, even where the folder would let a new file be renamed over it.
bool MayWrite(const Target& target) {
    return faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) == 0 ||
           FailWithErrno();
}

bool FindTarget(const std::string& path, Target& target) {
    const Descriptor file(open(path.c_str(), O_PATH | O_CLOEXEC));
    if (file) {
        target.exists = true;
        return LocateOpenFile(file.get(), path, target) && MayWrite(target);
    }
    if (errno != ENOENT) return FailToReach(path, errno);
    struct stat own;
    if (lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
        // A link to a file yet to be made: the system follows it as it makes the file.
        const Descriptor made(open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600));
        if (!made) return FailToReach(path, errno);
        target.madeByLink = true;
        return LocateOpenFile(made.get(), path, target);
    }
    target.name = NameOf(path);
    if (target.name.empty()) return Fail(EISDIR);
    return OpenFolder(FolderOf(path), target);
}

// Takes the empty file that a save through a dangling link made away again.
void RemoveMadeFile(const Target& target) {
    struct stat found;
    if (fstatat(target.folder.get(), target.name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(found, target.info) && found.st_size == 0)
        unlinkat(target.folder.get(), target.name.c_str(), 0);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail(written == 0 ? EIO : errno);
        bytes = bytes.subspan(size_t(written));
    }
    return true;
}

using Pieces = std::span<const std::span<const uint8_t>>;

bool WritePieces(int fd, Pieces pieces) {
    for (const auto& piece : pieces)
        if (!WriteAll(fd, piece)) return false;
    return true;
}

off_t TotalSize(Pieces pieces) {
    off_t total = 0;
    for (const auto& piece : pieces) total += off_t(piece.size());
    return total;
}

std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

// The new content in a file of its own beside the target, readable by this user alone until it
// is complete; removed when this goes, unless it became the target or is kept.
class Temporary {
public:
    explicit Temporary(const Target& target) : target(target) {}
    ~Temporary() {
        if (name.empty()) return;
        const int error = errno;
        unlinkat(target.folder.get(), name.c_str(), 0);
        errno = error;
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool Create() {
        const std::string stem = "." + target.name.substr(0, kNameBytesInTemporary) + ".";
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            const std::string candidate = stem + RandomSuffix();
            file = Descriptor(openat(target.folder.get(), candidate.c_str(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (file) {
                name = candidate;
                return true;
            }
            if (errno != EEXIST) return FailWithErrno();
        }
        return Fail(EEXIST);
    }

    int Fd() const { return file.get(); }

    // Whether this file can take the target's place under its name: it must end up with the
    // target's owner and group, and no other name may still lead to the old content.
    bool CanReplaceTarget() const {
        if (!target.exists) return true;
        if (target.info.st_nlink > 1) return false;
        struct stat own;
        if (fstat(file.get(), &own) != 0) return false;
        if (own.st_uid == target.info.st_uid && own.st_gid == target.info.st_gid) return true;
        return fchown(file.get(), target.info.st_uid, target.info.st_gid) == 0;
    }

    // Gives this file the target's permission bits and extended attributes, among them an
    // access control list, so that renamed over the target it grants what the target granted;
    // false where an attribute cannot be copied.
    bool TakeTargetsRights() {
        const mode_t mode =
            target.exists ? target.info.st_mode & kPermissionBits : NewFileMode();
        if (fchmod(file.get(), mode) != 0) return false;
        return !target.exists || CopyAttributes(target.folderPath + "/" + target.name);
    }

    bool ReplaceTarget() {
        if (renameat(target.folder.get(), name.c_str(), target.folder.get(),
                     target.name.c_str()) != 0)
            return FailWithErrno();
        name.clear();
        return true;
    }

    // Synced to disk and closed: from here on it is a complete copy of the new content.
    bool Complete() { return fsync(file.get()) == 0 && file.Close(); }

    // Leaves the file where it is, for the user to find; returns its path.
    std::string Keep() { return target.folderPath + "/" + std::exchange(name, {}); }

private:
    bool CopyAttributes(const std::string& from) const {
        const auto names = AttributeNames(from);
        if (!names) return false;
        for (size_t at = 0; at < names->size(); at += std::strlen(&(*names)[at]) + 1) {
            const char* attribute = &(*names)[at];
            const ssize_t size = lgetxattr(from.c_str(), attribute, nullptr, 0);
            if (size < 0) return false;
            std::vector<char> value(static_cast<size_t>(size));
            if (lgetxattr(from.c_str(), attribute, value.data(), value.size()) != size ||
                fsetxattr(file.get(), attribute, value.data(), value.size(), 0) != 0)
                return false;
        }
        return true;
    }

    // The names of a file's extended attributes, each ended by a zero: none where the file
    // system keeps none; nothing where they cannot be listed.
    static std::optional<std::vector<char>> AttributeNames(const std::string& path) {
        const ssize_t size = llistxattr(path.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? std::optional(std::vector<char>{}) : std::nullopt;
        std::vector<char> names(static_cast<size_t>(size));
        if (size > 0 && llistxattr(path.c_str(), names.data(), names.size()) != size)
            return std::nullopt;
        return names;
    }

    const Target& target;
    Descriptor file;
    std::string name;
};

// Writes the pieces into the target itself, which keeps its owner, group and links. The
// complete copy beside it is kept if this fails, so the content is never only in a half file.
bool WriteInPlace(const Target& target, Pieces pieces, Temporary& copy) {
    Descriptor file(openat(target.folder.get(), target.name.c_str(),
                           O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file) return FailWithErrno();
    struct stat now;
    if (fstat(file.get(), &now) != 0 || !SameFile(now, target.info))
        return Fail(EAGAIN, kMovedMeanwhile);
    // Only the owner may clear the bits; for anyone else the system clears them on writing.
    if ((now.st_mode & ~kPermissionBits & 07777) != 0)
        fchmod(file.get(), now.st_mode & kPermissionBits);
    if (WritePieces(file.get(), pieces) && ftruncate(file.get(), TotalSize(pieces)) == 0 &&
        fsync(file.get()) == 0 && file.Close())
        return true;
    const int error = errno;
    return Fail(error, std::string(std::strerror(error)) +
                           "; the file may be damaged, and the complete new content is kept in \"" +
                           copy.Keep() + "\"");
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the save.
void SyncFolder(const Target& target) { fsync(target.folder.get()); }

// A save in two steps: Prepare writes the complete new content beside the file and synced to
// disk, Commit puts it in the file's place. A save that fails or is never committed leaves the
// file as it was and no temporary file behind.
class PreparedSave {
public:
    PreparedSave(const char* path, Pieces pieces) : path(path), pieces(pieces) {}
    ~PreparedSave() {
        if (!committed && target.madeByLink && target.folder) RemoveMadeFile(target);
    }
    PreparedSave(const PreparedSave&) = delete;
    PreparedSave& operator=(const PreparedSave&) = delete;

    bool Prepare() {
        if (path == nullptr || *path == '\0') return Fail(ENOENT);
        if (!FindTarget(path, target) || !copy.Create() || !WritePieces(copy.Fd(), pieces))
            return false;
        // A copy that cannot take the file's owner, links or rights is written into the file.
        replace = copy.CanReplaceTarget() && copy.TakeTargetsRights();
        return copy.Complete() || FailWithErrno();
    }

    bool Commit() {
        if (!(replace ? copy.ReplaceTarget() : WriteInPlace(target, pieces, copy))) return false;
        committed = true;
        SyncFolder(target);
        return true;
    }

private:
    const char* path;
    Pieces pieces;
    Target target;
    Temporary copy{target};
    bool replace = false;
    bool committed = false;
};

// Keeps errno, which destructors that remove files would otherwise change.
bool Failed() {
    errno = lastFailure.error;
    return false;
}

}  // namespace

bool SaveFileSafely(const char* path, std::initializer_list<std::span<const uint8_t>> pieces) {
    lastFailure = {};
    {
        PreparedSave save(path, {pieces.begin(), pieces.size()});
        if (save.Prepare() && save.Commit()) return true;
    }
    return Failed();
}

bool SaveFilesSafely(std::span<const FileToSave> files, size_t* failing) {
    lastFailure = {};
    size_t failed = files.size();
    {
        std::vector<std::unique_ptr<PreparedSave>> saves;
        for (const FileToSave& file : files) {
            saves.push_back(std::make_unique<PreparedSave>(file.path, Pieces(&file.bytes, 1)));
            if (!saves.back()->Prepare()) {
                failed = saves.size() - 1;
                break;
            }
        }
        for (size_t i = 0; i < saves.size() && failed == files.size(); ++i)
            if (!saves[i]->Commit()) failed = i;
    }
    if (failed == files.size()) return true;
    if (failing) *failing = failed;
    return Failed();
}

std::string SaveFailureReason(int error) {
    if (error == lastFailure.error && !lastFailure.reason.empty()) return lastFailure.reason;
    return std::strerror(error);
}

}  // namespace runeset
