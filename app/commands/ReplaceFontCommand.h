#pragma once

#include <array>
#include <utility>
#include <vector>

#include "commands/FontCommand.h"
#include "commands/GlyphAccess.h"

// Gives any number of glyphs new widths and pixels at once: the transforms of the whole font.
// Keeps only the glyphs that change, one copy of each.
class ReplaceFontCommand : public FontCommand {
public:
    // replacement holds every glyph of the font as it is to become; the selection stays.
    ReplaceFontCommand(EditTarget& target, const std::array<runeset::GlyphPixels, 256>& replacement,
                       const QString& text);
    // Whether the replacement changes anything; one that does not need not be pushed.
    bool Changes() const { return !kept.empty(); }

protected:
    void Apply() override;

private:
    std::vector<std::pair<int, runeset::GlyphPixels>> kept;  // code and glyph, in code order
};
