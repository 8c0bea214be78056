// The View menu: windows beside the main one that show the open font in other ways and follow
// every change of it.

#include "CharTable.h"
#include "Preview.h"
#include "Unit1.h"

namespace {

void Present(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

void TForm1::View_CharTableExecute() {
    if (!CharTable) CharTable = new TCharTable(*this);
    Present(*CharTable);
}

void TForm1::View_PreviewExecute() {
    if (!Preview) Preview = new TPreview(*this, *Dialogs);
    Present(*Preview);
}
