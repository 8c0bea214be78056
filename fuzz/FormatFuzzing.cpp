/*
 * Takes a font that a reader made from fuzz input through drawing, writing and reading back, and
 * aborts when a result breaks the expected rules. FuzzFormatRead draws the font first, then lets
 * SmallEnoughToWrite decide whether WriteAndReadBack runs at all. That function predicts for each
 * format whether the write must succeed, and hands each font it reads back to CheckCopy. All calls
 * share one scratch folder and reuse the same path in it for each format.
 */
#include "FormatFuzzing.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using runeset::EFontBaseService;
using runeset::EZEB;
using runeset::formats::FormatNamed;

// Where written files go: memory-backed when the system has it, as every write is flushed.
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "zebfuzz-XXXXXX").string();
        // mkdtemp replaces the six X's inside the string itself, so pattern must be writable and
        // holds the real path only after this call.
        if (!mkdtemp(pattern.data())) abort();
        folder = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor. abort()
    // skips static destructors, so after a failed check the written files stay on disk.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path operator/(const char* name) const { return folder / name; }

private:
    fs::path folder;
};

[[noreturn]] void Changed(const char* format, const char* what, int code) {
    std::fprintf(stderr, "a %s round trip changed the %s of code %d\n", format, what, code);
    abort();
}

// Writing and comparing every format costs far more than reading; only small fonts take the
// round trips, so the fuzzer keeps its pace on the readers.
bool SmallEnoughToWrite(EZEB& font) {
    constexpr int64_t kMaxPixels = 4096;
    EFontBaseService service(&font);
    int64_t pixels = 0;
    // Widened to 64 bits before multiplying. A font of 256 glyphs of 4 x 4 pixels comes to exactly
    // 4096 and is still written; 8 x 16 glyphs come to 32768 and are not.
    for (int code = 0; code < 256; ++code) pixels += int64_t{service.GetCharWidth(uint8_t(code))} * service.GetHeight();
    return pixels <= kMaxPixels;
}

// Raw VGA files hold glyphs of 1 to 32 rows and at most 8 pixels wide.
bool FitsVga(EZEB& font) {
    EFontBaseService service(&font);
    for (int code = 0; code < 256; ++code)
        if (service.GetCharWidth(uint8_t(code)) > 8) return false;
    // A height of 0 passes here, so the caller must ask HasPixels as well.
    return service.GetHeight() <= 32;
}

bool HasPixels(EZEB& font) {
    EFontBaseService service(&font);
    if (service.GetHeight() == 0) return false;
    for (int code = 0; code < 256; ++code)
        if (service.GetCharWidth(uint8_t(code)) > 0) return true;
    return false;
}

void Draw(EZEB& font) {
    // Three bytes for each pixel; the size must agree with the SetSurfaceSize call below.
    std::vector<uint8_t> surface(64 * 32 * 3);
    font.SetSurfaceSize(64, 32);
    font.SetSurface(surface.data());
    font.SetFillBackground(true);
    font.SetColorAttribute(0xF0);
    font.DrawText(-3, -2, "Az\x80\xff");
    font.DrawTextScreen(78, 1, 0x1F, "xyz");
}

// Every glyph of copy must have original's width (or, when padded, at least it) and ink
// exactly where original has it; exact also compares the pixel values themselves.
void CheckCopy(const char* format, EZEB& original, EZEB& copy, bool padded, bool exact) {
    EFontBaseService from(&original), to(&copy);
    if (from.GetHeight() != to.GetHeight()) Changed(format, "height", -1);
    for (int c = 0; c < 256; ++c) {
        const uint8_t code = uint8_t(c);
        const int width = from.GetCharWidth(code), copyWidth = to.GetCharWidth(code);
        if (padded ? copyWidth < width : copyWidth != width) Changed(format, "width", c);
        for (int y = 0; y < from.GetHeight(); ++y) {
            // Runs over the copy's width, not the original's, so the columns that padding added
            // are compared too.
            for (int x = 0; x < copyWidth; ++x) {
                const uint8_t was = from.GetPixel(code, x, y, 0), is = to.GetPixel(code, x, y, 0);
                if (exact ? was != is : (was != 0) != (is != 0)) Changed(format, "ink", c);
            }
        }
    }
}

void WriteAndReadBack(EZEB& font, const ScratchFolder& scratch) {
    const bool writable = HasPixels(font);
    for (const char* name : {"zeb", "psf", "bdf", "png", "c", "vga", "bmfont"}) {
        const auto* format = FormatNamed(name);
        const std::string_view formatName = format->Name();
        const fs::path path = scratch / name;
        const auto written = format->WriteFile(font, path);
        // The write must succeed exactly when this is true: a refused font that should fit and an
        // accepted one that should not both abort. ZEB has to take even a font without pixels.
        const bool expected =
            formatName == "zeb" || (writable && (formatName != "vga" || FitsVga(font)));
        if (written.ok != expected) {
            std::fprintf(stderr, "writing %s: %s\n", name, written.ok ? "no error" : written.error.c_str());
            abort();
        }
        if (!written.ok || !format->CanRead()) continue;
        const auto read = format->ReadFile(path);
        if (!read.font) {
            std::fprintf(stderr, "reading back %s: %s\n", name, read.error.c_str());
            abort();
        }
        // PSF and raw VGA keep one width for the whole font, so narrower glyphs come back wider.
        const bool padded = formatName == "psf" || formatName == "vga";
        CheckCopy(name, font, *read.font, padded, formatName == "zeb" || formatName == "bmfont");
    }
}

}  // namespace

void FuzzFormatRead(const char* formatName, const uint8_t* data, size_t size,
                    const runeset::formats::ReadOptions& options) {
    // Made on the first call and kept for later ones, which saves creating a folder for each
    // input.
    static const ScratchFolder scratch;
    auto result = FormatNamed(formatName)->Read({data, size}, "input", options);
    if (!result.font) return;
    Draw(*result.font);
    if (SmallEnoughToWrite(*result.font)) WriteAndReadBack(*result.font, scratch);
}
