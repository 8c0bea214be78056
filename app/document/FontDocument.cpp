/*
 * Holds the open font, its editing service, its undo history and the selection, and turns changes
 * to them into signals. Adopt and Close swap the font as a whole, while commands edit through the
 * service and then call GlyphEdited or LayoutEdited, which just announce the change. The commands
 * use the service, so the history has to be emptied before the service goes.
 */
#include "document/FontDocument.h"

#include <QFileInfo>
#include <QUndoStack>
#include <algorithm>

#include "runeset/FontBaseline.h"

namespace {

constexpr int kHistorySteps = 1000;

const runeset::CodePage& Latin1() { return *runeset::CodePage::Named("iso-8859-1"); }

}  // namespace

FontDocument::FontDocument(QObject* parent)
    : QObject(parent), history(new QUndoStack(this)), codePage(&Latin1()) {
    history->setObjectName("UndoStack");
    // Qt accepts an undo limit only while the stack is empty.
    history->setUndoLimit(kHistorySteps);
    connect(history, &QUndoStack::cleanChanged, this,
            [this] { emit ModifiedChanged(IsModified()); });
}

// The commands refer to the service, so the history goes first, telling no one.
FontDocument::~FontDocument() {
    history->disconnect(this);
    // Left to the QObject destructor as a child, the stack would outlive the service and font
    // members.
    delete history;
}

bool FontDocument::Adopt(std::unique_ptr<runeset::EZEB> newFont, bool onDisk,
                         const runeset::CodePage* page) {
    // The old font is closed before the new one is tried, so a failure leaves no font open.
    if (IsOpen()) Close();
    std::unique_ptr<runeset::EFontBaseService> newService;
    try {
        if (newFont) {
            newFont->SetFillBackground(true);
            newFont->SwapPaletteOrder();
            newService = std::make_unique<runeset::EFontBaseService>(newFont.get());
        }
    } catch (...) {
        // A font that cannot be readied is not adopted.
    }
    if (!newService) return false;
    // Moving the pointer leaves the font object at its address, so the one handed to the service
    // stays valid.
    font = std::move(newFont);
    service = std::move(newService);
    SelectOnly(0);
    codePage = page ? page : &Latin1();
    // The guess reads the service and the code page, so both are set first.
    baseline = runeset::GuessBaseline(*service, codePage);
    baselineGuessed = true;
    familyName.clear();
    // An empty history keeps its clean mark as it is when cleared, so the mark is set here: a
    // font that is not on disk yet has no state undo could bring back unmodified.
    if (onDisk)
        history->setClean();
    else
        history->resetClean();
    // The layout first: a window makes its views for the new font there.
    emit LayoutChanged();
    // The stack signals only when its clean mark flips, so the state is also sent outright.
    emit ModifiedChanged(IsModified());
    return true;
}

void FontDocument::Close() {
    history->clear();
    service.reset();
    font.reset();
    // File names and selection change here without signals of their own; LayoutChanged is the cue
    // to read them again.
    fileName.clear();
    importedFrom.clear();
    SelectOnly(0);
    emit ModifiedChanged(false);
    emit LayoutChanged();
}

void FontDocument::SetFileName(const QString& path) {
    if (path == fileName) return;
    fileName = path;
    emit FileNameChanged();
}

void FontDocument::SetImportedFrom(const QString& path) {
    if (path == importedFrom) return;
    importedFrom = path;
    emit FileNameChanged();
}

bool FontDocument::IsModified() const { return IsOpen() && !history->isClean(); }

void FontDocument::MarkSaved() {
    history->setClean();
    emit ModifiedChanged(false);
}

void FontDocument::SetCharacters(const runeset::CodePage& page) {
    // Pages are compared by address and kept by pointer, so page must outlive its use here.
    if (&page == codePage) return;
    codePage = &page;
    emit CharactersChanged();
}

