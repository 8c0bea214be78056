#pragma once

#include <utility>
#include <vector>

#include "runeset/GlyphTransforms.h"

namespace runeset {
class EFontBaseService;
}

// Glyphs of the open font taken out and put back whole, through its editing service.

// A glyph with the code it belongs at.
using CodedGlyph = std::pair<int, runeset::GlyphPixels>;

// Every code, 0 to 255.
std::vector<int> AllCodes();

// Glyph code of the service's font.
runeset::GlyphPixels ReadGlyph(runeset::EFontBaseService& service, int code);

// A glyph of width paper columns, as high as the service's font.
runeset::GlyphPixels PaperGlyph(runeset::EFontBaseService& service, int width);

// Gives glyph code the width and pixels of glyph, fitted to the font's height as ExchangeGlyph
// fits them, without reading what it had.
void WriteGlyph(runeset::EFontBaseService& service, int code, runeset::GlyphPixels glyph);

// Gives glyph code the width and pixels of kept and keeps what it had in their place, so the
// same call takes a change back. True when the glyph's width changed. A width beyond 0..255 is
// clamped; kept is fitted to the font's height first, rows beyond it cut, missing ones paper.
bool ExchangeGlyph(runeset::EFontBaseService& service, int code, runeset::GlyphPixels& kept);

// ExchangeGlyph for each of kept, in their order.
void ExchangeGlyphs(runeset::EFontBaseService& service, std::vector<CodedGlyph>& kept);
