// Undo and redo: every kind of change comes back byte for byte, the modified state follows the
// history, the Edit menu says what it would undo, and a long random run of edits, undos, redos
// and saves agrees with a plain list of the font's states.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <random>
#include <vector>

#include "FontWindow.h"
#include "GlyphMime.h"
#include "PlainViews.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "platform/PaintBox.h"
#include "platform/UpDown.h"

namespace {

// Five rows high; widths 3, 0, 4 and 2 for codes 0..3, then 5. Pixels of several values, so a
// kept glyph is told from a redrawn one.
fixture::FontRecipe MixedFont() {
    fixture::FontRecipe recipe;
    recipe.height = 5;
    recipe.widths = fixture::UniformWidths(5);
    recipe.widths[0] = 3;
    recipe.widths[1] = 0;
    recipe.widths[2] = 4;
    recipe.widths[3] = 2;
    recipe.pixel = [](int code, int x, int y) {
        const uint8_t values[] = {0, 255, 0, 7};
        return values[(code + 2 * x + y) % 4];
    };
    return recipe;
}

QPoint Cell(const FontWindow& window, int column, int row) {
    const int zoom = window.access.Zoom();
    return QPoint(column * zoom + zoom / 2, row * zoom + zoom / 2);
}

// A press, moves over the pixels and a release: one stroke.
void Stroke(FontWindow& window, Qt::MouseButton button, const std::vector<QPoint>& pixels) {
    PaintBox* editor = window.access.EditorBox();
    QTest::mousePress(editor, button, {}, Cell(window, pixels.front().x(), pixels.front().y()));
    for (const QPoint& pixel : pixels) QTest::mouseMove(editor, Cell(window, pixel.x(), pixel.y()));
    QTest::mouseRelease(editor, button, {}, Cell(window, pixels.back().x(), pixels.back().y()));
}

void Select(FontWindow& window, int code) { window.form.SelectChar(code); }

enum class Change {
    Draw,
    Erase,
    Clear,
    Width,
    SameWidth,
    Paste,
    Cut,
    OtherGlyph,
    OtherWidth,
    WholeFontInverted,
    WholeFontShifted
};

// Makes change on the window, whose selected glyph is code 2.
void Make(FontWindow& window, Change change) {
    TForm1& form = window.form;
    switch (change) {
        case Change::Draw:  // over paper and ink of values 255 and 7
            Stroke(window, Qt::LeftButton, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}});
            break;
        case Change::Erase:
            Stroke(window, Qt::RightButton, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}});
            break;
        case Change::Clear:
            form.Button2->click();
            break;
        case Change::Width:
            window.dialogs.Text("7");
            form.Button1->click();
            break;
        case Change::SameWidth:
            window.dialogs.Text("4");
            form.Button1->click();
            break;
        case Change::Paste: {
            runeset::GlyphPixels glyph{6, 5, std::vector<uint8_t>(30)};
            for (size_t at = 0; at < glyph.pixels.size(); ++at) glyph.pixels[at] = uint8_t(at * 9);
            QApplication::clipboard()->setMimeData(glyphmime::Encode(glyph).release());
            form.Edit_Paste->trigger();
            break;
        }
        case Change::Cut:
            form.Edit_Cut->trigger();
            break;
        case Change::OtherGlyph:
            form.UndoStack->push(new ReplaceGlyphCommand(
                *form.Document, 200, PaperGlyph(*window.access.Service(), 5), "clear another"));
            break;
        case Change::OtherWidth:
            form.UndoStack->push(new ReplaceGlyphCommand(
                *form.Document, 230, PaperGlyph(*window.access.Service(), 9), "widen another"));
            break;
        // Invert keeps copies of glyphs with pixels of value 7; a shift keeps none.
        case Change::WholeFontInverted:
            form.findChild<QAction*>("AllGlyphs_Invert")->trigger();
            break;
        case Change::WholeFontShifted:
            form.findChild<QAction*>("AllGlyphs_ShiftDown")->trigger();
            break;
    }
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void everyChangeComesBack_data();
    void everyChangeComesBack();
    void menuSaysWhatItUndoes();
    void strokeThatChangesNothingAddsNoStep();
    void modifiedFollowsSavedState();
    void newFontStaysModified();
    void openingStartsAnEmptyHistory();
    void undoShowsTheChangedGlyph();
    void randomEditsAgreeWithSnapshots();
};

