#pragma once

#include <memory>
#include <span>

#include "tools/GridTool.h"

class FontDocument;
class QPainter;

// One tool the glyph grid offers, a row of the table in GridTools.cpp: the name of its action,
// its caption and status tip, its picture and how a grid gets one. A new tool is its class and
// one more row; the Tools menu, its tool bar and the grid take it from there.
struct GridToolRow {
    const char* name;  // the objectName of its action: "Tool_Pen"
    const char* caption;
    const char* statusTip;
    // Draws its picture on a 16 x 16 canvas, in the pen ToolPicture sets.
    void (*drawPicture)(QPainter& painter);
    std::unique_ptr<GridTool> (*make)(FontDocument& document);
};

// The tools in the order the Tools menu lists them, Alt+1 on; the first is the one a window
// starts with.
std::span<const GridToolRow> GridTools();
