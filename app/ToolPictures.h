#pragma once

#include <QIcon>

enum class GridToolKind;

// The tool bar's picture of a grid tool, drawn at 16 and at 32 pixels so that it stays crisp on a
// screen scaled twice.
QIcon ToolPicture(GridToolKind kind);
