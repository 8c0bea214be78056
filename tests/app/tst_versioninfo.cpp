// Reading the version information back from a program file: the built editor holds it; damaged
// files and files without it give nothing, and every read stays inside the file.

#include <QFile>
#include <QTest>
#include <functional>

#include "FontFixture.h"
#include "platform/VersionInfo.h"

namespace {

// Gives an empty array when the program can't be opened; the size check in the damage test then
// stops it before a byte is patched.
QByteArray ProgramBytes() {
    QFile program(ZEBEDIT_PROGRAM);
    return program.open(QIODevice::ReadOnly) ? program.readAll() : QByteArray();
}

// Writes bytes to a file in dir and returns its path.
QString WriteFile(const fixture::TempDir& dir, const QByteArray& bytes) {
    const auto path = dir / "program";
    fixture::WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return QString::fromStdString(path.string());
}

// Writes the low byte first: 0xFFFE at width 2 becomes FE FF. The caller must see to it that at
// plus width lies within the array.
void PutLittleEndian(QByteArray& bytes, qsizetype at, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

using Damage = std::function<QByteArray(QByteArray)>;

}  // namespace

// Lets a std::function travel as a column of test data; it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Damage)

class TestVersionInfo : public QObject {
    Q_OBJECT

private slots:
    void ProgramHoldsItsVersion_data();
    void ProgramHoldsItsVersion();
    void FileWithoutTheBlockGivesNothing_data();
    void FileWithoutTheBlockGivesNothing();
    void MissingFileGivesNothing();
};

void TestVersionInfo::ProgramHoldsItsVersion_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file version") << "FileVersion"
                                  << "1.0.0.2";
    // Differs from the file version in its last digit, so a mix-up of the two keys shows.
    QTest::newRow("product version") << "ProductVersion"
                                     << "1.0.0.0";
    QTest::newRow("description") << "FileDescription"
                                 << "ZEB Font-Editor";
    QTest::newRow("product name") << "ProductName"
                                  << "ZEB Font-Editor";
    QTest::newRow("absent key") << "Comments"
                                << "";
    QTest::newRow("key with a path in front") << "\\FileVersion"
                                              << "";
}

void TestVersionInfo::ProgramHoldsItsVersion() {
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(ReadVersionString(ZEBEDIT_PROGRAM, key), expected);
}

void TestVersionInfo::FileWithoutTheBlockGivesNothing_data() {
    QTest::addColumn<Damage>("damage");
    const auto cutTo = [](qsizetype size) {
        return Damage([size](QByteArray bytes) { return bytes.left(size); });
    };
    // Both texts have the same length in every row below, so later offsets hold. If from isn't in
    // the program, nothing is damaged, the version is still found and the row fails.
    const auto replace = [](QByteArray from, QByteArray to) {
        return Damage([from, to](QByteArray bytes) { return bytes.replace(from, to); });
    };
    const auto put = [](qsizetype at, uint64_t value, int width) {
        return Damage([=](QByteArray bytes) {
            PutLittleEndian(bytes, at, value, width);
            return bytes;
        });
    };
    QTest::newRow("empty file") << cutTo(0);
    QTest::newRow("not a program") << Damage([](QByteArray) { return QByteArray(5000, 'z'); });
    // 40 is 0x28, so the file ends just before the field that the section table rows below
    // overwrite.
    QTest::newRow("header cut short") << cutTo(40);
    QTest::newRow("cut in the middle") << Damage([](QByteArray b) { return b.left(b.size() / 2); });
    QTest::newRow("section table cut short") << Damage([](QByteArray b) { return b.chopped(1); });
    QTest::newRow("section renamed") << replace(".zeb_version", ".zeb_versioN");
    // Fifteen short of the largest signed 64-bit value, so adding 16 or more to it overflows a
    // signed offset.
    QTest::newRow("section table far away") << put(0x28, 0x7FFF'FFFF'FFFF'FFF0, 8);
    // All bits are set: adding 1 already gives 0, so a bounds check on the sum alone would let it
    // pass.
    QTest::newRow("section table wraps around") << put(0x28, ~uint64_t{0}, 8);
    QTest::newRow("section entries too small") << put(0x3A, 4, 2);
    QTest::newRow("name table index out of range") << put(0x3E, 0xFFFE, 2);
    QTest::newRow("no sections") << put(0x3C, 0, 2);
    // The lengths are given because the zero byte would end a plain string. The little-endian
    // number in front of the name goes from 24 to 65535.
    QTest::newRow("translation record longer than the block") << replace(
        QByteArray("\x18\x00\\VarFileInfo", 14), QByteArray("\xFF\xFF\\VarFileInfo", 14));
    QTest::newRow("translation missing")
        << replace("\\VarFileInfo\\Translation", "\\VarFileInfo\\Translatiom");
    // Changes the first byte alone, turning the little-endian 0x0407 into 0x0409.
    QTest::newRow("other language")
        << replace(QByteArray("\x07\x04\xE4\x04", 4), "\x09\x04\xE4\x04");
}

void TestVersionInfo::FileWithoutTheBlockGivesNothing() {
    QFETCH(Damage, damage);
    const QByteArray program = ProgramBytes();
    // The offsets patched above all lie well below 4096, and a program that can't be read must not
    // pass for a damaged one.
    QVERIFY(program.size() > 4096);
    fixture::TempDir dir;
    QCOMPARE(ReadVersionString(WriteFile(dir, damage(program)), "FileVersion"), QString());
}

void TestVersionInfo::MissingFileGivesNothing() {
    fixture::TempDir dir;
    QCOMPARE(ReadVersionString(QString::fromStdString((dir / "absent").string()), "FileVersion"),
             QString());
}

QTEST_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
