#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

// Where recovery copies of unsaved fonts live ($XDG_STATE_HOME/zebfont/recovery, by default
// ~/.local/state/zebfont/recovery), private to the user, and this process's claim on its own
// copies: a lock the process holds for as long as it lives, which the system lets go when it
// dies in any way, so an editor tells the copies of a running editor from those of one that
// is gone.
class RecoveryFolder {
public:
    // The folder, whether it exists or not.
    static QString Location();
    // The folder, made (private to the user) where it is missing; empty, with error said, when
    // it cannot be.
    static QString Path(QString* error = nullptr);
    // Takes this process's lock once, before its first copy is written; false, with error
    // said, when the folder cannot be made or the lock taken.
    static bool Claim(QString* error = nullptr);
    // What every copy of this process is named after: the machine and the process, "host-1234".
    static QString ProcessTag();
    // Whether the process tag names still runs: its lock is held. A tag of another machine
    // counts as running unless its lock can be taken here.
    static bool IsLive(const QString& tag);
    // The tag a copy's name starts with: "host-1234-2.zeb" gives "host-1234".
    static QString TagOf(const QString& copyName);

    // A copy an editor that no longer runs left behind.
    struct LeftCopy {
        QString fontPath;         // its ZEB file
        QString descriptionPath;  // its description; may be missing (killed between the two)
        QJsonObject description;  // empty without one
        QString problem;          // why the copy cannot be read; empty when it can
    };
    // The copies in the folder whose editors are gone, oldest first.
    static std::vector<LeftCopy> LeftCopies();
};
