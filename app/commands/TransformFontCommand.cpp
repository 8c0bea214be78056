#include "commands/TransformFontCommand.h"

#include "document/FontDocument.h"

TransformFontCommand::TransformFontCommand(FontDocument& document, const std::vector<int>& codes,
                                           runeset::GlyphTransform transform,
                                           runeset::GlyphTransform reverse, const QString& text)
    : FontCommand(document, -1, text), transform(transform), reverse(reverse) {
    for (const int code : codes) {
        const runeset::GlyphPixels glyph = ReadGlyph(*document.Service(), code);
        runeset::GlyphPixels changed = runeset::Transformed(transform, glyph);
        if (changed == glyph) continue;
        if (runeset::Transformed(reverse, changed) == glyph)
            reversible.push_back(code);
        else
            kept.emplace_back(code, std::move(changed));
    }
}

void TransformFontCommand::Apply() {
    runeset::EFontBaseService& service = *document.Service();
    const runeset::GlyphTransform now = applied ? reverse : transform;
    applied = !applied;
    for (const int code : reversible)
        WriteGlyph(service, code, runeset::Transformed(now, ReadGlyph(service, code)));
    ExchangeGlyphs(service, kept);
    document.LayoutEdited();
}