void UndoTest::everyChangeComesBack_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("changed");  // the glyph undo selects
    QTest::addColumn<QString>("undoText");

    QTest::newRow("drawing") << Change::Draw << 2 << "Undo drawing";
    QTest::newRow("erasing") << Change::Erase << 2 << "Undo erasing";
    QTest::newRow("clear character") << Change::Clear << 2 << "Undo clear character";
    QTest::newRow("change width") << Change::Width << 2 << "Undo change width";
    QTest::newRow("change to the same width") << Change::SameWidth << 2 << "Undo change width";
    QTest::newRow("paste") << Change::Paste << 2 << "Undo paste";
    QTest::newRow("cut") << Change::Cut << 2 << "Undo cut";
    QTest::newRow("another glyph") << Change::OtherGlyph << 200 << "Undo clear another";
    QTest::newRow("another glyph's width") << Change::OtherWidth << 230 << "Undo widen another";
    QTest::newRow("whole font inverted")
        << Change::WholeFontInverted << 2 << "Undo invert of all glyphs";
    QTest::newRow("whole font shifted")
        << Change::WholeFontShifted << 2 << "Undo shift down of all glyphs";
}

// Undo brings back the font byte for byte, widths and block included, and the state the file
// holds is unmodified again; redo brings back the change, and so on, with the views always what
// a full render gives.
void UndoTest::everyChangeComesBack() {
    QFETCH(Change, change);
    QFETCH(int, changed);
    QFETCH(QString, undoText);
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    Select(window, 2);
    const QByteArray before = FontBytes(window);
    QVERIFY(!form.Edit_Undo->isEnabled());
    QVERIFY(!form.Edit_Redo->isEnabled());

    Make(window, change);
    const QByteArray after = FontBytes(window);
    QVERIFY(after != before);
    QCOMPARE(form.UndoStack->count(), 1);
    QVERIFY(window.access.Modified());
    QVERIFY(form.File_Save->isEnabled());
    QCOMPARE(form.Edit_Undo->text(), undoText);
    QVERIFY(form.Edit_Undo->isEnabled());
    QVERIFY(!form.Edit_Redo->isEnabled());

    for (int round = 0; round < 2; ++round) {
        form.Edit_Undo->trigger();
        QCOMPARE(FontBytes(window), before);
        QVERIFY(!window.access.Modified());
        QVERIFY(!form.File_Save->isEnabled());
        QCOMPARE(window.access.SelectedChar(), changed);
        QCOMPARE(form.Edit_Redo->text(), "Redo" + undoText.mid(4));
        QCOMPARE(*window.access.StripBitmap(), PlainStrip(window.access));
        QCOMPARE(*window.access.EditorBitmap(), PlainEditor(window.access));

        form.Edit_Redo->trigger();
        QCOMPARE(FontBytes(window), after);
        QVERIFY(window.access.Modified());
        QCOMPARE(window.access.SelectedChar(), changed);
        QCOMPARE(*window.access.StripBitmap(), PlainStrip(window.access));
        QCOMPARE(*window.access.EditorBitmap(), PlainEditor(window.access));
    }
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Pending(), 0);
}

