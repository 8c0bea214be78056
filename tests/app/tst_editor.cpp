// The glyph editor: zoom, grid, the focus frame, drawing and erasing with the mouse, the coordinate
// readout, "Change..." for the width, "Clear character", and nothing at all while no font is open.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

#include "FontWindow.h"
#include "GlyphMime.h"
#include "platform/CaptionPanel.h"
#include "platform/PaintBox.h"
#include "views/GlyphGrid.h"

namespace {

// Ink on every other pixel of every glyph, so a cleared or kept glyph is easy to tell.
uint8_t Checkered(int, int x, int y) { return uint8_t((x + y) % 2 == 0 ? 255 : 0); }

fixture::FontRecipe SquareFont(fixture::PixelFn pixel = Checkered) {
    fixture::FontRecipe recipe;  // 12 high, every width 12
    recipe.pixel = std::move(pixel);
    return recipe;
}

// Shows the window, laid out, then gives the glyph editor's pane a known size; its resize handler
// fits the zoom.
void SetPanelSize(FontWindow& window, int width, int height) {
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    window.form.PanelEditor->resize(width, height);
}

// A pointer moving over widget with no button held, as the window system reports it.
void Hover(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The centre of glyph pixel (column, row) in the editor box.
QPoint Cell(const FontWindow& window, int column, int row) {
    const int zoom = window.access.Zoom();
    return QPoint(column * zoom + zoom / 2, row * zoom + zoom / 2);
}

QImage Shown(QWidget* widget, const QRect& part) {
    QImage image(part.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget->render(&image, QPoint(), QRegion(part));
    return image;
}

QString Readout(const FontWindow& window) { return window.form.Panel6->caption(); }

QByteArray GlyphBytes(runeset::EFontBaseService& service, int code) {
    QByteArray bytes;
    for (int y = 0; y < service.GetHeight(); ++y)
        for (int x = 0; x < service.GetCharWidth(uint8_t(code)); ++x)
            bytes.append(char(service.GetPixel(uint8_t(code), x, y, 0)));
    return bytes;
}

QByteArray CheckeredBytes(int width, int height) {
    QByteArray bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bytes.append(char(Checkered(0, x, y)));
    return bytes;
}

}  // namespace

class EditorTest : public QObject {
    Q_OBJECT

private slots:
    void zoom_data();
    void zoom();
    void gridOnLeftAndTopEdges_data();
    void gridOnLeftAndTopEdges();
    void focusFrameHidesNoGlyphPixel_data();
    void focusFrameHidesNoGlyphPixel();
    void partialPaintMatchesFullPaint();
    void stroke_data();
    void stroke();
    void dragLeavesAndReentersGlyph();
    void fastDragChangesTheWholeLine_data();
    void fastDragChangesTheWholeLine();
    void widerGlyphIsFittedAndScrolls();
    void readout_data();
    void readout();
    void changeWidth_data();
    void changeWidth();
    void clearCharacter();
    void nothingWithoutFont_data();
    void nothingWithoutFont();
};

void EditorTest::zoom_data() {
    QTest::addColumn<int>("glyphWidth");
    QTest::addColumn<int>("glyphHeight");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("zoom");

    QTest::newRow("12 x 12 in 399 x 161") << 12 << 12 << QSize(399, 161) << 13;
    QTest::newRow("width 0") << 0 << 12 << QSize(399, 161) << 1;
    QTest::newRow("width limits") << 100 << 10 << QSize(399, 161) << 3;
    QTest::newRow("height limits") << 5 << 10 << QSize(100, 100) << 10;
    QTest::newRow("pane narrower than the glyph") << 12 << 12 << QSize(11, 300) << 1;
}

void EditorTest::zoom() {
    QFETCH(int, glyphWidth);
    QFETCH(int, glyphHeight);
    QFETCH(QSize, panel);
    QFETCH(int, zoom);
    fixture::FontRecipe recipe;
    recipe.height = uint8_t(glyphHeight);
    recipe.widths = fixture::UniformWidths(uint8_t(glyphWidth));
    FontWindow window(recipe);

    SetPanelSize(window, panel.width(), panel.height());

    QCOMPARE(window.access.Zoom(), zoom);
    QCOMPARE(window.access.EditorBox()->size(), QSize(glyphWidth * zoom, glyphHeight * zoom));
    QCOMPARE(window.access.EditorBox()->pos(), QPoint(0, 0));
    QCOMPARE(window.access.EditorBox()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(window.access.EditorBitmap()->size(),
             glyphWidth ? QSize(glyphWidth, glyphHeight) : QSize(0, 0));
}

void EditorTest::gridOnLeftAndTopEdges_data() {
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("zoom");

    QTest::newRow("zoom 13") << QSize(399, 161) << 13;
    QTest::newRow("zoom 2") << QSize(30, 161) << 2;
    QTest::newRow("zoom 1: bare pixels") << QSize(20, 161) << 1;
}

// 12 vertical and 12 horizontal blue lines for a 12 x 12 glyph, none along the right and bottom
// edges; between them the glyph's paper and ink. The baseline, under the bottom row of this font
// whose ink reaches it, is a red line along the box's last row. At zoom 1, where a glyph wider
// than half its pane is fitted, a line would hide a row of pixels: no grid and no baseline.
void EditorTest::gridOnLeftAndTopEdges() {
    QFETCH(QSize, panel);
    QFETCH(int, zoom);
    FontWindow window(SquareFont());
    SetPanelSize(window, panel.width(), panel.height());
    QCOMPARE(window.access.Zoom(), zoom);
    const int side = 12 * zoom;
    QCOMPARE(window.access.EditorBox()->size(), QSize(side, side));

    const QImage shown = Shown(window.access.EditorBox(), QRect(0, 0, side, side));

    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
    const bool lined = zoom > 1;
    QCOMPARE(window.form.Document->Baseline(), 12);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool onGrid = lined && (x % zoom == 0 || y % zoom == 0);
            const QRgb glyph =
                Checkered(0, x / zoom, y / zoom) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            QCOMPARE(shown.pixel(x, y), lined && y == side - 1 ? red : onGrid ? blue : glyph);
        }
    }
}

void EditorTest::focusFrameHidesNoGlyphPixel_data() {
    QTest::addColumn<int>("zoom");

    for (const int zoom : {1, 2, 34, 64}) QTest::addRow("zoom %d", zoom) << zoom;
}

// With the focus on the grid its frame shows in the highlight colour around the glyph, and the
// pane shows every glyph pixel's square inside its grid lines in the glyph's colour: the frame
// lies on the grid lines along the glyph's left and top edges (none at zoom 1) and beside its
// right and bottom edges. At zooms 34 and 64 the glyph is larger than the pane, which shows its
// top left.
void EditorTest::focusFrameHidesNoGlyphPixel() {
    QFETCH(int, zoom);
    FontWindow window(SquareFont());
    SetPanelSize(window, 399, 161);
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.form.Document->SetBaseline(6);  // on a grid line, clear of the pixels' squares
    GlyphGrid* grid = window.access.EditorBox();
    grid->SetZoom(zoom);
    grid->Render();
    QWidget* pane = window.form.findChild<QScrollArea*>("EditorScroller")->viewport();
    window.form.Button2->setFocus();
    QTRY_VERIFY(!grid->hasFocus());
    const QImage unfocused = pane->grab().toImage();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    const QImage focused = pane->grab().toImage();

    const QRgb highlight = grid->palette().color(QPalette::Highlight).rgb();
    int marks = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QString where = QStringLiteral("%1, %2 in the pane").arg(x).arg(y);
            const QRgb shown = focused.pixel(x, y);
            const QPoint at = grid->mapFrom(pane, QPoint(x, y));
            if (shown != unfocused.pixel(x, y)) {
                QVERIFY2(shown == highlight, qPrintable(where));
                // Around the glyph, not through it.
                QVERIFY2(!grid->rect().adjusted(1, 1, 0, 0).contains(at), qPrintable(where));
                ++marks;
            }
            const bool inSquare = zoom == 1 || (at.x() % zoom != 0 && at.y() % zoom != 0);
            if (!grid->rect().contains(at) || !inSquare) continue;
            const bool ink = Checkered(0, at.x() / zoom, at.y() / zoom) != 0;
            QVERIFY2(shown == (ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255)), qPrintable(where));
        }
    }
    QVERIFY(marks > 0);
}

