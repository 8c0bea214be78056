/*
 * Runs each question as a modal Qt dialog and returns once the user has closed it. Answers come
 * back through reference parameters, which keep their old values when the user cancels.
 */
#include "platform/DialogProvider.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

QMessageBox::StandardButton DialogProvider::MessageBox(QWidget* parent, QMessageBox::Icon icon,
                                                       const QString& caption, const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons, parent);
    // NoButton leaves the choice of the default to Qt.
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool DialogProvider::InputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                                QString& value) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &accepted);
    if (accepted) value = text;
    return accepted;
}

bool DialogProvider::ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                                const QStringList& items, int& index) {
    bool accepted = false;
    // The false makes the list read-only, so the user can pick an item but not type another.
    const QString item =
        QInputDialog::getItem(parent, caption, prompt, items, index, false, &accepted);
    // The dialog returns a text, not a position, so it is looked up; of equal items the first
    // one's index is given.
    if (accepted) index = int(items.indexOf(item));
    return accepted && index >= 0;
}

bool DialogProvider::Execute(QFileDialog* dialog, QString& path) {
    if (dialog->exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog->selectedFiles();
    // path is set only past this point, and takes the first file if several are selected.
    if (chosen.isEmpty()) return false;
    path = chosen.first();
    return true;
}

bool DialogProvider::Run(QDialog* dialog) { return dialog->exec() == QDialog::Accepted; }
