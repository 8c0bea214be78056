#include "commands/TransformFontCommand.h"

#include "document/FontDocument.h"

TransformFontCommand::TransformFontCommand(FontDocument& document,
                                           runeset::GlyphTransform transform,
                                           runeset::GlyphTransform reverse, const QString& text)
    : FontCommand(document, -1, text), transform(transform), reverse(reverse) {
    for (int code = 0; code < 256; ++code) {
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
    for (auto& [code, glyph] : kept) ExchangeGlyph(service, code, glyph);
    document.LayoutEdited();
}
