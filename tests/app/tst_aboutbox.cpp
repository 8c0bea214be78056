// The about box: its texts and layout, the version read from the program file, the homepage
// link, and showing it from the window's Info command.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "AboutBox_unit.h"
#include "FontWindow.h"
#include "ModalDialogs.h"
#include "platform/ShellOpen.h"

// Each slot builds its own box or window, so the tests share no widgets. The shell opener is the
// one thing that outlasts a test.
class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void ShowsTheVersionOfTheProgramFile();
    void PartsSitWhereTheyBelong_data();
    void PartsSitWhereTheyBelong();
    void LinkOpensTheHomepage();
    void InfoShowsTheWindowsBoxEveryTime();
    // Qt Test runs this after each test function, even a failed one. It drops the opener of the
    // link test, whose lambda refers to a local list that is gone by then.
    void cleanup() { SetShellOpener({}); }
};

void TestAboutBox::ShowsTheVersionOfTheProgramFile() {
    TAboutBox box;
    QCOMPARE(box.Version->text(), QString("Version: 1.0.0.2"));
    QCOMPARE(TAboutBox::GetVersionString("ProductVersion"), QString("1.0.0.0"));
    QCOMPARE(TAboutBox::GetVersionString("ProductName"), QString("ZEB Font-Editor"));
}

void TestAboutBox::PartsSitWhereTheyBelong_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // an empty size leaves the size to the contents
    QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 281, 161);
    QTest::newRow("ProgramIcon") << "ProgramIcon" << QRect(8, 8, 101, 53);
    QTest::newRow("ProductName") << "ProductName" << QRect(116, 16, 0, 0);
    QTest::newRow("Version") << "Version" << QRect(116, 40, 0, 0);
    QTest::newRow("Copyright") << "Copyright" << QRect(57, 80, 0, 0);
    QTest::newRow("Comments") << "Comments" << QRect(8, 96, 257, 41);
    QTest::newRow("Label1") << "Label1" << QRect(82, 136, 0, 0);
    QTest::newRow("OKButton") << "OKButton" << QRect(111, 180, 75, 25);
}

void TestAboutBox::PartsSitWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TAboutBox box;
    QCOMPARE(box.objectName(), QString("AboutBox"));
    QCOMPARE(box.windowTitle(), QString("Info"));
    QCOMPARE(box.size(), QSize(298, 213));
    auto* widget = box.findChild<QWidget*>(name);
    // Stops the row here if no child has that name, before the pointer is used.
    QVERIFY(widget);
    // pos() is relative to the widget's parent, so the numbers for a nested part are not window
    // coordinates.
    QCOMPARE(widget->pos(), geometry.topLeft());
    // A row such as QRect(116, 16, 0, 0) has an empty size, so only its position is compared.
    if (!geometry.size().isEmpty()) QCOMPARE(widget->size(), geometry.size());
    QCOMPARE(box.ProductName->text(), QString("ZEB Font-Editor"));
    QVERIFY(!box.ProgramIcon->pixmap().isNull());
    QVERIFY(!box.Copyright->text().isEmpty());
    QVERIFY(box.Comments->wordWrap());
    QCOMPARE(box.OKButton->text(), QString("&OK"));
    QVERIFY(box.OKButton->isDefault());
    QCOMPARE(box.Label1->cursor().shape(), Qt::PointingHandCursor);
}

void TestAboutBox::LinkOpensTheHomepage() {
    QList<QUrl> opened;
    // Catches the address instead of starting a browser; returning true reports it as opened.
    SetShellOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    TAboutBox box;
    QTest::mouseClick(box.Label1, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().toString(), box.Label1->text());
    QVERIFY(opened.first().isValid());
    QCOMPARE(opened.first().scheme(), QString("https"));
    QTest::mouseClick(box.Copyright, Qt::LeftButton);  // only the address is a link
    QCOMPARE(opened.size(), 1);
    // Pressed on the link but let go beside it: no click.
    QTest::mousePress(box.Label1, Qt::LeftButton);
    // The point is in the label's own coordinates: 20 pixels past its right edge and 30 above its
    // top, well outside.
    QTest::mouseRelease(box.Label1, Qt::LeftButton, {}, QPoint(box.Label1->width() + 20, -30));
    QCOMPARE(opened.size(), 1);
}

void TestAboutBox::InfoShowsTheWindowsBoxEveryTime() {
    // Real dialogs are needed here because the scripted ones would never put the box on screen.
    FontWindow window(FontWindow::Dialogs::Real);
    TForm1& form = window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QList<QWidget*> shown;
    for (int time = 0; time < 2; ++time) {
        // Set up before the click, which does not return until the modal box closes. The watcher
        // fires once, so each round needs a new one.
        AnswerNextModal<TAboutBox>([&](TAboutBox* box) {
            shown << box;
            QTest::keyClick(box, Qt::Key_Return);  // the default button closes it
        });
        QTest::mouseClick(form.ToolButton7, Qt::LeftButton);
        // Accepted shows that Return reached the OK button; Escape or closing the box would give
        // Rejected.
        QCOMPARE(form.AboutBox->result(), int(QDialog::Accepted));
    }
    // Both rounds must show the very box the window owns, so it is reused and has to survive being
    // closed.
    QCOMPARE(shown, (QList<QWidget*>{form.AboutBox, form.AboutBox}));
    QCOMPARE(form.AboutBox->Version->text(), QString("Version: 1.0.0.2"));
    QVERIFY(!form.AboutBox->isVisible());
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in a source file, not a header.
QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
