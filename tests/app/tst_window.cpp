// The main window: its parts, names and layout, the commands with their hints, the start state,
// and closing with unsaved changes, through scripted and through real dialogs.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <filesystem>

#include "AboutBox_unit.h"
#include "FontWindow.h"
#include "ModalDialogs.h"
#include "platform/CaptionPanel.h"
#include "platform/PaintBox.h"
#include "platform/UpDown.h"
#include "views/CharTable.h"
#include "views/Preview.h"

namespace {

// Goes through std::string because the fixture joins paths as filesystem paths while the dialogs
// and the form work with QString. The tests use one such QString both to type a name and to
// compare it with FileName() afterwards.
QString PathIn(const fixture::TempDir& dir, const std::string& name) {
    return QString::fromStdString((dir / name).string());
}

// Types name into the file dialog's name box and confirms it, as a user does.
void TypeFileName(QFileDialog* dialog, const QString& name) {
    // Qt's own file dialog gives its name box this object name. A dialog drawn by the desktop has
    // no such child, so the helper depends on Qt's dialogs being in use.
    auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
    // A failed QVERIFY returns from this helper only: the calling lambda runs on and the dialog is
    // left unanswered.
    QVERIFY(nameBox);
    nameBox->setText(name);
    // QFileDialog declares accept() protected, QDialog declares it public; the cast makes it
    // callable. The call is virtual, so the file dialog's own version still runs, with its
    // handling of the typed name and its question before replacing a file.
    static_cast<QDialog*>(dialog)->accept();  // what the Open or Save button does
}

}  // namespace

// Each test builds its own FontWindow, so nothing carries over from one to the next and they can
// run singly. A slot ending in _data fills the rows for the slot of the same name, which then runs
// once per row with a new window each time.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this slot once before the first test, so the choice of dialogs is in force
    // before a window is built.
    void initTestCase() { UseQtDialogsInTests(); }
    void StartsReadyWithSaveDisabled();
    void EveryPartHasItsName_data();
    void EveryPartHasItsName();
    void PartsSitWhereTheyBelong_data();
    void PartsSitWhereTheyBelong();
    void PanesDivideTheEditPage();
    void SmallFontStaysWithTheWindowsOwnControls();
    void PaintBoxesCarryTheirNames();
    void NoMenuHidesTheToolBar_data();
    void NoMenuHidesTheToolBar();
    void CommandsCarryTheirHints_data();
    void CommandsCarryTheirHints();
    void MenuAndToolBarListTheCommands();
    void MenuItemsFollowTheirCommands();
    void ToolBarPicturesAreDrawnForDoubledScreens();
    void HoverShowsTheHint();
    void ClosingAsksAboutUnsavedChanges_data();
    void ClosingAsksAboutUnsavedChanges();
    void ClosingWithoutChangesAsksNothing();
    void RealDialogsCreateEditAndClose();
    void RealFileDialogsOpenAFont();
    void RealSaveDialogAsksBeforeReplacing_data();
    void RealSaveDialogAsksBeforeReplacing();
};

// Reads the window as constructed: it is not shown and no font is created or opened, so the values
// are the ones the constructor leaves behind.
void TestWindow::StartsReadyWithSaveDisabled() {
    FontWindow window;
    TForm1& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    TForm1TestAccess& access = window.access;
    QCOMPARE(CurrentPage(form), QString("Ready"));
    QCOMPARE(form.Panel1->text(),
             QString("Ready. Now create a new .ZEB-file or open one to start editing!"));
    QVERIFY(!form.File_Save->isEnabled());
    // Save has three faces, the command, its tool button and the menu's own action Save1. Save1 is
    // a separate QAction, so it has to be checked by itself.
    QVERIFY(!form.ToolButton3->isEnabled());
    QVERIFY(!form.Save1->isEnabled());
    // These commands must work without a font, Save as among them. Checking the object name in the
    // message tells which one failed.
    for (QAction* always :
         {form.FileSaveAs, form.File_New, form.File_Open, form.File_Exit, form.Help_Info})
        QVERIFY2(always->isEnabled(), qPrintable(always->objectName()));
    QVERIFY(!access.Loaded());
    QVERIFY(!access.Modified());
    QVERIFY(!access.PaintReady());
    QCOMPARE(access.MouseMode(), 0);
    // Without a font the font, its service, both bitmaps and both paint boxes must be null, not
    // merely empty, so code that uses them has to test for a font first.
    QVERIFY(!access.Font() && !access.Service() && !access.StripBitmap() &&
            !access.EditorBitmap() && !access.StripBox() && !access.EditorBox());
    QCOMPARE(form.windowTitle(),
             QString::fromUtf8("ZEB Font Editor - \u00A9 2026 the ZEB Font Editor authors"));
    QCOMPARE(form.size(), QSize(595, 432));
    // Starting must not put a question or message before the user.
    QCOMPARE(dialogs.Calls().size(), size_t(0));
}

