// The grid's tools: the Tools menu and tool bar choose one, each turns a drag or a click into
// exactly its pixels as one undo step, and a tool that changes nothing adds no step.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include "FontWindow.h"
#include "GlyphArt.h"
#include "views/GlyphGrid.h"

namespace {

using glypharts::ArtFont;
using glypharts::ArtOf;
using glypharts::kPaper;

// # is ink and a dot is paper. Starting from full ink gives erasing something to remove and
// drawing nothing to add.
const QStringList kInk = {"########", "########", "########", "########",
                          "########", "########", "########", "########"};
// A closed ring on columns and rows 2 to 6 around a 3 by 3 hollow. The pixel (4, 4) is paper in
// the hollow, (7, 7) is paper outside and (2, 2) is ink, so one glyph serves the fills from all
// three places.
const QStringList kOutline = {"........", "........", "..#####.", "..#...#.",
                              "..#...#.", "..#...#.", "..#####.", "........"};

}  // namespace

class ToolsTest : public QObject {
    Q_OBJECT

private slots:
    void toolsAreExclusiveAndStayChosen();
    void toolsChangeExactlyTheirPixels_data();
    void toolsChangeExactlyTheirPixels();
    void shapeShowsBeforeItIsDrawn();
};

// The pen is chosen at first; a choice holds for every font opened after it.
void ToolsTest::toolsAreExclusiveAndStayChosen() {
    FontWindow window(ArtFont(kPaper));
    TForm1& form = window.form;
    QStringList names;
    for (QAction* action : form.Tools1->actions()) {
        names << action->objectName();
        QVERIFY(action->isCheckable());
        QVERIFY(!action->icon().isNull());
        QVERIFY(!action->statusTip().isEmpty());
        // The strip takes plain typed characters; a tool key must leave them to it.
        QVERIFY(action->shortcut()[0].keyboardModifiers() & Qt::AltModifier);
    }
    // The names are gathered in menu order, so this fixes the order of the tools as well as the
    // set.
    QCOMPARE(names, (QStringList{"Tool_Pen", "Tool_Line", "Tool_Rectangle", "Tool_FilledRectangle",
                                 "Tool_Fill", "Tool_Select"}));
    // Compares pointers: the tool bar must hold the very same actions in the same order, so a
    // check mark can't differ between the two.
    QCOMPARE(form.ToolsBar->actions(), form.Tools1->actions());
    QVERIFY(form.findChild<QAction*>("Tool_Pen")->isChecked());

    form.findChild<QAction*>("Tool_Fill")->trigger();
    QVERIFY(!form.findChild<QAction*>("Tool_Pen")->isChecked());
    window.Open(ArtFont(kOutline), "other.zeb");
    // The click lands on the top left corner of cell (4, 4), in the hollow. Fill turns row 4 from
    // ..#...#. into ..#####., whereas a pen would leave ..#.#.#., so the row tells whether Fill
    // stayed chosen.
    QTest::mouseClick(window.access.EditorBox(), Qt::LeftButton, {},
                      QPoint(4 * window.access.Zoom(), 4 * window.access.Zoom()));
    QCOMPARE(ArtOf(*window.access.Service())[4], QString("..#####."));
}

