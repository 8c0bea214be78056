#pragma once

#include <QString>
#include <QTemporaryDir>

// Qt's settings (the editor's recent files, the file dialog's history) and the recovery copies
// of unsaved fonts in a folder of the test program's own, so that no test sees or changes the user's settings, nor those of a test
// running beside it. Every window test program holds one, made before main().
class TestSettings {
public:
    TestSettings();

    // Whether the editor's settings file lies in the test's folder.
    bool InUse() const;

private:
    QTemporaryDir dir;
};

extern const TestSettings kTestSettings;
