/*
 * Sorts the glyphs on construction by how the transform can be taken back: in place, by the
 * reverse transform, or from a copy. Each step then handles the three lists in turn. The sorting
 * holds for the font as it was read, so the font must not change between construction and push.
 */
#include "commands/TransformFontCommand.h"

#include <span>

#include "document/FontDocument.h"
#include "runeset/EFontBaseService.h"

TransformFontCommand::TransformFontCommand(FontDocument& document, const std::vector<int>& codes,
                                           runeset::GlyphTransform transform,
                                           runeset::GlyphTransform reverse, const QString& text)
    : FontCommand(document, -1, text), transform(transform), reverse(reverse) {
    for (const int code : codes) {
        if (InvertsInPlace(code)) continue;
        const runeset::GlyphPixels glyph = ReadGlyph(*document.Service(), code);
        runeset::GlyphPixels changed = runeset::Transformed(transform, glyph);
        if (changed == glyph) continue;
        // The round trip is tried on the real pixels, because the same transform may be reversible
        // for one glyph and not for another.
        if (runeset::Transformed(reverse, changed) == glyph)
            reversible.push_back(code);
        else
            kept.emplace_back(code, std::move(changed));
    }
}

bool TransformFontCommand::InvertsInPlace(int code) {
    if (transform != runeset::GlyphTransform::Invert || reverse != transform) return false;
    const std::span<const uint8_t> run = document.Service()->GlyphRun(uint8_t(code));
    // A glyph refused here goes on to the constructor's general test, which works on a copy.
    if (run.empty() || !runeset::InvertsBack(run)) return false;
    inverted.push_back(code);
    return true;
}

void TransformFontCommand::Apply() {
    runeset::EFontBaseService& service = *document.Service();
    // Just the reversible glyphs need a direction; inverting and exchanging take themselves back.
    const runeset::GlyphTransform now = applied ? reverse : transform;
    applied = !applied;
    for (const int code : inverted) service.InvertGlyph(uint8_t(code));
    for (const int code : reversible)
        WriteGlyph(service, code, runeset::Transformed(now, ReadGlyph(service, code)));
    ExchangeGlyphs(service, kept);
    document.LayoutEdited();
}
