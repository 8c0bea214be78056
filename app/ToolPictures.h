#pragma once

#include <QIcon>

struct GridToolRow;

// The steps of View, Zoom: in, out, and back to the zoom that fits the glyph into its pane.
enum class ZoomStep { In, Out, Fit };

// The pictures of the grid's tools and of the zoom commands, drawn at 16 and at 32 pixels so
// that they stay crisp on a screen scaled twice.
QIcon ToolPicture(const GridToolRow& tool);
QIcon ZoomPicture(ZoomStep step);
