/*
 * Maps a kind from the menu to a new tool bound to the document; the three shape kinds share
 * ShapeTool and differ only in the shape passed.
 */
#include "views/GridTools.h"

#include "views/FillTool.h"
#include "views/PenTool.h"
#include "views/SelectTool.h"
#include "views/ShapeTool.h"

std::unique_ptr<GridTool> MakeGridTool(GridToolKind kind, FontDocument& document) {
    switch (kind) {
        case GridToolKind::Line:
            return std::make_unique<ShapeTool>(document, ShapeTool::Shape::Line);
        case GridToolKind::Rectangle:
            return std::make_unique<ShapeTool>(document, ShapeTool::Shape::Rectangle);
        case GridToolKind::FilledRectangle:
            return std::make_unique<ShapeTool>(document, ShapeTool::Shape::FilledRectangle);
        case GridToolKind::Fill:
            return std::make_unique<FillTool>(document);
        case GridToolKind::Select:
            return std::make_unique<SelectTool>(document);
        case GridToolKind::Pen:
            break;
    }
    // Pen leaves the switch to arrive here, so the function returns a tool on every path.
    return std::make_unique<PenTool>(document);
}
