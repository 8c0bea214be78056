// The keyboard and the wheel: strip keys select glyphs and keep them in view, the strip and the
// glyph editor take the focus by click and Tab, and the wheel scrolls a flat strip sideways.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include "FontWindow.h"
#include "platform/UpDown.h"
#include "views/GlyphGrid.h"

namespace {

// Glyphs 8 wide and 8 high, at scale 2 a strip of 4,608 pixels, much wider than the pane.
fixture::FontRecipe WideStrip() {
    fixture::FontRecipe recipe;
    recipe.height = 8;
    recipe.widths = fixture::UniformWidths(8);
    return recipe;
}

// Showing the window gives the pane its laid-out size, on which the scroll range and the checks of
// what is in view depend. Activation matters for the tests that move the focus.
struct ShownWindow : FontWindow {
    ShownWindow() : FontWindow(WideStrip()) {
        form.show();
        form.activateWindow();
    }
    QScrollBar* Across() const { return form.ScrollBox2->horizontalScrollBar(); }
    // The strip's columns the pane shows, at the preview scale.
    QRect Shown() const {
        // The bar's value is the strip column at the pane's left edge. A height of 1 is enough,
        // since these rectangles compare columns only.
        return QRect(Across()->value(), 0, form.ScrollBox2->viewport()->width(), 1);
    }
    // Each glyph takes 9 columns, its 8 and one separator, doubled by the scale. Glyph 255 thus
    // starts at 4590 and ends at 4605; the separator after it is left out.
    QRect GlyphInStrip(int code) const { return QRect(code * 9 * 2, 0, 8 * 2, 1); }
};

// Sends a press with key code 0, so that the receiver can tell the character from the text alone.
// Delivery is synchronous, which lets the event live on the stack.
void Type(QWidget* widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. Each test builds its own window, so no selection or scroll position carries
// over.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void keysSelect_data();
    void keysSelect();
    void selectionStaysInView();
    void labelsAndEditorFollow();
    void typedCharactersSelectTheirCode_data();
    void typedCharactersSelectTheirCode();
    void modifiedKeysAreLeftToShortcuts();
    void focusByClickAndTab();
    void focusHidesNoGlyphPixel_data();
    void focusHidesNoGlyphPixel();
    void wheelScrollsFlatStripSideways();
};

void KeyboardTest::keysSelect_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::newRow("right") << 10 << int(Qt::Key_Right) << 11;
    QTest::newRow("left") << 10 << int(Qt::Key_Left) << 9;
    QTest::newRow("left at the first stays") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("right at the last stays") << 255 << int(Qt::Key_Right) << 255;
    QTest::newRow("home") << 200 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 3 << int(Qt::Key_End) << 255;
}

void KeyboardTest::keysSelect() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, selected);
    ShownWindow window;
    window.form.SelectChar(start);
    QTest::keyClick(window.access.StripBox(), Qt::Key(key));
    QCOMPARE(window.access.SelectedChar(), selected);
}

void KeyboardTest::selectionStaysInView() {
    ShownWindow window;
    // If the strip fitted the pane, every glyph would be in view and the checks below would prove
    // nothing.
    QVERIFY(window.Across()->maximum() > 0);
    QTest::keyClick(window.access.StripBox(), Qt::Key_End);
    QVERIFY(window.Shown().contains(window.GlyphInStrip(255)));
    // Scrolled to the middle, Left walks off the shown part and the strip follows.
    window.Across()->setValue(2000);
    // A glyph spans 18 pixels. With the bar at 2000, glyph 111 starts at 1998 and is cut off, so
    // 112, at 2016, is the first one wholly shown.
    window.form.SelectChar(window.Across()->value() / 18 + 1);
    const int first = window.access.SelectedChar();
    // Three presses lead from 112 to 109, which starts at 1962 and so lies left of the pane until
    // the strip scrolls.
    for (int code = first; code > first - 3; --code)
        QTest::keyClick(window.access.StripBox(), Qt::Key_Left);
    QCOMPARE(window.access.SelectedChar(), first - 3);
    QVERIFY(window.Shown().contains(window.GlyphInStrip(first - 3)));
    QTest::keyClick(window.access.StripBox(), Qt::Key_Home);
    QCOMPARE(window.Across()->value(), 0);
}

void KeyboardTest::labelsAndEditorFollow() {
    ShownWindow window;
    // The spy is attached before the key press, so it counts just the selection that the key
    // makes.
    QSignalSpy selections(window.form.Document, &FontDocument::SelectionChanged);
    // A new window has glyph 0 selected, so one step to the right gives 1 in the label and in the
    // signal's argument.
    QTest::keyClick(window.access.StripBox(), Qt::Key_Right);
    QCOMPARE(window.form.Label4->text(), QStringLiteral("1"));
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).toInt(), 1);
    QCOMPARE(window.access.EditorBitmap()->width(), 8);
}

void KeyboardTest::typedCharactersSelectTheirCode_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    const QString latin1 = "iso-8859-1";
    QTest::newRow("A") << latin1 << QStringLiteral("A") << 65;
    QTest::newRow("space") << latin1 << QStringLiteral(" ") << 32;
    QTest::newRow("e acute") << latin1 << QStringLiteral("\u00E9") << 0xE9;
    QTest::newRow("no-break space") << latin1 << QStringLiteral("\u00A0") << 0xA0;
    QTest::newRow("y diaeresis") << latin1 << QStringLiteral("\u00FF") << 255;
    // The test selects glyph 7 before typing, so an expected 7 means that the character was
    // ignored.
    QTest::newRow("euro sign, not in Latin-1") << latin1 << QStringLiteral("\u20AC") << 7;
    QTest::newRow("control character") << latin1 << QStringLiteral("\u0001") << 7;
    QTest::newRow("euro sign in cp1252") << "cp1252" << QStringLiteral("\u20AC") << 0x80;
    QTest::newRow("e acute in cp437") << "cp437" << QStringLiteral("\u00E9") << 0x82;
    // A code below 32 can be reached through the picture the page assigns to it, while the control
    // character itself, as in the row above, selects nothing.
    QTest::newRow("smiling face in cp437") << "cp437" << QStringLiteral("\u263A") << 1;
    QTest::newRow("zhe in koi8-r") << "koi8-r" << QStringLiteral("\u0416") << 0xF6;
    QTest::newRow("e acute, not in koi8-r") << "koi8-r" << QStringLiteral("\u00E9") << 7;
}

