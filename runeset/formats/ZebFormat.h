#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// The editor's own format. Reads from bytes with messages that say what is wrong (the font's own
// loader only says whether it worked); writes through the font's own Save.
class ZebFormat : public FontFormat {
public:
    std::string_view Name() const override;
    std::vector<std::string_view> Extensions() const override;
    bool CanRead() const override;
    bool CanWrite() const override;
    WriteResult WriteFile(EZEB& font, const std::filesystem::path& path) const override;

protected:
    DecodedFont Decode(std::span<const uint8_t> bytes) const override;
};

}  // namespace runeset::formats
