#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/DialogProvider.h"

// One question the window asked, as the user would have seen it.
struct DialogCall {
    enum class Kind { Message, Input, Choice, File, Form };

    Kind kind = Kind::Message;
    QString caption;  // message box or input dialog caption; file dialog or form title
    QString text;     // message text or input prompt
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString initialText;  // input dialog; the item a choice offers first
    QStringList items;    // choice
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QStringList nameFilters;
    QString defaultSuffix;
    QString directory;      // the folder a file dialog starts in
    QString proposedFile;   // the file it proposes, or empty
    bool scripted = false;  // false when the script held no answer for it
};

// Answers the window's dialogs from a script, in order, and records every question asked.
// A dialog whose kind does not match the next answer (or that finds the script empty) is recorded
// as unscripted and cancelled, and the script stays where it was, so a test sees the surprise in
// Calls() and Pending() instead of a hang.
class ScriptedDialogs : public DialogProvider {
public:
    // The next message box is answered with button.
    ScriptedDialogs& Button(QMessageBox::StandardButton button);
    // The next input dialog is confirmed with text.
    ScriptedDialogs& Text(const QString& text);
    // The next choice is confirmed with item, the text of one of its items; one it does not
    // offer cancels it.
    ScriptedDialogs& Item(const QString& item);
    // The next file dialog is confirmed with path, after picking nameFilter, if given, from its
    // file types.
    ScriptedDialogs& File(const QString& path, const QString& nameFilter = {});
    // The next dialog of the window's own is filled in by fill, as a user would, and accepted
    // when fill returns true.
    ScriptedDialogs& Form(std::function<bool(QDialog&)> fill);
    // The next dialog of any kind is cancelled (a message box answers Cancel).
    ScriptedDialogs& Cancel();

    const std::vector<DialogCall>& Calls() const { return calls; }
    // Texts of the message boxes shown, in order.
    QStringList Messages() const;
    // Answers scripted but not yet used.
    int Pending() const { return int(script.size()); }
    // Whether every dialog asked so far found its answer.
    bool AllScripted() const;
    // Forgets the script and the record.
    void Clear();

    QMessageBox::StandardButton MessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& caption, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) override;
    bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                    QString& value) override;
    bool ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                    const QStringList& items, int& index) override;
    bool Execute(QFileDialog* dialog, QString& path) override;
    bool Run(QDialog* dialog) override;

private:
    struct Answer {
        bool anyKind = false;  // Cancel() matches whatever comes
        DialogCall::Kind kind = DialogCall::Kind::Message;
        bool accepted = false;
        QMessageBox::StandardButton button = QMessageBox::Cancel;
        QString value;  // the text typed, the item chosen or the file
        QString nameFilter;  // file dialog
        std::function<bool(QDialog&)> fill;  // form
    };

    // Records call and returns the answer meant for it; an unscripted call gets a cancel.
    Answer Take(DialogCall call);

    std::deque<Answer> script;
    std::vector<DialogCall> calls;
};
