// The character table and the preview: what they draw against the font library's own drawing,
// before and after edits, what they repaint, selection by click, and saving the preview.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "FontWindow.h"
#include "ViewAccess.h"
#include "runeset/EFontBaseService.h"
#include "runeset/TextScreen.h"

namespace {

// Glyphs of varied widths 1..7, 9 high, each inked where (x + y + code) % 5 == 0; code 1 has
// width 0.
fixture::FontRecipe VariedFont(uint8_t height = 9) {
    fixture::FontRecipe recipe;
    recipe.height = height;
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t(1 + code % 7);
    recipe.widths[1] = 0;
    recipe.pixel = [](int code, int x, int y) {
        return uint8_t((x + y + code) % 5 == 0 ? 255 : 0);
    };
    return recipe;
}

// A console font of 8 x 16, as most are.
fixture::FontRecipe TypicalFont() {
    fixture::FontRecipe recipe;
    recipe.height = 16;
    recipe.widths = fixture::UniformWidths(8);
    return recipe;
}

// The font as the library draws it on its own: the file loaded afresh, readied as the editor
// readies a font (background fill on, blue, green, red order).
struct ReferenceFont {
    explicit ReferenceFont(const std::filesystem::path& path) : font(path.string().c_str()) {
        font.SetFillBackground(true);
        font.SwapPaletteOrder();
    }
    // Draws with draw on a surface of width x height, as a bitmap of the editor's kind.
    template <typename Draw>
    QImage Drawn(int width, int height, Draw draw) {
        std::vector<uint8_t> surface(size_t(width) * size_t(height) * 3);
        font.SetSurfaceSize(width, height);
        font.SetSurface(surface.data());
        draw(font);
        font.SetSurface(nullptr);
        QImage image(width, height, QImage::Format_BGR888);
        for (int row = 0; row < height; ++row)
            std::memcpy(image.scanLine(row), surface.data() + size_t(row) * size_t(width) * 3,
                        size_t(width) * 3);
        return image;
    }
    runeset::EZEB font;
    runeset::EFontBaseService service{&font};
};

QImage Text(ReferenceFont& reference, const QByteArray& text, uint8_t attribute) {
    int width = 0;
    for (char code : text) width += reference.service.GetCharWidth(uint8_t(code));
    return reference.Drawn(width, reference.service.GetHeight(), [&](runeset::EZEB& font) {
        font.SetColorAttribute(attribute);
        font.DrawText(0, 0, text.constData());
    });
}

// The sample from the first cell, then every code from the next row on, on the background.
QImage Screen(ReferenceFont& reference, const QByteArray& text, uint8_t attribute) {
    return reference.Drawn(640, 400, [&](runeset::EZEB& font) {
        // A blank glyph drawn with the fill shows the background: the screen starts as that.
        runeset::EFontBaseService service(&font);
        font.SetColorAttribute(uint8_t((attribute & 0xF0) | attribute >> 4));
        for (int y = 0; y < 400; y += service.GetHeight())
            for (int x = 0; x < 640; x += std::max<int>(1, service.GetCharWidth('A')))
                font.DrawChar(x, y, 'A');
        font.DrawTextScreen(0, 0, attribute, text.constData());
        const int first = (int(text.size()) + 79) / 80 * 80;
        font.SetColorAttribute(attribute);
        font.DrawChar(first % 80 * 8, first / 80 * 16, 0);
        std::string codes;
        for (int code = 1; code < 256; ++code) codes += char(code);
        font.DrawTextScreen((first + 1) % 80, (first + 1) / 80, attribute, codes.c_str());
    });
}

// Adds every part of box repainted from now on to painted.
void RecordPaints(PaintBox* box, QRegion& painted) {
    box->OnPaint = [paint = box->OnPaint, &painted](PaintBox* sender) {
        painted += sender->ClipRect();
        paint(sender);
    };
}

struct ViewWindow : FontWindow {
    explicit ViewWindow(const fixture::FontRecipe& recipe = VariedFont()) : FontWindow(recipe) {
        form.show();
        form.View_CharTable->trigger();
        form.View_Preview->trigger();
    }
    TPreviewTestAccess Preview() { return TPreviewTestAccess(*form.Preview); }
    TCharTableTestAccess Table() { return TCharTableTestAccess(*form.CharTable); }
    // One pen step over pixel (x, y) of the selected glyph, with button.
    void Pen(Qt::MouseButton button, int x, int y) {
        const int zoom = access.Zoom();
        const QPoint at(x * zoom + zoom / 2, y * zoom + zoom / 2);
        QTest::mousePress(access.EditorBox(), button, {}, at);
        QTest::mouseRelease(access.EditorBox(), button, {}, at);
    }
    void ExpectAsLibraryDraws(ReferenceFont& reference) {
        ExpectAsLibraryDrawsCodes(reference, form.Preview->SampleText->text().toLatin1());
    }
    // The preview shows sample, the codes of the sample text under the font's code page.
    void ExpectAsLibraryDrawsCodes(ReferenceFont& reference, const QByteArray& sample) {
        const uint8_t attribute = form.Preview->Attribute();
        QCOMPARE(Preview().TextBitmap(), Text(reference, sample, attribute));
        const int page = form.Preview->Pages->currentIndex();
        form.Preview->Pages->setCurrentIndex(1);  // a screen of cut glyphs is drawn when shown
        QCOMPARE(Preview().ScreenBitmap(), Screen(reference, sample, attribute));
        form.Preview->Pages->setCurrentIndex(page);
        for (int code = 0; code < 256; ++code) {
            const int width = reference.service.GetCharWidth(uint8_t(code));
            const QImage glyph = width == 0
                                     ? QImage()
                                     : reference.Drawn(width, reference.service.GetHeight(),
                                                       [&](runeset::EZEB& font) {
                                                           font.SetColorAttribute(0xF0);
                                                           font.DrawChar(0, 0, uint8_t(code));
                                                       });
            QCOMPARE(Table().Glyph(code), glyph);
        }
    }
};

}  // namespace

