// The character strip: geometry, colours, selection by click, the preview scale, painting of
// exposed parts only, and the fast redraws matching a full render and repainting what changed.

#include <sys/resource.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <cstring>
#include <random>
#include <vector>

#include "FontWindow.h"
#include "PlainViews.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "platform/PaintBox.h"
#include "platform/UpDown.h"
#include "views/StripGeometry.h"

namespace {

// Widths 3, 0, 2 and 4 for codes 0..3, then 1: glyph starts 0, 4, 5, 8, then 13 + 2 * (code - 4);
// the strip is 517 columns wide.
fixture::FontRecipe MixedFont() {
    fixture::FontRecipe recipe;
    recipe.height = 4;
    recipe.widths = fixture::UniformWidths(1);
    recipe.widths[0] = 3;
    recipe.widths[1] = 0;
    recipe.widths[2] = 2;
    recipe.widths[3] = 4;
    // Code 0 inks its top-left pixel, code 2 the pixel at (1, 1).
    recipe.pixel = [](int code, int x, int y) {
        const bool ink = (code == 0 && x == 0 && y == 0) || (code == 2 && x == 1 && y == 1);
        return uint8_t(ink ? 255 : 0);
    };
    return recipe;
}

constexpr int kMixedStripWidth = 517;
constexpr int kMixedStarts[] = {0, 4, 5, 8};  // where codes 0..3 start in the strip

// A paint device that keeps the source and target of every image drawn on it and draws nothing.
class ImageRecorder : public QPaintDevice {
public:
    struct Drawn {
        QRectF target;
        QRectF source;
    };

    const std::vector<Drawn>& Images() const { return engine.images; }

    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 100;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 96;  // resolutions
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}  // so the painter hands over calls as made
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawImage(const QRectF& target, const QImage&, const QRectF& source,
                       Qt::ImageConversionFlags) override {
            images.push_back({target, source});
        }
        void drawPixmap(const QRectF& target, const QPixmap&, const QRectF& source) override {
            images.push_back({target, source});
        }
        void drawRects(const QRectF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

        std::vector<Drawn> images;
    };

    mutable Engine engine;
};

// Adds every part of box that is repainted from now on to painted.
void RecordPaints(PaintBox* box, QRegion& painted) {
    box->OnPaint = [paint = box->OnPaint, &painted](PaintBox* sender) {
        painted += sender->ClipRect();
        paint(sender);
    };
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

// The kinds of change a user or a command makes to the font with code 0 selected.
enum class Change { Select, Ink, EraseOnPaper, Clear, Width, OtherGlyph, OtherWidth };
Q_DECLARE_METATYPE(Change)

class StripTest : public QObject {
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void selection_data();
    void selection();
    void selectionRuleOnEveryColumn_data();
    void selectionRuleOnEveryColumn();
    void colours_data();
    void colours();
    void selectionMovesHighlight();
    void scaleChange_data();
    void scaleChange();
    void rejectedScaleText_data();
    void rejectedScaleText();
    void largeStripPaintsOnlyExposedPart();
    void fastRedrawsMatchFullRender();
    void editsRepaintWhatChanged_data();
    void editsRepaintWhatChanged();
    void changesReachListeners_data();
    void changesReachListeners();
    void snapshotKeepsItsPixels();
};

void StripTest::geometry_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("widths");
    QTest::addColumn<int>("stripWidth");

    const std::vector<uint8_t> mixed = MixedFont().widths;
    QTest::newRow("mixed widths with 0")
        << 4 << QByteArray(reinterpret_cast<const char*>(mixed.data()), 256) << kMixedStripWidth;
    QTest::newRow("new 12-high font") << 12 << QByteArray(256, 12) << 3328;
    QTest::newRow("every width 0") << 5 << QByteArray(256, 0) << 256;
}

void StripTest::geometry() {
    QFETCH(int, height);
    QFETCH(QByteArray, widths);
    QFETCH(int, stripWidth);
    fixture::FontRecipe recipe;
    recipe.height = uint8_t(height);
    recipe.widths.assign(widths.begin(), widths.end());
    FontWindow window(recipe);

    QCOMPARE(window.access.StripWidth(), stripWidth);
    const QImage& bitmap = *window.access.StripBitmap();
    QCOMPARE(bitmap.format(), QImage::Format_BGR888);
    QCOMPARE(bitmap.size(), QSize(stripWidth, height));
    // At the default preview scale 2 every bitmap pixel is a 2 x 2 square.
    QCOMPARE(window.access.StripBox()->size(), QSize(2 * stripWidth, 2 * height));
    QCOMPARE(window.access.StripBox()->cursor().shape(), Qt::CrossCursor);
}

