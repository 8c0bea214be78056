// The program's entry: the command line's --help and --version, answered before the window
// system is needed; then the application, its title, the main window with the font named on the
// command line, the message loop. A failure anywhere in these is shown in an error box instead
// of ending the program.

#include <QApplication>
#include <exception>

#include "CommandLine.h"
#include "Unit1.h"
#include "platform/DialogProvider.h"
#include "resources/ProgramInfo.h"

namespace {

void ShowException(const QString& text) {
    DialogProvider().MessageBox(nullptr, QMessageBox::Critical, QApplication::applicationName(),
                                text, QMessageBox::Ok, QMessageBox::Ok);
}

// Runs step; an exception escaping it is shown, its what() for a standard exception, an empty box
// for anything else.
template <typename Step>
void Guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowException(QString());
    }
}

// Catches what an event handler throws, so it reaches the user instead of ending the program.
class EditorApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        Guarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    {
        // A QApplication connects to the display first, which a terminal may not reach.
        const QCoreApplication terminal(argc, argv);
        AnswerOnTerminal(QCoreApplication::arguments());
    }
    EditorApplication application(argc, argv);
    Guarded([&] {
        const QString file = FileToOpen(QApplication::arguments());
        QApplication::setApplicationName(programinfo::Title());
        TForm1 form;
        form.show();
        // A recovered font has unsaved changes, which opening another file would drop.
        const bool recovered = form.OfferRecovery();
        if (!file.isEmpty() && !recovered) form.OpenFile(file);
        QApplication::exec();
    });
    return 0;
}
