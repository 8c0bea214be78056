// Fonts installed for the user, checked as the desktop sees them: fontconfig's fc-match and
// fc-list find the font under its family despite the system's rule against bitmap fonts, and
// Pango (pango-view) draws its pixels. Each test installs into a home of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/formats/UserFonts.h"

namespace {

namespace fs = std::filesystem;
using formats_test::CommandOutput;
using formats_test::ShellQuoted;
using runeset::formats::InstalledForm;
using runeset::formats::InstallResult;
using runeset::formats::UserFonts;

constexpr uint8_t kHeight = 8, kBaseline = 6;
constexpr char kText[] = "ABC";

// 'A', 'B' and 'C' of different widths, each with a pattern of its own; every other code blank.
fixture::FontRecipe Recipe() {
    fixture::FontRecipe recipe;
    recipe.height = kHeight;
    recipe.widths = fixture::UniformWidths(4);
    recipe.widths['A'] = 5;
    recipe.widths['B'] = 7;
    recipe.pixel = [](int code, int x, int y) {
        // The letter sets the factor of y, 2 for A, 3 for B and 4 for C, so the slant of the
        // pattern tells them apart. For A, pixel (1, 1) gives 3 + 2 = 5, remainder 0, ink; pixel
        // (0, 1) gives 2, paper.
        const bool ink = code >= 'A' && code <= 'C' && (x * 3 + y * (code - 'A' + 2)) % 5 < 2;
        return uint8_t(ink ? 255 : 0);
    };
    return recipe;
}

// A home of the test's own: fontconfig reads and writes nothing of the real user's.
class UserFontsTest : public testing::Test {
protected:
    void SetUp() override {
        // The old values must be saved before any is replaced. An unset variable is kept as
        // nullopt, so that it can be told from an empty one.
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        // The environment belongs to the process, so the fontconfig tools started later inherit
        // it. The XDG variables are set as well because they take precedence over HOME.
        setenv("HOME", home.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        font = formats_test::LoadRecipe(Recipe());
    }
    // Puts back every variable in kVariables, including those a test changed or unset itself, such
    // as PATH, so that the next test in the process starts from the real environment.
    void TearDown() override {
        for (const auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

    UserFonts Fonts() {
        std::string error;
        const auto fonts = UserFonts::OfThisUser(error);
        EXPECT_TRUE(fonts) << error;
        return *fonts;
    }
    InstallResult Install(const std::string& family, InstalledForm form) {
        runeset::formats::WriteOptions options;
        options.family = family;
        options.baseline = kBaseline;
        options.characters = runeset::CodePage::Named("iso-8859-1");
        return Fonts().Install(*font, options, form);
    }
    // The file fontconfig picks for the family, and the family it has.
    static std::string Match(const std::string& family) {
        // fc-match answers with some fallback font when the family is unknown, so callers compare
        // the file and the family and don't take an answer as proof.
        return CommandOutput("fc-match -f '%{file}|%{family}' " + ShellQuoted(family));
    }
    // Every file fontconfig lists under the family.
    static std::string Listed(const std::string& family) {
        // Unlike fc-match, fc-list gives nothing for an unknown family, so an empty string means
        // fontconfig doesn't see one.
        return CommandOutput("fc-list -f '%{file}\\n' " + ShellQuoted(family));
    }
    fs::path FontFolder() const { return home / "data" / "fonts"; }
    fs::path RuleFolder() const { return home / "config" / "fontconfig" / "conf.d"; }

    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                                 "XDG_CACHE_HOME", "PATH"};
    std::map<std::string, std::optional<std::string>> saved;
    fixture::TempDir home;
    std::unique_ptr<runeset::EZEB> font;
};

// What the pixels of the text are in the font: '#' ink, '.' paper, a row a line.
std::string TextArt() {
    const auto recipe = Recipe();
    std::string art;
    // Goes row by row across all the letters, because the picture holds them side by side: 8 lines
    // of 5 + 7 + 4 = 16 marks each.
    for (int y = 0; y < kHeight; ++y) {
        for (const char c : std::string_view(kText))
            for (int x = 0; x < recipe.widths[uint8_t(c)]; ++x)
                art += recipe.pixel(c, x, y) ? '#' : '.';
        art += '\n';
    }
    return art;
}

// The same of a picture: dark pixels are ink.
std::string PictureArt(const formats_test::Picture& picture) {
    std::string art;
    for (uint32_t y = 0; y < picture.height; ++y) {
        // The text is black on white without antialiasing, so one colour channel is enough to tell
        // ink from paper.
        for (uint32_t x = 0; x < picture.width; ++x) art += picture.At(x, y)[1] < 128 ? '#' : '.';
        art += '\n';
    }
    return art;
}

class InstalledFont : public UserFontsTest, public testing::WithParamInterface<InstalledForm> {};

TEST_P(InstalledFont, IsFoundUnderItsFamilyAndDrawnPixelForPixel) {
    const std::string family = "Zeb Install Test";
    const InstallResult result = Install(family, GetParam());
    ASSERT_TRUE(result.ok) << result.error;
    // What follows << is evaluated on failure alone, when there is a first note to show.
    EXPECT_TRUE(result.notes.empty()) << result.notes.front();
    EXPECT_NE(result.summary.find("pick \"Zeb Install Test\""), std::string::npos)
        << result.summary;
    // At 96 dots an inch, 8 pixels are 8 * 72 / 96 = 6 points.
    EXPECT_NE(result.summary.find("8 pixels (6 points"), std::string::npos) << result.summary;
    EXPECT_EQ(result.font.parent_path(), FontFolder());
    EXPECT_EQ(result.rule.parent_path(), RuleFolder());
    EXPECT_EQ(Match(family), result.font.string() + "|" + family);
    EXPECT_EQ(Listed(family), result.font.string() + "\n");

    fixture::TempDir out;
    const fs::path picture = out / "text.png";
    // Without a margin the picture is as large as the text, and the size in px asks for the font's
    // own height, at which each font pixel is one pixel of the picture. Turning antialiasing off
    // leaves no grey edges.
    ASSERT_EQ(formats_test::RunCommand("pango-view -q --margin=0 --antialias=none "
                                       "--hinting=full --font=" +
                                       ShellQuoted(family + " " + std::to_string(kHeight) + "px") +
                                       " --text=" + kText + " -o " + picture.string()),
              0);
    EXPECT_EQ(PictureArt(formats_test::DecodePng(fixture::ReadBytes(picture))), TextArt());
}

INSTANTIATE_TEST_SUITE_P(Forms, InstalledFont,
                         testing::Values(InstalledForm::Bitmap, InstalledForm::Outlines),
                         [](const auto& info) {
                             return info.param == InstalledForm::Bitmap ? "Bitmap" : "Outlines";
                         });

TEST_F(UserFontsTest, ASecondInstallReplacesTheFirstAndUninstallRemovesBoth) {
    const std::string family = "Zeb Twice";
    const InstallResult bitmap = Install(family, InstalledForm::Bitmap);
    ASSERT_TRUE(bitmap.ok) << bitmap.error;
    const InstallResult outlines = Install(family, InstalledForm::Outlines);
    ASSERT_TRUE(outlines.ok) << outlines.error;
    // The two forms are different files, so the old one has to go or the family would be listed
    // twice. The rule's path is the same for both forms.
    EXPECT_FALSE(fs::exists(bitmap.font));
    EXPECT_EQ(outlines.rule, bitmap.rule);
    EXPECT_EQ(Listed(family), outlines.font.string() + "\n");
    EXPECT_EQ(Fonts().Families(), std::vector<std::string>{family});

    const InstallResult removed = Fonts().Uninstall(family);
    ASSERT_TRUE(removed.ok) << removed.error;
    EXPECT_FALSE(fs::exists(outlines.font));
    EXPECT_FALSE(fs::exists(outlines.rule));
    EXPECT_EQ(Listed(family), "");
    EXPECT_TRUE(Fonts().Families().empty());
    const InstallResult again = Fonts().Uninstall(family);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.error, "no font of the family \"Zeb Twice\" is installed for this user");
}

// The rule names the installed file: the system's bitmap fonts of the same family stay rejected.
TEST_F(UserFontsTest, TheRuleLetsThroughTheInstalledFileAlone) {
    // The test means something only where the system rejects bitmap fonts and shows no Fixed of
    // its own. Nothing is installed in this home yet, so Listed gives what the system lets
    // through.
    if (!fs::exists("/etc/fonts/conf.d/70-no-bitmaps.conf") || !Listed("Fixed").empty())
        GTEST_SKIP() << "needs fontconfig rejecting bitmap fonts";
    // fc-query reads the file itself, whatever the rules reject, so it can show that a Fixed font
    // exists although fc-list leaves it out.
    if (CommandOutput("fc-query -f '%{family}\\n' /usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz")
            .find("Fixed") == std::string::npos)
        GTEST_SKIP() << "needs the X11 misc fonts, whose family is Fixed";
    const InstallResult result = Install("Fixed", InstalledForm::Bitmap);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Listed("Fixed"), result.font.string() + "\n");
}

TEST_F(UserFontsTest, NamesWithMarkupAreWrittenAsTextAndReadBack) {
    // Quotes, < and & have a meaning in the XML of a fontconfig rule and, left unescaped, could
    // break or change it.
    const std::string family = "Zeb \"<&>' Test";
    const InstallResult result = Install(family, InstalledForm::Bitmap);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.font.parent_path(), FontFolder());
    EXPECT_EQ(Match(family), result.font.string() + "|" + family);
    EXPECT_EQ(Fonts().Families(), std::vector<std::string>{family});
}

