/*
 * Turns a font into an sfnt file of bitmap strikes. The constructor puts the list of scales in
 * order, Write gathers the strikes and then the tables in one SfntFile, and WriteOtb takes names
 * and strikes from the options and saves the bytes.
 */
#include "runeset/formats/OtbWriter.h"

#include <algorithm>
#include <utility>

#include "runeset/formats/FontNaming.h"
#include "runeset/formats/SfntFile.h"

namespace runeset::formats {

OtbWriter::OtbWriter(EZEB& font, const SfntFont::Naming& naming, std::vector<uint8_t> scales)
    : font(font), naming(naming), scales(std::move(scales)) {
    // The parameter of the same name hides the member and has been moved from, so the body must go
    // through this->.
    if (this->scales.empty()) this->scales = {1};
    std::sort(this->scales.begin(), this->scales.end());
    // std::unique drops only neighbouring duplicates, hence the sort first: {2, 1, 2} becomes {1,
    // 2}.
    this->scales.erase(std::unique(this->scales.begin(), this->scales.end()), this->scales.end());
}

std::vector<uint8_t> OtbWriter::Write() {
    const SfntFont glyphs(font, naming);
    SfntFile file;
    glyphs.AddStrikes(file, scales);
    glyphs.AddTables(file, nullptr);
    return file.Bytes();
}

std::vector<std::string> WriteOtb(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options) {
    const std::string family = FamilyToWrite(path, options);
    OtbWriter writer(font, SfntNaming(font, family, options), options.strikes);
    SaveBytes(path, writer.Write());
    return {};
}

}  // namespace runeset::formats