// A paint of part of the box shows exactly what a paint of the whole box shows there.
void EditorTest::partialPaintMatchesFullPaint() {
    FontWindow window(SquareFont());
    SetPanelSize(window, 399, 161);
    const QImage whole = Shown(window.access.EditorBox(), QRect(0, 0, 156, 156));

    for (const QRect part : {QRect(20, 31, 40, 25), QRect(150, 0, 6, 156), QRect(13, 13, 1, 1)})
        QCOMPARE(Shown(window.access.EditorBox(), part), whole.copy(part));
}

void EditorTest::stroke_data() {
    QTest::addColumn<QByteArray>("before");  // the first four pixels of the glyph's top row
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("modified");

    const QByteArray paper("\x00\x00\x00\x00", 4), ink("\xff\xff\xff\xff", 4);
    const QByteArray mixed("\x07\x00\x07\xff", 4);
    QTest::newRow("left inks paper") << paper << Qt::LeftButton << ink << true;
    QTest::newRow("left on ink changes nothing") << ink << Qt::LeftButton << ink << false;
    QTest::newRow("right erases ink") << ink << Qt::RightButton << paper << true;
    QTest::newRow("right on paper changes nothing") << paper << Qt::RightButton << paper << false;
    QTest::newRow("left leaves 7 alone")
        << mixed << Qt::LeftButton << QByteArray("\x07\xff\x07\xff", 4) << true;
    QTest::newRow("right leaves 7 alone")
        << mixed << Qt::RightButton << QByteArray("\x07\x00\x07\x00", 4) << true;
    QTest::newRow("only 7s: nothing to ink")
        << QByteArray(4, 7) << Qt::LeftButton << QByteArray(4, 7) << false;
    QTest::newRow("middle button does nothing") << mixed << Qt::MiddleButton << mixed << false;
}

