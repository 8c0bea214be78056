// The Tools menu and its tool bar: which tool the glyph grid hands the mouse to. The tools are
// exclusive; the pen is the one a window starts with.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ToolPictures.h"
#include "Unit1.h"
#include "views/GlyphGrid.h"
#include "views/GridTools.h"

namespace {

struct ToolItem {
    const char* name;
    const char* caption;
    GridToolKind kind;
    const char* statusTip;
};

// Alt with a digit: the strip takes typed characters to select glyphs, and lets Alt go by.
const ToolItem kTools[] = {
    {"Tool_Pen", "Pen", GridToolKind::Pen,
     "Draw with the left button, erase with the right one, pixel by pixel"},
    {"Tool_Line", "Line", GridToolKind::Line,
     "Drag a straight line: ink with the left button, paper with the right one"},
    {"Tool_Rectangle", "Rectangle", GridToolKind::Rectangle,
     "Drag the outline of a rectangle: ink with the left button, paper with the right one"},
    {"Tool_FilledRectangle", "Filled rectangle", GridToolKind::FilledRectangle,
     "Drag a filled rectangle: ink with the left button, paper with the right one"},
    {"Tool_Fill", "Fill", GridToolKind::Fill,
     "Fill the paper around a pixel with ink (left button), or the ink with paper (right)"},
    {"Tool_Select", "Select", GridToolKind::Select,
     "Drag to mark a part; drag it or use the arrow keys to move it, Enter drops it, Escape puts "
     "it back, Delete clears it"},
};

}  // namespace

void TForm1::CreateToolsMenu() {
    Tools1 = new QMenu("Tools", MainMenu1);
    Tools1->setObjectName("Tools1");
    MainMenu1->insertMenu(Help1->menuAction(), Tools1);
    ToolsBar = new QToolBar("Tools", this);
    ToolsBar->setObjectName("ToolsBar");
    ToolsBar->setMovable(false);
    ToolsBar->setFloatable(false);
    ToolsBar->setIconSize(QSize(16, 16));
    auto* group = new QActionGroup(this);
    int digit = 1;
    for (const ToolItem& item : kTools) {
        auto* action = new QAction(ToolPicture(item.kind), item.caption, group);
        action->setObjectName(item.name);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(digit++)));
        action->setToolTip(item.caption);
        action->setStatusTip(item.statusTip);
        action->setChecked(item.kind == GridToolKind::Pen);
        const GridToolKind kind = item.kind;
        connect(action, &QAction::triggered, this, [this, kind] { SelectTool(kind); });
        Tools1->addAction(action);
        ToolsBar->addAction(action);
    }
    addToolBar(Qt::LeftToolBarArea, ToolsBar);
}

void TForm1::SelectTool(GridToolKind kind) {
    FTool = kind;
    if (EditorBox) EditorBox->SetTool(MakeGridTool(kind, *Document));
}
