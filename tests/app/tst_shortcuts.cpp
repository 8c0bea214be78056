// View, Standard shortcuts and title: off, the window is as it has always been; on, New, Open,
// Save, Save as and Exit have their usual keys and the title names the font's file with its
// modified mark. The choice holds for the windows made after it.

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include "FontWindow.h"
#include "TestSettings.h"
#include "resources/ProgramInfo.h"

namespace {

// A file command's menu item, its standard key and the key it must have on every platform.
struct FileKey {
    const char* item;
    QKeySequence::StandardKey standard;
    const char* common;
};

const FileKey kFileKeys[] = {{"New1", QKeySequence::New, "Ctrl+N"},
                             {"Open1", QKeySequence::Open, "Ctrl+O"},
                             {"Save1", QKeySequence::Save, "Ctrl+S"},
                             {"Saveas1", QKeySequence::SaveAs, "Ctrl+Shift+S"},
                             {"Exit1", QKeySequence::Quit, "Ctrl+Q"}};

// Every glyph all ink, so that clearing one is a change.
fixture::FontRecipe InkedFont() {
    fixture::FontRecipe recipe;
    recipe.pixel = [](int, int, int) { return uint8_t(255); };
    return recipe;
}

QAction* Item(TForm1& form, const char* name) { return form.File1->findChild<QAction*>(name); }

// The title the window system shows, "[*]" turned into the modified mark.
QString ShownTitle(TForm1& form) { return form.windowHandle()->title(); }

// The window whose keys run action: that of the widget owning it, the one a menu opens from for
// a menu's items.
const QWidget* WindowOf(const QAction* action) {
    const QObject* owner = action->parent();
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    const QWidget* window = owner ? static_cast<const QWidget*>(owner)->window() : nullptr;
    while (qobject_cast<const QMenu*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// Presses keys in the window, as a user does.
void Press(TForm1& form, const char* keys) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : &form, QKeySequence(keys));
}

}  // namespace

class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void offByDefaultLeavesKeysAndTitleAlone();
    void onGivesTheFileCommandsTheirKeys();
    void keysRunTheirCommands();
    void noTwoActionsShareAKey();
    void titleFollowsTheFont();
    void offAgainRestoresTheWindow();
    void choiceHoldsForTheNextWindows();
};

void ShortcutsTest::initTestCase() {
    QVERIFY2(kTestSettings.InUse(), qPrintable(QSettings("zebfont", "zebedit").fileName()));
}

void ShortcutsTest::init() { QSettings("zebfont", "zebedit").clear(); }

void ShortcutsTest::offByDefaultLeavesKeysAndTitleAlone() {
    FontWindow window;
    TForm1& form = window.form;
    QAction* choice = form.View_StandardShortcuts;
    QCOMPARE(choice->objectName(), QString("View_StandardShortcuts"));
    QCOMPARE(choice->text(), QString("Standard shortcuts and title"));
    QVERIFY(!choice->statusTip().isEmpty());
    QVERIFY(choice->isCheckable());
    QVERIFY(!choice->isChecked());
    QVERIFY(choice->shortcut().isEmpty());
    for (const FileKey& key : kFileKeys)
        QVERIFY2(Item(form, key.item)->shortcuts().isEmpty(), key.item);

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    window.Open(InkedFont());
    window.MakeAChange();
    QCOMPARE(form.windowTitle(), programinfo::Title());
    QCOMPARE(ShownTitle(form), programinfo::Title());
    QVERIFY(!form.isWindowModified());
    QVERIFY(form.windowFilePath().isEmpty());
    // The keys do nothing: no question, nothing saved, the window stays.
    for (const FileKey& key : kFileKeys) Press(form, key.common);
    QCOMPARE(window.dialogs.Calls().size(), size_t(0));
    QVERIFY(window.access.Modified());
    QVERIFY(form.isVisible());
}

void ShortcutsTest::onGivesTheFileCommandsTheirKeys() {
    FontWindow window;
    TForm1& form = window.form;
    form.View_StandardShortcuts->trigger();
    QVERIFY(form.View_StandardShortcuts->isChecked());
    for (const FileKey& key : kFileKeys) {
        const QList<QKeySequence> keys = Item(form, key.item)->shortcuts();
        // The platform's own keys, and the common one where the platform has none.
        QVERIFY2(keys.contains(QKeySequence(key.common)), key.item);
        for (const QKeySequence& platform : QKeySequence::keyBindings(key.standard))
            QVERIFY2(keys.contains(platform), key.item);
    }
}

void ShortcutsTest::keysRunTheirCommands() {
    FontWindow window;
    TForm1& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    form.View_StandardShortcuts->trigger();
    const QString path = window.Open(InkedFont());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    dialogs.Cancel().Cancel();
    Press(form, "Ctrl+N");
    QCOMPARE(dialogs.Calls().size(), size_t(1));
    QCOMPARE(dialogs.Calls()[0].caption, QString("New font's height"));
    Press(form, "Ctrl+O");
    QCOMPARE(dialogs.Calls().size(), size_t(2));
    QCOMPARE(dialogs.Calls()[1].caption, QString("Open ZEB file"));
    dialogs.Clear();

    window.MakeAChange();
    Press(form, "Ctrl+S");
    QVERIFY(!window.access.Modified());
    QCOMPARE(dialogs.Calls().size(), size_t(0));
    QCOMPARE(window.access.FileName(), path);

    const QString other = PathOf(window.dir / "other.zeb");
    dialogs.File(other);
    Press(form, "Ctrl+Shift+S");
    QCOMPARE(dialogs.Calls().size(), size_t(1));
    QCOMPARE(dialogs.Calls()[0].caption, QString("Save ZEB file"));
    QVERIFY(QFile::exists(other));
    QCOMPARE(window.access.FileName(), other);

    Press(form, "Ctrl+Q");
    QVERIFY(!form.isVisible());
    QVERIFY(dialogs.AllScripted());
}