// One row per part, tagged with the part's name, so a failure points at the part. The classes are
// those the code has, whatever the name suggests: Panel1 and Panel5 are labels, and ToolButton4
// and ToolButton9 are plain widgets that serve as the gaps between buttons.
void TestWindow::EveryPartHasItsName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const QList<std::pair<QString, QStringList>> partsByClass = {
        {"QStackedWidget", {"Notebook1"}},
        {"QWidget", {"Ready", "Edit", "ToolButton4", "ToolButton9"}},
        {"QLabel",
         {"Panel1", "Panel5", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
          "Label8"}},
        {"QFrame", {"Panel2", "Panel3", "Panel4", "PanelEditor"}},
        {"CaptionPanel", {"Panel6"}},
        {"QPushButton", {"Button1", "Button2"}},
        {"QLineEdit", {"EditPreviewScale"}},
        {"UpDown", {"ScalePreview"}},
        {"QScrollArea", {"ScrollBox2"}},
        {"QSplitter", {"Splitter1", "Splitter2"}},
        {"QToolBar", {"ToolBar1"}},
        {"QToolButton",
         {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton8", "ToolButton7"}},
        {"QStatusBar", {"StatusBar1"}},
        {"QMenuBar", {"MainMenu1"}},
        {"QMenu", {"File1", "Help1"}},
        {"QAction",
         {"New1", "Open1", "Save1", "Saveas1", "N1", "Exit1", "Info1", "File_New", "File_Open",
          "File_Save", "FileSaveAs", "Help_Info", "File_Exit"}},
        {"QFileDialog", {"OpenDialog1", "SaveDialog1"}},
        {"TAboutBox", {"AboutBox"}},
    };
    for (const auto& [className, names] : partsByClass)
        for (const QString& name : names) QTest::newRow(qPrintable(name)) << name << className;
}

// Finds the part by object name among all descendants of the form, drops those belonging to the
// about box, and then expects a single match of the given class.
void TestWindow::EveryPartHasItsName() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    FontWindow window;
    TForm1& form = window.form;
    // findChildren looks at descendants only, so the form's own name is checked here and not by a
    // row.
    QCOMPARE(form.objectName(), QString("Form1"));
    // The about box has parts of the same names; they are its own.
    QList<QObject*> found = form.findChildren<QObject*>(name);
    // isAncestorOf also answers true for the widget itself, so without the first condition the row
    // for AboutBox would lose its only match. For a part that is no widget, such as a QAction, the
    // cast gives null, isAncestorOf answers false and the part stays in the list.
    found.removeIf([&](QObject* part) {
        return part != form.AboutBox && form.AboutBox->isAncestorOf(qobject_cast<QWidget*>(part));
    });
    // Collecting all matches lets a second part of the same name fail the test just as a missing
    // one does; findChild would return the first and hide the other.
    QCOMPARE(found.size(), 1);
    // inherits() also accepts a class derived from the named one, so a part may be replaced by a
    // subclass without changing the table.
    QVERIFY2(found.first()->inherits(className.toLatin1().constData()),
             found.first()->metaObject()->className());
}

// The window's controls take the small font their fixed layout was made for; the file
// dialogs, the about box and the other windows it opens keep the application's font, so their
// labels fit as Qt lays them out.
void TestWindow::SmallFontStaysWithTheWindowsOwnControls() {
    FontWindow window;
    TForm1& form = window.form;
    TForm1TestAccess(form).CreateFont(12);
    form.View_CharTable->trigger();
    form.View_Preview->trigger();
    const QList<QWidget*> own = {form.MainMenu1, form.ToolBar1, form.StatusBar1,
                                 form.Panel1,    form.Label1,   form.Label3,
                                 form.Button1,   form.Button2,  form.EditPreviewScale};
    // pixelSize() gives -1 for a font whose size was set in points, so a control that fell back to
    // such a font fails here as well.
    for (const QWidget* widget : own)
        QVERIFY2(widget->font().pixelSize() == 11, qPrintable(widget->objectName()));
    const QList<QWidget*> others = {form.OpenDialog1,   form.SaveDialog1, form.ImportDialog1,
                                    form.ExportDialog1, form.AboutBox,    form.CharTable,
                                    form.Preview};
    // Qt polishes widgets when they are first shown, which can still change their fonts, so each
    // window is shown and exposed before its parts are compared.
    for (QWidget* other : others) {
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QList<QWidget*> parts = other->findChildren<QWidget*>();
        // findChildren leaves out the window it is called on, so the window is added to be checked
        // with its parts.
        parts.prepend(other);
        // QApplication::font(part) gives the default for that widget's class. Platforms may set a
        // different font for some classes, such as menus, so comparing with the one general font
        // could fail without cause.
        for (const QWidget* part : parts)
            QVERIFY2(part->font() == QApplication::font(part),
                     qPrintable(other->objectName() + " " + part->metaObject()->className() +
                                " " + part->objectName()));
    }
}

