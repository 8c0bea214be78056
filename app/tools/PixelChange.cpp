/*
 * Turns what the grid tools ask for into undoable commands: points or whole glyphs come in, pixels
 * that would not change are filtered out, and the rest is pushed on the document's undo stack as a
 * StrokeCommand. Nothing here writes to the font directly.
 */
#include "tools/PixelChange.h"

#include <QRect>
#include <QUndoStack>

#include "commands/StrokeCommand.h"
#include "document/FontDocument.h"

namespace {

constexpr uint8_t kInk = 255;
constexpr uint8_t kPaper = 0;

}  // namespace

std::vector<QPoint> ChangeablePixels(const FontDocument& document,
                                     const std::vector<QPoint>& points, bool ink) {
    std::vector<QPoint> changeable;
    runeset::EFontBaseService* service = document.Service();
    if (!service) return changeable;
    // Inking looks for 0 and erasing for 255, so both leave a pixel of value 128 alone.
    const uint8_t replaced = ink ? kPaper : kInk;
    const auto code = uint8_t(document.Selected());
    const QRect glyph(0, 0, service->GetCharWidth(code), service->GetHeight());
    // The bounds test comes first, so no pixel outside the glyph is read.
    for (const QPoint& point : points)
        if (glyph.contains(point) && service->GetPixel(code, point.x(), point.y(), 0) == replaced)
            changeable.push_back(point);
    return changeable;
}

void ChangePixels(FontDocument& document, int stroke, const std::vector<QPoint>& points, bool ink,
                  const QString& text) {
    const std::vector<QPoint> changed = ChangeablePixels(document, points, ink);
    if (changed.empty()) return;
    // Pushing sets the pixels and shows them.
    document.History()->push(new StrokeCommand(document, stroke, document.Selected(), changed,
                                               ink ? kInk : kPaper, text));
}

void ReplacePixels(FontDocument& document, int code, const runeset::GlyphPixels& before,
                   const runeset::GlyphPixels& after, const QString& text) {
    std::vector<StrokeCommand::PixelValue> changed;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            // Pixels lie row by row: in a glyph 8 wide, (3, 2) is at 2 * 8 + 3 = 19. The same
            // index serves both glyphs, hence the need for equal sizes.
            const size_t at = size_t(y) * size_t(before.width) + size_t(x);
            if (after.pixels[at] != before.pixels[at])
                changed.push_back({QPoint(x, y), after.pixels[at]});
        }
    if (changed.empty()) return;
    document.History()->push(
        new StrokeCommand(document, StrokeCommand::NewStroke(), code, changed, text));
}
