#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "FontFixture.h"
#include "FontProbe.h"
#include "runeset/SafeSave.h"

namespace {

namespace fs = std::filesystem;
using fixture::ReadBytes;
using fixture::TempDir;

std::vector<uint8_t> SavedBytes(FontProbe& font) {
    const TempDir elsewhere;
    EXPECT_TRUE(font.Save((elsewhere / "font.zeb").c_str()));
    return ReadBytes(elsewhere / "font.zeb");
}

class SafeSave : public testing::Test {
protected:
    TempDir dir;
    FontProbe font{20, 20, 1};  // 102,663 bytes on disk
    const std::vector<uint8_t> oldBytes = std::vector<uint8_t>(1000, 0xAB);
    const std::vector<uint8_t> expected = SavedBytes(font);  // what a save of font writes

    fs::path OldFile(const std::string& name) {
        fixture::WriteBytes(dir / name, oldBytes);
        return dir / name;
    }
    size_t EntriesInDir() const {
        return size_t(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
    }
};

// Makes every write beyond limit bytes fail as on a full disk, for the lifetime of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int);
};

TEST_F(SafeSave, AFullDiskLeavesTheOldFileAndNoTemporary) {
    const auto path = OldFile("font.zeb");
    {
        FileSizeLimit limit(50000);
        EXPECT_FALSE(font.Save(path.c_str()));
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(ReadBytes(path), oldBytes);
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(SafeSave, RefusesAFolderAndAMissingFolder) {
    fs::create_directory(dir / "folder.zeb");
    EXPECT_FALSE(font.Save((dir / "folder.zeb").c_str()));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(fs::is_empty(dir / "folder.zeb"));
    EXPECT_FALSE(font.Save((dir / "missing" / "font.zeb").c_str()));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(font.Save(""));
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(SafeSave, RefusesADevice) {
    EXPECT_FALSE(font.Save("/dev/null"));
}

TEST_F(SafeSave, ReplacesTheFileAndKeepsItsPermissionBits) {
    const auto path = OldFile("font.zeb");
    fs::permissions(path, fs::perms(0640));
    ASSERT_TRUE(font.Save(path.c_str()));
    EXPECT_EQ(ReadBytes(path).size(), 102663u);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(SafeSave, NewFilesGetTheUsualPermissions) {
    const mode_t mask = umask(022);
    ASSERT_TRUE(font.Save((dir / "new.zeb").c_str()));
    umask(mask);
    EXPECT_EQ(fs::status(dir / "new.zeb").permissions(), fs::perms(0644));
}

TEST_F(SafeSave, ALongFileNameIsSavedWithoutALeftoverTemporary) {
    const std::string name(250, 'n');
    ASSERT_TRUE(font.Save((dir / name).c_str())) << std::strerror(errno);
    EXPECT_EQ(ReadBytes(dir / name).size(), 102663u);
    EXPECT_EQ(EntriesInDir(), 1u);
}

// Root may write any file, so the permission tests save as this unprivileged user.
constexpr uid_t kUnprivileged = 65534;
// A user and group that exist only as numbers, to own files and folders in the tests.
constexpr uid_t kOtherUser = 65533;
constexpr int kCannotDropPrivileges = 255;

// Runs save as kUnprivileged (user and group) and returns what it returns, 0 for success or an
// errno. As root it runs in a child that first drops its privileges; otherwise it runs here.
template <typename Save>
int AsUnprivileged(Save save) {
    if (geteuid() != 0) return save();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped =
            setgroups(0, nullptr) == 0 && setgid(kUnprivileged) == 0 && setuid(kUnprivileged) == 0;
        _exit(dropped ? save() : kCannotDropPrivileges);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int SaveUnprivileged(FontProbe& font, const fs::path& path) {
    return AsUnprivileged([&] { return font.Save(path.c_str()) ? 0 : errno; });
}

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The folder would let a new file be renamed over a read-only one; the save must refuse anyway.
TEST_F(SafeSave, RefusesAFileThisProcessMayNotWrite) {
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    const auto readOnly = OldFile("shared/read-only.zeb");
    fs::permissions(readOnly, fs::perms(0444));
    fs::create_symlink("read-only.zeb", shared / "link.zeb");
    const auto writable = OldFile("shared/writable.zeb");
    fs::permissions(writable, fs::perms(0644));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(writable.c_str(), kUnprivileged, kUnprivileged), 0);
    }

    const int readOnlySave = SaveUnprivileged(font, readOnly);
    // A container may map no other user to switch to.
    if (readOnlySave == kCannotDropPrivileges) GTEST_SKIP() << "no unprivileged user to save as";
    EXPECT_EQ(readOnlySave, EACCES);
    EXPECT_EQ(SaveUnprivileged(font, shared / "link.zeb"), EACCES);
    EXPECT_EQ(ReadBytes(readOnly), oldBytes);
    EXPECT_EQ(SaveUnprivileged(font, writable), 0);
    EXPECT_EQ(ReadBytes(writable).size(), 102663u);
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 3);
}

TEST_F(SafeSave, FollowsSymbolicLinksToTheirTarget) {
    const auto target = OldFile("real.zeb");
    fs::create_directory(dir / "links");
    fs::create_symlink("../real.zeb", dir / "links" / "relative.zeb");
    fs::create_symlink(dir / "links" / "relative.zeb", dir / "absolute.zeb");
    fs::create_symlink(dir / "not-yet.zeb", dir / "dangling.zeb");

    ASSERT_TRUE(font.Save((dir / "absolute.zeb").c_str()));
    EXPECT_TRUE(fs::is_symlink(dir / "absolute.zeb"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "relative.zeb"));
    EXPECT_EQ(ReadBytes(target).size(), 102663u);

    ASSERT_TRUE(font.Save((dir / "dangling.zeb").c_str()));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.zeb"));
    EXPECT_EQ(ReadBytes(dir / "not-yet.zeb").size(), 102663u);
}

TEST_F(SafeSave, ALoopOfLinksIsRefused) {
    fs::create_symlink(dir / "b.zeb", dir / "a.zeb");
    fs::create_symlink(dir / "a.zeb", dir / "b.zeb");
    EXPECT_FALSE(font.Save((dir / "a.zeb").c_str()));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(EntriesInDir(), 2u);
}

TEST_F(SafeSave, AFailedSaveThroughADanglingLinkMakesNoFile) {
    fs::create_symlink(dir / "not-yet.zeb", dir / "dangling.zeb");
    {
        FileSizeLimit limit(50000);
        EXPECT_FALSE(font.Save((dir / "dangling.zeb").c_str()));
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.zeb"));
    EXPECT_FALSE(fs::exists(dir / "not-yet.zeb"));
    EXPECT_EQ(EntriesInDir(), 1u);
}

// A saving root must not turn a user's file into a program that runs as that user with new
// content, nor take the file from them.
TEST_F(SafeSave, RootKeepsAnotherUsersFileTheirsWithoutSpecialBits) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make files owned by another user";
    struct Case {
        mode_t mode, saved;
    };
    for (const Case c : {Case{06755, 0755}, {02775, 0775}, {01777, 0777}, {0640, 0640}}) {
        SCOPED_TRACE(std::to_string(c.mode));
        const auto path = OldFile("font.zeb");
        ASSERT_EQ(chown(path.c_str(), kUnprivileged, kOtherUser), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        ASSERT_TRUE(font.Save(path.c_str())) << std::strerror(errno);
        const struct stat saved = StatOf(path);
        EXPECT_EQ(saved.st_uid, kUnprivileged);
        EXPECT_EQ(saved.st_gid, kOtherUser);
        EXPECT_EQ(saved.st_mode & 07777, c.saved);
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_EQ(EntriesInDir(), 1u);
    }
}

// Replacing one name of a file with hard links would leave the other names with the old font.
TEST_F(SafeSave, AFileWithOtherLinksIsWrittenInPlaceUnderEveryName) {
    const std::vector<uint8_t> longer(200000, 0xCD);  // the font is shorter: the rest must go
    fixture::WriteBytes(dir / "font.zeb", longer);
    fs::create_hard_link(dir / "font.zeb", dir / "other.zeb");
    ASSERT_EQ(chmod((dir / "font.zeb").c_str(), 04755), 0);
    const ino_t inode = StatOf(dir / "font.zeb").st_ino;

    ASSERT_TRUE(font.Save((dir / "font.zeb").c_str())) << std::strerror(errno);
    for (const char* name : {"font.zeb", "other.zeb"}) {
        SCOPED_TRACE(name);
        const struct stat saved = StatOf(dir / name);
        EXPECT_EQ(saved.st_ino, inode);
        EXPECT_EQ(saved.st_nlink, 2u);
        EXPECT_EQ(saved.st_mode & 07777, 0755u);
        EXPECT_EQ(ReadBytes(dir / name), expected);
    }
    EXPECT_EQ(EntriesInDir(), 2u);
}

TEST_F(SafeSave, AFullDiskLeavesEveryNameOfALinkedFileAsItWas) {
    const auto path = OldFile("font.zeb");
    fs::create_hard_link(path, dir / "other.zeb");
    {
        FileSizeLimit limit(50000);
        EXPECT_FALSE(font.Save(path.c_str()));
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(ReadBytes(path), oldBytes);
    EXPECT_EQ(ReadBytes(dir / "other.zeb"), oldBytes);
    EXPECT_EQ(EntriesInDir(), 2u);
}

// A user who may write a file but could not give a new one its owner or group writes the file
// itself; one who can (the owner, in the file's group) replaces it. Neither leaves the
// set-user-ID or set-group-ID bit: the owner clears them, the system clears them for others.
TEST_F(SafeSave, AUserKeepsTheFilesOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make files owned by another user";
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode, saved;
        bool inPlace;
    };
    const Case cases[] = {
        {0, kUnprivileged, 0664, 0664, true},               // another's file, the user's group
        {0, kUnprivileged, 02775, 0775, true},              // the same, set-group-ID
        {kUnprivileged, 0, 06755, 0755, true},              // the user's, a group not theirs
        {kUnprivileged, kUnprivileged, 06755, 0755, false}, // wholly the user's
    };
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owner) + ":" + std::to_string(c.group) + " " +
                     std::to_string(c.mode));
        const auto path = OldFile("shared/font.zeb");
        ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        const ino_t inode = StatOf(path).st_ino;

        const int result = SaveUnprivileged(font, path);
        if (result == kCannotDropPrivileges) GTEST_SKIP() << "no unprivileged user to save as";
        ASSERT_EQ(result, 0) << std::strerror(result);
        const struct stat saved = StatOf(path);
        EXPECT_EQ(saved.st_uid, c.owner);
        EXPECT_EQ(saved.st_gid, c.group);
        EXPECT_EQ(saved.st_mode & 07777, c.saved);
        EXPECT_EQ(saved.st_ino == inode, c.inPlace);
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
    }
}

int ReadSetting(const char* path) {
    std::ifstream in(path);
    int value = -1;
    in >> value;
    return value;
}

// In a folder everyone may write to, a planted link could send root's save anywhere; the system
// decides which links are followed there, and the save asks it instead of reading links itself.
TEST_F(SafeSave, LinksInASharedStickyFolderAreFollowedAsTheSystemAllows) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make links owned by other users";
    const int protectedLinks = ReadSetting("/proc/sys/fs/protected_symlinks");
    const auto target = OldFile("target.zeb");
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chown(shared.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const fs::path planted = shared / "planted.zeb", owners = shared / "owners.zeb";
    for (const auto& [link, owner] : {std::pair{planted, kUnprivileged}, {owners, kOtherUser}}) {
        fs::create_symlink(target, link);
        ASSERT_EQ(lchown(link.c_str(), owner, owner), 0);
    }

    const bool savedThroughPlanted = font.Save(planted.c_str());
    const int error = errno;
    if (protectedLinks == 1) {
        EXPECT_FALSE(savedThroughPlanted);
        EXPECT_EQ(error, EACCES);
        EXPECT_NE(runeset::SaveFailureReason(error).find("does not follow this symbolic link"),
                  std::string::npos)
            << runeset::SaveFailureReason(error);
        EXPECT_EQ(ReadBytes(target), oldBytes);
    } else {
        EXPECT_TRUE(savedThroughPlanted);
    }
    ASSERT_TRUE(font.Save(owners.c_str())) << std::strerror(errno);
    EXPECT_EQ(ReadBytes(target), expected);
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_TRUE(fs::is_symlink(owners));
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 2);
    if (protectedLinks != 1)
        GTEST_SKIP() << "fs.protected_symlinks is not 1 here: the refusal cannot be shown";
}