// Each row must stream its values in the order and with the types of these columns. Points are
// column, then row, and may lie off the glyph.
void ToolsTest::toolsChangeExactlyTheirPixels_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("from");  // pressed
    QTest::addColumn<QPoint>("to");    // dragged to and released
    QTest::addColumn<QStringList>("after");

    QTest::newRow("line of one pixel")
        << "Tool_Line" << Qt::LeftButton << kPaper << QPoint(2, 2) << QPoint(2, 2)
        << QStringList{"........", "........", "..#.....", "........",
                       "........", "........", "........", "........"};
    // The line falls one row over three columns, so its heights at columns 0 to 3 are 0, 1/3, 2/3
    // and 1. The nearest rows are 0, 0, 1 and 1.
    QTest::newRow("line, halves rounded up")
        << "Tool_Line" << Qt::LeftButton << kPaper << QPoint(0, 0) << QPoint(3, 1)
        << QStringList{"##......", "..##....", "........", "........",
                       "........", "........", "........", "........"};
    // The press is at the lower right corner, yet the shape must be the same as from the upper
    // left: columns 1 to 4 and rows 1 to 3. Only (2, 2) and (3, 2) are inside and stay paper.
    QTest::newRow("rectangle dragged backwards")
        << "Tool_Rectangle" << Qt::LeftButton << kPaper << QPoint(4, 3) << QPoint(1, 1)
        << QStringList{"........", ".####...", ".#..#...", ".####...",
                       "........", "........", "........", "........"};
    QTest::newRow("rectangle one row high")
        << "Tool_Rectangle" << Qt::LeftButton << kPaper << QPoint(1, 2) << QPoint(4, 2)
        << QStringList{"........", "........", ".####...", "........",
                       "........", "........", "........", "........"};
    // The right and bottom edges, at 9, lie off the glyph and are dropped, not moved to its
    // border. That is why (7, 7) stays paper: a rectangle cut down to end at 7 would have its
    // corner there.
    QTest::newRow("rectangle partly off the glyph")
        << "Tool_Rectangle" << Qt::LeftButton << kPaper << QPoint(6, 6) << QPoint(9, 9)
        << QStringList{"........", "........", "........", "........",
                       "........", "........", "......##", "......#."};
    QTest::newRow("erasing a rectangle")
        << "Tool_Rectangle" << Qt::RightButton << kInk << QPoint(1, 1) << QPoint(3, 3)
        << QStringList{"########", "#...####", "#.#.####", "#...####",
                       "########", "########", "########", "########"};
    // The pixel of 7 at (2, 1) lies within the rectangle and must keep its value while the eight
    // around it turn to ink.
    QTest::newRow("filled rectangle over 7")
        << "Tool_FilledRectangle" << Qt::LeftButton
        << QStringList{"........", "..7.....", "........", "........",
                       "........", "........", "........", "........"}
        << QPoint(1, 0) << QPoint(3, 2)
        << QStringList{".###....", ".#7#....", ".###....", "........",
                       "........", "........", "........", "........"};
    QTest::newRow("fill inside an outline")
        << "Tool_Fill" << Qt::LeftButton << kOutline << QPoint(4, 4) << QPoint(4, 4)
        << QStringList{"........", "........", "..#####.", "..#####.",
                       "..#####.", "..#####.", "..#####.", "........"};
    QTest::newRow("fill from the glyph's corner")
        << "Tool_Fill" << Qt::LeftButton << kOutline << QPoint(7, 7) << QPoint(7, 7)
        << QStringList{"########", "########", "########", "###...##",
                       "###...##", "###...##", "########", "########"};
    // The column of 7 reaches from top to bottom and parts the glyph: columns 0 to 2 fill, columns
    // 4 to 7 stay paper.
    QTest::newRow("fill stops at 7") << "Tool_Fill" << Qt::LeftButton
                                     << QStringList{"...7....", "...7....", "...7....", "...7....",
                                                    "...7....", "...7....", "...7....", "...7...."}
                                     << QPoint(0, 4) << QPoint(0, 4)
                                     << QStringList{"###7....", "###7....", "###7....", "###7....",
                                                    "###7....", "###7....", "###7....", "###7...."};
    // From (7, 0) the paper runs left along row 0, down column 1 and right along row 6; a branch
    // goes down column 6 and left along row 4 to column 3. The pocket at (3, 2) and (4, 2) has ink
    // all round and must stay paper.
    QTest::newRow("fill winds down, up and around a closed pocket")
        << "Tool_Fill" << Qt::LeftButton
        << QStringList{"#.......", "#.####.#", "#.#..#.#", "#.####.#",
                       "#.#....#", "#.######", "#.......", "########"}
        << QPoint(7, 0) << QPoint(7, 0)
        << QStringList{"########", "########", "###..###", "########",
                       "########", "########", "########", "########"};
    QTest::newRow("erasing fill takes the outline")
        << "Tool_Fill" << Qt::RightButton << kOutline << QPoint(2, 2) << QPoint(2, 2) << kPaper;
    // Equal art before and after makes the test expect an empty undo stack and an unmodified font.
    QTest::newRow("fill on ink changes nothing")
        << "Tool_Fill" << Qt::LeftButton << kOutline << QPoint(2, 2) << QPoint(2, 2) << kOutline;
    QTest::newRow("line over ink changes nothing")
        << "Tool_Line" << Qt::LeftButton << kInk << QPoint(0, 0) << QPoint(7, 7) << kInk;
}

// The shape from the press to the release, or the region around the click, changes and nothing
// else; one undo step gives the glyph back, and a change of nothing adds no step.
void ToolsTest::toolsChangeExactlyTheirPixels() {
    QFETCH(QString, tool);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, before);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, after);
    FontWindow window(ArtFont(before));
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    window.form.findChild<QAction*>(tool)->trigger();
    PaintBox* box = window.access.EditorBox();
    const int zoom = window.access.Zoom();
    // Aims at the middle of a cell, so rounding at its edges can't pick a neighbour. It also
    // serves pixels off the glyph, such as (9, 9).
    const auto at = [zoom](QPoint pixel) { return pixel * zoom + QPoint(zoom / 2, zoom / 2); };

    QTest::mousePress(box, button, {}, at(from));
    QTest::mouseMove(box, at(to));
    QTest::mouseRelease(box, button, {}, at(to));

    runeset::EFontBaseService& service = *window.access.Service();
    QCOMPARE(ArtOf(service), after);
    const bool changed = after != before;
    QCOMPARE(window.form.UndoStack->count(), changed ? 1 : 0);
    QCOMPARE(window.access.Modified(), changed);
    if (!changed) return;
    window.form.Edit_Undo->trigger();
    QCOMPARE(ArtOf(service), before);
}

// While the button is held a shape shows over the grid, and the glyph is not touched yet.
void ToolsTest::shapeShowsBeforeItIsDrawn() {
    FontWindow window(ArtFont(kPaper));
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    window.form.findChild<QAction*>("Tool_Rectangle")->trigger();
    PaintBox* box = window.access.EditorBox();
    const int zoom = window.access.Zoom();
    const auto centre = [zoom](int x, int y) {
        return QPoint(x * zoom + zoom / 2, y * zoom + zoom / 2);
    };
    // Grabbing paints the widget afresh, so the result includes whatever the grid draws over the
    // glyph at that moment.
    const auto shown = [&](QPoint at) { return box->grab().toImage().pixelColor(at); };
    // Taken before the press, while the whole glyph is paper, so it is a fair measure for (2, 1)
    // as well.
    const QColor paper = shown(centre(2, 2));

    // Without a release yet, (1, 1) to (3, 3) is a ring of eight pixels with (2, 2) as the one
    // pixel inside.
    QTest::mousePress(box, Qt::LeftButton, {}, centre(1, 1));
    QTest::mouseMove(box, centre(3, 3));
    QVERIFY(shown(centre(2, 1)) != paper);  // on the outline
    QCOMPARE(shown(centre(2, 2)), paper);   // inside it
    QCOMPARE(ArtOf(*window.access.Service()), kPaper);
    QTest::mouseRelease(box, Qt::LeftButton, {}, centre(3, 3));
    QCOMPARE(ArtOf(*window.access.Service())[1], QString(".###...."));
}

QTEST_MAIN(ToolsTest)
#include "tst_tools.moc"
