// The Tools menu and its tool bar: which tool the glyph grid hands the mouse to. The tools are
// exclusive; the pen is the one a window starts with.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ToolPictures.h"
#include "Unit1.h"
#include "tools/GridTools.h"
#include "views/GlyphGrid.h"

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
    for (const GridToolRow& tool : GridTools()) {
        auto* action = new QAction(ToolPicture(tool), tool.caption, group);
        action->setObjectName(tool.name);
        action->setCheckable(true);
        // Alt with a digit: the strip takes typed characters to select glyphs, and lets Alt go
        // by.
        action->setShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(digit++)));
        action->setToolTip(tool.caption);
        action->setStatusTip(tool.statusTip);
        action->setChecked(&tool == FTool);
        connect(action, &QAction::triggered, this, [this, &tool] { SelectTool(tool); });
        Tools1->addAction(action);
        ToolsBar->addAction(action);
    }
    addToolBar(Qt::LeftToolBarArea, ToolsBar);
}

void TForm1::SelectTool(const GridToolRow& tool) {
    FTool = &tool;
    if (EditorBox) EditorBox->SetTool(tool.make(*Document));
}
