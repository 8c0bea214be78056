// Several selected glyphs: Shift+click and Shift with the arrows, Home and End select a range
// from the anchor, Ctrl+click adds or removes a glyph, in the strip and in the character table
// alike; both views show the selection, and the grid and the labels the current glyph.

#include <QLabel>
#include <QTest>
#include <vector>

#include "FontWindow.h"
#include "PlainViews.h"
#include "ViewAccess.h"
#include "document/FontDocument.h"

namespace {

// Glyphs 3 wide and 4 high, each inking its top-left pixel: glyph c starts at column 4 * c.
fixture::FontRecipe SmallFont() {
    fixture::FontRecipe recipe;
    recipe.height = 4;
    recipe.widths = fixture::UniformWidths(3);
    // With ink at 0, 0 alone, the tests know where to look: column 4 * c, row 0 is glyph c's ink
    // and column 4 * c + 1, row 1 its paper, whose colour tells whether the glyph is selected.
    recipe.pixel = [](int, int x, int y) { return uint8_t(x == 0 && y == 0 ? 255 : 0); };
    return recipe;
}

// Picks the view that gets the input, so one list of cases can be run against both.
enum class View { Strip, Table };

// A window with the strip and the character table both open. Each test function call builds its
// own, so no selection carries over from one data row to the next.
struct SelectionWindow : FontWindow {
    SelectionWindow() : FontWindow(SmallFont()) {
        form.show();
        form.View_CharTable->trigger();
        PaintBox* table = TableBox();
        // The box's own size plus 40 pixels each way leaves room around it, so a click on a cell
        // as late as 255 lands without scrolling.
        form.CharTable->resize(table->size() + QSize(40, 40));  // every cell in view
    }
    PaintBox* TableBox() { return TCharTableTestAccess(*form.CharTable).Box(); }
    QWidget* Box(View view) {
        // The cast gives both branches of the conditional one type, QWidget*.
        return view == View::Strip ? static_cast<QWidget*>(access.StripBox()) : TableBox();
    }
    void Click(View view, int code, Qt::KeyboardModifiers modifiers = {}) {
        // The strip is hit at the glyph's first column in its top row, scaled to the widget: at a
        // scale of 2, glyph 5 would be clicked at x = 5 * 4 * 2 = 40. The table is hit in the
        // middle of the cell.
        const QPoint at = view == View::Strip ? QPoint(code * 4 * access.StripBox()->Scale(), 0)
                                              : form.CharTable->CellRect(code).center();
        QTest::mouseClick(Box(view), Qt::LeftButton, modifiers, at);
    }
    // The tests compare this with ascending lists, so the order counts as well as the members: a
    // click on 5 and Shift+click on 2 must still give 2, 3, 4, 5.
    std::vector<int> Selected() const { return form.Document->SelectedCodes(); }
};

// Both ends are included: Range(2, 5) is 2, 3, 4, 5. A first above last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

// The modifiers come first, so a case reads as it is performed: {shift, 5} is Shift+click on glyph
// 5.
struct Click {
    Qt::KeyboardModifiers modifiers;
    int code;
};

// When typed is not 0 it is sent in place of key, which then only documents the case.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char typed = 0;  // a character typed instead of the key
};

}  // namespace

// The macro has to stand outside any namespace, hence after the unnamed one closes, and ahead of
// the first addColumn or QFETCH that uses these types.
Q_DECLARE_METATYPE(View)
Q_DECLARE_METATYPE(std::vector<Click>)
Q_DECLARE_METATYPE(std::vector<Key>)

class SelectionTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with its _data slot by name: the latter fills the table, then the
    // test runs once per row.
    void clicks_data();
    void clicks();
    void keys_data();
    void keys();
    void stripShowsSelection();
    void tableShowsSelection();
    void newFontSelectsGlyphZero();
};

