// Window figures, on the offscreen platform: a pen stroke in the glyph editor of a 100 x 100 font
// at preview scale 10, undo and redo of such strokes, a full strip render against memset of its
// bytes, the memory a long history of strokes takes, and the peak memory of the window showing
// the largest font against the idle window; the fill and a rubber band on a 255 x 255 glyph
// against the pen step there. Prints rows of the benchmark table.
//
// Run with "--peak [FONT]" it is the subject of the memory figure instead: it shows the window
// (with FONT open at preview scale 10, if given) and prints its peak resident size in kB.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchTable.h"
#include "FontFixture.h"
#include "FormAccess.h"
#include "PeakMemory.h"
#include "Percentile.h"
#include "commands/StrokeCommand.h"
#include "commands/TransformFontCommand.h"
#include "document/FontDocument.h"
#include "platform/PaintBox.h"
#include "platform/UpDown.h"
#include "views/CharTable.h"
#include "views/Preview.h"
#include "views/StripView.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScale = 10;
constexpr int kStrokeMoves = 200;
constexpr int kStrokes = 5;
// A stroke over kStrokeMoves + 1 pixels of a 100-wide glyph runs along three rows of paper.
constexpr int kRowsPerStroke = 3;
constexpr int kStrokeRows = kRowsPerStroke * kStrokes;
constexpr int kRenders = 25;
constexpr int kUndoRounds = 5;
constexpr int kHistoryStrokes = 1000;
constexpr int kHistoryShifts = 100;
constexpr int kHistoryStrokePixels = 200;
constexpr int kInvertRounds = 7;

template <typename Step>
double MillisecondsOf(Step&& step) {
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A font of size x size pixels in every glyph with ink in a third of the pixels, except in the
// top rows, which the strokes draw on.
fixture::FontRecipe SquareFont(uint8_t size) {
    fixture::FontRecipe recipe;
    recipe.height = size;
    recipe.widths = fixture::UniformWidths(size);
    recipe.pixel = [](int code, int x, int y) {
        return uint8_t(y >= kStrokeRows && (code + x + y) % 3 == 0 ? 255 : 0);
    };
    return recipe;
}

// Every glyph size x size pixels of paper, for the tools that work on paper.
fixture::FontRecipe BlankFont(uint8_t size) {
    fixture::FontRecipe recipe;
    recipe.height = size;
    recipe.widths = fixture::UniformWidths(size);
    return recipe;
}

// A font written for the benchmarks, removed again afterwards.
struct BenchFontFile {
    fs::path path;
    BenchFontFile(const std::string& name, uint8_t size) : BenchFontFile(name, SquareFont(size)) {}
    BenchFontFile(const std::string& name, const fixture::FontRecipe& recipe)
        : path(BenchFolder() / name) {
        fixture::WriteBytes(path, fixture::ZebBytes(recipe));
    }
    ~BenchFontFile() { fs::remove(path); }
    QString Name() const { return QString::fromStdString(path.string()); }
};

// Delivers what the last input posted, the repaints included.
void Settle() { QApplication::processEvents(); }

// The window on show at a laptop screen's size, where a 100 x 100 glyph gets a zoom above 1.
struct BenchWindow {
    TForm1 form;
    TForm1TestAccess access{form};

    BenchWindow() {
        form.resize(1280, 800);
        form.show();
        Settle();
    }
    // Opens the font at preview scale 10.
    void Open(const QString& path) {
        access.OpenFont(path);
        form.ScalePreview->setValue(kScale);
        Settle();
    }
    // Selects the last glyph with a click at the strip's end and scrolls it into view.
    void SelectLastGlyph() {
        PaintBox* strip = access.StripBox();
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() - 1, 0));
        QScrollBar* scroll = form.ScrollBox2->horizontalScrollBar();
        scroll->setValue(scroll->maximum());
        Settle();
    }
};

// Counts the paints of one view, to prove that every step of a stroke repainted it.
struct PaintCounter {
    int paints = 0;
    explicit PaintCounter(PaintBox* box) {
        box->OnPaint = [this, paint = box->OnPaint](PaintBox* sender) {
            ++paints;
            paint(sender);
        };
    }
};

struct StrokeTimes {
    std::vector<double> inking;     // each move inks one pixel
    std::vector<double> unchanged;  // the same moves again, over pixels they inked
};

