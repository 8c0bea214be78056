#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label placed by its top-left corner, as a form designer places one, sized to its text
// (and to its picture, when one is set later and adjustSize() is called again).
QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