// Press on the first pixel of the top row, drag across the next three and off the glyph upwards,
// release.
void EditorTest::stroke() {
    QFETCH(QByteArray, before);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QByteArray, after);
    QFETCH(bool, modified);
    FontWindow window(SquareFont([before](int code, int x, int y) {
        return uint8_t(code == 0 && y == 0 && x < 4 ? before[x] : 0);
    }));
    SetPanelSize(window, 399, 161);
    QVERIFY(!window.access.Modified());
    PaintBox* box = window.access.EditorBox();

    QTest::mousePress(box, button, {}, Cell(window, 0, 0));
    for (int column = 1; column < 4; ++column) QTest::mouseMove(box, Cell(window, column, 0));
    const int zoom = window.access.Zoom();
    QTest::mouseMove(box, QPoint(Cell(window, 3, 0).x(), -2 * zoom));  // above: nothing there
    QTest::mouseRelease(box, button, {}, Cell(window, 3, 0));

    QCOMPARE(GlyphBytes(*window.access.Service(), 0).left(4), after);
    QCOMPARE(window.access.Modified(), modified);
    QCOMPARE(window.form.File_Save->isEnabled(), modified);
    QCOMPARE(window.access.MouseMode(), 0);
    // Both views show the glyph as it now is: any ink black, paper white or cyan.
    for (int x = 0; x < 4; ++x) {
        const bool ink = after[x] != 0;
        QCOMPARE(PixelBytes(*window.access.EditorBitmap(), x, 0), ink ? kBlack : kWhite);
        QCOMPARE(PixelBytes(*window.access.StripBitmap(), x, 0), ink ? kBlack : kCyan);
    }
}