void StripTest::selection_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("x");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("code");

    struct Case {
        const char* what;
        int column;
        int code;
    };
    const Case cases[] = {
        {"left edge", 0, 0},
        {"last column of a glyph", 2, 0},
        {"separator selects the glyph to its left", 3, 0},
        {"width-0 glyph on its separator", 4, 1},
        {"first column of the next glyph", 5, 2},
        {"separator after a 2-wide glyph", 7, 2},
        {"first column of a 4-wide glyph", 8, 3},
        {"separator of 254", 514, 254},
        {"last glyph", 515, 255},
        {"last separator", 516, 255},
        {"beyond the end", 700, 255},
    };
    for (int scale : {1, 2, 3}) {
        for (const Case& c : cases) {
            // The last screen pixel of the column still belongs to it (integer division).
            const int x = c.column * scale + scale - 1;
            QTest::addRow("scale %d, %s", scale, c.what) << scale << x << Qt::LeftButton << c.code;
        }
        QTest::addRow("scale %d, right button", scale)
            << scale << 5 * scale << Qt::RightButton << 2;
    }
}

void StripTest::selection() {
    QFETCH(int, scale);
    QFETCH(int, x);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, code);
    FontWindow window(MixedFont());
    window.form.ScalePreview->setValue(scale);
    QCOMPARE(window.access.StripBox()->width(), scale * kMixedStripWidth);

    QTest::mouseClick(window.access.StripBox(), button, {}, QPoint(x, scale));

    QCOMPARE(window.access.SelectedChar(), code);
    QCOMPARE(window.form.Label4->text(), QString::number(code));
    QCOMPARE(window.form.Label6->text(), QString::number(MixedFont().widths[code]));
    QCOMPARE(window.access.EditorBitmap()->width(), int(MixedFont().widths[code]));
}

void StripTest::selectionRuleOnEveryColumn_data() {
    QTest::addColumn<QByteArray>("widths");

    const std::vector<uint8_t> mixed = MixedFont().widths;
    QTest::newRow("mixed") << QByteArray(reinterpret_cast<const char*>(mixed.data()), 256);
    QTest::newRow("every width 0") << QByteArray(256, 0);
    QTest::newRow("every width 255") << QByteArray(256, char(255));
    std::mt19937 random(20261216);
    QByteArray varied(256, 0);
    // Runs of width-0 glyphs between wide ones.
    for (char& width : varied)
        width = char(std::uniform_int_distribution<int>(0, 3)(random) == 0
                         ? 0
                         : std::uniform_int_distribution<int>(1, 255)(random));
    QTest::newRow("varied") << varied;
}

// The strip's geometry agrees with the rule a click follows, counted out glyph by glyph: start
// with code 0, and while the glyphs so far with their separators end left of the column, add the
// next one when it starts at or before the column, stopping at 255.
void StripTest::selectionRuleOnEveryColumn() {
    QFETCH(QByteArray, widths);
    const auto width = [&](int code) { return int(uint8_t(widths[code])); };
    const StripGeometry geometry(
        std::span<const uint8_t, 256>(reinterpret_cast<const uint8_t*>(widths.constData()), 256));
    int start = 0;
    for (int code = 0; code < 256; ++code) {
        QCOMPARE(geometry.Start(code), start);
        QCOMPARE(geometry.GlyphWidth(code), width(code));
        QCOMPARE(geometry.Separator(code), start + width(code));
        start += width(code) + 1;
    }
    QCOMPARE(geometry.Width(), start);

    for (int column = -3; column <= geometry.Width() + 3; ++column) {
        int code = 0;
        if (column > 0) {
            int sum = 0;
            do {
                sum += width(code) + 1;
                if (sum <= column) ++code;
                if (code == 255) break;
            } while (sum < column);
        }
        QVERIFY2(geometry.CodeAt(column) == code, qPrintable(QString::number(column)));
    }
}

