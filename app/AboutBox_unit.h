#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

// The "Info" dialog: the program's name, its version read from the program file, the copyright
// notice, a note on the package and a link to the homepage.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QLabel* Label1;  // the homepage address; a click opens it
    QPushButton* OKButton;

    // Runs once, when the box is created.
    void FormCreate();
    // Opens the homepage in the user's web browser.
    void Label1Click();
    // A value from the running program's version information, for instance "FileVersion";
    // empty when the program file holds none.
    static QString GetVersionString(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