class StrokeBench {
public:
    explicit StrokeBench(BenchWindow& window)
        : window(window), strip(window.access.StripBox()), editor(window.access.EditorBox()) {}

    // kStrokes strokes, each timed while it inks and again when it goes over its ink.
    // Fails when a move did not ink its pixel or did not repaint both views.
    bool Run(StrokeTimes& times) {
        for (int stroke = 0; stroke < kStrokes; ++stroke) {
            const int firstRow = kRowsPerStroke * stroke;
            const int stripPaints = strip.paints, editorPaints = editor.paints;
            Stroke(firstRow, times.inking);
            if (!AllInked(firstRow) || strip.paints - stripPaints < kStrokeMoves ||
                editor.paints - editorPaints < kStrokeMoves)
                return false;
            Stroke(firstRow, times.unchanged);
        }
        return true;
    }

private:
    // The n-th glyph pixel of a stroke from the left end of firstRow, to and fro along the rows.
    QPoint StrokePixel(int n, int firstRow) const {
        const int width = window.access.EditorBitmap()->width();
        const int rowsDone = n / width, along = n % width;
        return {rowsDone % 2 == 0 ? along : width - 1 - along, firstRow + rowsDone};
    }
    QPoint ScreenPoint(QPoint pixel) const {
        const int zoom = window.access.Zoom();
        return pixel * zoom + QPoint(zoom / 2, zoom / 2);
    }

    void Stroke(int firstRow, std::vector<double>& times) {
        PaintBox* box = window.access.EditorBox();
        QTest::mousePress(box, Qt::LeftButton, {}, ScreenPoint(StrokePixel(0, firstRow)));
        Settle();
        for (int move = 1; move <= kStrokeMoves; ++move) {
            const QPoint at = ScreenPoint(StrokePixel(move, firstRow));
            times.push_back(MillisecondsOf([&] {
                QTest::mouseMove(box, at);
                Settle();
            }));
        }
        QTest::mouseRelease(box, Qt::LeftButton, {},
                            ScreenPoint(StrokePixel(kStrokeMoves, firstRow)));
        Settle();
    }

    bool AllInked(int firstRow) const {
        const uint8_t code = uint8_t(window.access.SelectedChar());
        for (int n = 0; n <= kStrokeMoves; ++n) {
            const QPoint pixel = StrokePixel(n, firstRow);
            if (window.access.Service()->GetPixel(code, pixel.x(), pixel.y(), 0) != 255)
                return false;
        }
        return true;
    }

    BenchWindow& window;
    PaintCounter strip;
    PaintCounter editor;
};

void PrintStrokeRows(StrokeTimes& times, int zoom) {
    const double median = Percentile(times.inking, 0.5);
    const double unchangedMedian = Percentile(times.unchanged, 0.5);
    const double p95 = Percentile(times.inking, 0.95);
    const double unchangedP95 = Percentile(times.unchanged, 0.95);
    const std::string baseline = "same move over inked pixels";
    char figure[128];
    std::snprintf(figure, sizeof figure,
                  "Stroke step median (100x100 glyph at zoom %d, strip at scale %d, both views "
                  "repainted)",
                  zoom, kScale);
    PrintBenchRow({figure, median, baseline, unchangedMedian, "ms", "figure / baseline",
                   median / unchangedMedian, BenchGoal{BenchGoal::On::Figure, true, 2.0}});
    PrintBenchRow({"Stroke step, 95th percentile", p95, baseline + ", 95th percentile",
                   unchangedP95, "ms", "figure / baseline", p95 / unchangedP95, std::nullopt});
}

struct UndoTimes {
    std::vector<double> undo;
    std::vector<double> redo;
};

// Undoes the strokes on the stack one at a time and redoes them again, kUndoRounds times, each
// step with the repaint of both views. False when a step did not repaint both views.
bool TimeUndoRedo(BenchWindow& window, UndoTimes& times) {
    PaintCounter strip(window.access.StripBox()), editor(window.access.EditorBox());
    const auto step = [&](QAction* action, std::vector<double>& into) {
        const int stripPaints = strip.paints, editorPaints = editor.paints;
        into.push_back(MillisecondsOf([&] {
            action->trigger();
            Settle();
        }));
        return strip.paints > stripPaints && editor.paints > editorPaints;
    };
    QUndoStack& history = *window.form.UndoStack;
    for (int round = 0; round < kUndoRounds; ++round) {
        while (history.canUndo())
            if (!step(window.form.Edit_Undo, times.undo)) return false;
        while (history.canRedo())
            if (!step(window.form.Edit_Redo, times.redo)) return false;
    }
    return !times.undo.empty() && times.undo.size() == times.redo.size();
}

