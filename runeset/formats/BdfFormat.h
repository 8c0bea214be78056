#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// X11 bitmap fonts in BDF 2.1 text; see BdfReader and BdfWriter for what each side keeps.
class BdfFormat : public FontFormat {
public:
    std::string_view Name() const override;
    std::vector<std::string_view> Extensions() const override;
    bool CanRead() const override;
    bool CanWrite() const override;

protected:
    DecodedFont Decode(std::span<const uint8_t> bytes) const override;
    EncodedFont Encode(EZEB& font, std::string_view stem) const override;
};

}  // namespace runeset::formats
