/*
 * Marks a rectangle of a glyph and moves, clears or pastes pixels as a part that floats above it.
 * The state is either a mark or a floating part: Lift turns the first into the second, Drop and
 * PutBack turn it back, and Marked answers for both. Until a drop, the part exists only here and
 * in what PaintOver draws. Drop and ClearMarked write through Change, which edits a copy of the
 * glyph and hands the differences to ReplacePixels as one undo step.
 */
#include "tools/SelectTool.h"

#include <QCoreApplication>
#include <QPainter>
#include <utility>

#include "commands/GlyphAccess.h"
#include "document/FontDocument.h"
#include "tools/PixelChange.h"
#include "tools/PixelLine.h"

namespace {

constexpr uint8_t kPaper = 0;

QString Translated(const char* text) { return QCoreApplication::translate("SelectTool", text); }

// The step an arrow key moves a part by; none for other keys.
std::optional<QPoint> ArrowStep(int key) {
    switch (key) {
        case Qt::Key_Left:
            return QPoint(-1, 0);
        case Qt::Key_Right:
            return QPoint(1, 0);
        case Qt::Key_Up:
            return QPoint(0, -1);
        case Qt::Key_Down:
            return QPoint(0, 1);
        default:
            return std::nullopt;
    }
}

}  // namespace

SelectTool::SelectTool(FontDocument& document) : document(document) {}

void SelectTool::Press(Qt::MouseButton button, QPoint pixel) {
    if (button != Qt::LeftButton || drag != Drag::None) return;
    pressed = last = pixel;
    if (Marked().contains(pixel)) {
        Lift();
        // Lift can come back with nothing floating, when the mark no longer overlaps the glyph;
        // the press then starts no drag.
        drag = floating ? Drag::Moving : Drag::None;
        return;
    }
    // A press outside the part drops it and starts a new mark.
    Drop();
    // Set after Drop, which still needs the code of the glyph the old part belongs to.
    code = document.Selected();
    mark = {};
    drag = Drag::Marking;
}

void SelectTool::Move(QPoint pixel) {
    // A pointer still on the pressed pixel marks nothing, so a plain click just unmarks. Dragging
    // from (2, 3) to (5, 1) marks columns 2 to 5 and rows 1 to 3, cut to the glyph.
    if (drag == Drag::Marking)
        mark = pixel == pressed ? QRect() : SpannedRect(pressed, pixel) & GlyphArea();
    else if (drag == Drag::Moving && floating)
        floating->MoveBy(pixel - last);
    last = pixel;
}

void SelectTool::Release(Qt::MouseButton button, QPoint pixel) {
    if (button != Qt::LeftButton || drag == Drag::None) return;
    // The release position counts as a last move, so it has to be taken before drag is reset.
    Move(pixel);
    drag = Drag::None;
}

bool SelectTool::Key(int key, Qt::KeyboardModifiers modifiers) {
    // Keys with modifiers stay the window's (Alt+Shift with the arrows shifts the whole glyph).
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || !HasMark()) return false;
    // An arrow key counts as handled even when Lift found nothing left to move.
    if (const std::optional<QPoint> step = ArrowStep(key)) {
        Lift();
        if (floating) floating->MoveBy(*step);
        return true;
    }
    switch (key) {
        case Qt::Key_Delete:
            ClearMarked(Translated("delete"));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!floating) return false;
            Drop();
            return true;
        case Qt::Key_Escape:
            // Escape works in two stages: the first press puts a lifted part back and marks its
            // source, the next one removes that mark.
            if (floating)
                PutBack();
            else
                mark = {};
            return true;
        default:
            return false;
    }
}

void SelectTool::Finish() {
    // With drag reset first, a button still held has no effect when it moves or is released later.
    // The mark is cleared last because Drop sets it to where the part landed.
    drag = Drag::None;
    Drop();
    mark = {};
}

std::optional<runeset::GlyphPixels> SelectTool::MarkedPixels() const {
    // A floating part is returned whole, even where it hangs over the glyph's edge; a mark is cut
    // to the glyph's present size.
    if (floating) return floating->Pixels();
    const std::optional<runeset::GlyphPixels> glyph = Glyph();
    if (!glyph || mark.isEmpty()) return std::nullopt;
    return CopyArea(*glyph, mark & GlyphRect(*glyph));
}

void SelectTool::ClearMarked(const QString& text) {
    if (floating) {
        // The part is taken out of floating before the change is pushed, so whatever reacts to the
        // new pixels no longer finds it floating.
        const GlyphPart part = std::move(*floating);
        floating.reset();
        Change([&](runeset::GlyphPixels& glyph) { part.ClearSource(glyph); }, text);
        return;
    }
    Change([&](runeset::GlyphPixels& glyph) { FillArea(glyph, mark, kPaper); }, text);
}

