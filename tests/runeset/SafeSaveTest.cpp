#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "FontFixture.h"
#include "FontProbe.h"

namespace {

namespace fs = std::filesystem;
using fixture::ReadBytes;
using fixture::TempDir;

class SafeSave : public testing::Test {
protected:
    TempDir dir;
    FontProbe font{20, 20, 1};  // 102,663 bytes on disk
    const std::vector<uint8_t> oldBytes = std::vector<uint8_t>(1000, 0xAB);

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

// Root may write any file, so the permission test saves as this unprivileged user.
constexpr uid_t kUnprivileged = 65534;
constexpr int kCannotDropPrivileges = 255;

// Saves font to path as kUnprivileged; returns 0 on success, else the save's errno. As root the
// save runs in a child that first drops its privileges; otherwise it runs here.
int SaveUnprivileged(FontProbe& font, const fs::path& path) {
    if (geteuid() != 0) return font.Save(path.c_str()) ? 0 : errno;
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped =
            setgroups(0, nullptr) == 0 && setgid(kUnprivileged) == 0 && setuid(kUnprivileged) == 0;
        _exit(!dropped ? kCannotDropPrivileges : font.Save(path.c_str()) ? 0 : errno);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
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

}  // namespace