// The paint boxes exist only while a font is open, under the names the window gives them.
void TestWindow::PaintBoxesCarryTheirNames() {
    FontWindow window;
    TForm1& form = window.form;
    TForm1TestAccess& access = window.access;
    access.CreateFont(12);

    // Looking the boxes up by name and comparing them with the pointers the form holds shows that
    // the name belongs to the box in use, not to a second one.
    auto* strip = form.findChild<PaintBox*>("StripBox");
    auto* editor = form.findChild<PaintBox*>("EditorBox");
    QCOMPARE(strip, access.StripBox());
    QCOMPARE(editor, access.EditorBox());
    QVERIFY(form.ScrollBox2->isAncestorOf(strip));
    QVERIFY(form.PanelEditor->isAncestorOf(editor));
    // The layout places the editor box only once the window is shown; before that its position in
    // PanelEditor would mean nothing.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(editor->mapTo(form.PanelEditor, QPoint(0, 0)), QPoint(0, 0));

    // The boxes must be gone as soon as this call returns. No event loop runs before the lookups
    // below, so a box merely scheduled with deleteLater() would still be found. The pointers strip
    // and editor must not be used from here on.
    access.CloseFont();
    QVERIFY(!form.findChild<PaintBox*>("StripBox"));
    QVERIFY(!form.findChild<PaintBox*>("EditorBox"));
}

void TestWindow::NoMenuHidesTheToolBar_data() {
    QTest::addColumn<QString>("bar");
    QTest::newRow("tool bar") << "ToolBar1";
    QTest::newRow("menu bar") << "MainMenu1";
}

// The layout is fixed: a right click on either bar offers no menu to hide the tool bar.
void TestWindow::NoMenuHidesTheToolBar() {
    QFETCH(QString, bar);
    FontWindow window;
    TForm1& form = window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* clicked = form.findChild<QWidget*>(bar);
    QVERIFY(clicked);
    // Right of the last tool button and of the last menu title, on the bar itself.
    const QPoint at(clicked->width() - 2, clicked->height() / 2);
    // A context menu event that the bar ignores goes on to its parent, where a QMainWindow offers
    // its list of tool bars. sendEvent handles all that before it returns, so the check below need
    // not wait for a popup.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, clicked->mapToGlobal(at));
    QApplication::sendEvent(clicked, &click);

    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(form.ToolBar1->isVisible());
}

// Positions are relative to the parent named in the row. Rows with a size of 0 x 0 check only the
// position, because a label's size depends on the font and the text. An empty text for a label
// means that it starts blank.
void TestWindow::PartsSitWhereTheyBelong_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");  // an empty size leaves the size to the text
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1"
                            << "Panel2" << QRect(8, 8, 0, 0) << "Height:";
    QTest::newRow("Label2") << "Label2"
                            << "Panel2" << QRect(108, 8, 0, 0) << "";
    QTest::newRow("Label3") << "Label3"
                            << "Panel2" << QRect(8, 24, 0, 0) << "Character selected:";
    QTest::newRow("Label4") << "Label4"
                            << "Panel2" << QRect(108, 24, 0, 0) << "";
    QTest::newRow("Label5") << "Label5"
                            << "Panel2" << QRect(8, 40, 0, 0) << "Current width:";
    QTest::newRow("Label6") << "Label6"
                            << "Panel2" << QRect(108, 40, 0, 0) << "";
    QTest::newRow("Label8") << "Label8"
                            << "Panel2" << QRect(240, 8, 0, 0) << "Scale factor for preview:";
    QTest::newRow("EditPreviewScale") << "EditPreviewScale"
                                      << "Panel2" << QRect(360, 4, 25, 21) << "2";
    // The arrows touch the edit field: 360 + 25 = 385, at the same top and height.
    QTest::newRow("ScalePreview") << "ScalePreview"
                                  << "Panel2" << QRect(385, 4, 15, 21) << "";
    // The parent is the page Edit, not Panel2, although the button lies over that panel: it ends
    // at 40 + 17 = 57, within the panel's height of 65. Its position is therefore counted from the
    // page's corner.
    QTest::newRow("Button1") << "Button1"
                             << "Edit" << QRect(152, 40, 75, 17) << "Change...";
    // Both parts of Panel6 are centred in its width of 185, which PanesDivideTheEditPage checks:
    // 30 + 125 + 30 for the label and 46 + 93 + 46 for the button.
    QTest::newRow("Label7") << "Label7"
                            << "Panel6" << QRect(30, 8, 125, 39)
                            << "Left mousebutton\nto draw, right mousebutton\nto erase!";
    QTest::newRow("Button2") << "Button2"
                             << "Panel6" << QRect(46, 128, 93, 25) << "Clear character";
}