void SelectTool::Paste(runeset::GlyphPixels pixels) {
    Drop();
    // Drop leaves the landing place marked, which must not outlive the arrival of a new part.
    // Empty pixels end here, with the old part already dropped and nothing marked.
    mark = {};
    if (pixels.width <= 0 || pixels.height <= 0) return;
    code = document.Selected();
    floating = GlyphPart::Float(std::move(pixels));
}

QRect SelectTool::Marked() const { return floating ? floating->Area() : mark; }

std::optional<runeset::GlyphPixels> SelectTool::Glyph() const {
    runeset::EFontBaseService* service = document.Service();
    if (!service) return std::nullopt;
    return ReadGlyph(*service, code);
}

QRect SelectTool::GlyphArea() const {
    runeset::EFontBaseService* service = document.Service();
    if (!service) return {};
    return {0, 0, service->GetCharWidth(uint8_t(code)), service->GetHeight()};
}

void SelectTool::Lift() {
    if (floating) return;
    const std::optional<runeset::GlyphPixels> glyph = Glyph();
    // The glyph may have become narrower under the mark (an undo of its width).
    if (glyph && !(mark & GlyphRect(*glyph)).isEmpty()) floating = GlyphPart::Lift(*glyph, mark);
    // Cleared in either case: a floating part gives its own area, and a mark that could not be
    // lifted is out of date.
    mark = {};
}

void SelectTool::Drop() {
    if (!floating) return;
    const GlyphPart part = std::move(*floating);
    floating.reset();
    // A part over columns 6 to 9 of a glyph 8 wide leaves columns 6 and 7 marked; one wholly off
    // the glyph leaves no mark.
    mark = part.Area() & GlyphArea();
    Change([&](runeset::GlyphPixels& glyph) { part.DropInto(glyph); },
           part.Source().isEmpty() ? Translated("paste") : Translated("move"));
}

void SelectTool::PutBack() {
    if (!floating) return;
    // Read before the reset destroys the part. A pasted part has an empty source, so afterwards
    // nothing is marked.
    mark = floating->Source();
    floating.reset();
}

void SelectTool::Change(const std::function<void(runeset::GlyphPixels&)>& change,
                        const QString& text) {
    // Reads the glyph of code, not the document's selected one, so a part still reaches its own
    // glyph after the selection has moved on.
    const std::optional<runeset::GlyphPixels> before = Glyph();
    if (!before) return;
    runeset::GlyphPixels after = *before;
    change(after);
    ReplacePixels(document, code, *before, after, text);
}

void SelectTool::PaintOver(QPainter& canvas, int zoom) {
    const int inset = zoom > 1 ? 1 : 0;  // the grid lines stay
    // At zoom 8, pixel (2, 1) fills 7 x 7 screen pixels from (17, 9), beside the grid lines at 16
    // and 8.
    const auto square = [&](QPoint pixel, const QColor& colour) {
        canvas.fillRect(pixel.x() * zoom + inset, pixel.y() * zoom + inset, zoom - inset,
                        zoom - inset, colour);
    };
    const auto each = [](const QRect& area, const auto& paint) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) paint(QPoint(x, y));
    };
    if (floating) {
        const QRect glyph = GlyphArea();
        // The source goes white before the part is painted: the two can overlap after a short
        // move, and the other order would wipe out part of the moved pixels.
        each(floating->Source() & glyph, [&](QPoint pixel) { square(pixel, Qt::white); });
        // As the grid shows the glyph: every value but paper is ink.
        each(floating->Area() & glyph, [&](QPoint pixel) {
            square(pixel, floating->At(pixel) == kPaper ? Qt::white : Qt::black);
        });
    }
    const QRect area = Marked();
    if (area.isEmpty()) return;
    // On the grid lines around the part, so that it hides none of its pixels.
    const QRect frame(area.topLeft() * zoom, area.size() * zoom);
    canvas.setBrush(Qt::NoBrush);
    // The solid white line under the black dashes keeps the frame visible over ink as well as
    // paper.
    canvas.setPen(QPen(Qt::white, 1));
    canvas.drawRect(frame);
    canvas.setPen(QPen(Qt::black, 1, Qt::DashLine));
    canvas.drawRect(frame);
}

QRect SelectTool::PreviewArea() const {
    QRect area = Marked();
    // The source belongs to the area because PaintOver whitens it even when the part has moved
    // well away from it.
    if (floating) area |= floating->Source();
    // The frame's right and bottom lines lie on the next pixels' grid lines.
    return area.isEmpty() ? area : area.adjusted(0, 0, 1, 1);
}

void SelectTool::DrawPicture(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1.2, Qt::DashLine));
    painter.drawRect(QRectF(2.5, 3.5, 11, 9));
}