void PrintUndoRows(UndoTimes& times, StrokeTimes& strokes) {
    const double step = Percentile(strokes.inking, 0.5);
    const std::string baseline = "stroke step (one pixel inked)";
    for (auto [figure, values] : {std::pair{"Undo of a 200-pixel stroke, median (both views "
                                            "repainted)",
                                            &times.undo},
                                  std::pair{"Redo of a 200-pixel stroke, median (both views "
                                            "repainted)",
                                            &times.redo}}) {
        const double median = Percentile(*values, 0.5);
        PrintBenchRow({figure, median, baseline, step, "ms", "figure / baseline", median / step,
                       BenchGoal{BenchGoal::On::Figure, true, 1.0}});
    }
}

// Heap bytes in use, as the allocator counts them.
size_t HeapInUse() { return mallinfo2().uordblks; }

// A document holding a blank 255 x 255 font, as the window's holds an open one.
std::unique_ptr<FontDocument> TallDocument() {
    auto document = std::make_unique<FontDocument>();
    document->Adopt(std::make_unique<runeset::EZEB>(255, 255, 1), true);
    return document;
}

// kHistoryStrokes strokes of kHistoryStrokePixels pixels on a blank 255 x 255 font, pushed pixel
// by pixel as the pen pushes them onto the document's history, against the font's block; then
// kHistoryShifts shifts of the whole font, as Glyph, All glyphs pushes them.
bool PrintHistoryMemoryRows() {
    const std::unique_ptr<FontDocument> document = TallDocument();
    QUndoStack& history = *document->History();
    const size_t before = HeapInUse();
    for (int stroke = 0; stroke < kHistoryStrokes; ++stroke) {
        const int code = stroke % 256, row = stroke / 256;
        for (int x = 0; x < kHistoryStrokePixels; ++x)
            history.push(
                new StrokeCommand(*document, stroke, code, {QPoint(x, row)}, 255, "drawing"));
    }
    const double historyMb = double(HeapInUse() - before) / 1e6;
    if (history.count() != kHistoryStrokes) return false;
    // The strokes fill the history; the shifts go onto another document's.
    const std::unique_ptr<FontDocument> other = TallDocument();
    QUndoStack& shifts = *other->History();
    const size_t beforeShifts = HeapInUse();
    for (int shift = 0; shift < kHistoryShifts; ++shift)
        shifts.push(new TransformFontCommand(*other, AllCodes(), runeset::GlyphTransform::ShiftDown,
                                             runeset::GlyphTransform::ShiftUp, "shift"));
    const double shiftsMb = double(HeapInUse() - beforeShifts) / 1e6;
    if (shifts.count() != kHistoryShifts) return false;
    const double fontMb = 255.0 * 255 * 256 / 1e6;
    char baseline[64];
    std::snprintf(baseline, sizeof baseline, "the font's glyph block (%.1f MB)", fontMb);
    PrintBenchRow({"History of 1000 strokes of 200 pixels, 255x255 font", historyMb, baseline,
                   fontMb, "MB", "figure / baseline", historyMb / fontMb,
                   BenchGoal{BenchGoal::On::Figure, true, 4.0}});
    PrintBenchRow({"History of 100 shifts of that whole font, inked by the strokes", shiftsMb,
                   baseline, fontMb, "MB", "figure / baseline", shiftsMb / fontMb, std::nullopt});
    return true;
}

