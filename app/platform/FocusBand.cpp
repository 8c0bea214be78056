/*
 * Watches the target through an event filter and lets Follow set the band's parent, place, shape
 * and visibility anew after each event that can change them.
 */
#include "platform/FocusBand.h"

#include <QEvent>
#include <QPainter>

FocusBand::FocusBand(QWidget& target, int thickness) : target(target), thickness(thickness) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    target.installEventFilter(this);
    // The target may have the focus already, with no FocusIn to come.
    Follow(target.hasFocus());
}

bool FocusBand::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            Follow(true);
            break;
        case QEvent::FocusOut:
            Follow(false);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::Show:
        case QEvent::Hide:
            Follow(target.hasFocus());
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Without a parent the band would be a window of its own, so it shows only inside one.
void FocusBand::Follow(bool focused) {
    // setParent hides a widget, so it is called only for a new parent, and visibility is set last.
    if (parentWidget() != target.parentWidget()) setParent(target.parentWidget());
    setGeometry(QRect(target.pos(), target.size() + QSize(thickness, thickness)));
    // For a target of 100 by 20 and a thickness of 2 the band is 102 by 22; cutting out the target
    // leaves 2 pixels at the right and bottom.
    setMask(QRegion(rect()) - QRegion(QRect(QPoint(), target.size())));
    setVisible(parentWidget() && focused && target.isVisible());
}

void FocusBand::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), target.palette().color(QPalette::Highlight));
}
