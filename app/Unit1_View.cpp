// The View menu: windows beside the main one that show the open font in other ways and follow
// every change of it.

#include <QScreen>

#include "Unit1.h"
#include "platform/WindowPlacement.h"
#include "views/CharTable.h"
#include "views/Preview.h"

namespace {

// Puts a new window next to the editor's windows already showing, so that it covers none of them
// where the screen has room.
void PlaceNewWindow(QWidget& window, std::initializer_list<const QWidget*> showing) {
    QRect taken;
    for (const QWidget* shown : showing)
        if (shown && shown->isVisible()) taken |= shown->frameGeometry();
    if (!taken.isEmpty())
        window.move(PlaceBeside(taken, window.size(), window.screen()->availableGeometry()));
}

void Present(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

void TForm1::View_CharTableExecute() {
    if (!CharTable) {
        CharTable = new TCharTable(*Document, this);
        PlaceNewWindow(*CharTable, {this, Preview});
    }
    Present(*CharTable);
}

void TForm1::View_PreviewExecute() {
    if (!Preview) {
        Preview = new TPreview(*Document, *Dialogs, this);
        PlaceNewWindow(*Preview, {this, CharTable});
    }
    Present(*Preview);
}