void UndoTest::menuSaysWhatItUndoes() {
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    const QList<QAction*> menus = form.MainMenu1->actions();
    QVERIFY(menus.size() >= 3);
    QCOMPARE(menus[0]->menu(), form.File1);
    QCOMPARE(menus[1]->menu(), form.Edit1);
    QCOMPARE(menus.back()->menu(), form.Help1);
    QCOMPARE(form.Edit1->title(), QString("Edit"));
    QStringList items;
    for (const QAction* item : form.Edit1->actions()) items << item->text();
    QCOMPARE(items, (QStringList{"Undo", "Redo", "", "Cut", "Copy", "Paste", "Paste at codes"}));
    QCOMPARE(form.Edit_Undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(form.Edit_Redo->shortcut(), QKeySequence(QKeySequence::Redo));
    QCOMPARE(form.Edit_Paste->shortcut(), QKeySequence(QKeySequence::Paste));

    form.Button2->click();
    Stroke(window, Qt::LeftButton, {{0, 0}, {1, 1}});
    QCOMPARE(form.Edit_Undo->text(), QString("Undo drawing"));
    form.Edit_Undo->trigger();
    QCOMPARE(form.Edit_Undo->text(), QString("Undo clear character"));
    QCOMPARE(form.Edit_Redo->text(), QString("Redo drawing"));
    form.Edit_Undo->trigger();
    QVERIFY(!form.Edit_Undo->isEnabled());
    QCOMPARE(form.Edit_Redo->text(), QString("Redo clear character"));
    // The toolbar's buttons run the same actions.
    QCOMPARE(form.ToolButton11->defaultAction(), form.Edit_Undo);
    QCOMPARE(form.ToolButton12->defaultAction(), form.Edit_Redo);
}

void UndoTest::strokeThatChangesNothingAddsNoStep() {
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    Select(window, 2);
    const QByteArray before = FontBytes(window);
    // Code 2's pixel (0, 1) is ink of value 7 and (0, 0) paper: drawing over ink, erasing paper.
    Stroke(window, Qt::LeftButton, {{0, 1}});
    Stroke(window, Qt::RightButton, {{0, 0}});
    QCOMPARE(form.UndoStack->count(), 0);
    // Drawing a pixel and erasing it again with the other button, while the first is held.
    PaintBox* editor = window.access.EditorBox();
    QTest::mousePress(editor, Qt::LeftButton, {}, Cell(window, 0, 0));
    QTest::mousePress(editor, Qt::RightButton, {}, Cell(window, 0, 0));
    QTest::mouseRelease(editor, Qt::RightButton, {}, Cell(window, 0, 0));
    QTest::mouseRelease(editor, Qt::LeftButton, {}, Cell(window, 0, 0));
    QCOMPARE(form.UndoStack->count(), 0);
    QCOMPARE(FontBytes(window), before);
    QVERIFY(!window.access.Modified());
    // Two presses that each change something are two steps.
    Stroke(window, Qt::LeftButton, {{0, 0}, {1, 0}});
    Stroke(window, Qt::LeftButton, {{2, 0}});
    QCOMPARE(form.UndoStack->count(), 2);
}

// Undoing back to the saved state leaves nothing to ask before the font is replaced; undoing
// beyond it makes the font modified again.
void UndoTest::modifiedFollowsSavedState() {
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    form.Button2->click();
    form.File_Save->trigger();
    QVERIFY(!window.access.Modified());
    const QByteArray saved = FontBytes(window);
    Stroke(window, Qt::LeftButton, {{1, 1}});
    QVERIFY(window.access.Modified());

    form.Edit_Undo->trigger();
    QVERIFY(!window.access.Modified());
    form.Edit_Undo->trigger();
    QVERIFY(window.access.Modified());
    form.Edit_Redo->trigger();
    QVERIFY(!window.access.Modified());
    QCOMPARE(FontBytes(window), saved);
    QVERIFY(window.dialogs.Calls().empty());

    // Nothing to save, so New asks for the height alone.
    window.dialogs.Text("8");
    form.File_New->trigger();
    QCOMPARE(window.dialogs.Calls().size(), size_t(1));
    QCOMPARE(window.dialogs.Calls()[0].kind, DialogCall::Kind::Input);
}

void UndoTest::newFontStaysModified() {
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    form.Button2->click();
    window.dialogs.Button(QMessageBox::No).Text("6");
    form.File_New->trigger();
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(form.UndoStack->count(), 0);
    QVERIFY(window.access.Modified());
    Stroke(window, Qt::LeftButton, {{1, 1}});
    form.Edit_Undo->trigger();
    // Never saved, so still worth the question.
    QVERIFY(window.access.Modified());
    QVERIFY(form.File_Save->isEnabled());
}

void UndoTest::openingStartsAnEmptyHistory() {
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    Stroke(window, Qt::LeftButton, {{1, 1}});
    form.Edit_Undo->trigger();
    window.Open(MixedFont());
    QCOMPARE(form.UndoStack->count(), 0);
    QVERIFY(!form.Edit_Undo->isEnabled());
    QVERIFY(!form.Edit_Redo->isEnabled());
    window.access.CloseFont();
    QCOMPARE(form.UndoStack->count(), 0);
    QVERIFY(!form.Edit_Cut->isEnabled());
    QVERIFY(!form.Edit_Copy->isEnabled());
    QVERIFY(!form.Edit_Paste->isEnabled());
}

// Undo and redo select the glyph they change and scroll the strip until it shows.
void UndoTest::undoShowsTheChangedGlyph() {
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    form.resize(600, 400);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Select(window, 102);  // (0, 0) is paper
    Stroke(window, Qt::LeftButton, {{0, 0}});
    QCOMPARE(form.UndoStack->count(), 1);
    Select(window, 0);
    QScrollBar* scroll = form.ScrollBox2->horizontalScrollBar();
    scroll->setValue(0);

    form.Edit_Undo->trigger();
    QCOMPARE(window.access.SelectedChar(), 102);
    const int scale = form.ScalePreview->value();
    const int left = (3 + 1 + 0 + 1 + 4 + 1 + 2 + 1 + 98 * 6) * scale;
    const int visible = form.ScrollBox2->viewport()->width();
    const auto glyphShows = [&] {
        return scroll->value() <= left && left + 5 * scale <= scroll->value() + visible;
    };
    QVERIFY(scroll->value() > 0);
    QVERIFY(glyphShows());
    QCOMPARE(*window.access.EditorBitmap(), PlainEditor(window.access));

    scroll->setValue(scroll->maximum());
    form.Edit_Redo->trigger();
    QVERIFY(scroll->value() < scroll->maximum());
    QVERIFY(glyphShows());
}

// A few hundred random edits, undos, redos and saves against a list of the font's states: the
// font is always the state the list says, modified exactly when that is not the saved one, and
// the views are what a full render gives.
void UndoTest::randomEditsAgreeWithSnapshots() {
    std::mt19937 random(20261216);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    fixture::FontRecipe recipe = MixedFont();
    for (uint8_t& width : recipe.widths) width = uint8_t(pick(0, 6));
    FontWindow window(recipe);
    TForm1& form = window.form;
    std::vector<QByteArray> states{FontBytes(window)};
    size_t current = 0;
    std::ptrdiff_t saved = 0;  // -1 once the saved state is gone from the history
    const auto record = [&](bool alwaysStep) {
        const QByteArray now = FontBytes(window);
        if (!alwaysStep && now == states[current]) return;  // a stroke that changed nothing
        states.resize(current + 1);
        if (saved > std::ptrdiff_t(current)) saved = -1;
        states.push_back(now);
        ++current;
    };

    for (int step = 0; step < 400; ++step) {
        switch (pick(0, 9)) {
            case 0:
                Select(window, pick(0, 255));
                break;
            case 1: {
                const Qt::MouseButton button = pick(0, 1) ? Qt::LeftButton : Qt::RightButton;
                std::vector<QPoint> pixels;
                for (int n = pick(1, 4); n > 0; --n) pixels.emplace_back(pick(-1, 7), pick(-1, 6));
                Stroke(window, button, pixels);
                record(false);
                break;
            }
            case 2:
                form.Button2->click();
                record(true);
                break;
            case 3:
                window.dialogs.Text(QString::number(pick(0, 7)));
                form.Button1->click();
                record(true);
                break;
            case 4:
                form.Edit_Copy->trigger();
                Select(window, pick(0, 255));
                form.Edit_Paste->trigger();
                record(true);
                break;
            case 5:
                form.Edit_Cut->trigger();
                record(true);
                break;
            case 6:
            case 7:
                form.Edit_Undo->trigger();
                if (current > 0) --current;
                break;
            case 8:
                form.Edit_Redo->trigger();
                if (current + 1 < states.size()) ++current;
                break;
            case 9:
                form.File_Save->trigger();
                saved = std::ptrdiff_t(current);
                break;
        }
        const QString where = QStringLiteral("step %1").arg(step);
        QVERIFY2(FontBytes(window) == states[current], qPrintable(where));
        QVERIFY2(window.access.Modified() == (saved != std::ptrdiff_t(current)), qPrintable(where));
        QVERIFY2(*window.access.StripBitmap() == PlainStrip(window.access), qPrintable(where));
        QVERIFY2(*window.access.EditorBitmap() == PlainEditor(window.access), qPrintable(where));
    }
    QVERIFY(window.dialogs.AllScripted());
}

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
