#pragma once

#include <filesystem>
#include <string>

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Where an export goes and in which format. The zebtool command line and the editor's Export
// dialog both decide through ChooseExportTarget, so they agree.
struct ExportTarget {
    std::filesystem::path path;          // the file to write
    const FontFormat* format = nullptr;  // null when the export cannot go ahead
    std::string error;                   // why not; empty when only a format is missing
};

// The target for the name the user typed. A known ending decides the format, whatever was
// picked (a file type in a dialog, --to), unless the picked format has that ending too (a
// Windows font, "winfnt", written to a ".fnt" name that alone means raw VGA); the picked format
// gives a name without an ending its ending, or goes into a name whose ending means no format. A
// compressed name
// (".gz") and a format that cannot be written are refused with error set.
ExportTarget ChooseExportTarget(const std::filesystem::path& typed, const FontFormat* picked);

}  // namespace runeset::formats
