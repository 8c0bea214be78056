#include "runeset/formats/ExportTarget.h"

#include <cctype>

#include "runeset/formats/Formats.h"

namespace runeset::formats {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

bool IsGzipName(const std::filesystem::path& path) {
    std::string ending = path.extension().string();
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".gz";
}

ExportTarget Refused(const std::filesystem::path& path, std::string why) {
    return {path, nullptr, std::move(why)};
}

}  // namespace

ExportTarget ChooseExportTarget(const std::filesystem::path& typed, const FontFormat* picked) {
    if (!typed.has_filename()) return Refused(typed, Quoted(typed) + " names a folder, not a file");
    // Readers take gzip as it comes, but a writer would put plain bytes under a .gz name.
    if (IsGzipName(typed))
        return Refused(typed,
                       "fonts are written uncompressed; leave out the .gz of " + Quoted(typed));
    // A format picked by name keeps an ending it shares with another (a Windows .fnt is no VGA).
    const FontFormat* named =
        picked != nullptr && NameFits(*picked, typed) ? picked : FormatOfPath(typed);
    ExportTarget target{typed, named != nullptr ? named : picked, {}};
    if (target.format == nullptr) return target;
    if (!target.format->CanWrite())
        return Refused(typed, std::string(target.format->Name()) +
                                  " files can only be read: " + Quoted(typed));
    if (named == nullptr && !typed.has_extension())
        target.path += std::string(picked->Extensions().front());
    return target;
}

}  // namespace runeset::formats
