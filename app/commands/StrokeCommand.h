#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

#include "commands/FontCommand.h"

// A stroke of a grid tool: every pixel it changed from button down to button up. Each step of
// the pointer is pushed as a command of its own and merges into the stroke it belongs to; a
// stroke keeps each pixel it changed once, with the value the font does not hold.
class StrokeCommand : public FontCommand {
public:
    // The pixels of glyph code become value; stroke tells the strokes of one glyph apart, and
    // text names the stroke in the Edit menu ("drawing", "erasing"). Pixels are given once each
    // and lie on the glyph.
    StrokeCommand(FontDocument& document, int stroke, int code, const std::vector<QPoint>& pixels,
                  uint8_t value, const QString& text);
    // A pixel of the glyph and the value it becomes.
    struct PixelValue {
        QPoint pixel;
        uint8_t value;
    };
    // Each of pixels becomes its own value, as a part of the glyph moved or pasted.
    StrokeCommand(FontDocument& document, int stroke, int code,
                  const std::vector<PixelValue>& pixels, const QString& text);

    // A number no stroke had before, for the commands of a new stroke.
    static int NewStroke();

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Apply() override;

private:
    struct Pixel {
        uint8_t x, y, value;
    };

    int stroke;
    int code;
    std::vector<Pixel> kept;
};
