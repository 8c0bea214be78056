#pragma once

#include "commands/FontCommand.h"
#include "commands/GlyphAccess.h"

// Gives one glyph a new width and new pixels: "Clear character", "Change...", paste, cut and
// every transform of a single glyph. Keeps one copy of the glyph: the new one until it is
// done, the old one after.
class ReplaceGlyphCommand : public FontCommand {
public:
    // text names the change in the Edit menu ("clear character" gives "Undo clear character").
    ReplaceGlyphCommand(FontDocument& document, int code, runeset::GlyphPixels replacement,
                        const QString& text);

protected:
    void Apply() override;

private:
    int code;
    runeset::GlyphPixels kept;
};
