// What the window shows of the open document besides its views: the described mirrors of the
// document's state, the views made for each font, the labels, the caption and every action's
// enabled state, all set in one place from the document whenever it says something changed.

#include <QAction>
#include <QMenu>
#include <QScrollArea>

#include "Unit1.h"
#include "document/FontDocument.h"
#include "views/GlyphGrid.h"
#include "views/StripView.h"

void TForm1::ConnectDocument() {
    for (const auto signal : {&FontDocument::LayoutChanged, &FontDocument::CharactersChanged,
                              &FontDocument::NamingChanged, &FontDocument::FileNameChanged})
        connect(Document, signal, this, &TForm1::FollowDocument);
    connect(Document, &FontDocument::ModifiedChanged, this, &TForm1::FollowDocument);
    connect(Document, &FontDocument::SelectionChanged, this, &TForm1::FollowDocument);
}

void TForm1::FollowDocument() {
    const bool open = Document->IsOpen();
    CurFont = Document->Font();
    CurService = Document->Service();
    FSelectedChar = Document->Selected();
    FFileName = Document->FileName();
    SetLoaded(open);
    if (open && !StripBox) CreateViews();
    if (!open && StripBox) RemoveViews();
    SetModified(Document->IsModified());
    UpdateInfo();
    EnableActions();
}

void TForm1::EnableActions() {
    const bool open = Document->IsOpen();
    File_Export->setEnabled(open);
    for (QAction* zoom : {View_ZoomIn, View_ZoomOut, View_ZoomFit}) zoom->setEnabled(open);
    for (QAction* action : {Font_SetHeight, Font_Baseline, Font_Name, Font_Install})
        action->setEnabled(open);
    ShowCodePage();
    UpdateClipboardActions();
    UpdateGlyphActions();
}

void TForm1::RemoveViews() {
    // The views draw into the bitmaps, so they go first.
    if (ScrollBox2->widget() == StripBox) ScrollBox2->takeWidget();
    delete StripBox;
    StripBox = nullptr;
    if (EditorBox && EditorScroller->widget() == EditorBox) EditorScroller->takeWidget();
    delete EditorBox;
    EditorBox = nullptr;
    StripBitmap.reset();
    EditorBitmap.reset();
}

void TForm1::SelectChar(int code) { Document->Select(code); }
