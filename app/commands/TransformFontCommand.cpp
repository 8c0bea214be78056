#include "commands/TransformFontCommand.h"

#include "commands/EditTarget.h"

TransformFontCommand::TransformFontCommand(EditTarget& target, runeset::GlyphTransform transform,
                                           runeset::GlyphTransform reverse, const QString& text)
    : FontCommand(target, -1, text), transform(transform), reverse(reverse) {
    for (int code = 0; code < 256; ++code) {
        const runeset::GlyphPixels glyph = ReadGlyph(target.EditService(), code);
        runeset::GlyphPixels changed = runeset::Transformed(transform, glyph);
        if (changed == glyph) continue;
        if (runeset::Transformed(reverse, changed) == glyph)
            reversible.push_back(code);
        else
            kept.emplace_back(code, std::move(changed));
    }
}

void TransformFontCommand::Apply() {
    runeset::EFontBaseService& service = target.EditService();
    const runeset::GlyphTransform now = applied ? reverse : transform;
    applied = !applied;
    for (const int code : reversible) {
        runeset::GlyphPixels glyph = runeset::Transformed(now, ReadGlyph(service, code));
        ExchangeGlyph(service, code, glyph);
        target.ShowGlyphChange(code);
    }
    for (auto& [code, glyph] : kept) {
        ExchangeGlyph(service, code, glyph);
        target.ShowGlyphChange(code);
    }
}