// The window is neither shown nor given a font, so this checks the places set at construction,
// before a layout pass has run.
void TestWindow::PartsSitWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    FontWindow window;
    TForm1& form = window.form;
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->pos(), geometry.topLeft());
    // QSize::isEmpty() is true when either side is 0 or less, which is how the label rows skip the
    // size check.
    if (!geometry.size().isEmpty()) QCOMPARE(widget->size(), geometry.size());
    // A cast to another class gives null, so just the comparison that fits the part's class runs.
    // A part that is none of the three has only its parent, position and size checked.
    if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text(), text);
}

// The page is laid out only when shown with a font open, so both steps come before the
// measurements. The fixed sizes are checked first, then what changes when the window grows.
void TestWindow::PanesDivideTheEditPage() {
    FontWindow window;
    TForm1& form = window.form;
    TForm1TestAccess(form).CreateFont(12);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(CurrentPage(form), QString("Edit"));
    QCOMPARE(form.Panel2->geometry(), QRect(0, 0, form.PageEdit->width(), 65));
    // The button belongs on top of the panel, so the two rectangles must overlap. If the panel
    // became lower than 40 pixels, the button would hang below it.
    QVERIFY(form.Button1->geometry().intersects(form.Panel2->geometry()));
    QCOMPARE(form.Panel3->height(), 112);
    QCOMPARE(form.Panel5->height(), 16);
    QCOMPARE(form.Panel5->text(), QString("Click on a character to select it"));
    QCOMPARE(form.Splitter1->handleWidth(), 3);
    QCOMPARE(form.Splitter2->handleWidth(), 3);
    QCOMPARE(form.Panel6->width(), 185);
    // Qt hands a parent's font down to its children unless they set their own, so the label and
    // the button need a plain font set on them to stay out of the panel's bold.
    QVERIFY(form.Panel6->font().bold());
    QVERIFY(!form.Label7->font().bold());
    QVERIFY(!form.Button2->font().bold());
    // Panel6 keeps its width while the window grows; the editor pane takes the rest.
    const int editorWidth = form.PanelEditor->width();
    // The layout answers the resize through later events, so the width is polled. All 100 pixels
    // of added width must reach PanelEditor, and the 50 of added height must not reach Panel3.
    form.resize(form.width() + 100, form.height() + 50);
    QTRY_COMPARE(form.PanelEditor->width(), editorWidth + 100);
    QCOMPARE(form.Panel6->width(), 185);
    QCOMPARE(form.Panel3->height(), 112);
    // The starting value matches the text "2" that PartsSitWhereTheyBelong expects in
    // EditPreviewScale; the two show the same scale and have to start equal.
    QCOMPARE(form.ScalePreview->value(), 2);
    QCOMPARE(form.ScalePreview->minimum(), 1);
    QCOMPARE(form.ScalePreview->maximum(), 10);
    QCOMPARE(form.StatusBar1->height(), 19);
    QCOMPARE(form.ToolBar1->height(), 26);
}

// Each row holds the texts a command gives to menu, tool tip and status bar. FileSaveAs is the row
// without a picture, so the test also notices if it gains one.
void TestWindow::CommandsCarryTheirHints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<bool>("hasPicture");
    QTest::newRow("File_New") << "File_New"
                              << "New"
                              << "New file"
                              << "Create a new ZEB file from scratch" << true;
    QTest::newRow("File_Open") << "File_Open"
                               << "Open"
                               << "Open file"
                               << "Open an existing ZEB file" << true;
    QTest::newRow("File_Save") << "File_Save"
                               << "Save"
                               << "Save file"
                               << "Save editor file" << true;
    QTest::newRow("FileSaveAs") << "FileSaveAs"
                                << "Save as..."
                                << "Save file with new filename"
                                << "Save editor file (prompts for filename)" << false;
    QTest::newRow("Help_Info") << "Help_Info"
                               << "Info..."
                               << "Info"
                               << "Show version and copyright information" << true;
    QTest::newRow("File_Exit") << "File_Exit"
                               << "Exit"
                               << "Exit editor"
                               << "Quit the ZEB editor, this will prompt you if current file "
                                  "isn't saved yet"
                               << true;
}