void SelectionTest::clicks_data() {
    QTest::addColumn<View>("view");
    QTest::addColumn<std::vector<Click>>("clicks");
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<int>("current");

    const Qt::KeyboardModifiers plain{}, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    struct Case {
        const char* what;
        std::vector<Click> clicks;
        std::vector<int> selected;
        int current;
    };
    // In the third case the second Shift+click replaces 2 to 9 by 2 to 3, since the anchor stays
    // at 2. Where Ctrl+click removes 7, glyphs 2 and 9 remain, 5 and 2 away, so 9 becomes current.
    // A Ctrl+click also moves the anchor: after adding 7, Shift+click on 9 gives 7 to 9 and drops
    // 2.
    const Case cases[] = {
        {"Shift+click ranges forward", {{plain, 2}, {shift, 5}}, Range(2, 5), 5},
        {"Shift+click ranges backward", {{plain, 5}, {shift, 2}}, Range(2, 5), 2},
        {"Shift+click again ranges from the anchor",
         {{plain, 2}, {shift, 9}, {shift, 3}},
         Range(2, 3),
         3},
        {"Ctrl+click adds", {{plain, 2}, {ctrl, 7}}, {2, 7}, 7},
        {"Ctrl+click removes, the nearest becomes current",
         {{plain, 2}, {ctrl, 9}, {ctrl, 7}, {ctrl, 7}},
         {2, 9},
         9},
        {"Ctrl+click keeps the last glyph", {{plain, 2}, {ctrl, 2}}, {2}, 2},
        {"Shift+click ranges from the glyph Ctrl+click added",
         {{plain, 2}, {ctrl, 7}, {shift, 9}},
         Range(7, 9),
         9},
        {"a plain click selects one", {{plain, 2}, {shift, 5}, {plain, 4}}, {4}, 4},
        {"a plain click on the current glyph selects it alone",
         {{plain, 2}, {shift, 5}, {plain, 5}},
         {5},
         5},
        {"Shift+click to the last glyph", {{plain, 250}, {shift, 255}}, Range(250, 255), 255},
    };
    // The ten cases become twenty rows, with the view in the row's name so that a failure tells
    // which one broke.
    for (const View view : {View::Strip, View::Table})
        for (const Case& c : cases)
            QTest::addRow("%s, %s", view == View::Strip ? "strip" : "table", c.what)
                << view << c.clicks << c.selected << c.current;
}

void SelectionTest::clicks() {
    QFETCH(View, view);
    QFETCH(std::vector<Click>, clicks);
    QFETCH(std::vector<int>, selected);
    QFETCH(int, current);
    SelectionWindow window;

    for (const Click& click : clicks) window.Click(view, click.code, click.modifiers);

    QCOMPARE(window.Selected(), selected);
    QCOMPARE(window.access.SelectedChar(), current);
    QCOMPARE(window.form.Label4->text(), QString::number(current));
    // The grid holds one glyph of 3 x 4 however many are selected.
    QCOMPARE(window.access.EditorBitmap()->size(), QSize(3, 4));
}

void SelectionTest::keys_data() {
    QTest::addColumn<View>("view");
    QTest::addColumn<std::vector<Key>>("keys");
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<int>("current");

    const Qt::KeyboardModifiers plain{}, shift = Qt::ShiftModifier;
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<int> selected;
        int current;
    };
    // Every case starts at glyph 5 alone.
    const Case cases[] = {
        {"Shift+Right twice", {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, Range(5, 7), 7},
        {"Shift+Left", {{Qt::Key_Left, shift}}, {4, 5}, 4},
        {"Shift+Right, then Shift+Left back",
         {{Qt::Key_Right, shift}, {Qt::Key_Left, shift}},
         {5},
         5},
        {"Shift+Home", {{Qt::Key_Home, shift}}, Range(0, 5), 0},
        {"Shift+End", {{Qt::Key_End, shift}}, Range(5, 255), 255},
        {"Shift+End, Shift+Right stays",
         {{Qt::Key_End, shift}, {Qt::Key_Right, shift}},
         Range(5, 255),
         255},
        {"a plain arrow selects one", {{Qt::Key_Right, shift}, {Qt::Key_Right, plain}}, {7}, 7},
        {"plain End after a range at its end",
         {{Qt::Key_End, shift}, {Qt::Key_End, plain}},
         {255},
         255},
        {"a typed capital selects one",
         {{Qt::Key_Right, shift}, {Qt::Key_A, shift, 'A'}},
         {65},
         65},
    };
    // The expected results are the same for both views, although their layouts differ.
    for (const View view : {View::Strip, View::Table})
        for (const Case& c : cases)
            QTest::addRow("%s, %s", view == View::Strip ? "strip" : "table", c.what)
                << view << c.keys << c.selected << c.current;
}

void SelectionTest::keys() {
    QFETCH(View, view);
    QFETCH(std::vector<Key>, keys);
    QFETCH(std::vector<int>, selected);
    QFETCH(int, current);
    SelectionWindow window;
    // A plain click makes 5 both the anchor and the current glyph, which the expected ranges count
    // from.
    window.Click(view, 5);

    for (const Key& key : keys) {
        // The overload taking a char sends that very character, so 'A' selects glyph 65. Its Shift
        // must not be taken for extending the range from 5.
        if (key.typed)
            QTest::keyClick(window.Box(view), key.typed, key.modifiers);
        else
            QTest::keyClick(window.Box(view), key.key, key.modifiers);
    }

    QCOMPARE(window.Selected(), selected);
    QCOMPARE(window.access.SelectedChar(), current);
    QCOMPARE(window.form.Label4->text(), QString::number(current));
}