// An extended attribute's value, or nothing where the file has none of that name.
std::optional<std::vector<char>> Attribute(const fs::path& path, const char* name) {
    const ssize_t size = getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::vector<char> value(static_cast<size_t>(size));
    if (getxattr(path.c_str(), name, value.data(), value.size()) != size) return std::nullopt;
    return value;
}

// Replacing a file must grant what it granted: its access control list (whose mask the group
// bits of its mode show) and its other attributes go over to the new file.
TEST_F(SafeSave, KeepsTheAccessControlListAndTheOtherAttributes) {
    const auto path = OldFile("font.zeb");
    const std::string quoted = "'" + path.string() + "'";
    if (std::system(("setfacl -m g::---,u:nobody:rw " + quoted + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "setfacl is missing, or this file system keeps no access control lists";
    constexpr char kNote[] = "drawn by hand";
    ASSERT_EQ(setxattr(path.c_str(), "user.note", kNote, sizeof kNote, 0), 0);
    const auto acl = Attribute(path, "system.posix_acl_access");
    ASSERT_TRUE(acl);
    const mode_t mode = StatOf(path).st_mode;

    ASSERT_TRUE(font.Save(path.c_str())) << std::strerror(errno);
    EXPECT_EQ(ReadBytes(path).size(), 102663u);
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(path, "user.note"), std::vector<char>(kNote, kNote + sizeof kNote));
    EXPECT_EQ(StatOf(path).st_mode, mode);
    EXPECT_EQ(EntriesInDir(), 1u);
}

// Files saved together take their places only once every one of them is written.
TEST_F(SafeSave, FilesSavedTogetherLeaveEveryOldOneWhereOneFails) {
    const auto first = OldFile("font.fnt");
    const fs::path second = dir / "font_0.png";
    fs::create_directory(second);
    const std::vector<uint8_t> bytes(5000, 0x5A);
    const runeset::FileToSave files[] = {{first.c_str(), bytes}, {second.c_str(), bytes}};
    size_t failing = 99;
    EXPECT_FALSE(runeset::SaveFilesSafely(files, &failing));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(failing, 1u);
    EXPECT_EQ(ReadBytes(first), oldBytes);
    EXPECT_EQ(EntriesInDir(), 2u);

    fs::remove(second);
    ASSERT_TRUE(runeset::SaveFilesSafely(files));
    EXPECT_EQ(ReadBytes(first), bytes);
    EXPECT_EQ(ReadBytes(second), bytes);
    EXPECT_EQ(EntriesInDir(), 2u);
}

}  // namespace