// Invert of all 256 glyphs of an inked 255 x 255 font, selected, and its undo, pushed as Glyph,
// Invert pushes it onto a document without views, against a plain copy of the font's glyph
// block; then the same in a window at scale 10, counting the strip's redraws, whole or of a glyph.
bool PrintSelectedInvertRows() {
    const BenchFontFile file("zeb-bench-window-255-invert.zeb", 255);
    FontDocument document;
    if (!document.Adopt(std::make_unique<runeset::EZEB>(file.path.string().c_str()), true))
        return false;
    document.Select(0);
    document.Choose(255, FontDocument::Choice::Range);
    const size_t blockBytes = size_t{255} * 255 * 256;
    std::vector<double> inverts, copies;
    for (int round = 0; round < kInvertRounds; ++round) {
        inverts.push_back(MillisecondsOf([&] {
            document.History()->push(new TransformFontCommand(
                document, document.SelectedCodes(), runeset::GlyphTransform::Invert,
                runeset::GlyphTransform::Invert, "invert of 256 glyphs"));
            document.History()->undo();
        }));
        copies.push_back(MillisecondsOf([&] {
            auto copy = std::make_unique_for_overwrite<uint8_t[]>(blockBytes);
            std::memcpy(copy.get(), document.Service()->GetData(), blockBytes);
            benchmark::DoNotOptimize(copy.get());
            benchmark::ClobberMemory();
        }));
    }
    if (document.History()->index() != 0) return false;
    const double invert = Percentile(inverts, 0.5), copy = Percentile(copies, 0.5);
    PrintBenchRow(
        {"Invert of all 256 selected glyphs of a 255x255 font, then its undo, on the "
         "document (views closed)",
         invert, "plain copy of the font's glyph block (16.6 MB)", copy, "ms", "figure / baseline",
         invert / copy, BenchGoal{BenchGoal::On::Ratio, true, 4.0}});

    BenchWindow window;
    window.Open(file.Name());
    PaintBox* strip = window.access.StripBox();
    QTest::keyClick(strip, Qt::Key_Home);
    QTest::keyClick(strip, Qt::Key_End, Qt::ShiftModifier);
    if (window.form.Document->SelectedCount() != 256) return false;
    int redraws = 0;
    const auto count = [&redraws] { ++redraws; };
    QObject::connect(window.access.StripBox(), &StripView::Rendered, count);
    QObject::connect(window.form.Document, &FontDocument::GlyphChanged, count);
    window.form.findChild<QAction*>("Glyph_Invert")->trigger();
    Settle();
    const int invertRedraws = redraws;
    window.form.Edit_Undo->trigger();
    Settle();
    if (window.form.UndoStack->count() != 1) return false;
    PrintBenchRow({"Strip redraws for that Invert with the window open", double(invertRedraws),
                   "one redraw", 1.0, "redraws", "figure / baseline", double(invertRedraws),
                   BenchGoal{BenchGoal::On::Figure, true, 1.0}});
    PrintBenchRow({"Strip redraws for the undo", double(redraws - invertRedraws), "one redraw", 1.0,
                   "redraws", "figure / baseline", double(redraws - invertRedraws),
                   BenchGoal{BenchGoal::On::Figure, true, 1.0}});
    return true;
}

// The least that drawing the strip glyph by glyph can cost: every glyph row copied from a
// ready-made row to its place in a buffer of the strip's size, with no glyph read, no colour
// worked out and no separators.
void CopyReadyRows(std::vector<uint8_t>& strip, int glyphs, int glyphWidth, int rows) {
    const size_t stripRowBytes = strip.size() / size_t(rows);
    const size_t glyphRowBytes = size_t(glyphWidth) * 3;
    std::vector<uint8_t> readyRows(glyphRowBytes * 2);
    for (size_t at = 0; at < readyRows.size(); ++at) readyRows[at] = uint8_t(at * 5);
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        uint8_t* out = strip.data() + size_t(glyph) * (glyphRowBytes + 3);
        for (int row = 0; row < rows; ++row, out += stripRowBytes)
            std::memcpy(out, readyRows.data() + row % 2 * glyphRowBytes, glyphRowBytes);
    }
    benchmark::DoNotOptimize(strip.data());
    benchmark::ClobberMemory();
}

