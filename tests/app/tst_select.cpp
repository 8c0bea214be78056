// The Select tool: a drag marks a part of the glyph, a drag inside it or the arrow keys move its
// pixels, floating until Enter or a click outside drops them as one undo step; Escape puts them
// back, Delete clears them, Cut, Copy and Paste take and give just the part.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include "FontWindow.h"
#include "GlyphArt.h"
#include "GlyphMime.h"
#include "commands/GlyphAccess.h"
#include "views/GlyphGrid.h"

namespace {

using glypharts::ArtFont;
using glypharts::ArtOf;
using glypharts::kPaper;

// A part of two rows at 1, 1: ink and the value 7 above two pixels of ink.
const QStringList kPart = {"........", ".#7.....", ".##.....", "........",
                           "........", "........", "........", "........"};
const QRect kPartArea(1, 1, 2, 2);

// A window on art with the Select tool chosen and the grid holding the keyboard focus.
struct SelectWindow {
    explicit SelectWindow(const QStringList& art) : window(ArtFont(art)) {
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        window.form.findChild<QAction*>("Tool_Select")->trigger();
        Grid()->setFocus();
    }

    GlyphGrid* Grid() { return window.access.EditorBox(); }
    runeset::EFontBaseService& Service() { return *window.access.Service(); }
    QUndoStack& History() { return *window.form.UndoStack; }
    QPoint Centre(QPoint pixel) {
        const int zoom = window.access.Zoom();
        return pixel * zoom + QPoint(zoom / 2, zoom / 2);
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(Grid(), Qt::LeftButton, {}, Centre(from));
        QTest::mouseMove(Grid(), Centre(to));
        QTest::mouseRelease(Grid(), Qt::LeftButton, {}, Centre(to));
    }
    void Mark(const QRect& area) { Drag(area.topLeft(), area.bottomRight()); }
    void Key(Qt::Key key) { QTest::keyClick(Grid(), key); }
    void Click(QPoint pixel) { QTest::mouseClick(Grid(), Qt::LeftButton, {}, Centre(pixel)); }
    // The colour the grid shows at the middle of pixel.
    QColor Shown(QPoint pixel) { return Grid()->grab().toImage().pixelColor(Centre(pixel)); }

    FontWindow window;
};

// The glyph on the clipboard, at its own size.
runeset::GlyphPixels ClipboardGlyph() {
    return glyphmime::Decode(QApplication::clipboard()->mimeData(), glyphmime::kOwnHeight)
        .value_or(runeset::GlyphPixels{});
}

}  // namespace

class SelectTest : public QObject {
    Q_OBJECT

private slots:
    void toolIsOffered();
    void partMovesAndDrops_data();
    void partMovesAndDrops();
    void floatingPartShowsOverTheGrid();
    void cutAndPasteTakeThePart();
    void floatingPartIsDroppedBeforeOthersAct_data();
    void floatingPartIsDroppedBeforeOthersAct();
    void undoTakesBackAFloatingMove();
    void arrowsKeepTheirMeaningWithoutAPart();
};

// Alt+6, after the other tools, in the menu and on the tool bar.
void SelectTest::toolIsOffered() {
    FontWindow window;
    QAction* select = window.form.findChild<QAction*>("Tool_Select");
    QVERIFY(select);
    QCOMPARE(window.form.Tools1->actions().last(), select);
    QCOMPARE(window.form.ToolsBar->actions().last(), select);
    QCOMPARE(select->shortcut(), QKeySequence("Alt+6"));
    QVERIFY(!select->icon().isNull());
    QVERIFY(!select->statusTip().isEmpty());
}

