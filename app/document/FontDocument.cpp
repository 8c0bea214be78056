#include "document/FontDocument.h"

#include <QUndoStack>
#include <algorithm>

namespace {

constexpr int kHistorySteps = 1000;

const runeset::CodePage& Latin1() { return *runeset::CodePage::Named("iso-8859-1"); }

}  // namespace

FontDocument::FontDocument(QObject* parent)
    : QObject(parent), history(new QUndoStack(this)), codePage(&Latin1()) {
    history->setObjectName("UndoStack");
    history->setUndoLimit(kHistorySteps);
    connect(history, &QUndoStack::cleanChanged, this,
            [this] { emit ModifiedChanged(IsModified()); });
}

// The commands refer to the service, so the history goes first, telling no one.
FontDocument::~FontDocument() {
    history->disconnect(this);
    delete history;
}

bool FontDocument::Adopt(std::unique_ptr<runeset::EZEB> newFont, bool onDisk,
                         const runeset::CodePage* page) {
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
    font = std::move(newFont);
    service = std::move(newService);
    selected = 0;
    codePage = page ? page : &Latin1();
    // An empty history keeps its clean mark as it is when cleared, so the mark is set here: a
    // font that is not on disk yet has no state undo could bring back unmodified.
    if (onDisk)
        history->setClean();
    else
        history->resetClean();
    emit ModifiedChanged(IsModified());
    emit LayoutChanged();
    return true;
}

void FontDocument::Close() {
    history->clear();
    service.reset();
    font.reset();
    fileName.clear();
    importedFrom.clear();
    selected = 0;
    emit ModifiedChanged(false);
    emit LayoutChanged();
}

bool FontDocument::IsModified() const { return IsOpen() && !history->isClean(); }

void FontDocument::MarkSaved() {
    history->setClean();
    emit ModifiedChanged(false);
}

void FontDocument::SetCharacters(const runeset::CodePage& page) {
    if (&page == codePage) return;
    codePage = &page;
    emit CharactersChanged();
}

void FontDocument::Select(int code) {
    if (!IsOpen()) return;
    selected = std::clamp(code, 0, 255);
    emit SelectionChanged(selected);
}

void FontDocument::Reveal(int code) {
    if (!IsOpen()) return;
    if (code != selected) Select(code);
    emit Revealed(selected);
}

void FontDocument::GlyphEdited(int code, const QRect& changed) {
    const auto glyph = uint8_t(code);
    const QRect pixels = changed.isEmpty()
                             ? QRect(0, 0, service->GetCharWidth(glyph), service->GetHeight())
                             : changed;
    emit GlyphChanged(code, pixels);
}

void FontDocument::LayoutEdited() { emit LayoutChanged(); }
