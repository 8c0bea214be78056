// The small platform pieces under the window: the whole-number conversion, the up-down control,
// the panel that draws its caption, the paint box's mouse positions and where windows go.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <climits>

#include "platform/CaptionPanel.h"
#include "platform/PaintBox.h"
#include "platform/StrToInt.h"
#include "platform/UpDown.h"
#include "platform/WindowPlacement.h"

// Tests the small platform helpers as a user or a caller would meet them: text and rectangles go
// in, clicks, keys and mouse events are sent, and the results are compared. Qt Test runs each
// private slot as a test. Where a slot has a partner ending in _data, the partner fills a table
// first and the test runs once for each row, fetching its columns by name. The up-down tests build
// a new ScaleControls each time, so no value carries over between rows. The frame test needs
// windows really shown on a platform that draws frames.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void StrToIntDefReads_data();
    void StrToIntDefReads();
    void UpDownArrowsStepWithoutWrapping_data();
    void UpDownArrowsStepWithoutWrapping();
    void UpDownTakesOnlyWholeNumbersInRange_data();
    void UpDownTakesOnlyWholeNumbersInRange();
    void UpDownHasItsValueBeforeOthersHearOfTheText();
    void CaptionPanelDrawsItsCaptionBesideItsChildren();
    void PaintBoxGivesThePixelUnderThePointer_data();
    void PaintBoxGivesThePixelUnderThePointer();
    void PlaceBesideFindsRoom_data();
    void PlaceBesideFindsRoom();
    void FrameMarginsStandInUntilAWindowShows();
};

void TestPlatform::StrToIntDefReads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // Must be the same number as the default passed in StrToIntDefReads. No row reads a valid -1,
    // so an expected -1 always means that the text was refused.
    const int fallback = -1;
    QTest::newRow("decimal") << "12" << 12;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("leading blanks") << "   12" << 12;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("minus sign") << "-7" << -7;
    QTest::newRow("blank then sign") << " -7" << -7;
    QTest::newRow("dollar hex") << "$C" << 12;
    QTest::newRow("0x hex") << "0xC" << 12;
    QTest::newRow("0X hex, both cases") << "0XfF" << 255;
    // The sign stands before the hex mark: hex 10 is 16, negated to -16.
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("largest") << "2147483647" << INT_MAX;
    // The digits alone are one more than INT_MAX, so a reader that builds a positive int first and
    // negates it afterwards would fail here.
    QTest::newRow("smallest") << "-2147483648" << INT_MIN;
    QTest::newRow("largest hex") << "$7FFFFFFF" << INT_MAX;
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("only blanks") << "   " << fallback;
    // Blanks are skipped in front of the number but refused behind it.
    QTest::newRow("trailing blank") << "12 " << fallback;
    QTest::newRow("tab is not a blank") << "\t12" << fallback;
    QTest::newRow("letters") << "abc" << fallback;
    QTest::newRow("digits then letters") << "12a" << fallback;
    QTest::newRow("blank inside") << "1 2" << fallback;
    QTest::newRow("blank after sign") << "- 1" << fallback;
    QTest::newRow("two signs") << "+-1" << fallback;
    QTest::newRow("sign alone") << "-" << fallback;
    QTest::newRow("dollar alone") << "$" << fallback;
    QTest::newRow("0x alone") << "0x" << fallback;
    QTest::newRow("hex digit in decimal") << "1F" << fallback;
    QTest::newRow("bad hex digit") << "0x1G" << fallback;
    QTest::newRow("decimal point") << "1.5" << fallback;
    QTest::newRow("overflow") << "2147483648" << fallback;
    QTest::newRow("negative overflow") << "-2147483649" << fallback;
    // One more than INT_MAX. It is refused, not wrapped round to INT_MIN as a 32-bit pattern would
    // be.
    QTest::newRow("hex overflow") << "$80000000" << fallback;
    // Too long for 64 bits as well, so adding up in a wider type and checking the range only at
    // the end is not enough.
    QTest::newRow("long overflow") << "99999999999999999999999" << fallback;
}

void TestPlatform::StrToIntDefReads() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(StrToIntDef(text, -1), expected);
}

