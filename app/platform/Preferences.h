#pragma once

#include <QSettings>

// The choices of the editor's menus that hold for every window and later runs, kept in the same
// settings as the recent files. Every call goes to the settings, so a window made later finds
// what another one chose.
class Preferences {
public:
    Preferences();

    // View, Standard shortcuts and title: the file commands' usual keys and the font's file in
    // the window's title. Off until chosen.
    bool StandardShortcuts() const;
    void SetStandardShortcuts(bool on);

private:
    QSettings settings;
};