void StripTest::colours_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<Bgr>("colour");

    QTest::newRow("separator after code 0") << 3 << 0 << kRedSeparator;
    QTest::newRow("separator of width-0 code 1") << 4 << 3 << kRedSeparator;
    QTest::newRow("last separator") << kMixedStripWidth - 1 << 2 << kRedSeparator;
    QTest::newRow("selected code 0, paper") << 1 << 2 << kCyan;
    QTest::newRow("selected code 0, ink") << 0 << 0 << kBlack;
    QTest::newRow("code 2, paper") << 5 << 1 << kWhite;
    QTest::newRow("code 2, ink") << 6 << 1 << kBlack;
    QTest::newRow("code 3, paper") << 11 << 3 << kWhite;
}

void StripTest::colours() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(Bgr, colour);
    FontWindow window(MixedFont());

    QCOMPARE(PixelBytes(*window.access.StripBitmap(), x, y), colour);
}

void StripTest::selectionMovesHighlight() {
    FontWindow window(MixedFont());
    const QImage& strip = *window.access.StripBitmap();
    QCOMPARE(PixelBytes(strip, 1, 1), kCyan);

    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(2 * 9, 0));

    QCOMPARE(window.access.SelectedChar(), 3);
    QCOMPARE(PixelBytes(strip, 1, 1), kWhite);  // code 0 back on white paper
    QCOMPARE(PixelBytes(strip, 9, 1), kCyan);   // code 3 on cyan paper
    QCOMPARE(PixelBytes(strip, 12, 1), kRedSeparator);
    QCOMPARE(window.access.EditorBitmap()->size(), QSize(4, 4));
}

void StripTest::scaleChange_data() {
    QTest::addColumn<QString>("typed");  // empty: the up arrow instead
    QTest::addColumn<int>("scale");

    QTest::newRow("typed 3") << QStringLiteral("3") << 3;
    QTest::newRow("typed 10") << QStringLiteral("10") << 10;
    QTest::newRow("typed 1") << QStringLiteral("1") << 1;
    QTest::newRow("up arrow") << QString() << 3;
}

void StripTest::scaleChange() {
    QFETCH(QString, typed);
    QFETCH(int, scale);
    FontWindow window(MixedFont());
    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(2 * 5, 0));
    const qint64 stripKey = window.access.StripBitmap()->cacheKey();
    const qint64 editorKey = window.access.EditorBitmap()->cacheKey();
    const QSize editorBox = window.access.EditorBox()->size();
    const int zoom = window.access.Zoom();

    if (typed.isEmpty())
        QTest::keyClick(window.form.EditPreviewScale, Qt::Key_Up);
    else
        window.form.EditPreviewScale->setText(typed);

    QCOMPARE(window.form.ScalePreview->value(), scale);
    QCOMPARE(window.access.StripBox()->size(), QSize(scale * kMixedStripWidth, scale * 4));
    QVERIFY(window.access.StripBitmap()->cacheKey() != stripKey);  // rendered again
    QCOMPARE(window.access.SelectedChar(), 2);
    QCOMPARE(window.access.EditorBitmap()->cacheKey(), editorKey);  // the editor is untouched
    QCOMPARE(window.access.EditorBox()->size(), editorBox);
    QCOMPARE(window.access.Zoom(), zoom);
    QCOMPARE(PixelBytes(*window.access.StripBitmap(), 5, 0), kCyan);
}

void StripTest::rejectedScaleText_data() {
    QTest::addColumn<QString>("typed");

    for (const char* text : {"0", "11", "-1", "x", "", " ", "2.5", "3x"})
        QTest::newRow(text[0] ? text : "empty") << QString::fromLatin1(text);
}

void StripTest::rejectedScaleText() {
    QFETCH(QString, typed);
    FontWindow window(MixedFont());

    window.form.EditPreviewScale->setText(typed);

    QCOMPARE(window.form.ScalePreview->value(), 2);
    QCOMPARE(window.access.StripBox()->size(), QSize(2 * kMixedStripWidth, 2 * 4));
    // The strip still selects at the old scale.
    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(2 * 8, 0));
    QCOMPARE(window.access.SelectedChar(), 3);
}