class ViewsTest : public QObject {
    Q_OBJECT

private slots:
    void drawnAsTheLibraryDraws();
    void sampleGoesThroughTheCodePage();
    void noteCountsTheMissingCharacters_data();
    void noteCountsTheMissingCharacters();
    void followEditsAndTheirReversal();
    void followWidthChanges();
    void attributeFromPickers();
    void penStepRepaintsOnlyThePixel();
    void tableClickSelects_data();
    void tableClickSelects();
    void tableMarksSelection();
    void screenSaysWhenGlyphsAreCut();
    void savedPngReadsBackEqual_data();
    void savedPngReadsBackEqual();
    void saveFailureIsTold();
    void tableOpensShowingEveryColumn();
    void tableOpensWithinTheScreen_data();
    void tableOpensWithinTheScreen();
    void pickerListsShowEveryEntryWhole();
};

void ViewsTest::drawnAsTheLibraryDraws() {
    ViewWindow window;
    ReferenceFont reference(window.dir / "font.zeb");
    QCOMPARE(window.form.Preview->windowTitle(), QStringLiteral("Preview"));
    QCOMPARE(window.form.Preview->Pages->tabText(0), QStringLiteral("Text"));
    QCOMPARE(window.form.Preview->Pages->tabText(1), QStringLiteral("Text screen"));
    window.ExpectAsLibraryDraws(reference);
    // A new font's code page is Latin-1: characters beyond ASCII draw as their Latin-1 codes.
    window.form.Preview->SampleText->setText(QStringLiteral("\u00E9t\u00E9 \u00FF"));
    window.ExpectAsLibraryDraws(reference);
}

void ViewsTest::sampleGoesThroughTheCodePage() {
    ViewWindow window;
    ReferenceFont reference(window.dir / "font.zeb");
    TPreview& preview = *window.form.Preview;
    const auto choose = [&](const char* page) {
        window.form.Font_CodePage->findChild<QAction*>(QString("CodePage_") + page)->trigger();
    };
    choose("cp1251");
    preview.SampleText->setText(QStringLiteral("\u0416x\u20AC"));  // zhe, x, euro sign
    window.ExpectAsLibraryDrawsCodes(reference, QByteArray("\xC6x\x88"));
    QCOMPARE(preview.TextNote->text(), QString());

    // KOI8-R has the zhe elsewhere and no euro sign, which shows as a box half the height wide.
    choose("koi8-r");
    const QImage known = Text(reference, QByteArray("\xF6x"), preview.Attribute());
    const QImage text = window.Preview().TextBitmap();
    QCOMPARE(text.size(), QSize(known.width() + 5, 9));
    QCOMPARE(text.copy(0, 0, known.width(), 9), known);
    const QColor ink = text.pixelColor(known.width(), 0),
                 paper = text.pixelColor(known.width() + 2, 4);
    QVERIFY(ink != paper);
    for (int y = 0; y < 9; ++y) {
        QCOMPARE(text.pixelColor(known.width(), y), ink);
        QCOMPARE(text.pixelColor(known.width() + 4, y), ink);
    }
    QCOMPARE(preview.TextNote->text(),
             QString("1 of the sample's characters is not in koi8-r, drawn as a box: \u20AC"));
    // The character table names each code's character under the page.
    QCOMPARE(window.form.CharTable->CellLabel(0xF6), QString("246 0xF6\n\u0416 U+0416"));
    QCOMPARE(window.form.CharTable->CellLabel(0x07), QString("7 0x07\nU+0007"));
    choose("cp1252");
    QCOMPARE(window.form.CharTable->CellLabel(0x81), QString("129 0x81\nno character"));
    choose("koi8-r");
    // On the text screen the box fills the character's cell.
    preview.Pages->setCurrentIndex(1);
    const QImage screen = window.Preview().ScreenBitmap();
    QCOMPARE(screen.pixelColor(2 * 8, 0), ink);
    QCOMPARE(screen.pixelColor(2 * 8 + 7, 15), ink);
    QCOMPARE(screen.pixelColor(2 * 8 + 3, 7), paper);
}