std::vector<int> FontDocument::SelectedCodes() const {
    std::vector<int> codes;
    codes.reserve(chosen.count());
    for (int code = 0; code < 256; ++code)
        if (chosen.test(size_t(code))) codes.push_back(code);
    return codes;
}

// Sends no signal, so callers announce the new selection themselves.
void FontDocument::SelectOnly(int code) {
    selected = anchor = std::clamp(code, 0, 255);
    chosen.reset();
    chosen.set(size_t(selected));
}

void FontDocument::Select(int code) {
    if (!IsOpen()) return;
    SelectOnly(code);
    emit SelectionChanged(selected);
}

void FontDocument::Reveal(int code) {
    if (!IsOpen()) return;
    if (code != selected || chosen.count() > 1) Select(code);
    emit Revealed(selected);
}

void FontDocument::Choose(int code, Choice choice) {
    if (!IsOpen()) return;
    code = std::clamp(code, 0, 255);
    switch (choice) {
        case Choice::One:
            Reveal(code);
            return;
        case Choice::Range:
            // The anchor stays put: from anchor 65, a range to 70 selects 65..70, and a following
            // one to 60 selects 60..65.
            chosen.reset();
            for (int inRange = std::min(anchor, code); inRange <= std::max(anchor, code); ++inRange)
                chosen.set(size_t(inRange));
            selected = code;
            break;
        case Choice::Toggle:
            if (!chosen.test(size_t(code))) {
                chosen.set(size_t(code));
                selected = code;
            } else if (chosen.count() > 1) {
                chosen.reset(size_t(code));
                // The code is already out of the set, so the search finds another glyph; the count
                // above ensures there is one.
                selected = NearestSelected(code);
            }
            anchor = selected;
            break;
    }
    emit SelectionChanged(selected);
    emit Revealed(selected);
}

int FontDocument::NearestSelected(int code) const {
    for (int distance = 1; distance < 256; ++distance) {
        // Looking down first settles ties: around 12, with 10 and 14 selected, 10 wins.
        if (code - distance >= 0 && chosen.test(size_t(code - distance))) return code - distance;
        if (code + distance < 256 && chosen.test(size_t(code + distance))) return code + distance;
    }
    return code;
}

void FontDocument::GlyphEdited(int code, const QRect& changed) {
    const auto glyph = uint8_t(code);
    const QRect pixels = changed.isEmpty()
                             ? QRect(0, 0, service->GetCharWidth(glyph), service->GetHeight())
                             : changed;
    emit GlyphChanged(code, pixels);
}

void FontDocument::LayoutEdited() { emit LayoutChanged(); }

int FontDocument::Baseline() const {
    // Rows taken away since keep it within the font.
    return IsOpen() ? std::min(baseline, int(service->GetHeight())) : 0;
}

void FontDocument::SetBaseline(int rows) {
    if (!IsOpen() || (rows == Baseline() && !baselineGuessed)) return;
    baselineGuessed = false;
    baseline = std::clamp(rows, 0, int(service->GetHeight()));
    emit NamingChanged();
}

void FontDocument::MoveBaseline(int rows) {
    if (!IsOpen()) return;
    const int moved = std::clamp(rows, 0, int(service->GetHeight()));
    // Compares with the stored value, not the capped one from Baseline(): with 20 stored and a
    // height of 16, moving to 16 still counts as a change.
    if (moved == baseline) return;
    baseline = moved;
    emit NamingChanged();
}

QString FontDocument::FamilyName() const {
    if (!familyName.isEmpty()) return familyName;
    const QString& file = fileName.isEmpty() ? importedFrom : fileName;
    // Only the last ending is cut, so "a.b.zeb" gives "a.b".
    return file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
}

void FontDocument::SetFamilyName(const QString& name) {
    // A name equal to the one derived from the file is not stored, so it keeps following the file.
    // Setting an empty name returns to the derived one.
    if (name == FamilyName()) return;
    familyName = name;
    emit NamingChanged();
}