// A 255 x 255 font at scale 10 makes a box 655,360 pixels wide; a paint of a small part of it
// draws just that part, without scaling or converting the whole bitmap.
void StripTest::largeStripPaintsOnlyExposedPart() {
    fixture::FontRecipe recipe;
    recipe.height = 255;
    recipe.widths = fixture::UniformWidths(255);
    recipe.pixel = [](int code, int x, int y) {
        return uint8_t((x + y + code) % 3 == 0 ? 255 : 0);
    };
    FontWindow window(recipe);
    window.form.ScalePreview->setValue(10);
    PaintBox* box = window.access.StripBox();
    QCOMPARE(box->size(), QSize(655360, 2550));
    const QImage& bitmap = *window.access.StripBitmap();

    QRect painted;
    const PaintBox::PaintHandler paint = box->OnPaint;
    box->OnPaint = [&](PaintBox* sender) {
        painted = sender->ClipRect();
        paint(sender);
    };
    const QRect exposed(600005, 1003, 47, 31);

    // Only bitmap columns 60000..60005 and rows 100..103 lie under that rectangle.
    ImageRecorder recorder;
    box->render(&recorder, QPoint(), QRegion(exposed), {});
    QCOMPARE(painted, exposed);
    QCOMPARE(int(recorder.Images().size()), 1);
    QCOMPARE(recorder.Images()[0].source.size(), QSizeF(6, 4));
    QCOMPARE(recorder.Images()[0].target, QRectF(600000, 1000, 60, 40));

    QImage target(exposed.size(), QImage::Format_RGB32);
    target.fill(Qt::magenta);
    const long peakBefore = PeakResidentKilobytes();
    box->render(&target, QPoint(), QRegion(exposed));
    const long growth = PeakResidentKilobytes() - peakBefore;

    QCOMPARE(painted, exposed);
    for (int y = 0; y < exposed.height(); ++y) {
        for (int x = 0; x < exposed.width(); ++x) {
            const Bgr expected = PixelBytes(bitmap, (exposed.x() + x) / 10, (exposed.y() + y) / 10);
            const QRgb shown = target.pixel(x, y);
            QCOMPARE((Bgr{uint8_t(qBlue(shown)), uint8_t(qGreen(shown)), uint8_t(qRed(shown))}),
                     expected);
        }
    }
    // A scaled copy of the whole strip would take gigabytes, a converted one 67 MB.
    QVERIFY2(growth < 32 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(growth)));
}

// Random selections of one glyph or several, strokes, clears, width changes and scales: after
// each, the bitmaps that the fast redraws left are byte for byte what full renders make, and both
// are what the views' rules give pixel by pixel.
void StripTest::fastRedrawsMatchFullRender() {
    std::mt19937 random(20240611);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    fixture::FontRecipe recipe;
    recipe.height = 7;
    // Up to two whole runs of eight pixels and a few more: the renderer paints glyph rows in
    // runs of eight.
    constexpr int kMaxWidth = 19;
    for (uint8_t& width : recipe.widths) width = uint8_t(pick(0, kMaxWidth));
    const uint8_t values[] = {0, 0, 255, 7};
    recipe.pixel = [&](int, int, int) { return values[pick(0, 3)]; };
    FontWindow window(recipe);
    TForm1TestAccess& access = window.access;

    for (int step = 0; step < 400; ++step) {
        const int zoom = access.Zoom();
        auto cell = [&] {
            return QPoint(pick(-1, kMaxWidth + 1) * zoom + zoom / 2, pick(-1, 8) * zoom);
        };
        switch (pick(0, 5)) {
            case 0: {
                // Plain clicks, ranges and glyphs added or taken away.
                const Qt::KeyboardModifiers modifiers[] = {
                    {}, Qt::ShiftModifier, Qt::ControlModifier};
                QTest::mouseClick(access.StripBox(), Qt::LeftButton, modifiers[pick(0, 2)],
                                  QPoint(pick(0, access.StripBox()->width() + 20), 0));
                break;
            }
            case 1:
            case 2: {
                const Qt::MouseButton button = pick(0, 1) ? Qt::LeftButton : Qt::RightButton;
                QTest::mousePress(access.EditorBox(), button, {}, cell());
                QTest::mouseMove(access.EditorBox(), cell());
                QTest::mouseRelease(access.EditorBox(), button, {}, cell());
                break;
            }
            case 3:
                window.form.Button2Click();
                break;
            case 4:
                window.dialogs.Text(QString::number(pick(0, kMaxWidth)));
                window.form.Button1Click();
                break;
            case 5:
                window.form.ScalePreview->setValue(pick(1, 4));
                break;
        }
        const QImage plainStrip = PlainStrip(access);
        const QImage plainEditor = PlainEditor(access);
        QVERIFY2(plainStrip == *access.StripBitmap(),
                 qPrintable(QStringLiteral("strip after the edit, step %1").arg(step)));
        QVERIFY2(plainEditor == *access.EditorBitmap(),
                 qPrintable(QStringLiteral("editor after the edit, step %1").arg(step)));
        access.RenderStrip();
        access.RenderEditor();
        QVERIFY2(plainStrip == *access.StripBitmap(),
                 qPrintable(QStringLiteral("strip, full render, step %1").arg(step)));
        QVERIFY2(plainEditor == *access.EditorBitmap(),
                 qPrintable(QStringLiteral("editor, full render, step %1").arg(step)));
    }
    QVERIFY(window.dialogs.AllScripted());
}