void ViewsTest::noteCountsTheMissingCharacters_data() {
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("note");
    // A new font's code page is Latin-1, which has neither the euro sign nor the snowman.
    QTest::newRow("none") << "abc"
                          << "";
    QTest::newRow("one") << "a\u20ACb"
                         << "1 of the sample's characters is not in iso-8859-1, drawn as a box: "
                            "\u20AC";
    QTest::newRow("three, two alike")
        << "\u20AC\u2603\u20ACx"
        << "3 of the sample's characters are not in iso-8859-1, drawn as boxes: \u20AC \u2603";
}

void ViewsTest::noteCountsTheMissingCharacters() {
    QFETCH(QString, sample);
    QFETCH(QString, note);
    ViewWindow window;
    window.form.Preview->SampleText->setText(sample);
    QCOMPARE(window.form.Preview->TextNote->text(), note);
}

void ViewsTest::followEditsAndTheirReversal() {
    ViewWindow window;
    ReferenceFont reference(window.dir / "font.zeb");
    window.form.SelectChar('o');
    // (1, 0) of 'o' (code 111, 7 wide) is paper: the pen inks it, the eraser takes it back.
    QCOMPARE(window.access.Service()->GetPixel('o', 1, 0, 0), 0);
    window.Pen(Qt::LeftButton, 1, 0);
    QCOMPARE(window.access.Service()->GetPixel('o', 1, 0, 0), 255);
    reference.service.SetPixel('o', 1, 0, 0, 255);
    window.ExpectAsLibraryDraws(reference);
    window.Pen(Qt::RightButton, 1, 0);
    reference.service.SetPixel('o', 1, 0, 0, 0);
    window.ExpectAsLibraryDraws(reference);
}

void ViewsTest::followWidthChanges() {
    ViewWindow window;
    ReferenceFont reference(window.dir / "font.zeb");
    window.form.SelectChar('e');
    window.dialogs.Text(QStringLiteral("3"));
    window.form.Button1->click();
    reference.service.ResizeChar('e', 3, nullptr);
    window.ExpectAsLibraryDraws(reference);
}

void ViewsTest::attributeFromPickers() {
    ViewWindow window;
    ReferenceFont reference(window.dir / "font.zeb");
    TPreview& preview = *window.form.Preview;
    QCOMPARE(preview.Attribute(), uint8_t(0xF0));
    preview.BackgroundPicker->setCurrentIndex(1);
    preview.InkPicker->setCurrentIndex(14);
    QCOMPARE(preview.Attribute(), uint8_t(0x1E));
    window.ExpectAsLibraryDraws(reference);
    // Each picker entry shows its palette colour: blue is entry 1.
    const QImage swatch = preview.BackgroundPicker->itemIcon(1).pixmap(16, 16).toImage();
    QCOMPARE(swatch.pixelColor(8, 8), QColor(0, 0, 128));
}

