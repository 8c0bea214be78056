#pragma once

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

// Qt's settings in a folder of the test program's own, so that no test sees or changes the
// user's settings, nor those of a test running beside it. Qt reads the folder once, at the first
// settings used, so one object of this class is made before main() in each test program that
// touches settings (see kTestSettings below).
class TestSettings {
public:
    TestSettings() { setenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()).constData(), 1); }

    QString Folder() const { return dir.path(); }
    // Whether the editor's settings file lies in the test's folder.
    bool InUse() const {
        return QSettings("zebfont", "zebedit").fileName().startsWith(dir.path() + "/");
    }

private:
    QTemporaryDir dir;
};

inline const TestSettings kTestSettings;