void TestWindow::CommandsCarryTheirHints() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(bool, hasPicture);
    FontWindow window;
    TForm1& form = window.form;
    auto* action = form.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->statusTip(), statusTip);
    QCOMPARE(!action->icon().isNull(), hasPicture);
    // The list must match in full and in this order, so a missing size fails and so does an extra
    // one.
    if (hasPicture)
        QCOMPARE(action->icon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // Each of these commands must start without a shortcut; a default key added to one of them
    // fails here.
    QVERIFY(action->shortcut().isEmpty());
}

// Menus are compared as ordered lists of object names, so adding, removing or moving an entry
// means changing the list here. The tool bar is compared by where its buttons stand on the screen.
void TestWindow::MenuAndToolBarListTheCommands() {
    FontWindow window;
    TForm1& form = window.form;
    // Separators are actions too, so they appear in the lists under their own names, such as N1.
    const auto names = [](const QList<QAction*>& actions) {
        QStringList list;
        for (const QAction* action : actions) list << action->objectName();
        return list;
    };
    // The actions a QMenu makes for its own title have no object name, so this line checks only
    // that there are seven of them. The loop below checks by pointer which menu stands at each
    // place.
    QCOMPARE(names(form.MainMenu1->actions()), (QStringList{"", "", "", "", "", "", ""}));
    const QList<QMenu*> menus = {form.File1, form.Edit1, form.View1, form.Glyph1,
                                 form.Tools1, form.Font1, form.Help1};
    for (int i = 0; i < menus.size(); ++i)
        QCOMPARE(form.MainMenu1->actions()[i]->menu(), menus[i]);
    QCOMPARE(form.View1->title(), QString("View"));
    QCOMPARE(names(form.View1->actions()),
             (QStringList{"CharTable1", "Preview1", "N3", "View_ZoomIn", "View_ZoomOut",
                          "View_ZoomFit", "N4", "View_StandardShortcuts"}));
    QCOMPARE(form.File1->title(), QString("File"));
    QCOMPARE(form.Edit1->title(), QString("Edit"));
    QCOMPARE(form.Help1->title(), QString("Help"));
    QCOMPARE(names(form.File1->actions()),
             (QStringList{"New1", "Open1", "OpenRecent1", "Save1", "Saveas1", "Import1", "Export1",
                          "N1", "Exit1"}));
    QVERIFY(form.N1->isSeparator());
    QCOMPARE(names(form.Help1->actions()), QStringList{"Info1"});
    QCOMPARE(names(form.Edit1->actions()),
             (QStringList{"Edit_Undo", "Edit_Redo", "N2", "Edit_Cut", "Edit_Copy", "Edit_Paste",
                          "Edit_PasteAtCodes"}));
    QVERIFY(form.N2->isSeparator());

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The pattern takes a single digit, which leaves out ToolButton10 to ToolButton12; they are
    // checked by position further down. Taking direct children alone keeps out widgets nested
    // deeper in the bar.
    QList<QWidget*> buttons = form.ToolBar1->findChildren<QWidget*>(
        QRegularExpression("^ToolButton\\d$"), Qt::FindDirectChildrenOnly);
    // findChildren returns children in the order the parent holds them, which need not be the
    // order on the screen. Sorting by x gives the visible order, and works only because the window
    // has been shown and laid out.
    std::sort(buttons.begin(), buttons.end(),
              [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList order;
    for (const QWidget* button : buttons) order << button->objectName();
    QCOMPARE(order, (QStringList{"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4",
                                 "ToolButton8", "ToolButton9", "ToolButton7"}));
    QCOMPARE(form.ToolButton1->defaultAction(), form.File_New);
    QCOMPARE(form.ToolButton2->defaultAction(), form.File_Open);
    QCOMPARE(form.ToolButton3->defaultAction(), form.File_Save);
    QCOMPARE(form.ToolButton8->defaultAction(), form.File_Exit);
    QCOMPARE(form.ToolButton7->defaultAction(), form.Help_Info);
    QCOMPARE(form.ToolButton4->width(), 8);
    QCOMPARE(form.ToolButton9->width(), 8);
    // Undo and redo follow the described buttons, after a separator of their own.
    QVERIFY(form.ToolButton10->x() > form.ToolButton7->geometry().right());
    // QRect::right() is left + width - 1, so buttons that touch pass and buttons that overlap by
    // one pixel fail. For example, a button at x 100 that is 23 wide has right() 122, and the next
    // may start at 123.
    QVERIFY(form.ToolButton11->x() > form.ToolButton10->geometry().right());
    QVERIFY(form.ToolButton12->x() > form.ToolButton11->geometry().right());
    QCOMPARE(form.ToolButton10->width(), 8);
}

// The larger size lets a screen with doubled pixels draw the picture sharply; with 16 x 16 alone
// Qt would have to leave it small or blur it.
void TestWindow::ToolBarPicturesAreDrawnForDoubledScreens() {
    FontWindow window;
    int pictures = 0;
    for (const QToolButton* button : window.form.findChildren<QToolButton*>()) {
        const QAction* action = button->defaultAction();
        // Buttons without a command or a picture are passed over, so the loop alone would pass if
        // no button had one. The count after it guards against that.
        if (!action || action->icon().isNull()) continue;
        const QList<QSize> sizes = action->icon().availableSizes();
        QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
                 qPrintable(action->objectName()));
        ++pictures;
    }
    QVERIFY(pictures >= 12);  // the commands' buttons and every tool's
}

// The menu has its own actions, separate from the commands, so text, hint, picture and enabled
// state have to be carried over, and triggering the item has to reach the command.
void TestWindow::MenuItemsFollowTheirCommands() {
    FontWindow window;
    TForm1& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    const QList<std::pair<QAction*, QAction*>> items = {
        {form.New1, form.File_New},   {form.Open1, form.File_Open},
        {form.Save1, form.File_Save}, {form.Saveas1, form.FileSaveAs},
        {form.Exit1, form.File_Exit}, {form.Info1, form.Help_Info}};
    for (const auto& [item, command] : items) {
        QCOMPARE(item->text(), command->text());
        QCOMPARE(item->statusTip(), command->statusTip());
        // Only whether there is a picture is compared, not the picture itself.
        QCOMPARE(item->icon().isNull(), command->icon().isNull());
    }
    // A new font enables Save, in the menu as well.
    dialogs.Text("4");
    // The scripted answer has to be queued before the trigger, since creating a font asks for its
    // height while trigger() is still running.
    form.New1->trigger();
    QVERIFY(form.Save1->isEnabled());
    QCOMPARE(TForm1TestAccess(form).Font() != nullptr, true);
    // The menu item runs its command: Save as asks for a name.
    dialogs.Cancel();
    form.Saveas1->trigger();
    // The caption of the latest dialog shows that the item started Save as and not some other
    // command.
    QCOMPARE(dialogs.Calls().back().caption, QString("Save ZEB file"));
    QVERIFY(dialogs.AllScripted());
}

void TestWindow::HoverShowsTheHint() {
    FontWindow window;
    TForm1& form = window.form;
    TForm1TestAccess(form).CreateFont(8);  // Save is enabled for a new font
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The hint reaches the status bar through events, so this and the later checks poll until the
    // text appears.
    QTest::mouseMove(form.ToolButton3);
    QTRY_COMPARE(form.StatusBar1->currentMessage(), QString("Save editor file"));
    // Sending the tool tip event directly avoids waiting out the delay Qt keeps before it shows a
    // tip.
    QHelpEvent help(QEvent::ToolTip, form.ToolButton3->rect().center(),
                    form.ToolButton3->mapToGlobal(form.ToolButton3->rect().center()));
    QApplication::sendEvent(form.ToolButton3, &help);
    QTRY_COMPARE(QToolTip::text(), QString("Save file"));

    // Panel6 has no hint, so moving onto it must clear the one left by the button.
    QTest::mouseMove(form.Panel6);
    QTRY_COMPARE(form.StatusBar1->currentMessage(), QString());

    QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {},
                      form.MainMenu1->actionGeometry(form.File1->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(form.File1));
    // A menu takes the pointer only once it has moved over it.
    QTest::mouseMove(form.File1, form.File1->actionGeometry(form.New1).center());
    QTest::mouseMove(form.File1, form.File1->actionGeometry(form.Exit1).center());
    QTRY_COMPARE(form.StatusBar1->currentMessage(),
                 QString("Quit the ZEB editor, this will prompt you if current file isn't saved "
                         "yet"));
    // An open menu keeps hold of mouse and keyboard input, so it is closed before the window goes
    // away.
    form.File1->close();
}

// Five cases for each of the two ways to close, ten rows in all. The window closes after No, and
// after Yes when the save succeeds; Cancel, a cancelled save dialog and a failed save all keep it
// open.
void TestWindow::ClosingAsksAboutUnsavedChanges_data() {
    QTest::addColumn<bool>("throughExit");  // the Exit command, or the window's close button
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogAnswered");  // for Yes on a font without a name
    QTest::addColumn<bool>("saveFails");           // the name chosen is a folder's
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // QtTest requires the streamed type to match the column's, so the button values are first
    // stored as int.
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    for (const bool exit : {true, false}) {
        const QByteArray how = exit ? "exit: " : "close: ";
        QTest::newRow(how + "cancel keeps the window")
            << exit << cancel << false << false << false << false;
        QTest::newRow(how + "no discards") << exit << no << false << false << true << false;
        QTest::newRow(how + "yes saves and closes") << exit << yes << true << false << true << true;
        QTest::newRow(how + "yes, save cancelled")
            << exit << yes << false << false << false << false;
        QTest::newRow(how + "yes, failed save keeps the window")
            << exit << yes << true << true << false << false;
    }
}

// The answers are queued in the order the window will ask: the question about changes, then the
// save dialog, then the message about a failed save. Everything must be queued before closing
// starts, as the dialogs are answered while that call runs.
void TestWindow::ClosingAsksAboutUnsavedChanges() {
    QFETCH(bool, throughExit);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogAnswered);
    QFETCH(bool, saveFails);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    fixture::TempDir dir;
    const QString target = PathIn(dir, "saved.zeb");
    // A folder already standing under the chosen name makes the save fail without depending on
    // file permissions.
    if (saveFails) std::filesystem::create_directory(dir / "saved.zeb");
    FontWindow window;
    TForm1& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    TForm1TestAccess& access = window.access;
    access.CreateFont(6);  // modified and never saved
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    dialogs.Button(QMessageBox::StandardButton(answer));
    // Of the three answers only Yes leads on to the save dialog, so only then is something queued
    // for it. In the row "yes, save cancelled" that is Cancel.
    if (answer == QMessageBox::Yes) saveDialogAnswered ? dialogs.File(target) : dialogs.Cancel();
    if (saveFails) dialogs.Button(QMessageBox::Ok);
    // Both arms of the conditional need the same type: trigger() returns nothing and close()
    // returns bool, hence the cast.
    throughExit ? form.File_Exit->trigger() : (void)form.close();

    QVERIFY(dialogs.AllScripted());
    QCOMPARE(dialogs.Pending(), 0);
    const DialogCall& question = dialogs.Calls().front();
    QCOMPARE(question.caption, QString("Current file is modified"));
    QCOMPARE(question.text, QString("Do you want to save any changes?"));
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    QCOMPARE(form.isVisible(), !closes);
    // isFile() is false for a folder, so the failed save row expects false although something of
    // that name exists.
    QCOMPARE(QFileInfo(target).isFile(), written);
    // A save that fails says so.
    QCOMPARE(dialogs.Messages().size(), saveFails ? 2 : 1);
    // With a failed save the last message is the error; in the other rows it is the question
    // itself, which is why the text is compared only when saveFails is set.
    const QString said = dialogs.Messages().back();
    if (saveFails)
        QVERIFY2(said.startsWith(QString("Cannot save file \"%1\"").arg(target)), qPrintable(said));
    if (closes) {
        QCOMPARE(CurrentPage(form), QString("Ready"));
        QVERIFY(!access.Font());
    } else {
        // After a cancelled or failed close the user must be able to carry on: the font is still
        // open, still counted as modified, and Save can be tried again.
        QCOMPARE(CurrentPage(form), QString("Edit"));
        QVERIFY(access.Font());
        QVERIFY(access.Modified());
        QVERIFY(form.File_Save->isEnabled());
    }
}

