/*
 * Gives tests a view into two widgets by forwarding to their members, holding only a reference to
 * each, so the widget must outlive its access object.
 */
#pragma once

#include <QImage>

#include "platform/PaintBox.h"
#include "views/CharTable.h"
#include "views/Preview.h"

// Lets widget tests read what the character table and the preview have drawn.
class TCharTableTestAccess {
public:
    explicit TCharTableTestAccess(TCharTable& table) : table(table) {}
    PaintBox* Box() const { return table.box; }
    int Scale() const { return table.scale; }
    QRect GlyphRect(int code) const { return table.GlyphRect(code); }
    // Glyph code as the table holds it, at 1:1.
    QImage Glyph(int code) const {
        const QRect glyph = table.GlyphRect(code);
        // The sheet has 16 glyphs to a row in cells of widest by height: code 65 starts at column
        // 1, row 4. GlyphRect measures in scaled pixels, so its width is divided by scale.
        return table.sheet.copy(code % 16 * table.widest, code / 16 * table.height,
                                glyph.width() / table.scale, table.height);
    }

private:
    TCharTable& table;
};

class TPreviewTestAccess {
public:
    explicit TPreviewTestAccess(TPreview& preview) : preview(preview) {}
    const QImage& TextBitmap() const { return preview.textBitmap; }
    const QImage& ScreenBitmap() const { return preview.screenBitmap; }
    PaintBox* TextBox() const { return preview.textBox; }
    PaintBox* ScreenBox() const { return preview.screenBox; }

private:
    TPreview& preview;
};
