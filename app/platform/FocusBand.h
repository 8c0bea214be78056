#pragma once

#include <QWidget>

// The keyboard focus of a widget that has no pixel to spare for it: a band in the widget's
// highlight colour just outside its right and bottom edges, shown while the widget has the focus.
// The band lies beside the widget in its parent (whose child it is), follows it as it moves, is
// resized or gets another parent, and takes no clicks. The widget must outlive the band.
class FocusBand : public QWidget {
    Q_OBJECT

public:
    FocusBand(QWidget& target, int thickness);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow(bool focused);

    QWidget& target;
    const int thickness;
};
