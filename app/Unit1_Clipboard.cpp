// The glyph clipboard: Copy puts the selected glyph on the system clipboard, so it pastes into
// another running editor or into an image editor; Paste replaces the selected glyph; Cut is
// Copy and a clear, as one step.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>

#include "GlyphMime.h"
#include "Unit1.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "document/FontDocument.h"

void TForm1::Edit_CopyExecute() {
    if (!CurService) return;
    const runeset::GlyphPixels glyph = ReadGlyph(*CurService, FSelectedChar);
    QGuiApplication::clipboard()->setMimeData(glyphmime::Encode(glyph).release());
}

void TForm1::Edit_CutExecute() {
    if (!CurService) return;
    Edit_CopyExecute();
    ClearSelectedChar(tr("cut"));
}

void TForm1::Edit_PasteExecute() {
    if (!CurService) return;
    QString problem;
    std::optional<runeset::GlyphPixels> glyph = glyphmime::Decode(
        QGuiApplication::clipboard()->mimeData(), CurService->GetHeight(), &problem);
    if (!glyph) {
        ShowError("Paste", problem);
        return;
    }
    UndoStack->push(
        new ReplaceGlyphCommand(*Document, FSelectedChar, std::move(*glyph), tr("paste")));
}

void TForm1::UpdateClipboardActions() {
    Edit_Cut->setEnabled(FLoaded);
    Edit_Copy->setEnabled(FLoaded);
    Edit_Paste->setEnabled(FLoaded && glyphmime::Holds(QGuiApplication::clipboard()->mimeData()));
}