// What a window shows on the screen, put together from the parts it painted over time.
QImage OnScreen(QWidget& window) {
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

// A pen step repaints only the stepped pixel wherever the glyph shows, and what the windows then
// show is what a full repaint shows.
void ViewsTest::penStepRepaintsOnlyThePixel() {
    ViewWindow window;
    TPreview& preview = *window.form.Preview;
    TCharTable& table = *window.form.CharTable;
    preview.SampleText->setText(QStringLiteral("xoxo"));
    preview.TextScale->setValue(3);
    table.resize(window.Table().Box()->size() + QSize(40, 40));  // every cell in view
    window.form.SelectChar('o');
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QRegion textPainted, screenPainted, tablePainted;
    RecordPaints(window.Preview().TextBox(), textPainted);
    RecordPaints(window.Preview().ScreenBox(), screenPainted);
    RecordPaints(window.Table().Box(), tablePainted);
    QApplication::processEvents();
    textPainted = tablePainted = QRegion();

    window.Pen(Qt::LeftButton, 1, 2);
    QTRY_VERIFY(!textPainted.isEmpty() && !tablePainted.isEmpty());
    // 'x' (120) is 1 + 120 % 7 = 2 wide, 'o' (111) 7 wide: 'o' lies at columns 2 and 11, at
    // scale 3. Qt may join the two squares into one rectangle, but reaches no other row.
    const QRegion squares = QRegion(3 * 3, 3 * 2, 3, 3) + QRegion(3 * 12, 3 * 2, 3, 3);
    QVERIFY((squares - textPainted).isEmpty());
    QVERIFY((textPainted - squares.boundingRect()).isEmpty());
    const int scale = window.Table().Scale();
    const QPoint glyph = window.Table().GlyphRect('o').topLeft();
    QCOMPARE(tablePainted, QRegion(QRect(glyph + QPoint(1, 2) * scale, QSize(scale, scale))));
    for (QWidget* shown : {static_cast<QWidget*>(&preview), static_cast<QWidget*>(&table)})
        QCOMPARE(OnScreen(*shown), shown->grab().toImage());
    const QImage tableGlyph = window.Table().Glyph('o');
    QCOMPARE(window.Table()
                 .Box()
                 ->grab(window.Table().GlyphRect('o'))
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32),
             tableGlyph.scaled(tableGlyph.size() * scale).convertToFormat(QImage::Format_RGB32));
    // The screen page is not showing; its box repaints when shown, from a bitmap already drawn.
    preview.Pages->setCurrentIndex(1);
    QTRY_VERIFY(!screenPainted.isEmpty());
}

void ViewsTest::tableClickSelects_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("first") << 0;
    QTest::newRow("width 0") << 1;
    QTest::newRow("A") << 65;
    QTest::newRow("last") << 255;
}

void ViewsTest::tableClickSelects() {
    QFETCH(int, code);
    ViewWindow window;
    PaintBox* box = window.Table().Box();
    window.form.CharTable->resize(box->size() + QSize(40, 40));  // every cell in view
    QTest::mouseClick(box, Qt::LeftButton, {}, window.form.CharTable->CellRect(code).center());
    QCOMPARE(window.access.SelectedChar(), code);
    QCOMPARE(window.form.Label4->text(), QString::number(code));
    // The strip scrolled to show it.
    QScrollBar* across = window.form.ScrollBox2->horizontalScrollBar();
    int start = 0;
    for (int before = 0; before < code; ++before)
        start += window.access.Service()->GetCharWidth(uint8_t(before)) + 1;
    QVERIFY(start * 2 >= across->value());
    QVERIFY(start * 2 < across->value() + window.form.ScrollBox2->viewport()->width());
}

void ViewsTest::tableMarksSelection() {
    ViewWindow window;
    PaintBox* box = window.Table().Box();
    window.form.SelectChar(9);
    const QImage shown = box->grab().toImage();
    const QColor highlight = box->palette().color(QPalette::Highlight);
    const QPoint corner = window.form.CharTable->CellRect(9).bottomRight() - QPoint(2, 2);
    QCOMPARE(shown.pixelColor(corner), highlight);
    const QPoint other = window.form.CharTable->CellRect(8).bottomRight() - QPoint(2, 2);
    QVERIFY(shown.pixelColor(other) != highlight);
}

void ViewsTest::screenSaysWhenGlyphsAreCut() {
    ViewWindow fits(VariedFont(16));
    QCOMPARE(fits.form.Preview->ScreenNote->text(), QString());
    ViewWindow cut(VariedFont(17));
    QVERIFY(cut.form.Preview->ScreenNote->text().contains("larger than the screen's 8 x 16"));
    ReferenceFont reference(cut.dir / "font.zeb");
    cut.form.SelectChar('o');
    cut.Pen(Qt::LeftButton, 1, 0);
    reference.service.SetPixel('o', 1, 0, 0, 255);
    cut.ExpectAsLibraryDraws(reference);
}

void ViewsTest::savedPngReadsBackEqual_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("text at 1") << 0 << 1 << QSize(0, 9);
    QTest::newRow("text at 8") << 0 << 8 << QSize(0, 72);
    QTest::newRow("screen at 1") << 1 << 1 << QSize(640, 400);
    QTest::newRow("screen at 2") << 1 << 2 << QSize(1280, 800);
}

