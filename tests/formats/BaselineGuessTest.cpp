// The baseline guessed from the glyphs, held against the baselines that real fonts Debian ships
// tell themselves: DejaVu drawn by FreeType at many heights, the X11 misc fixed fonts, Terminus
// and Spleen, and Spleen's console fonts, whose PCF twins tell their baselines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "runeset/EFontBaseService.h"
#include "runeset/FontBaseline.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using runeset::formats::ReadOptions;

const fs::path kXFonts = "/usr/share/fonts/X11/misc";
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
const fs::path kConsoleFonts = "/usr/share/consolefonts";

// A font with the baseline it tells: read from file, or from its twin where file tells none.
struct KnownFont {
    std::string label;
    fs::path file;
    ReadOptions options;
    fs::path twin;  // the file that tells the baseline; empty where file tells it itself
};

std::vector<KnownFont> FilesMatching(const fs::path& folder, const std::string& pattern) {
    std::vector<KnownFont> found;
    std::error_code error;
    const std::regex wanted(pattern);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, wanted)) found.push_back({name, entry.path(), {}, {}});
    }
    std::sort(found.begin(), found.end(),
              [](const KnownFont& a, const KnownFont& b) { return a.label < b.label; });
    return found;
}

std::vector<KnownFont> KnownFonts() {
    std::vector<KnownFont> fonts;
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSansMono-Bold",
                             "DejaVuSerif", "DejaVuSerif-Bold", "DejaVuSansCondensed"}) {
        const fs::path file = kDejaVu / (std::string(face) + ".ttf");
        if (!fs::exists(file)) continue;
        for (uint32_t height : {10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 28, 32}) {
            ReadOptions options;
            options.height = height;
            fonts.push_back({std::string(face) + "@" + std::to_string(height), file, options, {}});
        }
    }
    // The misc fixed fonts in Latin-1, their bold and oblique faces too.
    for (auto& font : FilesMatching(kXFonts, R"(\d+x\d+[BO]?(-ISO8859-1)?\.pcf\.gz)"))
        fonts.push_back(std::move(font));
    for (auto& font : FilesMatching(kXFonts, R"(ter-u\d+[nb]_iso-8859-1\.pcf\.gz)"))
        fonts.push_back(std::move(font));
    for (auto& font : FilesMatching(kXFonts, R"(spleen-\d+x\d+\.pcf\.gz)"))
        fonts.push_back(std::move(font));
    for (auto& font : FilesMatching(kConsoleFonts, R"(spleen-\d+x\d+\.psfu\.gz)")) {
        const std::string size = std::regex_replace(font.label, std::regex(R"(\.psfu\.gz)"), "");
        font.twin = kXFonts / (size + ".pcf.gz");
        fonts.push_back(std::move(font));
    }
    return fonts;
}

std::optional<uint8_t> ToldBaseline(const KnownFont& font) {
    const fs::path& teller = font.twin.empty() ? font.file : font.twin;
    const auto read = runeset::formats::FormatToRead(teller)->ReadFile(teller, font.options);
    return read.font ? read.ascent : std::nullopt;
}

// The guess must be right for at least 95 in 100 fonts whose baseline is known; each miss is
// named with what it guessed.
TEST(BaselineGuess, FindsTheBaselineRealFontsTell) {
    const auto fonts = KnownFonts();
    if (fonts.size() < 50) GTEST_SKIP() << "Debian's DejaVu, misc, Terminus and Spleen fonts are missing";
    size_t known = 0, right = 0;
    std::string misses;
    for (const KnownFont& font : fonts) {
        const auto told = ToldBaseline(font);
        const auto read = runeset::formats::FormatToRead(font.file)->ReadFile(font.file, font.options);
        if (!told || !read.font) {
            ADD_FAILURE() << font.label << ": " << read.error;
            continue;
        }
        ++known;
        runeset::EFontBaseService service(read.font.get());
        const int guessed = runeset::GuessBaseline(service, read.codePage);
        if (guessed == *told)
            ++right;
        else
            misses += " " + font.label + " (" + std::to_string(guessed) + " for " +
                      std::to_string(*told) + ")";
    }
    ASSERT_GT(known, 0u);
    EXPECT_GE(right * 100, known * 95) << right << " of " << known << " right; missed:" << misses;
    std::printf("baseline guessed right for %zu of %zu fonts\n", right, known);
}

}  // namespace
