#include "TestSettings.h"

#include <QSettings>

TestSettings::TestSettings() {
    // Above Qt's test mode too, whose folder all test programs share.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, dir.path());
}

bool TestSettings::InUse() const {
    return QSettings("zebfont", "zebedit").fileName().startsWith(dir.path() + "/");
}

const TestSettings kTestSettings;
