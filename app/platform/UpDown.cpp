/*
 * Keeps a number and an attached edit box in step in both directions. Arrow clicks and the Up and
 * Down keys go through setValue, which clamps and writes the text; typed text comes back through
 * TakeTypedText, which changes only the number.
 */
#include "platform/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/StrToInt.h"

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Ignoring the size hints lets the layout split whatever height the control gets between the
    // two arrows.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      upButton(MakeArrow(Qt::UpArrow, this)),
      downButton(MakeArrow(Qt::DownArrow, this)) {
    upButton->setObjectName("up");
    downButton->setObjectName("down");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(upButton);
    layout->addWidget(downButton);
    connect(upButton, &QToolButton::clicked, this, [this] { setValue(position + 1); });
    connect(downButton, &QToolButton::clicked, this, [this] { setValue(position - 1); });
}

void UpDown::setValue(int value) {
    position = std::clamp(value, lowest, highest);
    const QString text = QString::number(position);
    // position is already set when setText emits textChanged, so TakeTypedText reads back the same
    // number and the exchange ends there.
    if (edit && edit->text() != text) edit->setText(text);
}

void UpDown::setRange(int minimum, int maximum) {
    lowest = minimum;
    // std::clamp needs lowest <= highest, so a reversed range shrinks to the single value minimum.
    highest = std::max(minimum, maximum);
    setValue(position);
}

void UpDown::setBuddy(QLineEdit* buddyEdit) {
    edit = buddyEdit;
    // Qt calls slots in connection order, so connecting here first updates position before later
    // listeners run.
    connect(edit, &QLineEdit::textChanged, this, &UpDown::TakeTypedText);
    edit->installEventFilter(this);
    setValue(position);
}

void UpDown::TakeTypedText(const QString& text) {
    // Anything that is not a whole number in range leaves the value alone, so it is never 0.
    const int typed = StrToIntDef(text, lowest - 1);
    // The text is left as typed: with range 0 to 100, typing "250" passes 2 and 25, then stays at
    // 25.
    if (typed >= lowest && typed <= highest) position = typed;
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            setValue(position + (key == Qt::Key_Up ? 1 : -1));
            // Returning true consumes the key, so the edit box doesn't handle it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
