#pragma once

#include <QImage>
#include <cstring>

#include "FontWindow.h"

// Paints glyph code of service at column x of bitmap: black ink on paper.
inline void PaintGlyph(QImage& bitmap, int x, runeset::EFontBaseService& service, int code,
                       Bgr paper) {
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int column = 0; column < service.GetCharWidth(uint8_t(code)); ++column) {
            const bool ink = service.GetPixel(uint8_t(code), column, y, 0) != 0;
            const Bgr colour = ink ? kBlack : paper;
            std::memcpy(bitmap.scanLine(y) + (x + column) * 3, &colour, 3);
        }
    }
}

// The views as their rules describe them, pixel by pixel, to hold the renderers' fast paths
// against: glyphs with black ink on white paper (in the strip the current one on cyan, the other
// selected ones on dark cyan), each followed there by a red separator column.
inline QImage PlainStrip(const TForm1TestAccess& access) {
    runeset::EFontBaseService& service = *access.Service();
    int width = 0;
    for (int code = 0; code < 256; ++code) width += service.GetCharWidth(uint8_t(code)) + 1;
    QImage strip(width, service.GetHeight(), QImage::Format_BGR888);
    for (int code = 0, x = 0; code < 256; ++code) {
        const Bgr paper = code == access.SelectedChar()         ? kCyan
                          : access.Document()->IsSelected(code) ? kDarkCyan
                                                                : kWhite;
        PaintGlyph(strip, x, service, code, paper);
        x += service.GetCharWidth(uint8_t(code));
        for (int y = 0; y < strip.height(); ++y)
            std::memcpy(strip.scanLine(y) + x * 3, &kRedSeparator, 3);
        ++x;
    }
    return strip;
}

inline QImage PlainEditor(const TForm1TestAccess& access) {
    runeset::EFontBaseService& service = *access.Service();
    const int code = access.SelectedChar();
    QImage editor(service.GetCharWidth(uint8_t(code)), service.GetHeight(), QImage::Format_BGR888);
    PaintGlyph(editor, 0, service, code, kWhite);
    return editor;
}
