/*
 * Swaps single pixels of a glyph with the font and gathers the commands of one stroke into one
 * undo step. QUndoStack runs redo on a pushed command before it offers it for merging, so by then
 * both commands hold old values and the font holds the newest.
 */
#include "commands/StrokeCommand.h"

#include <QRect>
#include <algorithm>
#include <utility>

#include "document/FontDocument.h"
#include "runeset/EFontBaseService.h"

namespace {

// The cast in mergeWith relies on no other command class returning this id.
constexpr int kStrokeId = 1;

}  // namespace

StrokeCommand::StrokeCommand(FontDocument& document, int stroke, int code,
                             const std::vector<QPoint>& pixels, uint8_t value, const QString& text)
    : FontCommand(document, code, text), stroke(stroke), code(code) {
    kept.reserve(pixels.size());
    // Coordinates are narrowed to a byte, so 256 would wrap to 0.
    for (const QPoint& pixel : pixels)
        kept.push_back({uint8_t(pixel.x()), uint8_t(pixel.y()), value});
}

StrokeCommand::StrokeCommand(FontDocument& document, int stroke, int code,
                             const std::vector<PixelValue>& pixels, const QString& text)
    : FontCommand(document, code, text), stroke(stroke), code(code) {
    kept.reserve(pixels.size());
    for (const PixelValue& pixel : pixels)
        kept.push_back({uint8_t(pixel.pixel.x()), uint8_t(pixel.pixel.y()), pixel.value});
}

int StrokeCommand::NewStroke() {
    static int strokes = 0;
    return ++strokes;
}

int StrokeCommand::id() const { return kStrokeId; }

bool StrokeCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const StrokeCommand*>(other);  // the id says it is one
    if (next->stroke != stroke || next->code != code) return false;
    runeset::EFontBaseService& service = *document.Service();
    // A pixel that goes from 0 to 255 and back to 0 has 0 both here and in the font, so its entry
    // goes. Had it ended at 7, the entry would stay, still with 0.
    for (const Pixel& pixel : next->kept) {
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const Pixel& known) {
            return known.x == pixel.x && known.y == pixel.y;
        });
        if (same == kept.end()) kept.push_back(pixel);
        // A pixel changed twice keeps its value from before the stroke, and one that is back at
        // that value is no change at all.
        else if (service.GetPixel(uint8_t(code), same->x, same->y, 0) == same->value)
            kept.erase(same);
    }
    // The undo stack deletes an obsolete command, so a stroke that changed nothing in the end
    // leaves no step.
    setObsolete(kept.empty());
    return true;
}

void StrokeCommand::Apply() {
    runeset::EFontBaseService& service = *document.Service();
    const auto glyph = uint8_t(code);
    QRect changed;
    for (Pixel& pixel : kept) {
        const uint8_t held = service.GetPixel(glyph, pixel.x, pixel.y, 0);
        service.SetPixel(glyph, pixel.x, pixel.y, 0, pixel.value);
        pixel.value = held;
        changed |= QRect(pixel.x, pixel.y, 1, 1);
    }
    document.GlyphEdited(code, changed);
}
