#pragma once

#include <QString>
#include <QStringList>

#include "FontFixture.h"
#include "runeset/EFontBaseService.h"

// Glyph 0 of a font of 8 x 8 glyphs drawn as rows of text: '.' paper, '#' ink 255, '7' the value
// 7 (any other value reads back as '?').
namespace glypharts {

constexpr int kSide = 8;

inline fixture::FontRecipe ArtFont(const QStringList& art) {
    fixture::FontRecipe recipe;
    recipe.height = kSide;
    recipe.widths = fixture::UniformWidths(kSide);
    recipe.pixel = [art](int code, int x, int y) {
        if (code != 0) return uint8_t(0);
        const QChar c = art[y][x];
        return uint8_t(c == u'#' ? 255 : c == u'7' ? 7 : 0);
    };
    return recipe;
}

inline QStringList ArtOf(runeset::EFontBaseService& service, int code = 0) {
    QStringList art;
    for (int y = 0; y < kSide; ++y) {
        QString row;
        for (int x = 0; x < kSide; ++x) {
            const uint8_t value = service.GetPixel(uint8_t(code), x, y, 0);
            row += value == 255 ? u'#' : value == 7 ? u'7' : value == 0 ? u'.' : u'?';
        }
        art << row;
    }
    return art;
}

inline const QStringList kPaper = {"........", "........", "........", "........",
                                   "........", "........", "........", "........"};

}  // namespace glypharts