void KeyboardTest::typedCharactersSelectTheirCode() {
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(int, selected);
    ShownWindow window;
    // The page name completes the action's object name, so a row must spell it exactly as the
    // menu's action does.
    window.form.Font_CodePage->findChild<QAction*>("CodePage_" + page)->trigger();
    // This comes after the page change, so that typing starts from a known selection whatever the
    // change did to it.
    window.form.SelectChar(7);
    Type(window.access.StripBox(), text);
    QCOMPARE(window.access.SelectedChar(), selected);
    if (selected != 7) QVERIFY(window.Shown().contains(window.GlyphInStrip(selected)));
}

void KeyboardTest::modifiedKeysAreLeftToShortcuts() {
    ShownWindow window;
    window.form.SelectChar(7);
    // Right alone would move the selection to 8. With Ctrl held it must stay at 7.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(window.access.StripBox(), &press);
    QCOMPARE(window.access.SelectedChar(), 7);
}

void KeyboardTest::focusByClickAndTab() {
    ShownWindow window;
    // A widget gets the keyboard focus only while its window is active, so the clicks must wait
    // for that.
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(40, 4));
    QTRY_VERIFY(window.access.StripBox()->hasFocus());
    // Each key goes to the widget that holds the focus at that moment, so the steps test the real
    // tab order: forward from strip to editor, then back again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(window.access.EditorBox()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_VERIFY(window.access.StripBox()->hasFocus());
    // The strip holds the focus here, so the editor can gain it only through this click.
    QTest::mouseClick(window.access.EditorBox(), Qt::LeftButton, {}, QPoint(1, 1));
    QTRY_VERIFY(window.access.EditorBox()->hasFocus());
    QVERIFY(window.access.EditorBox()->focusPolicy() & Qt::TabFocus);
}

void KeyboardTest::focusHidesNoGlyphPixel_data() {
    QTest::addColumn<bool>("strip");  // else the glyph grid
    QTest::addColumn<int>("scale");   // the preview scale, or the grid's zoom
    QTest::newRow("strip at 1") << true << 1;
    QTest::newRow("strip at 2") << true << 2;
    QTest::newRow("grid at 2") << false << 2;
    QTest::newRow("grid at 3") << false << 3;
}

// With the focus shown, every glyph pixel still shows as it does without: the strip marks the
// separators beside the selected glyph, the grid its outermost grid lines.
void KeyboardTest::focusHidesNoGlyphPixel() {
    QFETCH(bool, strip);
    QFETCH(int, scale);
    ShownWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    // Glyph 3 lies inside the six glyphs that are compared, together with the separators on both
    // its sides.
    window.form.SelectChar(3);
    window.form.ScalePreview->setValue(scale);
    window.access.EditorBox()->SetZoom(scale);
    window.access.EditorBox()->Render();
    // The two boxes have different types, so one branch is cast to their common base to give the
    // conditional a single type.
    PaintBox* box =
        strip ? static_cast<PaintBox*>(window.access.StripBox()) : window.access.EditorBox();
    // Six glyphs of 9 columns and 8 rows: 108 by 16 pixels at scale 2. The grid is compared whole.
    const QRect part = strip ? QRect(0, 0, 6 * 9 * scale, 8 * scale) : box->rect();
    const auto shown = [&] {
        QImage image(part.size(), QImage::Format_RGB32);
        box->render(&image, QPoint(), QRegion(part));
        return image;
    };
    // Another widget takes the focus first, so that the picture to compare with is drawn without
    // any mark.
    window.form.Button2->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    const QImage unfocused = shown();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    const QImage focused = shown();

    // Where a mark may lie: a separator column, or a grid line.
    const auto mayMark = [&](int x, int y) {
        // Column 8 of each nine is the separator. At scale 2, x = 52 and 53 both give 26, and 26 %
        // 9 is 8: the separator left of glyph 3.
        if (strip) return x / scale % 9 == 8;
        return x % scale == 0 || y % scale == 0;
    };
    // Counts the pixels that changed where a change is allowed. Without the final check the test
    // would also pass if the focus were not shown at all.
    int marks = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
            QVERIFY2(mayMark(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            ++marks;
        }
    QVERIFY(marks > 0);
}

void KeyboardTest::wheelScrollsFlatStripSideways() {
    ShownWindow window;
    // The sideways scrolling is for a strip with nothing to scroll vertically, so that condition
    // is checked first.
    QCOMPARE(window.form.ScrollBox2->verticalScrollBar()->maximum(), 0);
    // Qt hands a wheel the strip ignores on to the scroll box's viewport.
    QWidget* box = window.form.ScrollBox2->viewport();
    const QPointF at(10, 4);
    // An angle of 120 is one notch of a common wheel; negative means turned towards the user. The
    // empty point is the pixel distance, so only the angle can drive the scrolling.
    QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &down);
    const int scrolled = window.Across()->value();
    QVERIFY(scrolled > 0);
    QWheelEvent up(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &up);
    QCOMPARE(window.Across()->value(), 0);
}

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