// A font just read from a file has no changes, so the Exit command must close the window without a
// single dialog.
void TestWindow::ClosingWithoutChangesAsksNothing() {
    fixture::TempDir dir;
    const auto path = dir / "font.zeb";
    fixture::WriteBytes(path, fixture::ZebBytes({}));
    FontWindow window;
    TForm1& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    TForm1TestAccess(form).OpenFont(QString::fromStdString(path.string()));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.File_Exit->trigger();
    QVERIFY(!form.isVisible());
    QVERIFY(dialogs.Calls().empty());
}

// Modal dialogs run their own event loop, so the click or close() that opens one does not return
// until it is answered. Each answer is therefore set up with AnswerNextModal beforehand.
void TestWindow::RealDialogsCreateEditAndClose() {
    FontWindow window(FontWindow::Dialogs::Real);
    TForm1& form = window.form;
    TForm1TestAccess& access = window.access;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The callback only copies what the dialog shows, and the comparisons come after it has
    // closed. A failing QCOMPARE inside the callback would return from the callback alone and
    // leave the dialog waiting.
    QString inputCaption, inputPrompt, inputInitial;
    AnswerNextModal<QInputDialog>([&](QInputDialog* input) {
        inputCaption = input->windowTitle();
        inputPrompt = input->labelText();
        inputInitial = input->textValue();
        // A leading $ marks the number as hexadecimal, so $10 must give a height of 16, as checked
        // below, and not 10.
        input->setTextValue("$10");
        input->accept();
    });
    QTest::mouseClick(form.ToolButton1, Qt::LeftButton);
    QCOMPARE(inputCaption, QString("New font's height"));
    QCOMPARE(inputPrompt, QString("Please enter HEIGHT of new font"));
    QCOMPARE(inputInitial, QString("12"));
    QCOMPARE(CurrentPage(form), QString("Edit"));
    QCOMPARE(access.Service()->GetHeight(), 16);

    // Closing asks; Cancel keeps the window, No lets it close.
    bool yesIsDefault = false;
    // Cancel has to come first, since after No the window is closed and there would be nothing
    // left to ask about.
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::No}) {
        // Both outer variables stay alive while the callback runs, because close() returns only
        // after the box is answered.
        AnswerNextModal<QMessageBox>([&, answer](QMessageBox* box) {
            yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes) &&
                           box->icon() == QMessageBox::Question &&
                           box->text() == "Do you want to save any changes?";
            box->button(answer)->click();
        });
        form.close();
        QVERIFY(yesIsDefault);
        QCOMPARE(form.isVisible(), answer == QMessageBox::Cancel);
    }
}

