// The glyph editor's zoom: View, Zoom in and Zoom out step between 1 and 64 screen pixels per
// glyph pixel, also with Ctrl and the wheel, Fit goes back to the zoom that fits the glyph into its
// pane, and the pane scrolls a glyph larger than itself, where the pen still hits the pixel under
// the pointer.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "FontWindow.h"
#include "platform/CaptionPanel.h"
#include "views/GlyphGrid.h"

namespace {

constexpr int kSide = 8;

fixture::FontRecipe SquareFont() {
    fixture::FontRecipe recipe;
    recipe.height = kSide;
    recipe.widths = fixture::UniformWidths(kSide);
    recipe.widths[1] = 2;  // a narrow glyph, fitted at another zoom
    return recipe;
}

// The window shown, its glyph pane 200 x 120 unless given: glyph 0 fits at zoom 15.
void ShowWithPane(FontWindow& window, QSize pane = {200, 120}) {
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    window.form.PanelEditor->resize(pane);
    QCOMPARE(window.access.Zoom(), std::min(pane.width(), pane.height()) / kSide);
}

QScrollArea* Scroller(FontWindow& window) {
    return window.form.findChild<QScrollArea*>("EditorScroller");
}

QAction* Action(FontWindow& window, const char* name) {
    return window.form.findChild<QAction*>(name);
}

// One notch of the wheel, turned over the grid at box position at.
void Wheel(PaintBox* box, QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent turn(at, box->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &turn);
}

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void actionsAreInTheViewMenu();
    void zoomSteps_data();
    void zoomSteps();
    void ctrlWheelZoomsAroundThePointer();
    void chosenZoomHoldsUntilFit();
    void largeGlyphScrollsAndDrawsUnderThePointer();
};

void ZoomTest::actionsAreInTheViewMenu() {
    FontWindow window;
    const QStringList keys[] = {{"Ctrl++", "Ctrl+="}, {"Ctrl+-"}, {"Ctrl+0"}};
    int index = 0;
    for (const char* name : {"View_ZoomIn", "View_ZoomOut", "View_ZoomFit"}) {
        QAction* action = Action(window, name);
        QVERIFY(action);
        QVERIFY(window.form.View1->actions().contains(action));
        QVERIFY(!action->icon().isNull());
        QVERIFY(!action->toolTip().isEmpty());
        QVERIFY(!action->statusTip().isEmpty());
        QStringList shortcuts;
        for (const QKeySequence& key : action->shortcuts()) shortcuts << key.toString();
        QCOMPARE(shortcuts, keys[index++]);
        QVERIFY(!action->isEnabled());  // no font yet
    }
    window.Open(SquareFont());
    QVERIFY(Action(window, "View_ZoomIn")->isEnabled());
}

void ZoomTest::zoomSteps_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("zooms");  // after each trigger, from the fitted 15

    QTest::newRow("in, up to 64") << "View_ZoomIn" << QList<int>{16, 20, 24, 32, 40, 48, 64, 64};
    QTest::newRow("out, down to 1") << "View_ZoomOut" << QList<int>{12, 10, 8, 6, 5, 4, 3, 2, 1, 1};
}

// Each step gives the box the glyph's size at the new zoom; the limits hold.
void ZoomTest::zoomSteps() {
    QFETCH(QString, action);
    QFETCH(QList<int>, zooms);
    FontWindow window(SquareFont());
    ShowWithPane(window);
    for (const int zoom : zooms) {
        Action(window, qPrintable(action))->trigger();
        QCOMPARE(window.access.Zoom(), zoom);
        QCOMPARE(window.access.EditorBox()->size(), QSize(kSide * zoom, kSide * zoom));
    }
}

