#pragma once

#include <QString>

// The texts the program says about itself; the version numbers live in app/CMakeLists.txt.
namespace programinfo {

inline constexpr char kCopyright[] = "\u00A9 2026 the ZEB Font Editor authors";
// The about box's note: the first part wraps, the second invites the reader to the homepage.
inline constexpr char kPackageNote[] =
    "The ZEB Font Editor is part of the ZEB font tools package.\n"
    "News and updates:";
inline constexpr char kHomepage[] = "https://zebfont.example.org/";

// The main window's caption and the application's title.
inline QString Title() {
    return QStringLiteral("ZEB Font Editor - ") + QString::fromUtf8(kCopyright);
}

}  // namespace programinfo