// Opens a font and then saves it under another name, both through Qt's file dialog. The height of
// 9 showing up in Label2 tells that the file was really read.
void TestWindow::RealFileDialogsOpenAFont() {
    fixture::TempDir dir;
    fixture::FontRecipe recipe;
    recipe.height = 9;
    recipe.widths = fixture::UniformWidths(5);
    const QString path = PathIn(dir, "nine.zeb");
    fixture::WriteBytes(dir / "nine.zeb", fixture::ZebBytes(recipe));
    FontWindow window(FontWindow::Dialogs::Real);
    TForm1& form = window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString title;
    QStringList filters;
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        TypeFileName(dialog, path);
    });
    form.File_Open->trigger();
    QCOMPARE(title, QString("Open ZEB file"));
    QCOMPARE(filters, (QStringList{"Tarnhelm-Style Fonts (*.ZEB)", "All files (*)"}));
    QCOMPARE(TForm1TestAccess(form).FileName(), path);
    QCOMPARE(form.Label2->text(), QString("9"));
    QVERIFY(!form.File_Save->isEnabled());

    // A name typed without an extension gets .zeb.
    window.MakeAChange();
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        TypeFileName(dialog, PathIn(dir, "copy"));
    });
    form.FileSaveAs->trigger();
    QCOMPARE(title, QString("Save ZEB file"));
    QCOMPARE(TForm1TestAccess(form).FileName(), PathIn(dir, "copy.zeb"));
    QVERIFY(QFile::exists(PathIn(dir, "copy.zeb")));
    QVERIFY(!form.File_Save->isEnabled());
}

