// The list of recent files, the folder last used and what is remembered of each font file, kept
// in Qt's settings; here in a folder of the test's own, never in the user's settings.

#include <QDir>
#include <QTest>

#include "TestSettings.h"
#include "platform/FileMemory.h"
#include "platform/RecentFiles.h"

class TestRecentFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void NewestComeFirstWithoutRepeats();
    void KeepsTheLastEight();
    void RemovesAndClears();
    void KeepsPathsAbsoluteAndForLaterRuns();
    void FileMemoryKeepsValuesOfTheFilesUsedLast();
};

void TestRecentFiles::initTestCase() {
    QVERIFY2(kTestSettings.InUse(), qPrintable(QSettings("zebfont", "zebedit").fileName()));
}

void TestRecentFiles::init() {
    QSettings("zebfont", "zebedit").clear();
}

void TestRecentFiles::NewestComeFirstWithoutRepeats() {
    RecentFiles recent;
    QCOMPARE(recent.Files(), QStringList());
    for (const char* name : {"/f/a.zeb", "/f/b.psf", "/f/c.bdf.gz", "/f/a.zeb"}) recent.Add(name);
    QCOMPARE(recent.Files(), (QStringList{"/f/a.zeb", "/f/c.bdf.gz", "/f/b.psf"}));
}

void TestRecentFiles::KeepsTheLastEight() {
    RecentFiles recent;
    for (int i = 1; i <= 10; ++i) recent.Add(QStringLiteral("/f/%1.zeb").arg(i));
    QStringList expected;
    for (int i = 10; i > 2; --i) expected << QStringLiteral("/f/%1.zeb").arg(i);
    QCOMPARE(recent.Files(), expected);
    // A file already on the list moves to the front and pushes nothing out.
    recent.Add("/f/5.zeb");
    expected.move(expected.indexOf("/f/5.zeb"), 0);
    QCOMPARE(recent.Files(), expected);
}

void TestRecentFiles::RemovesAndClears() {
    RecentFiles recent;
    for (const char* name : {"/f/a.zeb", "/f/b.zeb", "/f/c.zeb"}) recent.Add(name);
    recent.Remove("/f/b.zeb");
    recent.Remove("/f/absent.zeb");
    QCOMPARE(recent.Files(), (QStringList{"/f/c.zeb", "/f/a.zeb"}));
    recent.SetLastFolder("/f");
    recent.Clear();
    QCOMPARE(recent.Files(), QStringList());
    QCOMPARE(recent.LastFolder(), QString("/f"));
}

void TestRecentFiles::KeepsPathsAbsoluteAndForLaterRuns() {
    RecentFiles().Add("fonts/../a.zeb");
    RecentFiles().SetLastFolder("fonts");
    // What one instance wrote, another reads from the settings file.
    QCOMPARE(RecentFiles().Files(), QStringList{QDir::current().absoluteFilePath("a.zeb")});
    QCOMPARE(RecentFiles().LastFolder(), QDir::current().absoluteFilePath("fonts"));
    QSettings("zebfont", "zebedit").sync();
    QVERIFY(QFile::exists(QSettings("zebfont", "zebedit").fileName()));
}

void TestRecentFiles::FileMemoryKeepsValuesOfTheFilesUsedLast() {
    FileMemory memory;
    QVERIFY(!memory.Value("/f/a.zeb", "codePage").isValid());
    memory.SetValue("/f/a.zeb", "codePage", "cp437");
    memory.SetValue("/f/a.zeb", "other", 3);
    memory.SetValue("/f/b.zeb", "codePage", "koi8-r");
    QCOMPARE(FileMemory().Value("/f/a.zeb", "codePage").toString(), QString("cp437"));
    QCOMPARE(FileMemory().Value("/f/a.zeb", "other").toInt(), 3);
    QCOMPARE(FileMemory().Value("/f/b.zeb", "codePage").toString(), QString("koi8-r"));
    QCOMPARE(FileMemory().Value(QDir::current().filePath("c.zeb"), "codePage"), QVariant());
    memory.SetValue("c.zeb", "codePage", "cp850");  // kept by its absolute path
    QCOMPARE(memory.Value(QDir::current().filePath("c.zeb"), "codePage").toString(),
             QString("cp850"));
    // Using a.zeb again keeps it while b.zeb, older, goes once the limit is passed.
    memory.SetValue("/f/a.zeb", "codePage", "cp852");
    for (int i = 0; i < FileMemory::kLimit - 2; ++i)
        memory.SetValue(QStringLiteral("/g/%1.zeb").arg(i), "codePage", "cp866");
    QCOMPARE(memory.Value("/f/a.zeb", "codePage").toString(), QString("cp852"));
    QVERIFY(!memory.Value("/f/b.zeb", "codePage").isValid());
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