struct RefusedFamily {
    const char* name;
    std::string family;
    const char* error;
};

class RefusedFamilies : public UserFontsTest, public testing::WithParamInterface<RefusedFamily> {};

TEST_P(RefusedFamilies, AreToldAndNothingIsWritten) {
    const InstallResult result = Install(GetParam().family, InstalledForm::Bitmap);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
    // A refused name must not even create the folders; the home is new for each test, so they
    // can't be there from before.
    EXPECT_FALSE(fs::exists(FontFolder()));
    EXPECT_FALSE(fs::exists(RuleFolder()));
}

// \xE9 is an accented letter in Latin-1, but in UTF-8 it starts a longer sequence, which the t
// after it breaks off. C0 AF is a slash spelled in two bytes where one is enough, a form UTF-8
// forbids.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFamilies,
    testing::Values(RefusedFamily{"Empty", "", "needs a family name"},
                    RefusedFamily{"TooLong", std::string(64, 'a'), "is 64 bytes long"},
                    RefusedFamily{"ControlCharacter", "Zeb\nTest", "control characters"},
                    RefusedFamily{"NotUtf8", "Zeb \xE9t\xE9", "not UTF-8"},
                    RefusedFamily{"Overlong", "Zeb \xC0\xAF", "not UTF-8"},
                    RefusedFamily{"Spaces", " Zeb ", "starts or ends with a space"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserFontsTest, ARuleThatCannotBeWrittenLeavesNoFontBehind) {
    // The space of the family becomes _20, its hexadecimal code, in the rule's file name.
    const std::string family = "Zeb Blocked";
    // A folder where the rule's file would go.
    fs::create_directories(RuleFolder() / "60-zebfont-Zeb_20Blocked.conf");
    const InstallResult result = Install(family, InstalledForm::Bitmap);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("60-zebfont-Zeb_20Blocked.conf"), std::string::npos)
        << result.error;
    // is_empty throws on a missing folder, so the folder itself must have been made while no font
    // remains in it.
    EXPECT_TRUE(fs::is_empty(FontFolder()));
}

TEST_F(UserFontsTest, ACacheThatCannotBeRefreshedIsNoted) {
    setenv("PATH", home.path().c_str(), 1);  // no fc-cache there
    const InstallResult result = Install("Zeb Uncached", InstalledForm::Bitmap);
    // A cache that isn't refreshed costs a note and not the install. The font is looked for on
    // disk below, since fc-list couldn't be found on this PATH either.
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find("fc-cache could not run"), std::string::npos) << result.notes[0];
    EXPECT_TRUE(fs::exists(result.font));
}

TEST_F(UserFontsTest, WithoutAHomeThereIsNoPlaceForFonts) {
    // XDG_CACHE_HOME stays set and must not help: a cache folder doesn't say where fonts go.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) unsetenv(name);
    std::string error;
    EXPECT_FALSE(UserFonts::OfThisUser(error));
    EXPECT_NE(error.find("cannot tell where this user's fonts go"), std::string::npos) << error;
}

}  // namespace
