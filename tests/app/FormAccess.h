#pragma once

#include <QImage>

#include "Unit1.h"
#include "document/FontDocument.h"
#include "views/GlyphGrid.h"
#include "views/StripView.h"

// Lets widget tests read the window's private state and call its routines.
class TForm1TestAccess {
public:
    explicit TForm1TestAccess(TForm1& form) : form(form) {}

    bool Modified() const { return form.FModified; }
    bool Loaded() const { return form.FLoaded; }
    bool PaintReady() const { return form.FPaintReady; }
    int MouseMode() const { return form.FMouseMode; }
    int StripWidth() const { return form.FStripWidth; }
    int SelectedChar() const { return form.FSelectedChar; }
    int Zoom() const { return form.FZoom; }
    const QString& FileName() const { return form.FFileName; }
    runeset::EZEB* Font() const { return form.CurFont; }
    runeset::EFontBaseService* Service() const { return form.CurService; }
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