// A full strip render against memset of as many bytes, taken in turns so both see the same
// machine, and the bound that copying ready-made rows sets.
void PrintRenderStripRows(BenchWindow& window) {
    const QImage& bitmap = *window.access.StripBitmap();
    std::vector<uint8_t> bytes(size_t(bitmap.sizeInBytes()));
    std::vector<double> renders, fills, copies;
    for (int run = 0; run < kRenders; ++run) {
        renders.push_back(MillisecondsOf([&] { window.access.RenderStrip(); }));
        Settle();
        fills.push_back(MillisecondsOf([&] {
            std::memset(bytes.data(), run, bytes.size());
            benchmark::DoNotOptimize(bytes.data());
            benchmark::ClobberMemory();
        }));
        copies.push_back(MillisecondsOf([&] { CopyReadyRows(bytes, 256, 100, bitmap.height()); }));
    }
    const double render = Percentile(renders, 0.5), fill = Percentile(fills, 0.5),
                 copy = Percentile(copies, 0.5);
    char figure[96];
    std::snprintf(figure, sizeof figure, "RenderStrip, 100x100 font (%dx%d px)", bitmap.width(),
                  bitmap.height());
    const std::string bound = "copying its 25,600 glyph rows ready-made to the same places";
    PrintBenchRow({figure, render, bound, copy, "ms", "figure / baseline", render / copy,
                   BenchGoal{BenchGoal::On::Ratio, true, 1.25}});
    char baseline[64];
    std::snprintf(baseline, sizeof baseline, "memset of its %.1f MB", double(bytes.size()) / 1e6);
    PrintBenchRow({"The same RenderStrip beside memset", render, baseline, fill, "ms",
                   "figure / baseline", render / fill, std::nullopt});
}

// The subject of the memory figure: the window idle on the Ready page, or showing fontPath.
int ShowAndReportPeak(const QString& fontPath) {
    BenchWindow window;
    if (!fontPath.isEmpty()) {
        window.Open(fontPath);
        if (!window.access.Loaded()) return 1;
        window.form.repaint();
    }
    const long peak = PeakResidentKilobytes();
    std::printf("%ld\n", peak);
    return peak > 0 ? 0 : 1;
}

// Runs this program as the subject of the memory figure in a process of its own; 0 on failure.
long PeakOfSubjectKilobytes(const QString& fontPath) {
    QProcess subject;
    QStringList arguments{QStringLiteral("--peak")};
    if (!fontPath.isEmpty()) arguments << fontPath;
    subject.start(QApplication::applicationFilePath(), arguments);
    if (!subject.waitForFinished(-1) || subject.exitCode() != 0) return 0;
    return subject.readAllStandardOutput().trimmed().toLong();
}

bool PrintPeakMemoryRow() {
    const BenchFontFile largest("zeb-bench-window-255.zeb", 255);
    const long idle = PeakOfSubjectKilobytes(QString());
    const long open = PeakOfSubjectKilobytes(largest.Name());
    if (idle == 0 || open == 0) return false;
    constexpr double kStripBytes = 65536.0 * 255 * 3;
    const double idleMb = double(idle) * 1024 / 1e6, openMb = double(open) * 1024 / 1e6;
    PrintBenchRow({"Peak memory, 255x255 font open at scale 10", openMb,
                   "window idle on the Ready page", idleMb, "MB", "growth / strip bitmap (50.1 MB)",
                   (openMb - idleMb) * 1e6 / kStripBytes,
                   BenchGoal{BenchGoal::On::Ratio, true, 3.0}});
    return true;
}

// The stroke step again in a window of its own with the preview and the character table open,
// the drawn glyph in the preview's text and in view in the table, against the step with both
// closed.
bool PrintStrokeWithViewsRows(StrokeTimes& closed) {
    const BenchFontFile font("zeb-bench-window-100-views.zeb", 100);
    BenchWindow window;
    window.Open(font.Name());
    window.SelectLastGlyph();
    window.form.View_Preview->trigger();
    window.form.Preview->SampleText->setText(QStringLiteral("\u00FF and \u00FF"));
    window.form.View_CharTable->trigger();
    Settle();  // the table's viewport gets its size when the table shows
    const QRect last = window.form.CharTable->CellRect(255);
    window.form.CharTable->findChild<QScrollArea*>()->ensureVisible(
        last.center().x(), last.center().y(), last.width(), last.height());
    Settle();
    StrokeTimes times;
    StrokeBench strokes(window);
    // Each inking step repaints the glyph's pixel in the preview's text and in the table.
    const PaintCounter text(window.form.Preview->findChild<PaintBox*>("TextBox"));
    const PaintCounter table(window.form.CharTable->findChild<PaintBox*>("TableBox"));
    if (!strokes.Run(times)) return false;
    const int steps = kStrokes * kStrokeMoves;
    if (text.paints < steps || table.paints < steps) return false;
    const double open = Percentile(times.inking, 0.5);
    const double alone = Percentile(closed.inking, 0.5);
    const char* figure = "Stroke step median with the preview and the character table open";
    const std::string baseline = "same step with both closed";
    PrintBenchRow({figure, open, baseline, alone, "ms", "figure / baseline", open / alone,
                   BenchGoal{BenchGoal::On::Ratio, true, 1.5}});
    PrintBenchRow({figure, open, baseline, alone, "ms", "figure / baseline", open / alone,
                   BenchGoal{BenchGoal::On::Figure, true, 0.5}});
    return true;
}

