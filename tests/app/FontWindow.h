#pragma once

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "FormAccess.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"

// A path as the window takes it.
inline QString PathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A main window with a folder for its files, its dialogs answered from a script (or Qt's real
// dialogs, answered with AnswerNextModal), and access to its inner state. Every window test
// starts from one.
struct FontWindow {
    enum class Dialogs { Scripted, Real };

    // A window with no font yet.
    explicit FontWindow(Dialogs asked = Dialogs::Scripted)
        : form(asked == Dialogs::Real ? nullptr : &dialogs), access(form) {}
    // A window with recipe's font open from a file.
    explicit FontWindow(const fixture::FontRecipe& recipe) : FontWindow() { Open(recipe); }

    // Writes bytes to a file name in the folder; gives its path.
    QString WriteFont(const std::string& name, const std::vector<uint8_t>& bytes) {
        fixture::WriteBytes(dir / name, bytes);
        return PathOf(dir / name);
    }
    // Opens recipe's font from a file name in the folder; gives its path.
    QString Open(const fixture::FontRecipe& recipe, const std::string& name = "font.zeb") {
        const QString path = WriteFont(name, fixture::ZebBytes(recipe));
        access.OpenFont(path);
        return path;
    }
    // Clears the selected glyph through its button: a change a user makes.
    void MakeAChange() { QTest::mouseClick(form.Button2, Qt::LeftButton); }
    bool SaveEnabled() const { return form.File_Save->isEnabled(); }

    fixture::TempDir dir;
    ScriptedDialogs dialogs;
    TForm1 form;
    TForm1TestAccess access;
};

// The window's font as its file would hold it: height, widths and the glyph block.
inline QByteArray FontBytes(FontWindow& window) {
    const auto path = window.dir / "snapshot.zeb";
    if (!window.access.Font()->Save(path.string().c_str())) return {};
    const std::vector<uint8_t> bytes = fixture::ReadBytes(path);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The name of the page the window shows: "Ready" or "Edit".
inline QString CurrentPage(const TForm1& form) {
    return form.Notebook1->currentWidget()->objectName();
}

// Checks that the last dialog the window showed is an error box (error icon, one OK button)
// with caption and text (not compared when null), and that every dialog found its answer.
inline void ExpectErrorBox(const ScriptedDialogs& dialogs, const QString& caption,
                           const QString& text) {
    QVERIFY(dialogs.AllScripted());
    QCOMPARE(dialogs.Pending(), 0);
    QVERIFY(!dialogs.Calls().empty());
    const DialogCall& message = dialogs.Calls().back();
    QCOMPARE(message.kind, DialogCall::Kind::Message);
    QCOMPARE(message.caption, caption);
    QCOMPARE(message.icon, QMessageBox::Critical);
    QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    if (!text.isNull()) QCOMPARE(message.text, text);
}

// The blue, green and red bytes of one bitmap pixel, in the order they lie in memory.
struct Bgr {
    uint8_t blue, green, red;
    friend bool operator==(const Bgr&, const Bgr&) = default;
    friend char* toString(const Bgr& pixel) {
        return QTest::toString(QStringLiteral("blue %1, green %2, red %3")
                                   .arg(pixel.blue)
                                   .arg(pixel.green)
                                   .arg(pixel.red));
    }
};

inline Bgr PixelBytes(const QImage& bitmap, int x, int y) {
    const uint8_t* at = bitmap.constScanLine(y) + x * 3;
    return {at[0], at[1], at[2]};
}

inline constexpr Bgr kRedSeparator = {0, 0, 240};
inline constexpr Bgr kWhite = {255, 255, 255};
inline constexpr Bgr kCyan = {255, 255, 0};
inline constexpr Bgr kDarkCyan = {128, 128, 0};
inline constexpr Bgr kBlack = {0, 0, 0};
