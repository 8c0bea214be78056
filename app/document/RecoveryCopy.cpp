/*
 * Saves a font with unsaved changes beside its description. Change signals start two timers, and
 * whichever runs out first calls Write, which takes a snapshot on the calling thread and hands it
 * to a std::async task. The task returns an error text through the future in writing and queues
 * Finish, which reads it. The task itself touches neither pending nor the document. Write and
 * Remove both call Finish first, so two writes never overlap and a late write cannot bring removed
 * files back.
 */
#include "document/RecoveryCopy.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <memory>

#include "document/FontDocument.h"
#include "document/RecoveryFolder.h"
#include "runeset/EZEB.h"
#include "runeset/SafeSave.h"

namespace {

std::atomic<int> copiesMade{0};  // numbers the copies of this process

// Writes font to fontPath and then description to descriptionPath, both readable by the user
// alone; the reason of the first failure, or nothing.
std::string WriteCopy(std::unique_ptr<runeset::EZEB> font, const QByteArray& fontPath,
                      const QByteArray& descriptionPath, const QByteArray& description) {
    // errno still belongs to the failed save when this runs, so no other call may come between the
    // two.
    const auto failure = [](const QByteArray& path) {
        return path.toStdString() + ": " + runeset::SaveFailureReason(errno);
    };
    // The font goes first: a process killed between the two files leaves a font without a
    // description, which LeftCopies still lists.
    if (!font->Save(fontPath.constData())) return failure(fontPath);
    ::chmod(fontPath.constData(), 0600);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(description.constData()),
                                         size_t(description.size()));
    if (!runeset::SaveFileSafely(descriptionPath.constData(), {bytes}))
        return failure(descriptionPath);
    ::chmod(descriptionPath.constData(), 0600);
    return {};
}

}  // namespace

// The name stays fixed for the object's life. The count starts at 1, so the second copy of process
// 1234 on "host" is "host-1234-2".
RecoveryCopy::RecoveryCopy(FontDocument& document, QObject* parent)
    : QObject(parent),
      document(document),
      name(RecoveryFolder::ProcessTag() + QLatin1Char('-') + QString::number(++copiesMade)) {
    pause.setSingleShot(true);
    longest.setSingleShot(true);
    connect(&pause, &QTimer::timeout, this, &RecoveryCopy::Write);
    connect(&longest, &QTimer::timeout, this, &RecoveryCopy::Write);
    connect(&document, &FontDocument::GlyphChanged, this, &RecoveryCopy::Changed);
    connect(&document, &FontDocument::LayoutChanged, this, &RecoveryCopy::Changed);
    connect(&document, &FontDocument::ModifiedChanged, this, &RecoveryCopy::Changed);
    connect(&document, &FontDocument::CharactersChanged, this, &RecoveryCopy::Changed);
    connect(&document, &FontDocument::NamingChanged, this, &RecoveryCopy::Changed);
    connect(&document, &FontDocument::FileNameChanged, this, &RecoveryCopy::Changed);
}

RecoveryCopy::~RecoveryCopy() {
    // The task posts to this object at its end, so the object must stay whole until then. Waiting
    // on a future without a task is undefined, hence the test.
    if (writing.valid()) writing.wait();
}

QString RecoveryCopy::FontPath() const {
    return RecoveryFolder::Location() + QLatin1Char('/') + name + QStringLiteral(".zeb");
}

QString RecoveryCopy::DescriptionPath() const {
    return RecoveryFolder::Location() + QLatin1Char('/') + name + QStringLiteral(".json");
}

// With nothing pending this still waits for a write under way. A failure is told through
// WriteFailed, not to the caller.
void RecoveryCopy::Flush() {
    if (pending) Write();
    Finish();
}

void RecoveryCopy::Changed() {
    if (!document.IsModified()) {
        pending = false;
        pause.stop();
        longest.stop();
        Remove();
        return;
    }
    pending = true;
    // Each change starts the pause anew, while the longest wait keeps its first start. Changes at
    // 0, 800, 1600 and 2400 ms move the pause to 3400 ms, so the copy is written at 3000 ms.
    pause.start(kPauseMs);
    if (!longest.isActive()) longest.start(kLongestMs);
}

void RecoveryCopy::Write() {
    pause.stop();
    longest.stop();
    // The document is asked as well, since a failed write collected by Remove can set pending
    // again after Changed has cleared it.
    if (!pending || !document.IsModified()) return;
    // This also reports an earlier failure, which replacing the future would lose. It may set
    // pending, which is true here anyway.
    Finish();  // one write at a time
    QString error;
    if (!RecoveryFolder::Claim(&error)) {
        emit WriteFailed(error);
        return;  // still pending: the next change tries again
    }
    // The font as it is now goes to the writer, which the next strokes do not wait for.
    auto snapshot = std::make_unique<runeset::EZEB>(uint8_t{1}, uint8_t{1}, 1);
    snapshot->Assign(*document.Font());
    pending = false;
    // The captures are evaluated here, on the calling thread, so the paths and the description
    // match the snapshot. The lambda is mutable because it moves the font out of its own capture.
    writing =
        std::async(std::launch::async, [this, font = std::move(snapshot),
                                        fontPath = QFile::encodeName(FontPath()),
                                        descriptionPath = QFile::encodeName(DescriptionPath()),
                                        description = Description().toUtf8()]() mutable {
            std::string error = WriteCopy(std::move(font), fontPath, descriptionPath, description);
            // Told on the window's thread; an event for a copy gone meanwhile is dropped.
            QMetaObject::invokeMethod(this, &RecoveryCopy::Finish, Qt::QueuedConnection);
            return error;
        });
}

void RecoveryCopy::Finish() {
    if (!writing.valid()) return;
    // get() leaves the future invalid, so a queued call that comes after Write, Flush or Remove
    // has taken the result returns at the test above.
    const std::string error = writing.get();
    if (error.empty()) return;
    pending = true;  // the next change tries again
    emit WriteFailed(QString::fromLocal8Bit(error.c_str()));
}

void RecoveryCopy::Remove() {
    Finish();
    // Removing a file that does not exist merely returns false, so this also works before the
    // first write.
    QFile::remove(FontPath());
    QFile::remove(DescriptionPath());
}

// Built anew for each write, so the time is that of the snapshot, in UTC.
QString RecoveryCopy::Description() const {
    const QJsonObject description{
        {"file", document.FileName()},
        {"importedFrom", document.ImportedFrom()},
        {"codePage", QString::fromStdString(document.Characters().Name())},
        {"baseline", document.Baseline()},
        {"baselineGuessed", document.BaselineGuessed()},
        {"family", document.FamilyName()},
        {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {"process", qint64(QCoreApplication::applicationPid())},
        {"machine", QSysInfo::machineHostName()},
    };
    return QString::fromUtf8(QJsonDocument(description).toJson());
}
