#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons attached to an edit box, as an up-down control is: the arrows (and the
// Up and Down keys in the edit box) step the value within its range without wrapping around and
// write it into the edit box; text typed into the edit box becomes the value when it is a whole
// number in range. The value changes before anyone else hears of the edit box's new text.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const { return position; }
    // Clamped to the range; the attached edit box shows the new value.
    void setValue(int value);
    void setRange(int minimum, int maximum);
    int minimum() const { return lowest; }
    int maximum() const { return highest; }
    // The edit box the control steps; attach it before others connect to its textChanged.
    void setBuddy(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeTypedText(const QString& text);

    QToolButton* upButton;
    QToolButton* downButton;
    QLineEdit* edit = nullptr;
    int position = 0;
    int lowest = 0;
    int highest = 100;
};