// Ctrl with the wheel zooms a step a notch, keeping the pixel under the pointer there; the wheel
// alone does not zoom.
void ZoomTest::ctrlWheelZoomsAroundThePointer() {
    FontWindow window(SquareFont());
    ShowWithPane(window, {100, 100});  // zoom 12; the glyph scrolls both ways from zoom 16 on
    GlyphGrid* box = window.access.EditorBox();
    QWidget* viewport = Scroller(window)->viewport();
    const auto pixelShown = [&](QPoint at) {
        const QPoint inBox = box->mapFrom(viewport, at);
        return box->PixelAt(inBox.x(), inBox.y());
    };
    const QPoint pointer(5 * 12 + 6, 6 * 12 + 6);  // the middle of pixel 5, 6
    const QPoint onScreen = box->mapTo(viewport, pointer);

    Wheel(box, pointer, 120, Qt::NoModifier);
    QCOMPARE(window.access.Zoom(), 12);
    Wheel(box, pointer, 120, Qt::ControlModifier);
    QCOMPARE(window.access.Zoom(), 16);
    QCOMPARE(pixelShown(onScreen), QPoint(5, 6));
    Wheel(box, box->mapFrom(viewport, onScreen), 120, Qt::ControlModifier);
    QCOMPARE(window.access.Zoom(), 20);
    QCOMPARE(pixelShown(onScreen), QPoint(5, 6));
    Wheel(box, box->mapFrom(viewport, onScreen), -60, Qt::ControlModifier);
    QCOMPARE(window.access.Zoom(), 20);  // half a notch
    Wheel(box, box->mapFrom(viewport, onScreen), -60, Qt::ControlModifier);
    QCOMPARE(window.access.Zoom(), 16);
}

// A zoom the user chose stays over other glyphs and a new size of the pane; Fit goes back to the
// zoom the window computes, and so does a new font.
void ZoomTest::chosenZoomHoldsUntilFit() {
    FontWindow window(SquareFont());
    ShowWithPane(window);
    window.form.View_ZoomIn->trigger();
    window.form.View_ZoomIn->trigger();
    QCOMPARE(window.access.Zoom(), 20);
    window.form.SelectChar(1);
    QCOMPARE(window.access.Zoom(), 20);
    window.form.PanelEditor->resize(300, 160);
    QCOMPARE(window.access.Zoom(), 20);

    window.form.View_ZoomFit->trigger();
    QCOMPARE(window.access.Zoom(), 160 / kSide);  // the 2-wide glyph fits by its height
    QCOMPARE(window.access.EditorBox()->size(), QSize(2 * 20, kSide * 20));
    window.form.SelectChar(0);
    QCOMPARE(window.access.Zoom(), std::min(300, 160) / kSide);  // fitted again as before

    window.form.View_ZoomOut->trigger();
    window.Open(SquareFont(), "other.zeb");
    const QSize pane = window.form.PanelEditor->size();
    QCOMPARE(window.access.Zoom(), std::min(pane.width(), pane.height()) / kSide);
}

// Zoomed beyond the pane, the glyph scrolls, and a click at a place on the screen draws the pixel
// shown there.
void ZoomTest::largeGlyphScrollsAndDrawsUnderThePointer() {
    FontWindow window(SquareFont());
    ShowWithPane(window);
    QScrollArea* scroller = Scroller(window);
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
    for (int step = 0; step < 7; ++step) window.form.View_ZoomIn->trigger();
    QCOMPARE(window.access.Zoom(), GlyphGrid::kMaxZoom);
    QTRY_VERIFY(scroller->horizontalScrollBar()->maximum() > 0);
    QTRY_VERIFY(scroller->verticalScrollBar()->maximum() > 0);

    scroller->horizontalScrollBar()->setValue(3 * 64 + 10);
    scroller->verticalScrollBar()->setValue(5 * 64 + 30);
    PaintBox* box = window.access.EditorBox();
    const QPoint inPane(60, 40);  // 3 * 64 + 70 across, 5 * 64 + 70 down: pixel 4, 6
    QTest::mouseClick(box, Qt::LeftButton, {}, box->mapFrom(scroller->viewport(), inPane));

    runeset::EFontBaseService& service = *window.access.Service();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            QCOMPARE(service.GetPixel(0, x, y, 0), uint8_t(x == 4 && y == 6 ? 255 : 0));
    QCOMPARE(window.form.Panel6->caption(), QStringLiteral("X: 4, Y: 6"));
}

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