// The current glyph on cyan, the other selected ones on dark cyan, their ink still black; a
// click elsewhere gives every glyph its white paper back.
void SelectionTest::stripShowsSelection() {
    SelectionWindow window;
    window.Click(View::Strip, 2);
    window.Click(View::Strip, 4, Qt::ShiftModifier);
    window.Click(View::Strip, 9, Qt::ControlModifier);
    // Held by reference, not copied, so the checks after the later click read the redrawn strip.
    // The bitmap is in glyph pixels, so columns here are not multiplied by the scale as in Click.
    const QImage& strip = *window.access.StripBitmap();

    for (const int code : {2, 3, 4}) {
        QCOMPARE(PixelBytes(strip, code * 4 + 1, 1), kDarkCyan);
        QCOMPARE(PixelBytes(strip, code * 4, 0), kBlack);
    }
    QCOMPARE(PixelBytes(strip, 9 * 4 + 1, 1), kCyan);
    QCOMPARE(PixelBytes(strip, 9 * 4, 0), kBlack);
    QCOMPARE(PixelBytes(strip, 5 * 4 + 1, 1), kWhite);
    QVERIFY(strip == PlainStrip(window.access));

    // One plain click must repaint all four glyphs, 2, 3, 4 and 9, that lose their selection. The
    // picture is compared again after RenderStrip, so both ways of drawing have to agree.
    window.Click(View::Strip, 7);
    QVERIFY(strip == PlainStrip(window.access));
    QCOMPARE(PixelBytes(strip, 3 * 4 + 1, 1), kWhite);
    window.access.RenderStrip();
    QVERIFY(strip == PlainStrip(window.access));
}

// Every selected cell on the highlight colour, the current one framed in the text colour; the
// glyphs keep all their pixels.
void SelectionTest::tableShowsSelection() {
    SelectionWindow window;
    window.Click(View::Table, 20);
    window.Click(View::Table, 22, Qt::ShiftModifier);
    TCharTable& table = *window.form.CharTable;
    // A snapshot, so it has to be taken after both clicks.
    const QImage shown = window.TableBox()->grab().toImage();
    const QColor highlight = table.palette().color(QPalette::Highlight);
    const QColor text = table.palette().color(QPalette::Text);
    // Three pixels in from the bottom right corner, clear of the current cell's frame, so the
    // background is what gets sampled.
    const auto inner = [&](int code) { return table.CellRect(code).bottomRight() - QPoint(3, 3); };

    for (const int code : {20, 21, 22}) QCOMPARE(shown.pixelColor(inner(code)), highlight);
    QCOMPARE(shown.pixelColor(table.CellRect(22).topLeft()), text);
    QVERIFY(shown.pixelColor(table.CellRect(21).topLeft()) != text);
    // 23 and 19 are the neighbours on either side of the range, which catches a range one too
    // long.
    QVERIFY(shown.pixelColor(inner(23)) != highlight);
    QVERIFY(shown.pixelColor(inner(19)) != highlight);
    const TCharTableTestAccess access(table);
    // 21 is merely selected and 22 is current as well. One scaled pixel right of the ink is paper,
    // which stays white here, unlike in the strip.
    for (const int code : {21, 22}) {
        const QPoint ink = access.GlyphRect(code).topLeft();
        QCOMPARE(shown.pixelColor(ink), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(ink + QPoint(access.Scale(), 0)), QColor(Qt::white));
    }
}

void SelectionTest::newFontSelectsGlyphZero() {
    SelectionWindow window;
    window.Click(View::Strip, 3);
    window.Click(View::Strip, 8, Qt::ShiftModifier);

    window.access.CreateFont(6);
    QCOMPARE(window.Selected(), std::vector<int>{0});
    QCOMPARE(window.access.SelectedChar(), 0);
    QCOMPARE(PixelBytes(*window.access.StripBitmap(), 7, 1), kWhite);  // glyph 1

    window.access.StripBox()->setFocus();
    // This shows that the anchor was reset too: one left at 3 would make the range 1 to 3 instead
    // of 0 to 1.
    QTest::keyClick(window.access.StripBox(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(window.Selected(), std::vector<int>({0, 1}));
    // Two glyphs are selected at this point, so opening a font has something to reset.
    window.Open(SmallFont(), "again.zeb");
    QCOMPARE(window.Selected(), std::vector<int>{0});
}

QTEST_MAIN(SelectionTest)
#include "tst_selection.moc"
