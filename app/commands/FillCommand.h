#pragma once

#include <cstdint>
#include <vector>

#include "commands/FontCommand.h"

// A fill of one glyph: rows of pixels that all held one value and take another. The command
// keeps the rows, not the pixels, so a fill of a whole tall glyph costs the history little, and
// redo and undo write each row at once.
class FillCommand : public FontCommand {
public:
    // count pixels of row y, from column x on.
    struct PixelRun {
        int x, y, count;
    };

    // The runs of glyph code, every pixel of them holding before, become after. text names the
    // change in the Edit menu.
    FillCommand(FontDocument& document, int code, std::vector<PixelRun> runs, uint8_t before,
                uint8_t after, const QString& text);

protected:
    void Apply() override;

private:
    int code;
    std::vector<PixelRun> runs;
    uint8_t before, after;
    bool filled = false;
};
