#pragma once

#include <QFrame>
#include <QString>

// A panel that draws its caption centred on itself while it also holds child widgets.
class CaptionPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit CaptionPanel(QWidget* parent = nullptr);

    QString caption() const { return text; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text;
};
