#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// What a font is installed as: an OpenType bitmap font, drawn pixel for pixel at its height, or
// TrueType outlines of its pixels, drawn at any size.
enum class InstalledForm { Bitmap, Outlines };

// The outcome of installing or uninstalling a font.
struct InstallResult {
    bool ok = false;
    std::string error;               // what went wrong, when ok is false
    std::string summary;             // what was done and the name to pick in other programs
    std::vector<std::string> notes;  // what the font file could not keep, and cache trouble
    std::filesystem::path font;      // the font file written or removed
    std::filesystem::path rule;      // the fontconfig rule written or removed
};

// The fonts installed for one user: each font file in the user's font folder, beside a
// fontconfig rule of its own that accepts its family in that file, because stock fontconfig setups
// reject bitmap-only fonts (Debian's 70-no-bitmaps.conf). Files are named after the family, so a
// second install of a family replaces the first; system files are never touched.
class UserFonts {
public:
    // The folders fontconfig reads for this user: $XDG_DATA_HOME/fonts and
    // $XDG_CONFIG_HOME/fontconfig/conf.d (~/.local/share and ~/.config where those are unset or
    // not absolute); nothing, with error said, when neither they nor HOME tell a place.
    static std::optional<UserFonts> OfThisUser(std::string& error);
    UserFonts(std::filesystem::path fontFolder, std::filesystem::path ruleFolder);

    // Why family cannot be installed (empty, too long, control characters, not UTF-8), if so.
    static std::optional<std::string> FamilyProblem(std::string_view family);

    // Writes font as form under options.family, with its rule, and refreshes fontconfig's cache;
    // the other form of the same family, installed before, goes.
    InstallResult Install(EZEB& font, const WriteOptions& options, InstalledForm form) const;
    // Removes the font files and the rule of family, and refreshes the cache.
    InstallResult Uninstall(std::string_view family) const;
    // The families installed here, in the order of their names.
    std::vector<std::string> Families() const;

private:
    std::filesystem::path FontFile(std::string_view family, InstalledForm form) const;
    std::filesystem::path RuleFile(std::string_view family) const;
    // Runs fc-cache on the font folder; a note when it could not run or failed.
    std::optional<std::string> RefreshCache() const;

    std::filesystem::path fontFolder;
    std::filesystem::path ruleFolder;
};

}  // namespace runeset::formats