// The fill and the rubber band on a blank 255 x 255 glyph, each beside the pen step on the same
// glyph: every step is the input and the processing of the events it leaves, both views' repaints
// included.
class ToolBench {
public:
    explicit ToolBench(BenchWindow& window)
        : window(window), strip(window.access.StripBox()), editor(window.access.EditorBox()) {}

    // A pen stroke along the top row, each move inking one pixel; false unless every move inked
    // its pixel and repainted both views. Undone afterwards.
    bool PenSteps(std::vector<double>& times) {
        Choose("Tool_Pen");
        const int stripPaints = strip.paints, editorPaints = editor.paints;
        QTest::mousePress(Box(), Qt::LeftButton, {}, At(QPoint(0, 0)));
        Settle();
        for (int move = 1; move <= kStrokeMoves; ++move)
            times.push_back(MillisecondsOf([&] {
                QTest::mouseMove(Box(), At(QPoint(move, 0)));
                Settle();
            }));
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, At(QPoint(kStrokeMoves, 0)));
        Settle();
        bool inked = true;
        for (int x = 0; x <= kStrokeMoves; ++x) inked = inked && Pixel(QPoint(x, 0)) == 255;
        const bool repainted = strip.paints - stripPaints >= kStrokeMoves &&
                               editor.paints - editorPaints >= kStrokeMoves;
        Undo();
        return inked && repainted;
    }

    // A click of the fill in the middle of the blank glyph, which inks all of it; false unless it
    // did and both views repainted. Undone afterwards.
    bool Fill(std::vector<double>& times) {
        Choose("Tool_Fill");
        const int stripPaints = strip.paints, editorPaints = editor.paints;
        const QPoint middle = At(QPoint(kSide / 2, kSide / 2));
        times.push_back(MillisecondsOf([&] {
            QTest::mouseClick(Box(), Qt::LeftButton, {}, middle);
            Settle();
        }));
        bool inked = true;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) inked = inked && Pixel(QPoint(x, y)) == 255;
        const bool repainted = strip.paints > stripPaints && editor.paints > editorPaints;
        Undo();
        return inked && repainted;
    }

    // Both views drawing the whole glyph anew and repainting it, as after a fill, with nothing
    // changed: the bound of a fill's showing. False unless both repainted.
    bool WholeGlyphRepaint(std::vector<double>& times) {
        const int stripPaints = strip.paints, editorPaints = editor.paints;
        FontDocument& document = *window.form.Document;
        times.push_back(MillisecondsOf([&] {
            document.GlyphEdited(document.Selected(), QRect(0, 0, kSide, kSide));
            Settle();
        }));
        return strip.paints > stripPaints && editor.paints > editorPaints;
    }

    // A line dragged from the top left corner, its end moving along the bottom row: each move
    // shows another line of about 255 pixels over the grid. False unless every move repainted
    // the grid. Drawn on release and undone.
    bool RubberBandSteps(std::vector<double>& times) {
        Choose("Tool_Line");
        const int editorPaints = editor.paints;
        QTest::mousePress(Box(), Qt::LeftButton, {}, At(QPoint(0, 0)));
        Settle();
        for (int move = 1; move <= kStrokeMoves; ++move)
            times.push_back(MillisecondsOf([&] {
                QTest::mouseMove(Box(), At(QPoint(move, kSide - 1)));
                Settle();
            }));
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, At(QPoint(kStrokeMoves, kSide - 1)));
        Settle();
        const bool repainted = editor.paints - editorPaints >= kStrokeMoves;
        Undo();
        return repainted;
    }

