#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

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
