#pragma once

#include <QPoint>
#include <QString>
#include <vector>

#include "runeset/GlyphTransforms.h"

class FontDocument;

// How every grid tool changes pixels: the left button turns paper (0) into ink (255), the right
// one ink 255 into paper; pixels of other values and pixels off the selected glyph stay.

// The pixels among points that a change by the given button would turn (ink: the left button).
std::vector<QPoint> ChangeablePixels(const FontDocument& document,
                                     const std::vector<QPoint>& points, bool ink);

// Changes those pixels of the selected glyph as one command of stroke (commands of one stroke
// merge into one undo step), named text in the Edit menu; pushes nothing when none would change.
void ChangePixels(FontDocument& document, int stroke, const std::vector<QPoint>& points, bool ink,
                  const QString& text);

// Gives glyph code the pixels of after where they differ from before, the glyph as it is (both
// of its size), each keeping its value, as one undo step named text; none when nothing differs.
void ReplacePixels(FontDocument& document, int code, const runeset::GlyphPixels& before,
                   const runeset::GlyphPixels& after, const QString& text);
