#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

class DialogProvider;
class PaintBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class FontDocument;

// The preview: the open font as a reader sees it, drawn by the font itself. Page "Text" shows a
// line of sample text, its characters taken through the font's code page (one it lacks drawn as
// a box), page "Text screen" the 80 x 25 text screen of the sample followed by all
// 256 codes, both in the colours of an attribute picked from the palette. A window of its own
// beside the main one; after an edit that kept the widths only the glyphs showing the changed
// code are drawn again.
class TPreview : public QWidget {
    Q_OBJECT
    friend class TPreviewTestAccess;

public:
    // A window of parent (its owner) showing document; saving asks through dialogs (not owned;
    // must outlive the preview).
    TPreview(FontDocument& document, DialogProvider& dialogs, QWidget* parent);

    // The sample line a new preview starts with.
    static const char* const kSample;

    QTabWidget* Pages;
    QLineEdit* SampleText;
    QSpinBox* TextScale;
    QSpinBox* ScreenScale;
    QComboBox* BackgroundPicker;
    QComboBox* InkPicker;
    QLabel* ScreenNote;
    QLabel* TextNote;  // counts the sample's characters the code page lacks
    QPushButton* SaveButton;
    QFileDialog* SaveDialog;

    // The attribute the pages are drawn in: background index in the high nibble, ink in the low.
    uint8_t Attribute() const;
    // What the page showing now holds, at 1:1 of the font's pixels times its scale.
    QImage ShownPicture() const;
    // Writes ShownPicture() as a PNG file; false after telling the user why it failed.
    bool SavePicture(const QString& path);

private:
    QWidget* CreateTextPage();
    QWidget* CreateScreenPage();
    QWidget* CreateViewer(PaintBox*& box, QImage& bitmap, QSpinBox*& scale);
    void SaveButtonClick();

    // Draws both pages anew.
    void RenderAll();
    void RenderText();
    void RenderScreen();
    // Draws again the places showing code, whose width stayed, and repaints there only its
    // pixels in changed.
    void RedrawGlyph(int code, const QRect& changed);
    // Fills the pickers with the font's palette colours.
    void ShowPalette();
    void ResizeBox(PaintBox* box, const QImage& bitmap, int scale);
    // Draws code in text screen cell cell, as DrawTextScreen does; code 0 ends a text, so it is
    // drawn as DrawTextScreen would draw it.
    void DrawScreenCell(int cell, uint8_t code);
    // Takes the sample's characters through the font's code page and says which it lacks.
    void MapSample();
    // A box for a character the code page lacks, at left, top of bitmap, width x height pixels
    // in the colours of the attribute.
    void DrawMissing(QImage& bitmap, const QRect& box) const;

    FontDocument& document;
    DialogProvider& dialogs;
    // The sample's codes under the font's code page, kMissing for a character it lacks.
    std::vector<int> sample;
    std::vector<int> textStarts;   // where each code of the sample starts in the text bitmap
    std::vector<int> screenCodes;  // the code each screen cell shows, -1 for none
    bool screenCuts = false;
    bool screenStale = false;  // a cut screen waits to be drawn anew until its page shows
    QImage textBitmap;
    QImage screenBitmap;
    PaintBox* textBox = nullptr;
    PaintBox* screenBox = nullptr;
};