void SelectTest::partMovesAndDrops_data() {
    QTest::addColumn<bool>("drag");      // the part pressed at its top left pixel and dragged
    QTest::addColumn<QPoint>("dragBy");  // by this many pixels
    QTest::addColumn<QList<QPoint>>("clicks");  // clicked after
    QTest::addColumn<QList<int>>("keys");       // then pressed
    QTest::addColumn<QStringList>("after");

    const QList<int> none;
    const QList<QPoint> noClick;
    const QStringList moved = {"........", "........", "........", "....#7..",
                               "....##..", "........", "........", "........"};
    QTest::newRow("dragged, Enter drops")
        << true << QPoint(3, 2) << noClick << QList<int>{Qt::Key_Return} << moved;
    QTest::newRow("dragged, a click outside drops")
        << true << QPoint(3, 2) << QList<QPoint>{QPoint(0, 7)} << none << moved;
    QTest::newRow("dragged, Escape puts it back")
        << true << QPoint(3, 2) << noClick << QList<int>{Qt::Key_Escape} << kPart;
    QTest::newRow("lifted, not moved, changes nothing")
        << true << QPoint(0, 0) << noClick << QList<int>{Qt::Key_Return} << kPart;
    QTest::newRow("arrows move it a pixel each")
        << false << QPoint() << noClick
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Enter}
        << QStringList{"........", "........", "...#7...", "...##...",
                       "........", "........", "........", "........"};
    QTest::newRow("dropped partly off the glyph keeps what falls on it")
        << true << QPoint(6, 6) << noClick << QList<int>{Qt::Key_Return}
        << QStringList{"........", "........", "........", "........",
                       "........", "........", "........", ".......#"};
    QList<int> outAndBack(7, Qt::Key_Right);  // wholly off the glyph
    outAndBack << Qt::Key_Left << Qt::Key_Left << Qt::Key_Left << Qt::Key_Return;
    QTest::newRow("moved off the glyph and back keeps every pixel")
        << false << QPoint() << noClick << outAndBack
        << QStringList{"........", ".....#7.", ".....##.", "........",
                       "........", "........", "........", "........"};
    QTest::newRow("Delete clears the mark")
        << false << QPoint() << noClick << QList<int>{Qt::Key_Delete} << kPaper;
    QTest::newRow("Delete clears a moved part and where it came from")
        << true << QPoint(3, 2) << noClick << QList<int>{Qt::Key_Delete} << kPaper;
    QTest::newRow("Escape forgets the mark")
        << false << QPoint() << noClick << QList<int>{Qt::Key_Escape, Qt::Key_Delete} << kPart;
    // The first click forgets the mark, the second marks nothing for Delete to clear.
    QTest::newRow("a click outside forgets the mark, a click marks nothing")
        << false << QPoint() << QList<QPoint>{QPoint(5, 5), QPoint(2, 2)}
        << QList<int>{Qt::Key_Delete} << kPart;
}

// Whatever happened to the part is one undo step when the glyph changed, none when it did not,
// and undoing it gives the glyph back byte for byte.
void SelectTest::partMovesAndDrops() {
    QFETCH(bool, drag);
    QFETCH(QPoint, dragBy);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, after);
    SelectWindow select(kPart);
    const runeset::GlyphPixels before = ReadGlyph(select.Service(), 0);

    select.Mark(kPartArea);
    if (drag) select.Drag(kPartArea.topLeft(), kPartArea.topLeft() + dragBy);
    for (const QPoint& pixel : clicks) select.Click(pixel);
    for (const int key : keys) select.Key(Qt::Key(key));

    QCOMPARE(ArtOf(select.Service()), after);
    const bool changed = after != kPart;
    QCOMPARE(select.History().count(), changed ? 1 : 0);
    if (!changed) return;
    select.window.form.Edit_Undo->trigger();
    QCOMPARE(ReadGlyph(select.Service(), 0), before);
}

// A lifted part shows where it floats, paper where it was, before anything is written.
void SelectTest::floatingPartShowsOverTheGrid() {
    SelectWindow select(kPart);
    const QColor paper = select.Shown(QPoint(5, 5));
    const QColor ink = select.Shown(QPoint(1, 1));
    select.Mark(kPartArea);
    QCOMPARE(select.Shown(QPoint(1, 2)), ink);  // the mark hides no pixel
    select.Drag(QPoint(1, 1), QPoint(4, 3));
    QCOMPARE(select.Shown(QPoint(4, 3)), ink);
    QCOMPARE(select.Shown(QPoint(5, 4)), ink);
    QCOMPARE(select.Shown(QPoint(1, 1)), paper);
    QCOMPARE(ArtOf(select.Service()), kPart);
    QCOMPARE(select.History().count(), 0);
}