// Leaving the glyph inks the pixels up to its edge, moves outside it change nothing, and coming
// back inks the way in; just left of the glyph counts as column 0, as divisions truncate.
void EditorTest::dragLeavesAndReentersGlyph() {
    FontWindow window(SquareFont([](int, int, int) { return uint8_t(0); }));
    SetPanelSize(window, 399, 161);
    runeset::EFontBaseService& service = *window.access.Service();
    PaintBox* box = window.access.EditorBox();
    const int zoom = window.access.Zoom();

    QTest::mousePress(box, Qt::LeftButton, {}, Cell(window, 2, 2));
    QTest::mouseMove(box, QPoint(-zoom - 1, 2 * zoom + 1));  // pixel (-1, 2): left of it
    QTest::mouseMove(box, QPoint(-zoom - 1, -zoom - 1));     // (-1, -1): outside all along
    QTest::mouseMove(box, QPoint(3 * zoom + 1, -zoom - 1));  // (3, -1): outside, above
    QTest::mouseMove(box, Cell(window, 3, 4));               // down into the glyph
    QTest::mouseMove(box, QPoint(-(zoom - 1), 7 * zoom));    // (0, 7)
    QTest::mouseRelease(box, Qt::LeftButton, {}, Cell(window, 0, 7));

    const QList<QPoint> inked = {{0, 2}, {1, 2}, {2, 2}, {3, 0}, {3, 1}, {3, 2},
                                 {3, 3}, {3, 4}, {2, 5}, {1, 6}, {0, 7}};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            QVERIFY2((service.GetPixel(0, x, y, 0) == 255) == inked.contains(QPoint(x, y)),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    QCOMPARE(window.form.UndoStack->count(), 1);

    // With the button up, moving paints nothing.
    Hover(box, Cell(window, 9, 9));
    QCOMPARE(service.GetPixel(0, 9, 9, 0), 0);
}

void EditorTest::fastDragChangesTheWholeLine_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<uint8_t>("fill");           // every pixel of the 12 x 12 glyph
    QTest::addColumn<QList<QPoint>>("sevens");   // pixels of value 7 instead
    QTest::addColumn<QPoint>("from");            // pressed
    QTest::addColumn<QPoint>("to");              // reached in one move, then released
    QTest::addColumn<QList<QPoint>>("changed");  // the pixels that take the button's value

    // For each step along the longer axis, the pixel nearest the line, halves rounded up.
    QTest::newRow("ink across paper")
        << Qt::LeftButton << uint8_t(0) << QList<QPoint>{} << QPoint(1, 1) << QPoint(7, 4)
        << QList<QPoint>{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}};
    QTest::newRow("erase upwards across ink")
        << Qt::RightButton << uint8_t(255) << QList<QPoint>{} << QPoint(2, 9) << QPoint(4, 3)
        << QList<QPoint>{{2, 9}, {2, 8}, {3, 7}, {3, 6}, {3, 5}, {4, 4}, {4, 3}};
    QTest::newRow("out across the right edge")
        << Qt::LeftButton << uint8_t(0) << QList<QPoint>{} << QPoint(10, 1) << QPoint(14, 3)
        << QList<QPoint>{{10, 1}, {11, 2}};
    QTest::newRow("in across the left edge")
        << Qt::RightButton << uint8_t(255) << QList<QPoint>{} << QPoint(-3, 6) << QPoint(2, 6)
        << QList<QPoint>{{0, 6}, {1, 6}, {2, 6}};
    QTest::newRow("ink passes over 7")
        << Qt::LeftButton << uint8_t(0) << QList<QPoint>{{3, 3}} << QPoint(0, 0) << QPoint(5, 5)
        << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 5}};
    QTest::newRow("erasing passes over 7")
        << Qt::RightButton << uint8_t(255) << QList<QPoint>{{2, 6}, {4, 6}} << QPoint(0, 6)
        << QPoint(5, 6) << QList<QPoint>{{0, 6}, {1, 6}, {3, 6}, {5, 6}};
}

// One move across many pixels, as a fast drag reports it, changes every pixel of the line
// between the two positions that the button may change, as one undo step.
void EditorTest::fastDragChangesTheWholeLine() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(uint8_t, fill);
    QFETCH(QList<QPoint>, sevens);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, changed);
    const auto before = [&](int x, int y) {
        return sevens.contains(QPoint(x, y)) ? uint8_t(7) : fill;
    };
    FontWindow window(SquareFont([&](int, int x, int y) { return before(x, y); }));
    SetPanelSize(window, 399, 161);
    PaintBox* box = window.access.EditorBox();
    const int zoom = window.access.Zoom();
    // Beyond the left or top edge a position must be a whole pixel away to leave column 0.
    const auto at = [&](QPoint pixel) {
        return QPoint(pixel.x() * zoom + (pixel.x() < 0 ? -1 : zoom / 2),
                      pixel.y() * zoom + (pixel.y() < 0 ? -1 : zoom / 2));
    };

    QTest::mousePress(box, button, {}, at(from));
    QTest::mouseMove(box, at(to));
    QTest::mouseRelease(box, button, {}, at(to));

    runeset::EFontBaseService& service = *window.access.Service();
    const uint8_t value = button == Qt::LeftButton ? 255 : 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            QVERIFY2(service.GetPixel(0, x, y, 0) ==
                         (changed.contains(QPoint(x, y)) ? value : before(x, y)),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    QCOMPARE(window.form.UndoStack->count(), 1);
    window.form.Edit_Undo->trigger();
    for (const QPoint& pixel : changed)
        QCOMPARE(service.GetPixel(0, pixel.x(), pixel.y(), 0), before(pixel.x(), pixel.y()));
    QVERIFY(!window.access.Modified());
}

