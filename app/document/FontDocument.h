#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <bitset>
#include <memory>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"

class QUndoStack;

// The open font apart from any window: the font with its editing service, the history of its
// changes, the files it belongs to and the selected glyphs, one of them the current glyph. Its
// signals say what changed; the views listen to them and the commands end in them. No widgets.
class FontDocument : public QObject {
    Q_OBJECT

public:
    explicit FontDocument(QObject* parent = nullptr);
    ~FontDocument() override;

    // The open font and its service, null while no font is open.
    runeset::EZEB* Font() const { return font.get(); }
    runeset::EFontBaseService* Service() const { return service.get(); }
    bool IsOpen() const { return service != nullptr; }
    // Every change of the open font, as undo commands; named "UndoStack".
    QUndoStack* History() const { return history; }

    // Makes font the open one, readied for the views (background fill on, palette in the order
    // of 24-bit bitmaps) with its service, and selects glyph 0. onDisk: the font is as its file
    // holds it, so undoing back to here makes it unmodified; otherwise it counts as modified
    // until it is saved. Its codes follow codePage (Latin-1 when null). False, with no font
    // open, when there is no font or a step throws.
    bool Adopt(std::unique_ptr<runeset::EZEB> newFont, bool onDisk,
               const runeset::CodePage* codePage = nullptr);
    // Closes the open font, its history and its file names.
    void Close();

    // The file the font is saved to; empty until it has one.
    const QString& FileName() const { return fileName; }
    void SetFileName(const QString& path);
    // The file an imported font came from; empty for any other font.
    const QString& ImportedFrom() const { return importedFrom; }
    void SetImportedFrom(const QString& path);

    // The code page the font's codes follow, which says the character each glyph shows. Not
    // part of a ZEB file, so changing it changes nothing to save.
    const runeset::CodePage& Characters() const { return *codePage; }
    void SetCharacters(const runeset::CodePage& page);

    // The rows above the font's baseline (0 to its height), where the grid draws a guide line;
    // guessed from the ink when a font is adopted. Not part of a ZEB file either.
    int Baseline() const;
    // The baseline a file told or the user chose (the same as the guess confirms it).
    void SetBaseline(int rows);
    // Whether the baseline is still the guess from the ink.
    bool BaselineGuessed() const { return baselineGuessed; }
    // Moves the baseline with the glyphs' rows (a height change), guessed or not as it was.
    void MoveBaseline(int rows);
    // The family name formats that keep one give the font: the one set, else the name of its
    // file without the ending (empty for a font that has no file yet).
    QString FamilyName() const;
    void SetFamilyName(const QString& name);

    // Modified is the history away from where the font was opened or last saved; a font never
    // saved is modified.
    bool IsModified() const;
    // The font is now as its file holds it.
    void MarkSaved();

    // How a click or a key chooses glyphs: code alone, every glyph from the anchor to code, or
    // code added to or taken from the selection.
    enum class Choice { One, Range, Toggle };

    // The current glyph: the one the grid and the labels show, always among the selected ones.
    int Selected() const { return selected; }
    // Whether code (0..255) is among the selected glyphs.
    bool IsSelected(int code) const { return chosen.test(size_t(code)); }
    // The selected glyphs, in code order.
    std::vector<int> SelectedCodes() const;
    int SelectedCount() const { return int(chosen.count()); }
    // Selects code (clamped to 0..255) alone, also when it is selected already.
    void Select(int code);
    // Selects code alone unless it is so already, and asks the views to bring it into sight.
    void Reveal(int code);
    // Makes code (clamped to 0..255) the current glyph as choice says and brings it into sight.
    // A range runs from the anchor, the glyph where the last One or Toggle happened. Toggling
    // off a selected glyph makes the nearest selected one current; the last one stays.
    void Choose(int code, Choice choice);

    // For the commands, after they changed the font through its service: glyph code has new
    // pixels within changed (glyph pixels; all of them when empty) and kept its width.
    void GlyphEdited(int code, const QRect& changed = {});
    // Widths, the height or many glyphs changed.
    void LayoutEdited();

signals:
    // Glyph code has new pixels within changed (never empty unless the glyph is) and its width.
    void GlyphChanged(int code, const QRect& changed);
    // Widths, the height or the whole font changed, or a font was opened or closed: every glyph
    // may sit elsewhere, and there may be no font open at all.
    void LayoutChanged();
    // The current glyph is code, and it or the set of selected glyphs changed, or the same
    // glyph was selected again.
    void SelectionChanged(int code);
    // The views should scroll until the selected glyph shows.
    void Revealed(int code);
    void ModifiedChanged(bool modified);
    // The font's codes follow another code page.
    void CharactersChanged();
    // The baseline or the family name changed.
    void NamingChanged();
    // The file the font is saved to, or the one it was imported from, changed.
    void FileNameChanged();

private:
    void ClearHistory();

    std::unique_ptr<runeset::EZEB> font;
    std::unique_ptr<runeset::EFontBaseService> service;
    QUndoStack* history;
    QString fileName;
    QString importedFrom;
    void SelectOnly(int code);
    // The selected glyph closest to code, the lower one of two as close.
    int NearestSelected(int code) const;

    int selected = 0;
    int anchor = 0;
    std::bitset<256> chosen = 1;  // the selected glyphs, selected among them
    const runeset::CodePage* codePage;
    int baseline = 0;
    bool baselineGuessed = true;
    QString familyName;  // empty until one is set
};
