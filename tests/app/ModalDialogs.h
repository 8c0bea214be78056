#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <functional>

// For tests that run real dialogs: Qt's own, as a desktop's would be out of the test's reach, and
// with the folders Qt's file dialog remembers kept in Qt's test location, not in the settings of
// whoever runs the tests.
inline void UseQtDialogsInTests() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QStandardPaths::setTestModeEnabled(true);
}

// Answers the next real modal dialog of type Dialog once it is showing: answer gets it and must
// close it. Call it before the command that opens the dialog; it watches from the event loop
// the dialog runs.
template <typename Dialog>
void AnswerNextModal(std::function<void(Dialog*)> answer) {
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        watch->stop();
        watch->deleteLater();
        answer(dialog);
    });
    watch->start(10);
}
