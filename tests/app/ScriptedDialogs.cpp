/*
 * Stands in for the user when the window asks something. The builder methods queue answers in a
 * script; each dialog override then describes its question in a DialogCall, hands it to Take, and
 * translates the answer into what its caller expects. Take is the one place where answers are
 * matched and questions recorded, so the script and the record stay in step. Answers must be
 * queued before the command that opens the dialogs, in the order the dialogs appear.
 */
#include "ScriptedDialogs.h"

#include <QDialog>
#include <algorithm>

ScriptedDialogs& ScriptedDialogs::Button(QMessageBox::StandardButton button) {
    // The values follow the field order of Answer: anyKind, kind, accepted, button, value,
    // nameFilter, fill. Reordering the struct means changing these lists too.
    script.push_back({false, DialogCall::Kind::Message, true, button, {}, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Text(const QString& text) {
    script.push_back({false, DialogCall::Kind::Input, true, QMessageBox::NoButton, text, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Item(const QString& item) {
    script.push_back({false, DialogCall::Kind::Choice, true, QMessageBox::NoButton, item, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::File(const QString& path, const QString& nameFilter) {
    script.push_back(
        {false, DialogCall::Kind::File, true, QMessageBox::NoButton, path, nameFilter, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Form(std::function<bool(QDialog&)> fill) {
    Answer answer;
    answer.kind = DialogCall::Kind::Form;
    answer.accepted = true;
    answer.fill = std::move(fill);
    script.push_back(std::move(answer));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Cancel() {
    // With anyKind set, Take does not look at the kind given here.
    script.push_back({true, DialogCall::Kind::Message, false, QMessageBox::Cancel, {}, {}, {}});
    return *this;
}

QStringList ScriptedDialogs::Messages() const {
    QStringList texts;
    for (const DialogCall& call : calls)
        if (call.kind == DialogCall::Kind::Message) texts << call.text;
    return texts;
}

bool ScriptedDialogs::AllScripted() const {
    // True for an empty record as well, so a test that expects a dialog must also check that
    // Calls() is not empty.
    return std::all_of(calls.begin(), calls.end(),
                       [](const DialogCall& call) { return call.scripted; });
}

void ScriptedDialogs::Clear() {
    script.clear();
    calls.clear();
}

ScriptedDialogs::Answer ScriptedDialogs::Take(DialogCall call) {
    Answer answer;  // cancelled, in case nothing fits
    // Only the front answer is considered. With Button(Yes) and then Text("x") queued, an input
    // dialog finds a Message in front: it is cancelled, Pending() stays 2, and a later message box
    // still gets Yes.
    if (!script.empty() && (script.front().anyKind || script.front().kind == call.kind)) {
        answer = script.front();
        script.pop_front();
        call.scripted = true;
    }
    // Recorded before the caller acts on the answer, so a dialog opened from within a form's fill
    // comes after that form in the record.
    calls.push_back(std::move(call));
    return answer;
}

QMessageBox::StandardButton ScriptedDialogs::MessageBox(QWidget*, QMessageBox::Icon icon,
                                                        const QString& caption, const QString& text,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton) {
    DialogCall call;
    call.kind = DialogCall::Kind::Message;
    call.caption = caption;
    call.text = text;
    call.icon = icon;
    call.buttons = buttons;
    call.defaultButton = defaultButton;
    // Cancel comes back for a cancelled or unscripted box even if it was not among the buttons
    // offered.
    return Take(std::move(call)).button;
}

bool ScriptedDialogs::InputQuery(QWidget*, const QString& caption, const QString& prompt,
                                 QString& value) {
    DialogCall call;
    call.kind = DialogCall::Kind::Input;
    call.caption = caption;
    call.text = prompt;
    call.initialText = value;
    const Answer answer = Take(std::move(call));
    // A cancelled query leaves the caller's value as it was.
    if (answer.accepted) value = answer.value;
    return answer.accepted;
}

bool ScriptedDialogs::ChooseItem(QWidget*, const QString& caption, const QString& prompt,
                                 const QStringList& items, int& index) {
    DialogCall call;
    call.kind = DialogCall::Kind::Choice;
    call.caption = caption;
    call.text = prompt;
    // value() gives an empty string for an index out of range, so a list without a preselected
    // item does no harm.
    call.initialText = items.value(index);
    call.items = items;
    const Answer answer = Take(std::move(call));
    // An item not on offer gives -1 and cancels the choice, yet the call still counts as scripted
    // because its kind matched.
    const int chosen = int(items.indexOf(answer.value));
    if (!answer.accepted || chosen < 0) return false;
    index = chosen;
    return true;
}

bool ScriptedDialogs::Execute(QFileDialog* dialog, QString& path) {
    DialogCall call;
    call.kind = DialogCall::Kind::File;
    call.caption = dialog->windowTitle();
    call.acceptMode = dialog->acceptMode();
    call.nameFilters = dialog->nameFilters();
    call.defaultSuffix = dialog->defaultSuffix();
    call.directory = dialog->directory().absolutePath();
    call.proposedFile = dialog->selectedFiles().value(0);
    const Answer answer = Take(std::move(call));
    if (!answer.accepted) return false;
    if (!answer.nameFilter.isEmpty()) dialog->selectNameFilter(answer.nameFilter);
    path = answer.value;
    return true;
}

bool ScriptedDialogs::Run(QDialog* dialog) {
    DialogCall call;
    call.kind = DialogCall::Kind::Form;
    call.caption = dialog->windowTitle();
    const Answer answer = Take(std::move(call));
    // The dialog is not executed; fill works on it directly. A cancelled answer carries no fill,
    // and calling an empty function would throw.
    return answer.accepted && answer.fill && answer.fill(*dialog);
}
