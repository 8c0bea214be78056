#include "runeset/EFontBase.h"

#include <algorithm>
#include <cstring>

namespace runeset {

EFontBase::EFontBase()
    : signature{},
      height(0),
      widths{},
      offsets{},
      sizes{},
      data(nullptr),
      surface(nullptr),
      surfaceWidth(0),
      surfaceHeight(0),
      pixelBytes(0),
      dataSize(0) {}

EFontBase::~EFontBase() { delete[] data; }

void EFontBase::SetSurfaceSize(int32_t width, int32_t height) {
    surfaceWidth = width;
    surfaceHeight = height;
}

void EFontBase::SetSurface(uint8_t* buffer) { surface = buffer; }

void EFontBase::GetCharMetrics(uint8_t& width, uint8_t& height, uint8_t code) {
    width = widths[code];
    height = this->height;
}

// Text bytes 0x80..0xFF are codes 128..255, never negative indexes.
static uint8_t CodeAt(const char* text, size_t i) { return static_cast<uint8_t>(text[i]); }

void EFontBase::DrawText(int32_t x, int32_t y, const char* text) {
    int64_t pen = x;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const uint8_t code = CodeAt(text, i);
        DrawChar(static_cast<int32_t>(pen), y, code);
        pen += widths[code];
        // No surface reaches beyond INT32_MAX, so the rest of the text could not be seen.
        if (pen > INT32_MAX) return;
    }
}

void EFontBase::DrawTextCentered(int32_t y, const char* text) {
    uint8_t width = 0;
    uint8_t height = 0;
    MeasureText(width, height, text);
    // Counted wide so no surface width overflows; half of the result always fits again.
    DrawText(static_cast<int32_t>((int64_t{surfaceWidth} - width) / 2), y, text);
}

void EFontBase::MeasureText(uint8_t& width, uint8_t& height, const char* text) {
    width = 0;
    height = 0;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        uint8_t charWidth = 0;
        uint8_t charHeight = 0;
        GetCharMetrics(charWidth, charHeight, CodeAt(text, i));
        width = std::max(width, charWidth);
        height = std::max(height, charHeight);
    }
}

}  // namespace runeset
