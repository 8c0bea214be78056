#pragma once

#include <cstdint>

namespace runeset {

// Whether a pixel of a picture turned into glyphs is ink: it is when it looks darker than
// mid-grey once laid on white paper, so transparent and faint pixels are paper. Alpha is
// straight (not premultiplied). Every path from a picture to glyphs asks here: reading a PNG
// sheet and pasting a picture into the editor.
bool IsPictureInk(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

}  // namespace runeset