// A pasted glyph wider than the grid's pane is fitted at once, and at zoom 1 the pane scrolls to
// its last column.
void EditorTest::widerGlyphIsFittedAndScrolls() {
    FontWindow window(SquareFont());
    SetPanelSize(window, 150, 161);
    QCOMPARE(window.access.Zoom(), 12);
    runeset::GlyphPixels wide{255, 12, std::vector<uint8_t>(255 * 12, 0)};
    wide.pixels[254] = 255;  // the last column of the top row
    QApplication::clipboard()->setMimeData(glyphmime::Encode(wide).release());

    window.form.Edit_Paste->trigger();

    QCOMPARE(window.access.Zoom(), 1);
    PaintBox* box = window.access.EditorBox();
    QCOMPARE(box->size(), QSize(255, 12));
    auto* pane = window.form.PanelEditor->findChild<QScrollArea*>();
    QVERIFY(pane);
    QScrollBar* across = pane->horizontalScrollBar();
    QTRY_VERIFY(across->maximum() > 0);
    across->setValue(across->maximum());
    const QPoint lastColumn = box->mapTo(pane->viewport(), QPoint(254, 0));
    QVERIFY(pane->viewport()->rect().contains(lastColumn));
    QCOMPARE(PixelBytes(*window.access.EditorBitmap(), 254, 0), kBlack);
}

void EditorTest::readout_data() {
    QTest::addColumn<QPoint>("at");  // in the box, at zoom 13
    QTest::addColumn<QString>("caption");

    QTest::newRow("inside") << QPoint(3 * 13 + 1, 5 * 13 + 2) << QStringLiteral("X: 3, Y: 5");
    QTest::newRow("top-left pixel") << QPoint(0, 12) << QStringLiteral("X: 0, Y: 0");
    QTest::newRow("just left and above") << QPoint(-12, -1) << QStringLiteral("X: 0, Y: 0");
    QTest::newRow("a zoom step left") << QPoint(-13, 0) << QStringLiteral("X: -1, Y: 0");
    QTest::newRow("almost two steps up") << QPoint(0, -25) << QStringLiteral("X: 0, Y: -1");
    QTest::newRow("right of the glyph") << QPoint(200, 155) << QStringLiteral("X: 15, Y: 11");
}

void EditorTest::readout() {
    QFETCH(QPoint, at);
    QFETCH(QString, caption);
    FontWindow window(SquareFont());
    SetPanelSize(window, 399, 161);
    QCOMPARE(window.access.Zoom(), 13);
    const QByteArray glyph = GlyphBytes(*window.access.Service(), 0);

    Hover(window.access.EditorBox(), at);

    QCOMPARE(Readout(window), caption);
    QCOMPARE(GlyphBytes(*window.access.Service(), 0), glyph);
    // Updating the labels (here by selecting a character) clears the readout.
    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(0, 0));
    QCOMPARE(Readout(window), QString());
}

void EditorTest::changeWidth_data() {
    QTest::addColumn<QString>("typed");  // null: the dialog is cancelled
    QTest::addColumn<int>("width");      // the width afterwards
    QTest::addColumn<bool>("refused");

    QTest::newRow("current width clears") << QStringLiteral("12") << 12 << false;
    QTest::newRow("0 leaves the separator") << QStringLiteral("0") << 0 << false;
    QTest::newRow("narrower") << QStringLiteral("5") << 5 << false;
    QTest::newRow("100") << QStringLiteral("100") << 100 << false;
    QTest::newRow("leading blank") << QStringLiteral(" 7") << 7 << false;
    QTest::newRow("101") << QStringLiteral("101") << 12 << true;
    QTest::newRow("-1") << QStringLiteral("-1") << 12 << true;
    QTest::newRow("x") << QStringLiteral("x") << 12 << true;
    QTest::newRow("empty") << QStringLiteral("") << 12 << true;
    QTest::newRow("cancel") << QString() << 12 << false;
}

