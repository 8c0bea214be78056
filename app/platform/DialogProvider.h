#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QFileDialog;
class QWidget;

// Every question the window asks goes through here, so tests can answer it without a screen.
// The default implementation shows the real Qt dialogs.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;

    // A message box with the given icon, buttons and default button; returns the button chosen
    // (QMessageBox::Cancel or NoButton when the box is closed otherwise).
    virtual QMessageBox::StandardButton MessageBox(QWidget* parent, QMessageBox::Icon icon,
                                                   const QString& caption, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton);
    // A one-line input dialog; value holds the initial text and, on true, the text entered.
    virtual bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                            QString& value);
    // A list to pick one item of; index holds the item offered first and, on true, the one
    // picked.
    virtual bool ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                            const QStringList& items, int& index);
    // Runs a prepared file dialog; on true path holds the chosen file.
    virtual bool Execute(QFileDialog* dialog, QString& path);
    // Runs a prepared dialog of the window's own; true when it is accepted.
    virtual bool Run(QDialog* dialog);
};
