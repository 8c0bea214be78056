/*
 * Holds the table of grid tools, each row joining its texts to a function that draws its picture
 * and one that makes the tool for a document. The small templates give different tool classes and
 * shapes the same function signatures, so the rows can be handled alike.
 */
#include "tools/GridTools.h"

#include "tools/FillTool.h"
#include "tools/PenTool.h"
#include "tools/SelectTool.h"
#include "tools/ShapeTool.h"

namespace {

// The tool of class Tool, made for a document.
template <typename Tool>
std::unique_ptr<GridTool> Make(FontDocument& document) {
    // Tool must be constructible from a FontDocument reference alone; the caller owns the result.
    return std::make_unique<Tool>(document);
}

// A shape tool drawing shape.
template <ShapeTool::Shape shape>
std::unique_ptr<GridTool> MakeShape(FontDocument& document) {
    // ShapeTool needs a shape as well, so it is fixed as a template argument and the signature
    // stays that of Make.
    return std::make_unique<ShapeTool>(document, shape);
}

template <ShapeTool::Shape shape>
void DrawShape(QPainter& painter) {
    ShapeTool::DrawPicture(painter, shape);
}

using Shape = ShapeTool::Shape;

}  // namespace

std::span<const GridToolRow> GridTools() {
    // The returned span only points at the rows, so the array is static to outlive the call; every
    // call views the same rows, in the order written here.
    static const GridToolRow tools[] = {
        {"Tool_Pen", "Pen", "Draw with the left button, erase with the right one, pixel by pixel",
         PenTool::DrawPicture, Make<PenTool>},
        {"Tool_Line", "Line",
         "Drag a straight line: ink with the left button, paper with the right one",
         DrawShape<Shape::Line>, MakeShape<Shape::Line>},
        {"Tool_Rectangle", "Rectangle",
         "Drag the outline of a rectangle: ink with the left button, paper with the right one",
         DrawShape<Shape::Rectangle>, MakeShape<Shape::Rectangle>},
        {"Tool_FilledRectangle", "Filled rectangle",
         "Drag a filled rectangle: ink with the left button, paper with the right one",
         DrawShape<Shape::FilledRectangle>, MakeShape<Shape::FilledRectangle>},
        {"Tool_Fill", "Fill",
         "Fill the paper around a pixel with ink (left button), or the ink with paper (right)",
         FillTool::DrawPicture, Make<FillTool>},
        {"Tool_Select", "Select",
         "Drag to mark a part; drag it or use the arrow keys to move it, Enter drops it, Escape "
         "puts it back, Delete clears it",
         SelectTool::DrawPicture, Make<SelectTool>},
    };
    return tools;
}
