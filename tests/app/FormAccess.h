/*
 * Opens the main window's internals to tests by plain forwarding: getters read either the document
 * or the window's own members, and the commands call the window's routines directly, without going
 * through its widgets. MirrorDifference ties the two sets of state together by comparing them.
 * Nothing is cached, so each getter shows the state at the moment of the call.
 */
#pragma once

#include <QImage>
#include <QStringList>

#include "Unit1.h"
#include "document/FontDocument.h"
#include "views/GlyphGrid.h"
#include "views/StripView.h"

// Lets widget tests read the window's private state and call its routines.
class TForm1TestAccess {
public:
    // Keeps a reference, so the window must outlive this object; FontWindow therefore declares its
    // form before its access.
    explicit TForm1TestAccess(TForm1& form) : form(form) {}

    // The document's state, the one truth the window's mirrors follow.
    bool Modified() const { return form.Document->IsModified(); }
    int SelectedChar() const { return form.Document->Selected(); }
    const QString& FileName() const { return form.Document->FileName(); }
    runeset::EZEB* Font() const { return form.Document->Font(); }
    runeset::EFontBaseService* Service() const { return form.Document->Service(); }

    // The window's own state.
    bool Loaded() const { return form.FLoaded; }
    bool PaintReady() const { return form.FPaintReady; }
    int MouseMode() const { return form.FMouseMode; }
    int StripWidth() const { return form.FStripWidth; }
    int Zoom() const { return form.FZoom; }

    // Where the window's mirrors of the document's state say otherwise than the document;
    // empty when they agree.
    QString MirrorDifference() const {
        // Gathers the name of each member that disagrees instead of stopping at the first, so a
        // failed comparison with an empty string shows them together, as in "FModified, CurFont".
        const FontDocument& document = *form.Document;
        QStringList differences;
        if (form.FModified != document.IsModified()) differences << "FModified";
        if (form.FLoaded != document.IsOpen()) differences << "FLoaded";
        if (form.FSelectedChar != document.Selected()) differences << "FSelectedChar";
        if (form.FFileName != document.FileName()) differences << "FFileName";
        if (form.CurFont != document.Font()) differences << "CurFont";
        if (form.CurService != document.Service()) differences << "CurService";
        // The two boxes have no counterpart in the document; the rule is that they exist exactly
        // while a font is open.
        if ((form.StripBox != nullptr) != document.IsOpen()) differences << "StripBox";
        if ((form.EditorBox != nullptr) != document.IsOpen()) differences << "EditorBox";
        return differences.join(", ");
    }
    // Lends the bitmap the window holds: do not delete the pointer, and do not keep it once the
    // window may have replaced the bitmap.
    const QImage* StripBitmap() const { return form.StripBitmap.get(); }
    const QImage* EditorBitmap() const { return form.EditorBitmap.get(); }
    StripView* StripBox() const { return form.StripBox; }
    GlyphGrid* EditorBox() const { return form.EditorBox; }
    FontDocument* Document() const { return form.Document; }

    void OpenFont(const QString& path) { form.OpenFont(path); }
    void CreateFont(int height) { form.CreateFont(height); }
    void CloseFont() { form.CloseFont(); }
    void ComputeZoom() { form.ComputeZoom(); }
    void RenderStrip() { form.RenderStrip(); }
    void RenderEditor() { form.RenderEditor(); }

private:
    TForm1& form;
};
