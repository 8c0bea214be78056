#pragma once

#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/PaintBox.h"
#include "views/GridPicture.h"
#include "tools/GridTool.h"

class FocusBand;
class FontDocument;

// The glyph grid: the selected glyph enlarged zoom times under a blue grid (from zoom 2 on), drawn
// into a bitmap the window owns; the part exposed is painted. The keyboard focus shows around the
// glyph, hiding none of its pixels: on the grid lines along its left and top edges and in a band
// beside its right and bottom edges. Follows the document: an edit of the selected glyph repaints
// its changed pixels, another selection, or a new width of the selected glyph, fits the zoom to
// the pane again, unless the user chose a zoom: that one holds for every glyph until ZoomToFit.
// The mouse and the keys go to the active tool, which may draw over the grid; it finishes its work
// before another glyph is shown.
class GlyphGrid : public PaintBox {
    Q_OBJECT

public:
    // bitmap (the window's) must outlive the grid; pane is what the zoom is fitted into.
    GlyphGrid(FontDocument& document, QImage& bitmap, const QWidget& pane);
    ~GlyphGrid() override;

    // The zooms ZoomIn and ZoomOut step between.
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 64;

    int Zoom() const { return zoom; }
    void SetZoom(int factor);
    // The largest zoom, at least 1, at which the selected glyph fits into the pane; nothing
    // while a zoom the user chose holds.
    void FitZoom();
    // The next larger or smaller zoom of a ladder from kMinZoom to kMaxZoom, chosen by the user
    // and kept until ZoomToFit; the box takes its new size.
    void ZoomIn();
    void ZoomOut();
    // Gives up the user's zoom and fits the glyph into the pane again.
    void ZoomToFit();
    bool ZoomChosen() const { return zoomChosen; }
    // Draws the selected glyph anew and sizes the box to it.
    void Render();

    // The glyph pixel under x, y in the box (divisions truncate toward zero).
    QPoint PixelAt(int x, int y) const { return {x / zoom, y / zoom}; }
    // The mouse, in box coordinates, handed to the active tool.
    void Press(Qt::MouseButton button, int x, int y);
    void Move(int x, int y);
    void Release(Qt::MouseButton button, int x, int y);
    // Makes tool the active one, once the one before finished its work; the pen is active at
    // first.
    void SetTool(std::unique_ptr<GridTool> newTool);
    // Runs use on the active tool and repaints what it draws over the grid before and after.
    void UseTool(const std::function<void(GridTool&)>& use);
    // Paints the exposed part of the glyph, the grid and the baseline over it (both from zoom 2
    // on: at zoom 1 a line would hide a row of pixels) and what the tool draws; what OnPaint does
    // unless it is given another task.
    void Paint();
    // The box row the baseline is drawn on.
    int BaselineY() const;
    // The colour of the baseline's guide line across the grid.
    static constexpr Qt::GlobalColor kBaselineColour = Qt::red;

signals:
    void ZoomChanged(int zoom);

private:
    void RedrawGlyph(int code, const QRect& changed);
    void FollowLayout();
    void FollowSelection();
    // Repaints what the tool drew over the grid before (in glyph pixels) and draws now.
    void RepaintPreview(const QRect& before);
    void ChooseZoom(int factor);
    // The grid lines along the glyph's left and top edges, none below zoom 2: the focus shows
    // there, hiding no more than the grid.
    QRegion EdgeGridLines() const;

    FontDocument& document;
    QImage& bitmap;
    views::GridPicture gridPicture;
    const QWidget& pane;
    std::unique_ptr<GridTool> tool;
    // The focus beside the glyph, in the grid's parent; the grid deletes it unless the parent did.
    QPointer<FocusBand> focusBand;
    int zoom = 1;
    bool zoomChosen = false;
    int shownWidth = -1;  // the selected glyph's width as last rendered
};
