#pragma once

#include <utility>
#include <vector>

#include "commands/FontCommand.h"
#include "commands/GlyphAccess.h"

// One transform of many glyphs at once (every glyph, or the selected ones), as one step,
// announced as one change of the whole font. A glyph that reverse brings back exactly (after any
// shift; after Invert, one of paper 0 and ink 255 only) costs the history nothing: undo
// transforms it back, and one Invert brings back is inverted where it lies in the block, read and
// written once a step. The command keeps a copy of any other glyph the transform changes, so a
// step of a tall font holds megabytes only where it must.
class TransformFontCommand : public FontCommand {
public:
    // Transforms the glyphs of codes (each once); the selection stays.
    TransformFontCommand(FontDocument& document, const std::vector<int>& codes,
                         runeset::GlyphTransform transform, runeset::GlyphTransform reverse,
                         const QString& text);
    // Whether the transform changes anything; one that does not need not be pushed.
    bool Changes() const { return !inverted.empty() || !reversible.empty() || !kept.empty(); }

protected:
    void Apply() override;

private:
    // Takes code for inverting in place when this is Invert and inverting twice gives the glyph
    // back as it lies in the block.
    bool InvertsInPlace(int code);

    runeset::GlyphTransform transform;
    runeset::GlyphTransform reverse;
    bool applied = false;
    std::vector<int> inverted;     // codes inverted in place, Invert undoing itself
    std::vector<int> reversible;   // codes reverse brings back
    std::vector<CodedGlyph> kept;  // the glyphs reverse does not bring back
};
