// Formats that write two files for one font (BMFont's .fnt and its page, C's header and source):
// the pair is saved together, where the second file goes, and names that reach C.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using runeset::formats::FormatNamed;

// A small file system of its own, mounted for the test where this process may mount one.
class SmallFileSystem {
public:
    SmallFileSystem() {
        fs::create_directory(dir / "fs");
        mounted = mount("tmpfs", (dir / "fs").c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~SmallFileSystem() {
        if (mounted) umount((dir / "fs").c_str());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted; }
    fs::path Path() const { return dir / "fs"; }

    // Fills the file system with a file of its own, leaving free only room bytes (rounded up to
    // whole blocks); false where it cannot.
    bool LeaveFree(uintmax_t room) {
        const fs::path filler = Path() / "filler";
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const std::vector<char> block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        const off_t full = lseek(fd, 0, SEEK_END);
        const off_t freed = off_t((room + 4095) / 4096 * 4096);
        const bool shrunk = full >= freed && ftruncate(fd, full - freed) == 0;
        close(fd);
        return shrunk && Free() >= room;
    }
    uintmax_t Free() const {
        struct statvfs info {};
        return statvfs(Path().c_str(), &info) == 0 ? uintmax_t(info.f_bavail) * info.f_frsize : 0;
    }

private:
    fixture::TempDir dir;
    bool mounted = false;
};

// A font as small as its files can be, and one whose files are large.
fixture::FontRecipe SmallFont() {
    fixture::FontRecipe recipe;
    recipe.height = 4;
    recipe.widths.assign(256, 0);
    recipe.widths['A'] = 3;
    recipe.pixel = [](int, int x, int y) { return uint8_t(x == y); };
    return recipe;
}
fixture::FontRecipe LargeFont() {
    fixture::FontRecipe recipe;
    recipe.height = 24;
    recipe.widths.assign(256, 16);
    recipe.pixel = [](int code, int x, int y) { return uint8_t((code * 7 + x * 3 + y) % 5 == 0); };
    return recipe;
}

struct PairCase {
    const char* label;
    const char* format;
    const char* named;      // the file asked for
    const char* first;      // the file saved with it, which fits on the full disk
    const char* second;     // the file that does not fit
};

class PairedFiles : public testing::TestWithParam<PairCase> {};

// Where the second file of the pair cannot be written, neither takes its place: the old pair stays
// as it was, and nothing is left beside it.
TEST_P(PairedFiles, AFullDiskLeavesBothOldFilesAsTheyWere) {
    const PairCase& c = GetParam();
    SmallFileSystem disk;
    if (!disk.Mounted()) GTEST_SKIP() << "this process may not mount a file system";
    const auto& format = *FormatNamed(c.format);
    const auto small = formats_test::LoadRecipe(SmallFont());
    ASSERT_TRUE(format.WriteFile(*small, disk.Path() / c.named).ok);
    const auto oldFirst = fixture::ReadBytes(disk.Path() / c.first);
    const auto oldSecond = fixture::ReadBytes(disk.Path() / c.second);

    // The sizes of the new pair, learnt on a disk with room.
    const auto large = formats_test::LoadRecipe(LargeFont());
    fixture::TempDir roomy;
    ASSERT_TRUE(format.WriteFile(*large, roomy / c.named).ok);
    const uintmax_t firstSize = fs::file_size(roomy / c.first);
    const uintmax_t secondSize = fs::file_size(roomy / c.second);
    ASSERT_GT(secondSize, firstSize + 3 * 4096) << "the second file must be the one that fails";
    ASSERT_TRUE(disk.LeaveFree(firstSize + 4096));

    const auto written = format.WriteFile(*large, disk.Path() / c.named);
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("No space left on device"), std::string::npos) << written.error;
    EXPECT_EQ(fixture::ReadBytes(disk.Path() / c.first), oldFirst);
    EXPECT_EQ(fixture::ReadBytes(disk.Path() / c.second), oldSecond);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {c.first, c.second, "filler"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PairedFiles, testing::Values(
    PairCase{"BmFontPageAndFnt", "bmfont", "font.fnt", "font_0.png", "font.fnt"},
    PairCase{"CHeaderAndSource", "c", "font.c", "font.h", "font.c"}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

TEST(PairedFiles, TellWhichFilesAWriteMakes) {
    EXPECT_EQ(FormatNamed("c")->FilesWritten("out/font.c"),
              (std::vector<fs::path>{"out/font.h", "out/font.c"}));
    EXPECT_EQ(FormatNamed("c")->FilesWritten("out/font.H"),
              (std::vector<fs::path>{"out/font.H", "out/font.c"}));
    EXPECT_EQ(FormatNamed("bmfont")->FilesWritten("out/font.fnt"),
              (std::vector<fs::path>{"out/font_0.png", "out/font.fnt"}));
    EXPECT_EQ(FormatNamed("psf")->FilesWritten("font.psf"), (std::vector<fs::path>{"font.psf"}));
}

// A .fnt written through a symbolic link gets its page beside the file the link leads to, where
// a reader of that file, or of the link, looks for it.
TEST(PairedFiles, ABmFontWrittenThroughALinkHasItsPageBesideTheFile) {
    fixture::TempDir dir;
    fs::create_directory(dir / "fonts");
    fs::create_directory(dir / "links");
    fixture::WriteBytes(dir / "fonts" / "real.fnt", {});
    fs::create_symlink(dir / "fonts" / "real.fnt", dir / "links" / "named.fnt");
    const auto font = formats_test::LoadRecipe(formats_test::MixedRecipe(7));
    const auto written = FormatNamed("bmfont")->WriteFile(*font, dir / "links" / "named.fnt");
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(fs::exists(dir / "fonts" / "real_0.png"));
    EXPECT_FALSE(fs::exists(dir / "links" / "named_0.png"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "named.fnt"));
    for (const char* name : {"fonts/real.fnt", "links/named.fnt"}) {
        SCOPED_TRACE(name);
        const auto read = FormatNamed("bmfont")->ReadFile(dir / name);
        ASSERT_TRUE(read.font) << read.error;
        EXPECT_EQ(formats_test::FontArt(*read.font, 'A'), formats_test::FontArt(*font, 'A'));
    }
}

// A header's name goes between the quotes of the source's #include, where a quote or a line
// break would end it and let the rest of the name become code.
TEST(PairedFiles, AHeaderNameCIncludesOnlyLiterallyIsRefused) {
    fixture::TempDir dir;
    const auto font = formats_test::LoadRecipe(SmallFont());
    for (const std::string name :
         {"evil\"\nint main(void){return 42;}\n\".c", "quote\".c", "back\\slash.c", "it's.c",
          "tab\t.c"}) {
        SCOPED_TRACE(name);
        const auto written = FormatNamed("c")->WriteFile(*font, dir / name);
        EXPECT_FALSE(written.ok);
        EXPECT_NE(written.error.find("cannot go into the source's #include \"...\""),
                  std::string::npos)
            << written.error;
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
    EXPECT_TRUE(FormatNamed("c")->WriteFile(*font, dir / "plain font.c").ok);
}

}  // namespace
