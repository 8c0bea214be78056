#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"

class QUndoStack;

// The open font apart from any window: the font with its editing service, the history of its
// changes, the files it belongs to and the selected glyph. Its signals say what changed; the
// views listen to them and the commands end in them. No widgets.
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
    void SetFileName(const QString& path) { fileName = path; }
    // The file an imported font came from; empty for any other font.
    const QString& ImportedFrom() const { return importedFrom; }
    void SetImportedFrom(const QString& path) { importedFrom = path; }

    // The code page the font's codes follow, which says the character each glyph shows. Not
    // part of a ZEB file, so changing it changes nothing to save.
    const runeset::CodePage& Characters() const { return *codePage; }
    void SetCharacters(const runeset::CodePage& page);

    // Modified is the history away from where the font was opened or last saved; a font never
    // saved is modified.
    bool IsModified() const;
    // The font is now as its file holds it.
    void MarkSaved();

    int Selected() const { return selected; }
    // Selects code (clamped to 0..255), also when it is selected already.
    void Select(int code);
    // Selects code when it is not selected yet and asks the views to bring it into sight.
    void Reveal(int code);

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
    // Another glyph is selected, or the same one again.
    void SelectionChanged(int code);
    // The views should scroll until the selected glyph shows.
    void Revealed(int code);
    void ModifiedChanged(bool modified);
    // The font's codes follow another code page.
    void CharactersChanged();

private:
    void ClearHistory();

    std::unique_ptr<runeset::EZEB> font;
    std::unique_ptr<runeset::EFontBaseService> service;
    QUndoStack* history;
    QString fileName;
    QString importedFrom;
    int selected = 0;
    const runeset::CodePage* codePage;
};
