#pragma once

#include <utility>
#include <vector>

#include "commands/FontCommand.h"
#include "commands/GlyphAccess.h"

// Gives several glyphs new widths and pixels as one step, announced as one change of the whole
// font: the Glyph menu's commands on several selected glyphs, and pasting several glyphs. Keeps
// one copy of each glyph: the new one until it is done, the old one after.
class ReplaceGlyphsCommand : public FontCommand {
public:
    // The selection stays. text names the change in the Edit menu.
    ReplaceGlyphsCommand(FontDocument& document, std::vector<CodedGlyph> replacements,
                         const QString& text);

protected:
    void Apply() override;

private:
    std::vector<CodedGlyph> kept;
};
