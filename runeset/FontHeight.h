#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace runeset {

class EFontBaseService;

// Where a new height adds or removes a font's rows.
enum class RowEdge {
    Top,
    Bottom,
    Both,  // split between them, the odd row at the bottom
};

// The rows a change from oldHeight to newHeight adds at the top of every glyph, negative where it
// removes rows there: what the rows below them, the baseline among them, move down by.
int RowsAddedAtTop(int oldHeight, int newHeight, RowEdge edge);

// Gives the font of service height rows (1 to 255), adding or removing rows at edge: every
// glyph keeps its width and its pixels move with its rows, in one pass over the glyph block.
// Rows added are taken from added, glyph by glyph in code order, each glyph's top rows before its
// bottom rows, and are paper where added runs out; the rows removed are returned in the same
// order. So the same call with the old height, the same edge and the rows it returned takes a
// change back exactly. A height equal to the font's changes nothing. Throws std::bad_alloc,
// leaving the font as it was, when memory runs out.
std::vector<uint8_t> SetFontHeight(EFontBaseService& service, uint8_t height, RowEdge edge,
                                   std::span<const uint8_t> added = {});

}  // namespace runeset
