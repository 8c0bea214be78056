// The document without a window: commands pushed onto its history reach the strip and the grid,
// which follow it by themselves.

#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "FontWindow.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "commands/StrokeCommand.h"
#include "commands/TransformFontCommand.h"
#include "document/FontDocument.h"
#include "views/GlyphGrid.h"
#include "views/StripView.h"

class FontDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void viewsFollowCommandsWithoutAWindow();
};

void FontDocumentTest::viewsFollowCommandsWithoutAWindow() {
    // Glyphs 3 x 4; glyph 1 has a diagonal.
    fixture::FontRecipe recipe;
    recipe.height = 4;
    recipe.widths = fixture::UniformWidths(3);
    recipe.pixel = [](int code, int x, int y) { return uint8_t(code == 1 && x == y ? 255 : 0); };
    const fixture::TempDir dir;
    fixture::WriteBytes(dir / "font.zeb", fixture::ZebBytes(recipe));
    FontDocument document;
    QVERIFY(document.Adopt(std::make_unique<runeset::EZEB>((dir / "font.zeb").c_str()), true));
    QImage stripBitmap, gridBitmap;
    QScrollArea scroller;
    QWidget pane;
    pane.resize(60, 80);
    auto* strip = new StripView(document, stripBitmap, scroller);  // the scroller owns it
    GlyphGrid grid(document, gridBitmap, pane);
    strip->Render();
    grid.FitZoom();
    grid.Render();
    QCOMPARE(grid.Zoom(), 20);
    QCOMPARE(stripBitmap.width(), 256 * 4);

    document.Select(1);
    QCOMPARE(PixelBytes(stripBitmap, 1, 0), kWhite);     // glyph 0, no longer selected
    QCOMPARE(PixelBytes(stripBitmap, 4 + 1, 0), kCyan);  // glyph 1 starts at column 4
    QCOMPARE(PixelBytes(gridBitmap, 0, 0), kBlack);

    document.History()->push(new StrokeCommand(document, 1, 1, {QPoint(2, 0)}, 255, "drawing"));
    QCOMPARE(PixelBytes(gridBitmap, 2, 0), kBlack);
    QCOMPARE(PixelBytes(stripBitmap, 4 + 2, 0), kBlack);

    // A new width of the selected glyph lays the strip out anew and fits the grid again.
    document.History()->push(
        new ReplaceGlyphCommand(document, 1, PaperGlyph(*document.Service(), 6), "widen"));
    QCOMPARE(stripBitmap.width(), 256 * 4 + 3);
    QCOMPARE(grid.Zoom(), 10);
    QCOMPARE(gridBitmap.width(), 6);
    document.History()->undo();
    QCOMPARE(stripBitmap.width(), 256 * 4);
    QCOMPARE(grid.Zoom(), 20);
    QCOMPARE(PixelBytes(gridBitmap, 2, 0), kBlack);

    // A shift of every glyph is one change of the whole font.
    QSignalSpy glyphs(&document, &FontDocument::GlyphChanged);
    QSignalSpy layouts(&document, &FontDocument::LayoutChanged);
    document.History()->push(new TransformFontCommand(document, AllCodes(),
                                                      runeset::GlyphTransform::ShiftRight,
                                                      runeset::GlyphTransform::ShiftLeft, "shift"));
    QCOMPARE(glyphs.count(), 0);
    QCOMPARE(layouts.count(), 1);
    // (0, 0) and (2, 0) of glyph 1 moved one column right, the right one round to the left.
    QCOMPARE(PixelBytes(gridBitmap, 0, 0), kBlack);
    QCOMPARE(PixelBytes(gridBitmap, 1, 0), kBlack);
    QCOMPARE(PixelBytes(gridBitmap, 2, 0), kWhite);
    QCOMPARE(PixelBytes(stripBitmap, 4 + 1, 0), kBlack);
    QCOMPARE(PixelBytes(stripBitmap, 4 + 2, 0), kCyan);
}

QTEST_MAIN(FontDocumentTest)
#include "tst_fontdocument.moc"