void ViewsTest::savedPngReadsBackEqual() {
    QFETCH(int, page);
    QFETCH(int, scale);
    QFETCH(QSize, size);
    ViewWindow window;
    TPreview& preview = *window.form.Preview;
    preview.Pages->setCurrentIndex(page);
    (page == 0 ? preview.TextScale : preview.ScreenScale)->setValue(scale);
    const QString path = QString::fromStdString((window.dir / "shown.png").string());
    window.dialogs.File(path);
    preview.SaveButton->click();
    const QImage saved(path);
    QVERIFY(!saved.isNull());
    if (size.width() == 0) size.setWidth(window.Preview().TextBitmap().width() * scale);
    QCOMPARE(saved.size(), size);
    const QImage shown =
        page == 0 ? window.Preview().TextBitmap() : window.Preview().ScreenBitmap();
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             shown.scaled(shown.size() * scale).convertToFormat(QImage::Format_RGB32));
}

void ViewsTest::saveFailureIsTold() {
    ViewWindow window;
    const QString path = QString::fromStdString((window.dir / "missing" / "shown.png").string());
    QVERIFY(!window.form.Preview->SavePicture(path));
    QCOMPARE(window.dialogs.Messages().size(), 1);
    QVERIFY(window.dialogs.Messages().front().contains("missing/shown.png"));
    QVERIFY(!QFile::exists(path));
}

// ctest gives this program a desktop screen of 1920 x 1080, where the whole table fits.
void ViewsTest::tableOpensShowingEveryColumn() {
    ViewWindow window(TypicalFont());
    TCharTable& table = *window.form.CharTable;
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QSize screen = table.screen()->availableGeometry().size();
    QCOMPARE(table.size().boundedTo(screen), table.size());
    const QSize whole = window.Table().Box()->size();
    if (whole.width() >= screen.width() || whole.height() >= screen.height())
        QSKIP("The screen is smaller than the table; it opens as large as the screen.");
    const auto* scroller = table.findChild<QScrollArea*>();
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
}

void ViewsTest::tableOpensWithinTheScreen_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("across");  // whether it scrolls sideways on ctest's desktop screen
    QTest::addColumn<bool>("down");    // and up and down
    QTest::newRow("5 x 9, whole") << 5 << 9 << false << false;
    QTest::newRow("8 x 16, 16 rows too tall") << 8 << 16 << false << true;
    QTest::newRow("16 x 32, 16 rows too tall") << 16 << 32 << false << true;
    QTest::newRow("255 x 255, both ways") << 255 << 255 << true << true;
}

// Frame and all, the table opens on the screen's free area; its scroll bars reach the last row
// and column where the screen is too small for them.
void ViewsTest::tableOpensWithinTheScreen() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, across);
    QFETCH(bool, down);
    fixture::FontRecipe recipe;
    recipe.height = uint8_t(height);
    recipe.widths = fixture::UniformWidths(uint8_t(width));
    ViewWindow window(recipe);
    TCharTable& table = *window.form.CharTable;
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QRect frame = table.frameGeometry();
    QVERIFY2(table.screen()->availableGeometry().contains(frame),
             qPrintable(QStringLiteral("frame at %1,%2 of %3 x %4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));

    const auto* scroller = table.findChild<QScrollArea*>();
    PaintBox* box = window.Table().Box();
    QScrollBar* sideways = scroller->horizontalScrollBar();
    QScrollBar* upDown = scroller->verticalScrollBar();
    QCOMPARE(sideways->maximum() > 0, across);
    QCOMPARE(upDown->maximum() > 0, down);
    // Wherever a bar is needed it shows, and at its end the last glyph's cell is in full view.
    QCOMPARE(sideways->maximum() > 0, box->width() > scroller->viewport()->width());
    QCOMPARE(upDown->maximum() > 0, box->height() > scroller->viewport()->height());
    sideways->setValue(sideways->maximum());
    upDown->setValue(upDown->maximum());
    const QRect last = table.CellRect(255);
    QVERIFY(scroller->viewport()->rect().contains(
        QRect(box->mapTo(scroller->viewport(), last.topLeft()), last.size())));
}

// Each list is wide enough for its widest entry, a swatch and two digits, so none is cut.
void ViewsTest::pickerListsShowEveryEntryWhole() {
    ViewWindow window(TypicalFont());
    QVERIFY(QTest::qWaitForWindowExposed(window.form.Preview));
    for (QComboBox* picker :
         {window.form.Preview->BackgroundPicker, window.form.Preview->InkPicker}) {
        picker->showPopup();
        const QAbstractItemView* list = picker->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(list->viewport()->width() >= list->sizeHintForColumn(0),
                 qPrintable(picker->objectName()));
        picker->hidePopup();
    }
}

QTEST_MAIN(ViewsTest)
#include "tst_views.moc"
