/*
 * Tells the copies of running processes from those left behind by an flock on one lock file per
 * process tag. Claim takes this process's lock and keeps it, IsLive tries the lock of a given tag,
 * and LeftCopies asks IsLive about each ZEB file before it reads the description beside it. Copy
 * names must keep the form tag, dash, number, because TagOf cuts the tag back out of them.
 */
#include "document/RecoveryFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSysInfo>
#include <algorithm>

#include "runeset/EZEB.h"

namespace {

// The XDG state folder, else ~/.local/state.
QString StateHome() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path would make the folder depend on the working directory, so it counts as
    // unset.
    if (!state.isEmpty() && QDir::isAbsolutePath(state)) return state;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

QString LockPath(const QString& folder, const QString& tag) {
    return folder + QLatin1Char('/') + tag + QStringLiteral(".lock");
}

// An open descriptor holding path locked, or -1 when another process holds it or it cannot be
// opened.
int TakeLock(const QString& path) {
    // O_CLOEXEC keeps the descriptor from programs this process starts; one that inherited it
    // would hold the lock after this process is gone.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return -1;
    // LOCK_NB fails at once where flock would otherwise wait for the holder to end.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

QString RecoveryFolder::Location() { return StateHome() + QStringLiteral("/zebfont/recovery"); }

QString RecoveryFolder::Path(QString* error) {
    const QString folder = Location();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("Cannot make the folder %1").arg(folder);
        return {};
    }
    // The copies hold the user's work: no one else may list or read them.
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

QString RecoveryFolder::ProcessTag() {
    static const QString tag = [] {
        QString host = QSysInfo::machineHostName();
        // A slash cannot stand in a file name, and dashes are kept as separators: "my-pc" with
        // process 1234 gives "my_pc-1234".
        host.replace(QLatin1Char('/'), QLatin1Char('_'))
            .replace(QLatin1Char('-'), QLatin1Char('_'));
        return (host.isEmpty() ? QStringLiteral("host") : host) + QLatin1Char('-') +
               QString::number(QCoreApplication::applicationPid());
    }();
    return tag;
}

QString RecoveryFolder::TagOf(const QString& copyName) {
    // "host-pid-n.zeb": the tag is everything before the last '-'.
    const qsizetype dash = copyName.lastIndexOf(QLatin1Char('-'));
    // "host-1234-2" gives "host-1234"; a name with no dash, or only a leading one, gives an empty
    // tag.
    return dash > 0 ? copyName.left(dash) : QString();
}

bool RecoveryFolder::Claim(QString* error) {
    // Never closed, as closing the descriptor would give up the lock. After a failure it stays -1,
    // so the next call tries again.
    static int held = -1;
    if (held >= 0) return true;
    const QString folder = Path(error);
    if (folder.isEmpty()) return false;
    held = TakeLock(LockPath(folder, ProcessTag()));
    if (held < 0 && error) *error = QStringLiteral("Cannot lock %1").arg(folder);
    return held >= 0;
}

bool RecoveryFolder::IsLive(const QString& tag) {
    // The own tag counts as running even before Claim has taken its lock.
    if (tag == ProcessTag()) return true;
    const QString lock = LockPath(Location(), tag);
    // TakeLock creates a missing file, so without this test a mere question would leave a lock
    // file behind.
    if (!QFile::exists(lock)) return false;
    const int descriptor = TakeLock(lock);
    // A lock file that cannot be opened counts as held too, which leaves its copies alone.
    if (descriptor < 0) return true;
    ::close(descriptor);
    return false;
}

std::vector<RecoveryFolder::LeftCopy> RecoveryFolder::LeftCopies() {
    std::vector<LeftCopy> copies;
    const QDir folder(Location());
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.zeb")}, QDir::Files,
                                                      QDir::Time | QDir::Reversed)) {
        if (IsLive(TagOf(file.completeBaseName()))) continue;
        LeftCopy copy;
        copy.fontPath = file.filePath();
        copy.descriptionPath = folder.filePath(file.completeBaseName() + QStringLiteral(".json"));
        QFile description(copy.descriptionPath);
        if (description.open(QIODevice::ReadOnly))
            copy.description = QJsonDocument::fromJson(description.readAll()).object();
        // The font is built only to learn whether it loads; one that throws is still listed, with
        // its problem.
        try {
            runeset::EZEB font(QFile::encodeName(copy.fontPath).constData());
        } catch (...) {
            copy.problem = QStringLiteral("it is no ZEB font that can be read");
        }
        copies.push_back(copy);
    }
    return copies;
}
