#pragma once

#include <QDialog>
#include <vector>

#include "document/RecoveryFolder.h"

class QComboBox;
class QDialogButtonBox;
class QTableWidget;

// The recovery copies an editor that no longer runs left behind, offered when the editor starts:
// for each the file it belongs to, when it was written and what it holds, with Recover, Discard
// or Later. One copy is recovered at a time, into the window; the others wait for the next
// start unless discarded. A copy that cannot be read is named and kept aside.
class RecoveryDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Recover, Discard, Later };

    RecoveryDialog(const std::vector<RecoveryFolder::LeftCopy>& copies, QWidget* parent);

    // What the user chose for each readable copy, in the order given; unreadable ones are Later.
    std::vector<Choice> Choices() const;

    QTableWidget* Copies;  // a row a copy: file, written, holds, choice
    QDialogButtonBox* Buttons;

private:
    // Choosing Recover for one copy makes another one chosen so wait.
    void OneToRecover(int row);

    std::vector<QComboBox*> choices;  // null for an unreadable copy
};
