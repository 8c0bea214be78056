// The View menu: windows beside the main one that show the open font in other ways and follow
// every change of it, the glyph editor's zoom, and the choice of the usual file keys and title.

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "ToolPictures.h"
#include "Unit1.h"
#include "platform/Preferences.h"
#include "platform/WindowPlacement.h"
#include "views/CharTable.h"
#include "views/GlyphGrid.h"
#include "views/Preview.h"

namespace {

// Puts a new window next to the editor's windows already showing, so that it covers none of them
// where the screen has room, its frame on the screen's free area.
void PlaceNewWindow(QWidget& window, std::initializer_list<const QWidget*> showing) {
    QRect taken;
    for (const QWidget* shown : showing)
        if (shown && shown->isVisible()) taken |= shown->frameGeometry();
    // A window not shown yet moves by its frame's corner.
    if (!taken.isEmpty())
        window.move(PlaceBeside(taken, window.size().grownBy(FrameMargins(window)),
                                window.screen()->availableGeometry()));
}

// The platform's keys for a standard command, or common where it has none (Save as and Exit have
// none under Windows' scheme).
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const char* common) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(common)} : keys;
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

void TForm1::CreateZoomActions() {
    const auto make = [this](const char* name, const QString& caption, const QString& toolTip,
                             const QString& statusTip, ZoomStep step,
                             std::initializer_list<QKeySequence> keys, void (TForm1::*handler)()) {
        auto* action = new QAction(ZoomPicture(step), caption, this);
        action->setObjectName(name);
        action->setToolTip(toolTip);
        action->setStatusTip(statusTip);
        action->setShortcuts(QList<QKeySequence>(keys));
        connect(action, &QAction::triggered, this, handler);
        View1->addAction(action);
        return action;
    };
    View1->addSeparator()->setObjectName("N3");
    // Ctrl with "=" too, the key "+" shares on many keyboards.
    View_ZoomIn =
        make("View_ZoomIn", "Zoom in", "Zoom in",
             "Show the glyph's pixels larger, up to 64 screen pixels each", ZoomStep::In,
             {QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}, &TForm1::View_ZoomInExecute);
    View_ZoomOut = make("View_ZoomOut", "Zoom out", "Zoom out",
                        "Show the glyph's pixels smaller, down to one screen pixel each",
                        ZoomStep::Out, {QKeySequence("Ctrl+-")}, &TForm1::View_ZoomOutExecute);
    View_ZoomFit = make("View_ZoomFit", "Fit", "Fit",
                        "Show the glyph as large as its pane allows, at every glyph from now on",
                        ZoomStep::Fit, {QKeySequence("Ctrl+0")}, &TForm1::View_ZoomFitExecute);
}

void TForm1::CreateStandardShortcutsAction() {
    View1->addSeparator()->setObjectName("N4");
    View_StandardShortcuts = new QAction("Standard shortcuts and title", this);
    View_StandardShortcuts->setObjectName("View_StandardShortcuts");
    View_StandardShortcuts->setCheckable(true);
    View_StandardShortcuts->setToolTip("Standard shortcuts and title");
    View_StandardShortcuts->setStatusTip(
        "Give New, Open, Save, Save as and Exit their usual keys and show the font's file in the "
        "title, in this window and the next ones");
    View_StandardShortcuts->setChecked(Preferences().StandardShortcuts());
    connect(View_StandardShortcuts, &QAction::triggered, this,
            &TForm1::View_StandardShortcutsExecute);
    View1->addAction(View_StandardShortcuts);
    ApplyStandardShortcuts();
}

void TForm1::View_StandardShortcutsExecute() {
    Preferences().SetStandardShortcuts(View_StandardShortcuts->isChecked());
    ApplyStandardShortcuts();
}

void TForm1::ApplyStandardShortcuts() {
    const bool on = View_StandardShortcuts->isChecked();
    const struct {
        QAction* item;
        QKeySequence::StandardKey key;
        const char* common;
    } commands[] = {{New1, QKeySequence::New, "Ctrl+N"},
                    {Open1, QKeySequence::Open, "Ctrl+O"},
                    {Save1, QKeySequence::Save, "Ctrl+S"},
                    {Saveas1, QKeySequence::SaveAs, "Ctrl+Shift+S"},
                    {Exit1, QKeySequence::Quit, "Ctrl+Q"}};
    for (const auto& [item, key, common] : commands)
        item->setShortcuts(on ? StandardKeys(key, common) : QList<QKeySequence>());
    ShowCaption();
}

void TForm1::View_ZoomInExecute() {
    ZoomEditor(ZoomStep::In, EditorScroller->viewport()->rect().center());
}

void TForm1::View_ZoomOutExecute() {
    ZoomEditor(ZoomStep::Out, EditorScroller->viewport()->rect().center());
}

void TForm1::View_ZoomFitExecute() {
    ZoomEditor(ZoomStep::Fit, EditorScroller->viewport()->rect().center());
}

void TForm1::ZoomEditor(ZoomStep step, QPoint anchor) {
    if (!CurService || !EditorBox) return;
    const QPointF pixel = QPointF(EditorBox->mapFrom(EditorScroller->viewport(), anchor)) / FZoom;
    switch (step) {
        case ZoomStep::In:
            EditorBox->ZoomIn();
            break;
        case ZoomStep::Out:
            EditorBox->ZoomOut();
            break;
        case ZoomStep::Fit:
            EditorBox->ZoomToFit();
            break;
    }
    const QPoint scrolled = (pixel * FZoom).toPoint() - anchor;
    EditorScroller->horizontalScrollBar()->setValue(scrolled.x());
    EditorScroller->verticalScrollBar()->setValue(scrolled.y());
}

bool TForm1::EditorWheel(QWheelEvent* event, QWidget* over) {
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    // A wheel of fine steps reaches a zoom step after a notch's worth of them.
    constexpr int kNotch = 120;
    FWheelZoom += event->angleDelta().y();
    QWidget* viewport = EditorScroller->viewport();
    const QPoint at = event->position().toPoint();
    const QPoint anchor = over == viewport ? at : over->mapTo(viewport, at);
    for (; FWheelZoom >= kNotch; FWheelZoom -= kNotch) ZoomEditor(ZoomStep::In, anchor);
    for (; FWheelZoom <= -kNotch; FWheelZoom += kNotch) ZoomEditor(ZoomStep::Out, anchor);
    return true;
}