// An up-down at 2 in 1..10 with its edit box, as the window has them.
struct ScaleControls {
    // The range is set before the value, so 2 is set against 1..10. The edit box already reads
    // "2", so text and value agree from the start.
    ScaleControls() {
        upDown.setRange(1, 10);
        upDown.setValue(2);
        upDown.setBuddy(&edit);
    }
    // Finds a button by its object name, "up" or "down"; findChild gives null when there is none.
    QToolButton* Arrow(const char* name) { return upDown.findChild<QToolButton*>(name); }

    // Declared before upDown, so it is built first and destroyed last: the up-down never outlives
    // the edit box it is tied to.
    QLineEdit edit{"2"};
    UpDown upDown;
};

void TestPlatform::UpDownArrowsStepWithoutWrapping_data() {
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("expected");
    QTest::newRow("up once") << "up" << 1 << 3;
    QTest::newRow("up to the top") << "up" << 8 << 10;
    // Twelve steps from 2 would reach 14; wrapping would end at 4. The value stops at 10 instead.
    QTest::newRow("up past the top stays") << "up" << 12 << 10;
    QTest::newRow("down once") << "down" << 1 << 1;
    // Three steps down from 2 go 1, then stay; wrapping would give 1, 10, 9.
    QTest::newRow("down past the bottom stays") << "down" << 3 << 1;
}

void TestPlatform::UpDownArrowsStepWithoutWrapping() {
    QFETCH(QString, arrow);
    QFETCH(int, clicks);
    QFETCH(int, expected);
    ScaleControls controls;
    QToolButton* button = controls.Arrow(arrow.toLatin1().constData());
    QVERIFY(button);
    for (int i = 0; i < clicks; ++i) QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(controls.upDown.value(), expected);
    QCOMPARE(controls.edit.text(), QString::number(expected));
}

void TestPlatform::UpDownTakesOnlyWholeNumbersInRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("in range") << "7" << 7;
    QTest::newRow("top") << "10" << 10;
    QTest::newRow("bottom") << "1" << 1;
    // A refused text leaves the value of 2 from ScaleControls. It is not clamped, or 11 would give
    // 10 here and 0 would give 1.
    QTest::newRow("above") << "11" << 2;
    QTest::newRow("zero") << "0" << 2;
    QTest::newRow("negative") << "-3" << 2;
    QTest::newRow("not a number") << "x" << 2;
    QTest::newRow("emptied") << "" << 2;
}

void TestPlatform::UpDownTakesOnlyWholeNumbersInRange() {
    QFETCH(QString, typed);
    QFETCH(int, expected);
    ScaleControls controls;
    // setText emits textChanged but not textEdited, so the up-down has to follow every change of
    // the text, not just typing.
    controls.edit.setText(typed);
    QCOMPARE(controls.edit.text(), typed);  // what the user wrote is never corrected
    QCOMPARE(controls.upDown.value(), expected);
}

void TestPlatform::UpDownHasItsValueBeforeOthersHearOfTheText() {
    ScaleControls controls;
    QList<int> seen;
    // Connected after setBuddy has run in ScaleControls. Qt calls directly connected slots in the
    // order of connection, so an up-down that listens from setBuddy on has its new value before
    // this slot reads it.
    QObject::connect(&controls.edit, &QLineEdit::textChanged,
                     [&] { seen << controls.upDown.value(); });
    QTest::mouseClick(controls.Arrow("up"), Qt::LeftButton);
    // The key goes to the edit box, which has the focus in use, yet it must step the up-down.
    QTest::keyClick(&controls.edit, Qt::Key_Up);
    controls.edit.setText("9");
    // One entry for each change: click 2 to 3, key 3 to 4, then 9. A value updated too late would
    // give 2, 3, 4, and a text set twice would add an entry.
    QCOMPARE(seen, (QList<int>{3, 4, 9}));
}

void TestPlatform::CaptionPanelDrawsItsCaptionBesideItsChildren() {
    CaptionPanel panel;
    panel.resize(185, 120);
    auto* child = new QLabel("child", &panel);
    child->setGeometry(10, 4, 60, 16);
    const QImage empty = panel.grab().toImage();

    // Set by name to prove that the property is declared. For an unknown name Qt would just add a
    // dynamic property, and caption() would not change.
    panel.setProperty("caption", "X: 3, Y: 4");
    QCOMPARE(panel.caption(), QString("X: 3, Y: 4"));
    const QImage captioned = panel.grab().toImage();
    // The caption shows in the middle; the child is left as it was.
    const QRect middle(40, 50, 105, 20);
    // The rectangle lies round the centre of the 185 x 120 panel and clear of the child, which
    // ends above y = 20.
    QVERIFY(captioned.copy(middle) != empty.copy(middle));
    QCOMPARE(captioned.copy(child->geometry()), empty.copy(child->geometry()));
}

