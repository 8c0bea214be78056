#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// C source for firmware: a width table and one static const uint8_t array holding every
// glyph's rows, one bit per pixel, each glyph padded to the widest width so that glyph c
// starts at c × the glyph size. Names come from the file name. Written only.
class CSourceFormat : public FontFormat {
public:
    std::string_view Name() const override;
    std::vector<std::string_view> Extensions() const override;
    bool CanRead() const override;
    bool CanWrite() const override;

protected:
    EncodedFont Encode(EZEB& font, std::string_view stem) const override;
};

}  // namespace runeset::formats
