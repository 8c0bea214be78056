#pragma once

#include <optional>
#include <string>

#include "runeset/formats/BitWriter.h"

namespace runeset::formats {

// How the C export lays out each glyph's pixels in bytes.
enum class CLayout {
    Rows,   // each row left to right, top row first
    Pages,  // 8-pixel vertical pages top first, each byte one column of 8 rows, as display
            // controllers of the SSD1306 kind take them
};
// Which end of a byte holds the leftmost pixel of a row, or the top pixel of a page column.
using CBitOrder = BitOrder;
// Whether each row or page column starts a new byte, or a glyph is one stream of bits.
enum class CPacking { Bytes, Bits };

// The choices of the C export. The defaults write every glyph in rows, most significant bit
// first, named after the file.
struct CSourceOptions {
    CLayout layout = CLayout::Rows;
    std::optional<CBitOrder> bitOrder;  // none: the layout's own (rows MSB, pages LSB first)
    CPacking packing = CPacking::Bytes;
    // The codes written when characters is empty; outside 0-255 is refused.
    int first = 0, last = 255;
    // When not empty, only the glyphs of these characters (through the font's code page) with a
    // table from code to glyph.
    std::u32string characters;
    std::string name;      // the prefix of every symbol; empty: made from the file name
    bool progmem = false;  // the arrays in AVR program memory
};

// The bit order written: the one chosen, or the layout's own.
CBitOrder BitOrderOf(const CSourceOptions& options);

}  // namespace runeset::formats
