// What the window shows of the open document besides its views: the labels and the actions that
// need a font follow every change, and the window keeps the selection for its own routines. The
// views listen to the document themselves.

#include "Unit1.h"
#include "document/FontDocument.h"

void TForm1::ConnectDocument() {
    connect(Document, &FontDocument::ModifiedChanged, this, &TForm1::SetModified);
    connect(Document, &FontDocument::SelectionChanged, this, &TForm1::FollowSelection);
    connect(Document, &FontDocument::LayoutChanged, this, &TForm1::FollowLayout);
    connect(Document, &FontDocument::CharactersChanged, this, &TForm1::UpdateInfo);
}

void TForm1::FollowSelection(int code) {
    FSelectedChar = code;
    UpdateInfo();
    UpdateGlyphActions();
}

void TForm1::FollowLayout() {
    UpdateInfo();
    UpdateGlyphActions();
}

void TForm1::SelectChar(int code) { Document->Select(code); }
