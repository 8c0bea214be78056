// The glyph clipboard: Copy puts the selected glyphs with their codes on the system clipboard, so
// they paste into another running editor, or as a picture into an image editor; Paste replaces
// the current glyph, or several glyphs from the current one on; Paste at codes puts each
// glyph back at its own code; Cut is Copy and a clear, as one step. With the Select tool Copy
// and Cut take the marked part instead, and Paste gives that tool a part to move; the window
// asks the grid's tool, whichever it is.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>

#include "GlyphMime.h"
#include "Unit1.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "commands/ReplaceGlyphsCommand.h"
#include "document/FontDocument.h"
#include "platform/CountedText.h"
#include "views/GlyphGrid.h"
#include "tools/GridTool.h"

void TForm1::Edit_CopyExecute() {
    std::optional<runeset::GlyphPixels> part;
    UseEditorTool([&](GridTool& tool) { part = tool.MarkedPixels(); });
    if (part) {
        QGuiApplication::clipboard()->setMimeData(glyphmime::Encode(*part).release());
        return;
    }
    std::vector<CodedGlyph> glyphs;
    for (const int code : Document->SelectedCodes())
        glyphs.emplace_back(code, ReadGlyph(*CurService, code));
    QGuiApplication::clipboard()->setMimeData(
        glyphmime::EncodeSet(glyphs, FSelectedChar).release());
}

void TForm1::Edit_CutExecute() {
    bool cutPart = false;
    UseEditorTool([&](GridTool& tool) {
        const std::optional<runeset::GlyphPixels> part = tool.MarkedPixels();
        if (!part) return;
        QGuiApplication::clipboard()->setMimeData(glyphmime::Encode(*part).release());
        tool.ClearMarked(tr("cut"));
        cutPart = true;
    });
    if (cutPart) return;
    Edit_CopyExecute();
    ClearSelectedChar(tr("cut"));
}

void TForm1::Edit_PasteExecute() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A tool that places parts (Select) takes one glyph as it is, to be moved and dropped.
    bool asPart = false;
    UseEditorTool([&](GridTool& tool) { asPart = tool.TakesPaste(); });
    std::optional<std::vector<CodedGlyph>> glyphs =
        asPart ? std::nullopt : glyphmime::DecodeSet(data, CurService->GetHeight());
    if (glyphs && glyphs->size() > 1) {
        // In code order from the current glyph on, as far as the font goes.
        std::vector<CodedGlyph> placed;
        for (auto& [code, glyph] : *glyphs) {
            const int at = FSelectedChar + int(placed.size());
            if (at > 255) break;
            placed.emplace_back(at, std::move(glyph));
        }
        PushReplacements(std::move(placed),
                         tr("paste of %1").arg(CountedText(glyphs->size(), "glyph")));
        return;
    }
    QString problem;
    std::optional<runeset::GlyphPixels> glyph =
        glyphmime::Decode(data, asPart ? glyphmime::kOwnHeight : CurService->GetHeight(), &problem);
    if (!glyph) {
        ShowError("Paste", problem);
        return;
    }
    if (asPart) {
        UseEditorTool([&](GridTool& tool) { tool.Paste(std::move(*glyph)); });
        EditorBox->setFocus();  // the arrows, Enter and Escape go to the part at once
        return;
    }
    UndoStack->push(
        new ReplaceGlyphCommand(*Document, FSelectedChar, std::move(*glyph), tr("paste")));
}

void TForm1::Edit_PasteAtCodesExecute() {
    std::optional<std::vector<CodedGlyph>> glyphs =
        glyphmime::DecodeSet(QGuiApplication::clipboard()->mimeData(), CurService->GetHeight());
    if (!glyphs) {
        ShowError("Paste", tr("The clipboard holds no glyphs with their codes."));
        return;
    }
    PushReplacements(std::move(*glyphs), tr("paste at codes"));
}

void TForm1::UpdateClipboardActions() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    Edit_Cut->setEnabled(FLoaded);
    Edit_Copy->setEnabled(FLoaded);
    Edit_Paste->setEnabled(FLoaded && glyphmime::Holds(data));
    Edit_PasteAtCodes->setEnabled(FLoaded && glyphmime::HoldsSet(data));
}

void TForm1::UseEditorTool(const std::function<void(GridTool&)>& use) {
    if (EditorBox) EditorBox->UseTool(use);
}

void TForm1::FinishEditorTool() {
    UseEditorTool([](GridTool& tool) { tool.Finish(); });
}
