#include "TestSettings.h"

#include <QFile>
#include <QSettings>

TestSettings::TestSettings() {
    // Above Qt's test mode too, whose folder all test programs share.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, dir.path());
    // The recovery copies of unsaved fonts, too.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path()));
}

bool TestSettings::InUse() const {
    return QSettings("zebfont", "zebedit").fileName().startsWith(dir.path() + "/");
}

const TestSettings kTestSettings;
