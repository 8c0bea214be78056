#pragma once

#include <memory>

#include "views/GridTool.h"

class FontDocument;

// The tools the glyph grid offers, in the order the Tools menu lists them.
enum class GridToolKind { Pen, Line, Rectangle, FilledRectangle, Fill, Select };

// A new tool of kind working on document.
std::unique_ptr<GridTool> MakeGridTool(GridToolKind kind, FontDocument& document);