private:
    static constexpr int kSide = 255;

    PaintBox* Box() const { return window.access.EditorBox(); }
    QPoint At(QPoint pixel) const {
        const int zoom = window.access.Zoom();
        return pixel * zoom + QPoint(zoom / 2, zoom / 2);
    }
    uint8_t Pixel(QPoint pixel) const {
        return window.access.Service()->GetPixel(uint8_t(window.access.SelectedChar()), pixel.x(),
                                                 pixel.y(), 0);
    }
    void Choose(const char* tool) { window.form.findChild<QAction*>(tool)->trigger(); }
    void Undo() {
        window.form.Edit_Undo->trigger();
        Settle();
    }

    BenchWindow& window;
    PaintCounter strip;
    PaintCounter editor;
};

constexpr int kToolRounds = 5;

bool PrintToolRows() {
    const BenchFontFile font("zeb-bench-tools-255.zeb", BlankFont(255));
    BenchWindow window;
    window.Open(font.Name());
    ToolBench tools(window);
    std::vector<double> pen, fills, repaints, band;
    for (int round = 0; round < kToolRounds; ++round)
        if (!tools.PenSteps(pen) || !tools.Fill(fills) || !tools.WholeGlyphRepaint(repaints) ||
            !tools.RubberBandSteps(band))
            return false;
    const double penMedian = Percentile(pen, 0.5);
    const double fillMedian = Percentile(fills, 0.5);
    const double bandMedian = Percentile(band, 0.5);
    char baseline[96];
    std::snprintf(baseline, sizeof baseline, "pen step on the same glyph at zoom %d",
                  window.access.Zoom());
    PrintBenchRow({"Fill of a whole 255x255 glyph, median, from the click to both views repainted",
                   fillMedian, baseline, penMedian, "ms", "figure / baseline",
                   fillMedian / penMedian, BenchGoal{BenchGoal::On::Ratio, true, 2.0}});
    const double repaintMedian = Percentile(repaints, 0.5);
    PrintBenchRow({"Bound: both views drawing and repainting that whole glyph, nothing changed",
                   repaintMedian, baseline, penMedian, "ms", "figure / baseline",
                   repaintMedian / penMedian, std::nullopt});
    PrintBenchRow({"The same Fill beside that bound", fillMedian, "the bound", repaintMedian, "ms",
                   "figure / baseline", fillMedian / repaintMedian, std::nullopt});
    PrintBenchRow({"Rubber-band step median (Line while dragging, 255x255 glyph, grid repainted)",
                   bandMedian, baseline, penMedian, "ms", "figure / baseline",
                   bandMedian / penMedian, BenchGoal{BenchGoal::On::Ratio, true, 1.5}});
    return true;
}

bool PrintTimedRows() {
    const BenchFontFile font("zeb-bench-window-100.zeb", 100);
    BenchWindow window;
    window.Open(font.Name());
    window.SelectLastGlyph();
    StrokeTimes times;
    // Its paint counters stay in the views' paint handlers until the window goes.
    StrokeBench strokes(window);
    if (!strokes.Run(times)) return false;
    PrintStrokeRows(times, window.access.Zoom());
    if (!PrintStrokeWithViewsRows(times)) return false;
    UndoTimes undoTimes;
    if (!TimeUndoRedo(window, undoTimes)) return false;
    PrintUndoRows(undoTimes, times);
    PrintRenderStripRows(window);
    return PrintToolRows();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the subjects inherit it
    // The fonts opened here stay off the user's recent files.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    // And their recovery copies off the user's.
    qputenv("XDG_STATE_HOME", QFile::encodeName(settings.path()));
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() >= 2 && arguments[1] == QStringLiteral("--peak"))
        return ShowAndReportPeak(arguments.value(2));

    if (!PrintTimedRows()) {
        std::fprintf(stderr,
                     "window_bench: a stroke, fill, rubber band, undo or redo step did not change "
                     "its pixels or repaint the views showing them\n");
        return 1;
    }
    if (!PrintHistoryMemoryRows()) {
        std::fprintf(stderr, "window_bench: the strokes or shifts did not make one step each\n");
        return 1;
    }
    if (!PrintSelectedInvertRows()) {
        std::fprintf(stderr,
                     "window_bench: Invert of the selected glyphs did not select all 256 or make "
                     "one step\n");
        return 1;
    }
    if (!PrintPeakMemoryRow()) {
        std::fprintf(stderr, "window_bench: the memory subject failed\n");
        return 1;
    }
    return 0;
}
