#pragma once

#include <QImage>
#include <QString>
#include <QTest>
#include <cstdint>

#include "FontFixture.h"
#include "FormAccess.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"

// A main window, its dialogs answered from a script, with a font opened from a file.
struct FontWindow {
    // A window with no font yet.
    FontWindow() : form(&dialogs), access(form) {}
    explicit FontWindow(const fixture::FontRecipe& recipe) : FontWindow() { Open(recipe); }

    void Open(const fixture::FontRecipe& recipe) {
        const auto path = dir / "font.zeb";
        fixture::WriteBytes(path, fixture::ZebBytes(recipe));
        access.OpenFont(QString::fromStdString(path.string()));
    }

    fixture::TempDir dir;
    ScriptedDialogs dialogs;
    TForm1 form;
    TForm1TestAccess access;
};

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
inline constexpr Bgr kBlack = {0, 0, 0};