// With every command enabled that can be, no key stands for two of the window's commands, which
// would make Qt run neither. The file dialogs' own commands act in their windows.
void ShortcutsTest::noTwoActionsShareAKey() {
    FontWindow window(InkedFont());
    TForm1& form = window.form;
    form.View_StandardShortcuts->trigger();
    window.MakeAChange();
    form.Edit_Copy->trigger();  // Paste and Paste at codes need something on the clipboard
    QMap<QString, QStringList> owners;
    for (QAction* action : form.findChildren<QAction*>()) {
        if (WindowOf(action) != &form) continue;
        for (const QKeySequence& key : action->shortcuts())
            owners[key.toString()] << action->objectName();
    }
    for (const FileKey& key : kFileKeys)
        QCOMPARE(owners.value(QKeySequence(key.common).toString()), QStringList{key.item});
    for (auto owned = owners.cbegin(); owned != owners.cend(); ++owned)
        QVERIFY2(owned.value().size() == 1,
                 qPrintable(owned.key() + " belongs to " + owned.value().join(", ")));
}

void ShortcutsTest::titleFollowsTheFont() {
    FontWindow window;
    TForm1& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.View_StandardShortcuts->trigger();
    const QString program = programinfo::Title();
    QCOMPARE(form.windowTitle(), program);  // no font

    const QString path = window.Open(InkedFont());
    QCOMPARE(form.windowTitle(), "font.zeb[*] - " + program);
    QCOMPARE(form.windowFilePath(), path);
    QVERIFY(!form.isWindowModified());
    QCOMPARE(ShownTitle(form), "font.zeb - " + program);
    window.MakeAChange();
    QVERIFY(form.isWindowModified());
    QCOMPARE(ShownTitle(form), "font.zeb* - " + program);
    form.Edit_Undo->trigger();
    QCOMPARE(ShownTitle(form), "font.zeb - " + program);
    window.MakeAChange();
    form.File_Save->trigger();
    QCOMPARE(ShownTitle(form), "font.zeb - " + program);

    // Saved under another name while unmodified, the font goes by that name.
    dialogs.File(PathOf(window.dir / "renamed.zeb"));
    form.FileSaveAs->trigger();
    QCOMPARE(ShownTitle(form), "renamed.zeb - " + program);
    QCOMPARE(form.windowFilePath(), PathOf(window.dir / "renamed.zeb"));

    // A new font has no file yet and counts as modified.
    dialogs.Text("8");
    form.File_New->trigger();
    QCOMPARE(form.windowTitle(), "Untitled[*] - " + program);
    QVERIFY(form.windowFilePath().isEmpty());
    QCOMPARE(ShownTitle(form), "Untitled* - " + program);

    // Qt's mark in a file's own name stays as it is.
    window.Open(InkedFont(), "odd[*].zeb");
    QCOMPARE(ShownTitle(form), "odd[*].zeb - " + program);

    window.access.CloseFont();
    QCOMPARE(form.windowTitle(), program);
    QCOMPARE(ShownTitle(form), program);
    QVERIFY(!form.isWindowModified());
    QVERIFY(form.windowFilePath().isEmpty());
}

void ShortcutsTest::offAgainRestoresTheWindow() {
    FontWindow window(InkedFont());
    TForm1& form = window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.View_StandardShortcuts->trigger();
    window.MakeAChange();
    QVERIFY(form.isWindowModified());
    form.View_StandardShortcuts->trigger();
    QVERIFY(!form.View_StandardShortcuts->isChecked());
    QCOMPARE(form.windowTitle(), programinfo::Title());
    QCOMPARE(ShownTitle(form), programinfo::Title());
    QVERIFY(!form.isWindowModified());
    QVERIFY(form.windowFilePath().isEmpty());
    for (const FileKey& key : kFileKeys)
        QVERIFY2(Item(form, key.item)->shortcuts().isEmpty(), key.item);
    // And on again with the font still open and modified.
    form.View_StandardShortcuts->trigger();
    QCOMPARE(ShownTitle(form), "font.zeb* - " + programinfo::Title());
}

void ShortcutsTest::choiceHoldsForTheNextWindows() {
    {
        FontWindow first;
        first.form.View_StandardShortcuts->trigger();
    }
    FontWindow second;
    QVERIFY(second.form.View_StandardShortcuts->isChecked());
    QVERIFY(Item(second.form, "New1")->shortcuts().contains(QKeySequence("Ctrl+N")));
    second.Open(InkedFont());
    QCOMPARE(second.form.windowTitle(), "font.zeb[*] - " + programinfo::Title());

    second.form.View_StandardShortcuts->trigger();
    FontWindow third;
    QVERIFY(!third.form.View_StandardShortcuts->isChecked());
    QVERIFY(Item(third.form, "New1")->shortcuts().isEmpty());
    QCOMPARE(third.form.windowTitle(), programinfo::Title());
}

QTEST_MAIN(ShortcutsTest)
#include "tst_shortcuts.moc"
