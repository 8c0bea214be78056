/*
 * Routes addresses through a replaceable opener, held in a function-local static that is created
 * on first use.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>

namespace {

UrlOpener& CurrentOpener() {
    static UrlOpener opener;
    return opener;
}

}  // namespace

bool ShellOpen(const QUrl& url) {
    const UrlOpener& opener = CurrentOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void SetShellOpener(UrlOpener opener) { CurrentOpener() = std::move(opener); }