void StripTest::editsRepaintWhatChanged_data() {
    QTest::addColumn<int>("select");              // a code to click in the strip, or -1
    QTest::addColumn<Qt::MouseButton>("button");  // pressed on pixel in the glyph editor, if any
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QList<int>>("glyphs");  // codes whose part of the strip must be repainted

    QTest::newRow("selecting code 3") << 3 << Qt::NoButton << QPoint() << QList<int>{0, 3};
    QTest::newRow("inking a pixel") << -1 << Qt::LeftButton << QPoint(1, 2) << QList<int>{0};
    QTest::newRow("erasing a pixel") << -1 << Qt::RightButton << QPoint(0, 0) << QList<int>{0};
}

// The bitmaps alone could be right while the screen still showed the old pixels: each edit asks
// for a repaint of the glyphs it changed in the strip and of its part of the glyph editor (all of
// it after a new selection).
void StripTest::editsRepaintWhatChanged() {
    QFETCH(int, select);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pixel);
    QFETCH(QList<int>, glyphs);
    FontWindow window(MixedFont());
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QApplication::processEvents();
    PaintBox* strip = window.access.StripBox();
    PaintBox* editor = window.access.EditorBox();
    QRegion stripPainted, editorPainted;
    RecordPaints(strip, stripPainted);
    RecordPaints(editor, editorPainted);

    if (select >= 0)
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(2 * (kMixedStarts[select] + 1), 1));
    const int zoom = window.access.Zoom();
    const QRect square(pixel * zoom, QSize(zoom, zoom));
    if (button != Qt::NoButton) {
        QTest::mousePress(editor, button, {}, square.center());
        QTest::mouseRelease(editor, button, {}, square.center());
    }
    QApplication::processEvents();

    const fixture::FontRecipe font = MixedFont();
    for (const int code : glyphs) {
        const QRect glyph(2 * kMixedStarts[code], 0, 2 * font.widths[code], 2 * font.height);
        QVERIFY2((QRegion(glyph) - stripPainted).isEmpty(), qPrintable(QString::number(code)));
    }
    QVERIFY((QRegion(button == Qt::NoButton ? editor->rect() : square) - editorPainted).isEmpty());
}

void StripTest::changesReachListeners_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QList<int>>("glyphs");    // codes GlyphChanged reports, in order
    QTest::addColumn<QList<QRect>>("pixels");  // the glyph pixels it says changed
    QTest::addColumn<int>("layouts");          // how often LayoutChanged is heard
    QTest::addColumn<QList<int>>("selected");  // codes SelectionChanged reports

    const QList<QRect> none;
    QTest::newRow("selecting code 3")
        << Change::Select << QList<int>{} << none << 0 << QList<int>{3};
    QTest::newRow("inking a pixel")
        << Change::Ink << QList<int>{0} << QList<QRect>{{1, 2, 1, 1}} << 0 << QList<int>{};
    QTest::newRow("erasing paper")
        << Change::EraseOnPaper << QList<int>{} << none << 0 << QList<int>{};
    QTest::newRow("clearing") << Change::Clear << QList<int>{0} << QList<QRect>{{0, 0, 3, 4}} << 0
                              << QList<int>{};
    QTest::newRow("changing the width")
        << Change::Width << QList<int>{} << none << 1 << QList<int>{};
    // What a command that changes a glyph other than the selected one does.
    QTest::newRow("pixels of another glyph")
        << Change::OtherGlyph << QList<int>{2} << QList<QRect>{{0, 0, 2, 4}} << 0 << QList<int>{};
    QTest::newRow("width of another glyph")
        << Change::OtherWidth << QList<int>{} << none << 1 << QList<int>{};
}

