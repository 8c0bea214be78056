#include "views/GlyphGrid.h"

#include <QPainter>
#include <QRgb>
#include <algorithm>
#include <iterator>

#include "document/FontDocument.h"
#include "platform/FocusBand.h"
#include "tools/PenTool.h"
#include "views/ViewBitmaps.h"

namespace {

constexpr uint8_t kGlyphAttribute = 0xF0;  // white paper, black ink
constexpr QRgb kGridLine = qRgb(0, 0, 255);
constexpr int kFocusBand = 2;  // screen pixels

// Close steps where a glyph pixel is a few screen pixels, doubling steps beyond.
constexpr int kZoomLadder[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40, 48, 64};
static_assert(kZoomLadder[0] == GlyphGrid::kMinZoom);
static_assert(std::end(kZoomLadder)[-1] == GlyphGrid::kMaxZoom);

}  // namespace

GlyphGrid::GlyphGrid(FontDocument& document, QImage& bitmap, const QWidget& pane)
    : document(document), bitmap(bitmap), pane(pane), tool(std::make_unique<PenTool>(document)) {
    setObjectName("EditorBox");
    setGeometry(0, 0, 1, 1);
    setCursor(Qt::CrossCursor);
    OnPaint = [this](PaintBox*) { Paint(); };
    AcceptKeyboard();
    OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers, const QString&) {
        bool used = false;
        UseTool([&](GridTool& active) { used = active.Key(key, modifiers); });
        return used;
    };
    FocusMarks = [this] { return EdgeGridLines(); };
    focusBand = new FocusBand(*this, kFocusBand);
    connect(&document, &FontDocument::GlyphChanged, this, &GlyphGrid::RedrawGlyph);
    connect(&document, &FontDocument::LayoutChanged, this, &GlyphGrid::FollowLayout);
    connect(&document, &FontDocument::SelectionChanged, this, &GlyphGrid::FollowSelection);
    connect(&document, &FontDocument::NamingChanged, this, qOverload<>(&GlyphGrid::update));
}

GlyphGrid::~GlyphGrid() { delete focusBand; }

void GlyphGrid::SetZoom(int factor) {
    zoom = std::max(1, factor);
    emit ZoomChanged(zoom);
}

void GlyphGrid::FitZoom() {
    runeset::EFontBaseService* service = document.Service();
    if (!service || zoomChosen) return;
    const int height = service->GetHeight();
    const int width = service->GetCharWidth(uint8_t(document.Selected()));
    const int zoomY = height == 0 ? 0 : pane.height() / height;
    const int zoomX = width == 0 ? 0 : pane.width() / width;
    SetZoom(std::min(zoomX, zoomY));
}

// A fitted zoom may lie beyond the ladder (a small glyph in a large pane): zooming in from
// there changes nothing, zooming out goes to the largest step.
void GlyphGrid::ZoomIn() {
    const int* larger = std::upper_bound(std::begin(kZoomLadder), std::end(kZoomLadder), zoom);
    ChooseZoom(larger == std::end(kZoomLadder) ? std::max(zoom, kMaxZoom) : *larger);
}

void GlyphGrid::ZoomOut() {
    const int* notSmaller = std::lower_bound(std::begin(kZoomLadder), std::end(kZoomLadder), zoom);
    ChooseZoom(notSmaller == std::begin(kZoomLadder) ? kMinZoom : notSmaller[-1]);
}

void GlyphGrid::ZoomToFit() {
    zoomChosen = false;
    FitZoom();
    Render();
}

void GlyphGrid::ChooseZoom(int factor) {
    zoomChosen = true;
    SetZoom(factor);
    Render();
}

void GlyphGrid::Render() {
    runeset::EFontBaseService* service = document.Service();
    if (!service) return;
    const int code = document.Selected();
    shownWidth = service->GetCharWidth(uint8_t(code));
    const int height = service->GetHeight();
    views::ResizeViewBitmap(bitmap, shownWidth, height);
    resize(shownWidth * zoom, height * zoom);
    // With the background fill on the font writes every pixel, so nothing is cleared first.
    views::DrawGlyph(*document.Font(), bitmap, 0, code, kGlyphAttribute);
    update();
}

// Leaves the bitmap exactly as Render would, as long as the glyph kept its width.
void GlyphGrid::RedrawGlyph(int code, const QRect& changed) {
    if (code != document.Selected() || bitmap.isNull()) return;
    views::DrawGlyph(*document.Font(), bitmap, 0, code, kGlyphAttribute);
    update(QRect(changed.topLeft() * zoom, changed.size() * zoom));
}

// A glyph that got a new width is fitted again, so that it can be reached whole.
void GlyphGrid::FollowLayout() {
    runeset::EFontBaseService* service = document.Service();
    if (!service) return;
    if (service->GetCharWidth(uint8_t(document.Selected())) != shownWidth) FitZoom();
    Render();
}

// The tool's unfinished work belongs to the glyph shown before.
void GlyphGrid::FollowSelection() {
    UseTool([](GridTool& active) { active.Finish(); });
    FitZoom();
    Render();
}

QRegion GlyphGrid::EdgeGridLines() const {
    if (bitmap.isNull() || !views::GridPicture::HasLines(zoom)) return {};
    return QRegion(0, 0, 1, height()) + QRegion(0, 0, width(), 1);
}

void GlyphGrid::Paint() {
    if (bitmap.isNull() || !Canvas()) return;
    const QRect area = ClipRect().intersected(QRect(QPoint(), bitmap.size() * zoom));
    if (!area.isEmpty()) {
        Canvas()->drawImage(area.topLeft(), gridPicture.Make(bitmap, zoom, area, kGridLine),
                            QRect(QPoint(), area.size()));
        // A guide of the grid, shown with it.
        if (views::GridPicture::HasLines(zoom)) {
            Canvas()->setPen(kBaselineColour);
            Canvas()->drawLine(area.left(), BaselineY(), area.right(), BaselineY());
        }
    }
    tool->PaintOver(*Canvas(), zoom);
}

// The grid line over the row below the baseline, or the bottom row's last line when no row is
// below it, so that it shows however low it lies.
int GlyphGrid::BaselineY() const { return std::min(document.Baseline() * zoom, height() - 1); }

void GlyphGrid::Press(Qt::MouseButton button, int x, int y) {
    const QRect before = tool->PreviewArea();
    tool->Press(button, PixelAt(x, y));
    RepaintPreview(before);
}

void GlyphGrid::Move(int x, int y) {
    const QRect before = tool->PreviewArea();
    tool->Move(PixelAt(x, y));
    RepaintPreview(before);
}

void GlyphGrid::Release(Qt::MouseButton button, int x, int y) {
    const QRect before = tool->PreviewArea();
    tool->Release(button, PixelAt(x, y));
    RepaintPreview(before);
}

void GlyphGrid::SetTool(std::unique_ptr<GridTool> newTool) {
    tool->Finish();
    const QRect before = tool->PreviewArea();
    tool = std::move(newTool);
    RepaintPreview(before);
}

void GlyphGrid::UseTool(const std::function<void(GridTool&)>& use) {
    const QRect before = tool->PreviewArea();
    use(*tool);
    RepaintPreview(before);
}

void GlyphGrid::RepaintPreview(const QRect& before) {
    const QRect area = before | tool->PreviewArea();
    if (!area.isEmpty()) update(QRect(area.topLeft() * zoom, area.size() * zoom));
}
