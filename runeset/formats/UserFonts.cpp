/*
 * Installs a font for the current user as a font file plus a fontconfig rule that accepts it, and
 * lists or removes such installs. Both file names are derived from the family name through a
 * reversible escape, so no separate index is kept: Families reads the installed names back out of
 * the rule folder. Install writes the font, then its rule, then drops the family's other form;
 * Uninstall deletes both forms and the rule. Both finish by running fc-cache, whose failure
 * becomes a note and not an error. File failures travel as FormatError inside and come out in the
 * result's error text.
 */
#include "runeset/formats/UserFonts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "runeset/CharacterText.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Formats.h"

// POSIX leaves this declaration to the program. RefreshCache passes it on, so fc-cache runs with
// the same HOME and XDG variables that chose the folders.
extern char** environ;

namespace runeset::formats {

namespace {

namespace fs = std::filesystem;

// Long enough for any family people name, short enough that escaped it fits a file name.
constexpr size_t kMaxFamilyBytes = 63;
constexpr std::string_view kFontPrefix = "zebfont-";
// Fontconfig reads only the files of a conf.d folder that start with a digit.
constexpr std::string_view kRulePrefix = "60-zebfont-";
constexpr std::string_view kRuleEnding = ".conf";
// Install removes each form but the one it wrote and Uninstall removes them all, so a form left
// out of this list would leave its file behind.
constexpr InstalledForm kForms[] = {InstalledForm::Bitmap, InstalledForm::Outlines};

const FontFormat& FormatOf(InstalledForm form) {
    // Both names must be ones FormatNamed knows, since its result is dereferenced at once.
    return *FormatNamed(form == InstalledForm::Bitmap ? "otb" : "ttf");
}

// FontFile appends this ending as it stands and adds no dot of its own.
std::string_view EndingOf(InstalledForm form) { return FormatOf(form).Extensions().front(); }

// A digit's position is its value, which FileStem uses to write and FamilyOfStem to read. Only
// capitals count, so each byte has a single spelling.
constexpr char kHex[] = "0123456789ABCDEF";

// The family as a file name: letters, digits and '-' stay, every other byte is "_XX" in hex,
// so two families never share a file and the name reads back.
std::string FileStem(std::string_view family) {
    std::string stem;
    for (const char c : family) {
        // Unsigned, because a char above 0x7F may be negative and would then index kHex out of
        // range below. "My Font" becomes "My_20Font", and '_' itself becomes "_5F", which keeps
        // the escape unambiguous.
        const auto byte = uint8_t(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z') || byte == '-') {
            stem += c;
        } else {
            stem += '_';
            stem += kHex[byte >> 4];
            stem += kHex[byte & 15];
        }
    }
    return stem;
}

// Undoes FileStem, or gives nothing for a broken escape. It is more lenient than FileStem: "_41"
// reads as "A", though FileStem would never write it so. Families therefore encodes the result
// again and compares.
std::optional<std::string> FamilyOfStem(std::string_view stem) {
    std::string family;
    for (size_t at = 0; at < stem.size(); ++at) {
        if (stem[at] != '_') {
            family += stem[at];
            continue;
        }
        // Both digits must lie within the stem: "_4" at the end is refused, "_41" is not.
        if (at + 2 >= stem.size()) return std::nullopt;
        // strchr also finds the terminating null when asked for a null character, hence the tests
        // of *high and *low besides those for nullptr.
        const char* high = std::strchr(kHex, stem[at + 1]);
        const char* low = std::strchr(kHex, stem[at + 2]);
        if (high == nullptr || low == nullptr || *high == 0 || *low == 0) return std::nullopt;
        // For "_5F" this is 5 << 4 | 15 = 95, the underscore.
        family += char((high - kHex) << 4 | (low - kHex));
        at += 2;
    }
    return family;
}

// Goes over the input once and never rescans its output, so the ampersands it adds are not escaped
// again. The family and the path both need it, as either may hold characters that are markup in
// XML.
std::string XmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Accepts the family in the installed file alone: other bitmap fonts of the same family name (the
// X11 "Fixed" fonts) stay rejected as before.
std::string RuleText(std::string_view family, const fs::path& font) {
    return "<?xml version=\"1.0\"?>\n"
           "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<!-- Written with the font it names, installed for this user from a ZEB font editor's "
           "font; uninstalling the font removes this file. It lets that font through rules "
           "that reject bitmap fonts. -->\n"
           "<fontconfig>\n"
           "  <selectfont>\n"
           "    <acceptfont>\n"
           "      <pattern>\n"
           "        <patelt name=\"family\"><string>" +
           XmlEscaped(family) +
           "</string></patelt>\n"
           "        <patelt name=\"file\"><string>" +
           XmlEscaped(font.string()) +
           "</string></patelt>\n"
           "      </pattern>\n"
           "    </acceptfont>\n"
           "  </selectfont>\n"
           "</fontconfig>\n";
}

// The folder an XDG variable names, else the one under HOME; empty when neither is there.
fs::path XdgFolder(const char* variable, const char* underHome) {
    // An empty or relative value counts as unset, and a relative HOME is no better: the folder
    // must not depend on the directory the program was started in.
    const char* value = std::getenv(variable);
    if (value != nullptr && fs::path(value).is_absolute()) return value;
    const char* home = std::getenv("HOME");
    if (home == nullptr || !fs::path(home).is_absolute()) return {};
    return fs::path(home) / underHome;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "12" or "9.75": the points that many pixels make on a 96 dpi screen.
std::string PointsOf(int pixels) {
    // A pixel is 72/96 = 0.75 points, so counting in hundredths keeps the sum in whole numbers: 13
    // pixels give 975, "9.75", and 14 give 1050, "10.5". The fraction is 0, 25, 50 or 75, so it
    // never needs a leading zero.
    const int hundredths = pixels * 75;
    std::string points = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        points += "." + std::to_string(hundredths % 100 / 10);
        if (hundredths % 10 != 0) points += std::to_string(hundredths % 10);
    }
    return points;
}

void MakeFolder(const fs::path& folder) {
    std::error_code error;
    // A folder that is already there is no error, so installing again passes through here
    // unharmed.
    fs::create_directories(folder, error);
    if (error)
        throw FormatError("cannot make the folder " + folder.string() + ": " + error.message());
}

// Removes path where it is; whether there was one to remove.
bool RemoveFile(const fs::path& path) {
    std::error_code error;
    // A missing file yields false with no error set; only a real failure to remove throws.
    const bool removed = fs::remove(path, error);
    if (error) throw FormatError("cannot remove " + path.string() + ": " + error.message());
    return removed;
}

std::string Summary(std::string_view family, InstalledForm form, int height) {
    const std::string size =
        std::to_string(height) + " pixels (" + PointsOf(height) + " points on a 96 dpi screen)";
    if (form == InstalledForm::Bitmap)
        return "Installed " + Quoted(family) + " for this user as an OpenType bitmap font: pick " +
               Quoted(family) + " in other programs, at " + size + ".";
    return "Installed " + Quoted(family) + " for this user as TrueType outlines: pick " +
           Quoted(family) + " in other programs; it draws pixel for pixel at " + size +
           " and at its multiples.";
}

}  // namespace

std::optional<UserFonts> UserFonts::OfThisUser(std::string& error) {
    const fs::path data = XdgFolder("XDG_DATA_HOME", ".local/share");
    const fs::path config = XdgFolder("XDG_CONFIG_HOME", ".config");
    // Both folders are needed, as a font without its rule is not installed. With HOME unusable,
    // both variables have to be set.
    if (data.empty() || config.empty()) {
        error =
            "cannot tell where this user's fonts go: neither XDG_DATA_HOME and "
            "XDG_CONFIG_HOME nor HOME name a folder";
        return std::nullopt;
    }
    // Fontconfig keeps the file names it finds under the folder as written, without "." or "//".
    return UserFonts((data / "fonts").lexically_normal(),
                     (config / "fontconfig" / "conf.d").lexically_normal());
}

// Takes the folders as given; they need not exist until Install makes them.
UserFonts::UserFonts(std::filesystem::path fontFolder, std::filesystem::path ruleFolder)
    : fontFolder(std::move(fontFolder)), ruleFolder(std::move(ruleFolder)) {}

// Returns what is wrong with the name, or nothing when it can be installed. Install applies it
// before touching any file, and Families applies it to names decoded from the disk.
std::optional<std::string> UserFonts::FamilyProblem(std::string_view family) {
    if (family.empty()) return "a font needs a family name to be installed";
    if (family.size() > kMaxFamilyBytes)
        return "the family name " + Quoted(family.substr(0, 20)) + "... is " +
               std::to_string(family.size()) + " bytes long; a font installs under at most " +
               std::to_string(kMaxFamilyBytes);
    if (!IsUtf8(family)) return "the family name is not UTF-8 text";
    // The cast matters: the bytes of non-ASCII UTF-8 characters are negative where char is signed
    // and would otherwise all pass for control characters.
    if (std::any_of(family.begin(), family.end(),
                    [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; }))
        return "the family name holds control characters";
    // front and back need a name that is not empty, which the first check has settled.
    if (family.front() == ' ' || family.back() == ' ')
        return "the family name starts or ends with a space, which programs drop";
    return std::nullopt;
}

fs::path UserFonts::FontFile(std::string_view family, InstalledForm form) const {
    return fontFolder / (std::string(kFontPrefix) + FileStem(family) + std::string(EndingOf(form)));
}

fs::path UserFonts::RuleFile(std::string_view family) const {
    // An escaped byte takes three characters, so the longest family, 63 bytes, makes a stem of at
    // most 189 and a rule file name of at most 11 + 189 + 5 = 205.
    return ruleFolder / (std::string(kRulePrefix) + FileStem(family) + std::string(kRuleEnding));
}

InstallResult UserFonts::Install(EZEB& font, const WriteOptions& options,
                                 InstalledForm form) const {
    InstallResult result;
    const std::string& family = options.family;
    if (const auto problem = FamilyProblem(family)) {
        result.error = *problem;
        return result;
    }
    result.font = FontFile(family, form);
    result.rule = RuleFile(family);
    std::error_code ignored;
    // Has to be asked before WriteFile, which creates the file; afterwards a new install could not
    // be told from a repeated one.
    const bool fontWasThere = fs::exists(result.font, ignored);
    try {
        MakeFolder(fontFolder);
        MakeFolder(ruleFolder);
        const WriteResult written = FormatOf(form).WriteFile(font, result.font, options);
        // Rethrown so that a failed write ends in the same handler as a failed folder, rule or
        // removal.
        if (!written.ok) throw FormatError(written.error);
        result.notes = written.notes;
        try {
            SaveText(result.rule, RuleText(family, result.font));
        } catch (const FormatError& error) {
            // A font no rule lets through would only confuse; an earlier install stays whole.
            if (!fontWasThere) fs::remove(result.font, ignored);
            throw FormatError(result.rule.string() + ": " + error.what());
        }
        // Comes last, so the family's other form goes only once the new font and its rule are
        // written. Afterwards a family has one form installed.
        for (const InstalledForm other : kForms)
            if (other != form) RemoveFile(FontFile(family, other));
    } catch (const FormatError& error) {
        result.error = error.what();
        return result;
    }
    // Runs after all file changes so the scan sees the final state. The install holds even if this
    // fails, so the message joins the notes.
    if (const auto note = RefreshCache()) result.notes.push_back(*note);
    result.ok = true;
    result.summary = Summary(family, form, EFontBaseService(&font).GetHeight());
    return result;
}

InstallResult UserFonts::Uninstall(std::string_view family) const {
    InstallResult result;
    result.rule = RuleFile(family);
    bool removed = false;
    try {
        // Tries both forms instead of asking which is installed. Every byte outside letters,
        // digits and '-' is escaped, so even a family with a slash names a file directly in the
        // font folder.
        for (const InstalledForm form : kForms)
            if (RemoveFile(FontFile(family, form))) {
                removed = true;
                result.font = FontFile(family, form);
            }
        // RemoveFile stands first because || would skip it once a font was removed, leaving the
        // rule behind. A leftover rule without its font still counts as something uninstalled.
        removed = RemoveFile(result.rule) || removed;
    } catch (const FormatError& error) {
        result.error = error.what();
        return result;
    }
    if (!removed) {
        result.error = "no font of the family " + Quoted(family) + " is installed for this user";
        return result;
    }
    if (const auto note = RefreshCache()) result.notes.push_back(*note);
    result.ok = true;
    result.summary = "Uninstalled " + Quoted(family) + " for this user.";
    return result;
}

std::vector<std::string> UserFonts::Families() const {
    std::vector<std::string> families;
    std::error_code error;
    // With the error argument, a folder that is missing or cannot be opened gives an empty range,
    // and so an empty list.
    for (const auto& entry : fs::directory_iterator(ruleFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kRulePrefix) || !name.ends_with(kRuleEnding)) continue;
        // The prefix ends in '-' and the ending holds none, so the two cannot overlap in a name
        // and the length does not go below zero.
        const auto family = FamilyOfStem(std::string_view(name).substr(
            kRulePrefix.size(), name.size() - kRulePrefix.size() - kRuleEnding.size()));
        // The last test keeps only files named just as RuleFile would name them, so what is listed
        // can be found again by Uninstall and no family appears twice.
        if (family && !FamilyProblem(*family) && RuleFile(*family) == entry.path())
            families.push_back(*family);
    }
    std::sort(families.begin(), families.end());
    return families;
}

std::optional<std::string> UserFonts::RefreshCache() const {
    const std::string folder = fontFolder.string();
    // No shell: the folder's name is only ever an argument.
    char program[] = "fc-cache";
    // posix_spawnp wants pointers to non-const char, hence the cast. They point into program and
    // folder, which must stay alive and unchanged until the call returns.
    std::vector<char*> argv = {program, const_cast<char*>(folder.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's output to /dev/null so that it does not mix with this program's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    const std::string later = "; programs see the change when they next scan " + folder;
    // posix_spawnp returns the error number instead of setting errno, so the message is made from
    // its result.
    if (spawned != 0)
        return "fc-cache could not run (" + std::generic_category().message(spawned) + ")" + later;
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated; waiting also keeps the
    // finished child from staying a zombie.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return "fc-cache could not be waited for" + later;
    // WEXITSTATUS means something only for a child that exited by itself, so WIFEXITED is asked
    // first; death by a signal counts as failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "fc-cache failed" + later;
    return std::nullopt;
}

}  // namespace runeset::formats