// Copy and Cut take the marked part at its size; Paste floats the clipboard's glyph at the top
// left, to be dragged and dropped; each change is one step, undone byte for byte.
void SelectTest::cutAndPasteTakeThePart() {
    SelectWindow select(kPart);
    const runeset::GlyphPixels before = ReadGlyph(select.Service(), 0);
    const runeset::GlyphPixels part{2, 2, {255, 7, 255, 255}};
    select.Mark(kPartArea);

    select.window.form.Edit_Copy->trigger();
    QCOMPARE(ClipboardGlyph(), part);
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(2, 2));
    QCOMPARE(select.History().count(), 0);

    QApplication::clipboard()->clear();
    select.window.form.Edit_Cut->trigger();
    QCOMPARE(ClipboardGlyph(), part);
    QCOMPARE(ArtOf(select.Service()), kPaper);
    QCOMPARE(select.History().count(), 1);
    const runeset::GlyphPixels cut = ReadGlyph(select.Service(), 0);

    select.window.form.Edit_Paste->trigger();
    QCOMPARE(ArtOf(select.Service()), kPaper);  // floating, not written yet
    select.Drag(QPoint(0, 0), QPoint(5, 6));
    select.Key(Qt::Key_Return);
    QCOMPARE(ArtOf(select.Service()),
             (QStringList{"........", "........", "........", "........", "........", "........",
                          ".....#7.", ".....##."}));
    QCOMPARE(select.History().count(), 2);

    select.window.form.Edit_Undo->trigger();
    QCOMPARE(ReadGlyph(select.Service(), 0), cut);
    select.window.form.Edit_Undo->trigger();
    QCOMPARE(ReadGlyph(select.Service(), 0), before);

    // Pasted and put back with Escape: nothing happened.
    select.window.form.Edit_Paste->trigger();
    select.Key(Qt::Key_Escape);
    select.Key(Qt::Key_Return);
    QCOMPARE(ReadGlyph(select.Service(), 0), before);
    QCOMPARE(select.History().index(), 0);
}

void SelectTest::floatingPartIsDroppedBeforeOthersAct_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("another tool") << "tool";
    QTest::newRow("another glyph") << "glyph";
    QTest::newRow("the strip's arrow") << "strip";
    QTest::newRow("another font") << "font";
}

// A part moved a pixel right is dropped into its own glyph before another tool or glyph takes
// over; another font forgets it.
void SelectTest::floatingPartIsDroppedBeforeOthersAct() {
    QFETCH(QString, then);
    SelectWindow select(kPart);
    const QStringList moved = {"........", "..#7....", "..##....", "........",
                               "........", "........", "........", "........"};
    select.Mark(kPartArea);
    select.Key(Qt::Key_Right);
    TForm1& form = select.window.form;

    if (then == "tool") form.findChild<QAction*>("Tool_Pen")->trigger();
    if (then == "glyph") form.SelectChar(1);
    if (then == "strip") QTest::keyClick(select.window.access.StripBox(), Qt::Key_Right);
    if (then == "font") {
        select.window.Open(ArtFont(kPaper), "other.zeb");
        QCOMPARE(ArtOf(select.Service()), kPaper);
        QCOMPARE(select.History().count(), 0);
        return;
    }
    QCOMPARE(ArtOf(select.Service(), 0), moved);
    QCOMPARE(ArtOf(select.Service(), 1), kPaper);
    QCOMPARE(select.History().count(), 1);
}

// Undo while a part floats drops it and takes the drop back, so Redo moves it again.
void SelectTest::undoTakesBackAFloatingMove() {
    SelectWindow select(kPart);
    const runeset::GlyphPixels before = ReadGlyph(select.Service(), 0);
    const QStringList once = {"........", "..#7....", "..##....", "........",
                              "........", "........", "........", "........"};
    select.Mark(kPartArea);
    select.Key(Qt::Key_Right);
    select.Key(Qt::Key_Return);
    QCOMPARE(ArtOf(select.Service()), once);
    select.Key(Qt::Key_Right);  // the part stays marked where it was dropped

    select.window.form.Edit_Undo->trigger();
    QCOMPARE(ArtOf(select.Service()), once);
    QCOMPARE(select.History().count(), 2);
    select.window.form.Edit_Redo->trigger();
    QCOMPARE(ArtOf(select.Service())[1], QString("...#7..."));
    select.window.form.Edit_Undo->trigger();
    select.window.form.Edit_Undo->trigger();
    QCOMPARE(ReadGlyph(select.Service(), 0), before);
}

// Without a part the arrows scroll the grid's pane as before; the strip's arrows select glyphs.
void SelectTest::arrowsKeepTheirMeaningWithoutAPart() {
    SelectWindow select(kPart);
    for (int step = 0; step < 6; ++step) select.window.form.View_ZoomIn->trigger();
    auto* scroller = select.window.form.findChild<QScrollArea*>("EditorScroller");
    QTRY_VERIFY(scroller->horizontalScrollBar()->maximum() > 0);
    select.Key(Qt::Key_Right);
    QVERIFY(scroller->horizontalScrollBar()->value() > 0);
    QCOMPARE(ArtOf(select.Service()), kPart);

    QTest::keyClick(select.window.access.StripBox(), Qt::Key_Right);
    QCOMPARE(select.window.access.SelectedChar(), 1);
}

QTEST_MAIN(SelectTest)
#include "tst_select.moc"
