/*
 * Makes a named label under parent, which as its Qt parent also deletes it.
 */
#include "platform/PlacedLabel.h"

#include <QLabel>

QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}