void TestWindow::RealSaveDialogAsksBeforeReplacing_data() {
    // The column holds int, so the button values are converted in each row.
    QTest::addColumn<int>("answer");
    QTest::newRow("no keeps the file") << int(QMessageBox::No);
    QTest::newRow("yes replaces it") << int(QMessageBox::Yes);
}

// A slip in the save dialog must not cost the user a file.
void TestWindow::RealSaveDialogAsksBeforeReplacing() {
    QFETCH(int, answer);
    const bool replaces = answer == QMessageBox::Yes;
    fixture::TempDir dir;
    const QString path = PathIn(dir, "kept.zeb");
    // The file on disk holds the fixture's default font, while blankSix below describes what
    // CreateFont(6) gives: 6 high, every character 6 wide. Comparing bytes at the end tells which
    // of the two the file holds.
    const std::vector<uint8_t> kept = fixture::ZebBytes({});
    fixture::WriteBytes(dir / "kept.zeb", kept);
    fixture::FontRecipe blankSix;
    blankSix.height = 6;
    blankSix.widths = fixture::UniformWidths(6);
    FontWindow window(FontWindow::Dialogs::Real);
    TForm1& form = window.form;
    TForm1TestAccess& access = window.access;
    access.CreateFont(6);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString question;
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        // The inner answer must be set up before the name is typed, because confirming the name of
        // an existing file opens the question at once and waits inside TypeFileName.
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        TypeFileName(dialog, path);
        // Without the reject(), the dialog would stay open after No and the trigger() below would
        // not return.
        if (dialog->isVisible()) dialog->reject();  // after No it waits for another name
    });
    form.FileSaveAs->trigger();

    QCOMPARE(question, QString("kept.zeb already exists.\nDo you want to replace it?"));
    // After No the file must be unchanged byte for byte.
    QCOMPARE(fixture::ReadBytes(dir / "kept.zeb"), replaces ? fixture::ZebBytes(blankSix) : kept);
    // After No nothing was saved, so the font stays modified, Save stays enabled and the font
    // still has no file name. After Yes all three turn round.
    QCOMPARE(access.Modified(), !replaces);
    QCOMPARE(form.File_Save->isEnabled(), !replaces);
    QCOMPARE(access.FileName(), replaces ? path : QString());
}

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The test class is declared
// in a source file and not in a header, so the code moc generates for it has to be included after
// it.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