void TestPlatform::PaintBoxGivesThePixelUnderThePointer_data() {
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("whole") << QPointF(12, 7) << QPoint(12, 7);
    // A fractional display scale gives positions inside a pixel, also close to its right end.
    QTest::newRow("near the end of a pixel") << QPointF(12.6, 7.9) << QPoint(12, 7);
    // Positions are rounded down, also below zero: -0.4 gives -1 and -2.5 gives -3. Cutting off
    // the fraction would give 0 and -2, placing a pointer outside the box on its first column.
    QTest::newRow("left of and above the box") << QPointF(-0.4, -2.5) << QPoint(-1, -3);
}

void TestPlatform::PaintBoxGivesThePixelUnderThePointer() {
    QFETCH(QPointF, position);
    QFETCH(QPoint, pixel);
    PaintBox box;
    box.resize(40, 40);
    QList<QPoint> pressed, moved, released;
    box.OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        pressed << QPoint(x, y);
    };
    box.OnMouseMove = [&](Qt::KeyboardModifiers, int x, int y) { moved << QPoint(x, y); };
    box.OnMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        released << QPoint(x, y);
    };
    const QPointF global = box.mapToGlobal(position);
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        // As in Qt's own events, a move has no button that caused it though the left one is still
        // held, and a release no longer counts its button among those held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, position, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
    }
    QCOMPARE(pressed, QList<QPoint>{pixel});
    QCOMPARE(moved, QList<QPoint>{pixel});
    QCOMPARE(released, QList<QPoint>{pixel});
}

void TestPlatform::PlaceBesideFindsRoom_data() {
    QTest::addColumn<QRect>("beside");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    // A screen of 1000 x 800 whose free area starts below a 30-pixel panel.
    QTest::newRow("room on the right")
        << QRect(100, 100, 400, 300) << QSize(300, 200) << QPoint(500, 100);
    // The right side would need 900 + 300 = 1200 of 1000 pixels; on the left, 500 - 300 = 200
    // fits.
    QTest::newRow("room on the left only")
        << QRect(500, 100, 400, 300) << QSize(300, 200) << QPoint(200, 100);
    // Both sides have 300 pixels, too few for 350. The tie goes to the right, and the window is
    // pushed back to 1000 - 350 = 650, covering 50 pixels of the other.
    QTest::newRow("no room: the side with more, at the screen's edge")
        << QRect(300, 100, 400, 300) << QSize(350, 200) << QPoint(650, 100);
    // From y = 500 it would end at 900, so it moves up to 800 - 400 = 400.
    QTest::newRow("taller than the room below: moved up")
        << QRect(0, 500, 400, 300) << QSize(300, 400) << QPoint(400, 400);
    QTest::newRow("above the free area: moved down")
        << QRect(0, 0, 400, 300) << QSize(300, 200) << QPoint(400, 30);
    // When the far edges and the near ones cannot both be kept, the near ones win, so the title
    // bar stays in reach.
    QTest::newRow("larger than the screen: its top left corner shows")
        << QRect(100, 100, 400, 300) << QSize(1200, 900) << QPoint(0, 30);
}

// A window opened beside another covers it only when the screen has no room for both.
void TestPlatform::PlaceBesideFindsRoom() {
    QFETCH(QRect, beside);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceBeside(beside, size, QRect(0, 30, 1000, 770)), expected);
}

// A window's frame, once it shows; before, its owner's.
void TestPlatform::FrameMarginsStandInUntilAWindowShows() {
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QMargins frame = FrameMargins(owner);
    QVERIFY2(!frame.isNull(), "the platform draws no frame to measure");
    QCOMPARE(owner.frameGeometry().marginsRemoved(frame), owner.geometry());
    // Qt::Window makes it a window of its own despite its parent. Declared after owner, it is
    // destroyed first; otherwise owner would delete a child that lives on the stack.
    QWidget window(&owner, Qt::Window);
    window.resize(300, 150);
    QCOMPARE(FrameMargins(window), frame);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry().marginsRemoved(FrameMargins(window)), window.geometry());
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