// Every change ends in the routines that show it: the views match a full render, the font is
// marked modified exactly when it changed, and listeners hear what changed.
void StripTest::changesReachListeners() {
    QFETCH(Change, change);
    QFETCH(QList<int>, glyphs);
    QFETCH(QList<QRect>, pixels);
    QFETCH(int, layouts);
    QFETCH(QList<int>, selected);
    FontWindow window(MixedFont());
    TForm1& form = window.form;
    runeset::EFontBaseService& service = *window.access.Service();
    FontDocument& document = *form.Document;
    QSignalSpy glyphSpy(&document, &FontDocument::GlyphChanged);
    QSignalSpy layoutSpy(&document, &FontDocument::LayoutChanged);
    QSignalSpy selectionSpy(&document, &FontDocument::SelectionChanged);
    const QImage editorBefore = *window.access.EditorBitmap();
    const auto press = [&](Qt::MouseButton button, int column, int row) {
        const int zoom = window.access.Zoom();
        const QPoint at(column * zoom + zoom / 2, row * zoom + zoom / 2);
        QTest::mousePress(window.access.EditorBox(), button, {}, at);
        QTest::mouseRelease(window.access.EditorBox(), button, {}, at);
    };

    switch (change) {
        case Change::Select:
            QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {},
                              QPoint(2 * kMixedStarts[3], 0));
            break;
        case Change::Ink:
            press(Qt::LeftButton, 1, 2);
            break;
        case Change::EraseOnPaper:
            press(Qt::RightButton, 1, 2);
            break;
        case Change::Clear:
            form.Button2->click();
            break;
        case Change::Width:
            window.dialogs.Text("2");
            form.Button1->click();
            break;
        case Change::OtherGlyph:
            document.History()->push(
                new ReplaceGlyphCommand(document, 2, PaperGlyph(service, 2), "clear"));
            break;
        case Change::OtherWidth:
            document.History()->push(
                new ReplaceGlyphCommand(document, 3, PaperGlyph(service, 1), "change width"));
            break;
    }

    QList<int> heard;
    QList<QRect> heardPixels;
    for (const QList<QVariant>& arguments : glyphSpy) {
        heard << arguments.at(0).toInt();
        heardPixels << arguments.at(1).toRect();
    }
    QCOMPARE(heard, glyphs);
    QCOMPARE(heardPixels, pixels);
    QCOMPARE(layoutSpy.count(), layouts);
    heard.clear();
    for (const QList<QVariant>& arguments : selectionSpy) heard << arguments.at(0).toInt();
    QCOMPARE(heard, selected);
    QCOMPARE(window.access.Modified(), !glyphs.isEmpty() || layouts > 0);
    QCOMPARE(*window.access.StripBitmap(), PlainStrip(window.access));
    QCOMPARE(*window.access.EditorBitmap(), PlainEditor(window.access));
    if (change == Change::OtherGlyph) QCOMPARE(*window.access.EditorBitmap(), editorBefore);
    QVERIFY(window.dialogs.AllScripted());
}

// A copy of the strip taken before an edit keeps showing the font as it was.
void StripTest::snapshotKeepsItsPixels() {
    FontWindow window(MixedFont());
    const QImage before = *window.access.StripBitmap();

    QTest::mouseClick(window.access.StripBox(), Qt::LeftButton, {}, QPoint(2 * 8, 0));

    QCOMPARE(PixelBytes(before, 1, 1), kCyan);
    QCOMPARE(PixelBytes(before, 9, 1), kWhite);
    QCOMPARE(PixelBytes(*window.access.StripBitmap(), 1, 1), kWhite);
    QCOMPARE(PixelBytes(*window.access.StripBitmap(), 9, 1), kCyan);
}

QTEST_MAIN(StripTest)
#include "tst_strip.moc"