// "Change..." on code 1 of a checkered 12 x 12 font.
void EditorTest::changeWidth() {
    QFETCH(QString, typed);
    QFETCH(int, width);
    QFETCH(bool, refused);
    FontWindow window(SquareFont());
    SetPanelSize(window, 399, 161);
    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(2 * 13, 0));
    QCOMPARE(window.access.SelectedChar(), 1);
    runeset::EFontBaseService& service = *window.access.Service();
    const bool cancelled = typed.isNull();
    const bool changed = !cancelled && !refused;
    if (cancelled)
        window.dialogs.Cancel();
    else
        window.dialogs.Text(typed);
    if (refused) window.dialogs.Button(QMessageBox::Ok);

    window.form.Button1->click();

    const std::vector<DialogCall>& calls = window.dialogs.Calls();
    QCOMPARE(int(calls.size()), refused ? 2 : 1);
    QCOMPARE(calls[0].kind, DialogCall::Kind::Input);
    QCOMPARE(calls[0].caption, QStringLiteral("New width:"));
    QCOMPARE(calls[0].text, QStringLiteral("Change character width"));
    QCOMPARE(calls[0].initialText, QStringLiteral("12"));
    if (refused)
        ExpectErrorBox(window.dialogs, "Error - Size mismatch", "Width must be between 0 and 100");
    QVERIFY(window.dialogs.AllScripted());

    QCOMPARE(int(service.GetCharWidth(1)), width);
    QCOMPARE(GlyphBytes(service, 1), changed ? QByteArray(width * 12, 0) : CheckeredBytes(12, 12));
    QCOMPARE(GlyphBytes(service, 0), CheckeredBytes(12, 12));
    QCOMPARE(GlyphBytes(service, 2), CheckeredBytes(12, 12));
    QCOMPARE(window.access.Modified(), changed);
    QCOMPARE(window.form.Label6->text(), QString::number(width));
    QCOMPARE(window.access.StripWidth(), 256 * 13 - 12 + width);
    // The zoom stays until the next selection or resize; the box takes the new width.
    QCOMPARE(window.access.Zoom(), 13);
    QCOMPARE(window.access.EditorBox()->size(), QSize(width * 13, 12 * 13));
    // In the strip code 1 spans columns 13 .. 13 + width; code 2 follows its separator.
    const QImage& strip = *window.access.StripBitmap();
    QCOMPARE(PixelBytes(strip, 13 + width, 5), kRedSeparator);
    QCOMPARE(PixelBytes(strip, 14 + width, 0), kBlack);
    if (width > 0) QCOMPARE(PixelBytes(strip, 13, 0), changed ? kCyan : kBlack);
}

void EditorTest::clearCharacter() {
    FontWindow window(SquareFont());
    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(2 * 13, 0));
    runeset::EFontBaseService& service = *window.access.Service();

    window.form.Button2->click();

    QCOMPARE(GlyphBytes(service, 1), QByteArray(144, 0));
    QCOMPARE(GlyphBytes(service, 0), CheckeredBytes(12, 12));
    QCOMPARE(GlyphBytes(service, 2), CheckeredBytes(12, 12));
    QCOMPARE(int(service.GetCharWidth(1)), 12);
    QVERIFY(window.access.Modified());
    QCOMPARE(PixelBytes(*window.access.StripBitmap(), 13, 0), kCyan);
    QCOMPARE(PixelBytes(*window.access.StripBitmap(), 26, 0), kBlack);
    QCOMPARE(PixelBytes(*window.access.EditorBitmap(), 0, 0), kWhite);
    QVERIFY(window.dialogs.Calls().empty());
}

void EditorTest::nothingWithoutFont_data() {
    QTest::addColumn<bool>("openedFirst");

    QTest::newRow("never opened") << false;
    QTest::newRow("opened and closed") << true;
}

void EditorTest::nothingWithoutFont() {
    QFETCH(bool, openedFirst);
    FontWindow window;
    if (openedFirst) {
        window.Open(SquareFont());
        QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(30, 0));
        window.access.CloseFont();
    }
    TForm1& form = window.form;
    const int zoom = window.access.Zoom();

    form.EditPreviewScale->setText(QStringLiteral("5"));
    form.ScrollBox2Resize();
    form.PanelEditorResize();
    form.StripPaint(nullptr);
    form.EditorPaint(nullptr);
    form.StripMouseDown(Qt::LeftButton, {}, 40, 0);
    form.EditorMouseDown(Qt::LeftButton, {}, 5, 5);
    form.EditorMouseMove({}, 6, 6);
    form.EditorMouseUp(Qt::LeftButton, {}, 6, 6);
    form.Button1->click();
    form.Button2->click();
    form.SelectChar(5);

    QVERIFY(window.dialogs.Calls().empty());
    QVERIFY(!window.access.Font());
    QVERIFY(!window.access.StripBox());
    QVERIFY(!window.access.EditorBox());
    QVERIFY(!window.access.StripBitmap());
    QVERIFY(!window.access.PaintReady());
    QCOMPARE(window.access.MouseMode(), 0);
    QCOMPARE(window.access.Zoom(), zoom);
    QCOMPARE(Readout(window), QString());
    QVERIFY(!window.access.Modified());
}

QTEST_MAIN(EditorTest)
#include "tst_editor.moc"
