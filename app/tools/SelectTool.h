#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "runeset/GlyphTransforms.h"
#include "tools/GlyphPart.h"
#include "tools/GridTool.h"

class FontDocument;

// Select: a drag with the left button marks a rectangle of the glyph; a drag inside it, or an
// arrow key, lifts its pixels and moves them, floating over the glyph (paper where they were)
// until Enter, a click outside them, another tool or another glyph drops them, as one undo step.
// Escape puts back what was lifted. Delete clears the marked part. Nothing is written before the
// drop, and a drop writes only the pixels that fall on the glyph, as they were, whatever their
// value.
class SelectTool : public GridTool {
public:
    explicit SelectTool(FontDocument& document);

    // A dashed frame, the picture of the tool.
    static void DrawPicture(QPainter& painter);

    void Press(Qt::MouseButton button, QPoint pixel) override;
    void Move(QPoint pixel) override;
    void Release(Qt::MouseButton button, QPoint pixel) override;
    bool Key(int key, Qt::KeyboardModifiers modifiers) override;
    // Drops a floating part and forgets the mark.
    void Finish() override;
    void PaintOver(QPainter& canvas, int zoom) override;
    QRect PreviewArea() const override;

    // Whether a part is marked or floating.
    bool HasMark() const { return !Marked().isEmpty(); }
    // The pixels of the marked part (all of a floating one); nothing without a mark.
    std::optional<runeset::GlyphPixels> MarkedPixels() const override;
    // Clears the marked part to paper as one undo step named text; a floating part goes, and
    // where it was lifted from becomes paper.
    void ClearMarked(const QString& text) override;
    // The pasted glyph floats, to be moved and dropped.
    bool TakesPaste() const override { return true; }
    // Drops a floating part, then floats pixels at the glyph's top left, to be moved and dropped.
    void Paste(runeset::GlyphPixels pixels) override;

private:
    enum class Drag { None, Marking, Moving };

    // The marked rectangle, or where the floating part is.
    QRect Marked() const;
    // The glyph marked in, as it is now; nothing without a font.
    std::optional<runeset::GlyphPixels> Glyph() const;
    // The rectangle of its pixels; empty without a font.
    QRect GlyphArea() const;
    // Lifts the marked pixels unless they float already.
    void Lift();
    // Writes the floating part into its glyph as one step named text, keeping the part's place
    // on the glyph marked.
    void Drop();
    // Puts back what was lifted or pasted: nothing was written yet.
    void PutBack();
    // Changes the glyph marked in by change, as one undo step named text (none if it stays).
    void Change(const std::function<void(runeset::GlyphPixels&)>& change, const QString& text);

    FontDocument& document;
    int code = 0;  // the glyph marked in
    QRect mark;    // when nothing floats
    std::optional<GlyphPart> floating;
    Drag drag = Drag::None;
    QPoint pressed, last;
};
