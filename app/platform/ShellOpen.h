#pragma once

#include <QUrl>
#include <functional>

// Opens an address in the user's web browser, as the shell's "open" does; returns whether it
// could be handed over. Tests replace the opener to see the address without starting a browser.
using UrlOpener = std::function<bool(const QUrl& url)>;

bool ShellOpen(const QUrl& url);
// Replaces the opener; an empty one restores QDesktopServices::openUrl.
void SetShellOpener(UrlOpener opener);
