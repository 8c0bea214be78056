/*
 * Converts between code points and UTF-8 and builds readable labels from them. DecodeUtf8 is
 * lenient and Utf8Of writes only the shortest form, so IsUtf8 can test text by decoding it,
 * encoding it again and comparing. CharacterLabel and FirstCharacters build messages on top of
 * Utf8Of.
 */
#include "runeset/CharacterText.h"

#include <cstdint>
#include <cstdio>

namespace runeset {

std::string Utf8Of(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | c >> 6);
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c < 0xE000) return bytes;  // surrogates stand for no character
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        bytes += char(0xE0 | c >> 12);
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        bytes += char(0xF0 | c >> 18);
        bytes += char(0x80 | (c >> 12 & 0x3F));
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
    return bytes;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (size_t at = 0; at < text.size();) {
        const auto lead = uint8_t(text[at]);
        const size_t length = lead < 0x80       ? 1
                              : lead >> 5 == 6  ? 2
                              : lead >> 4 == 14 ? 3
                              : lead >> 3 == 30 ? 4
                                                : 0;
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and
        // 4.
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        // Checked before the loop, so a sequence cut off by the end of text is never read past it.
        bool valid = length != 0 && at + length <= text.size();
        for (size_t i = 1; valid && i < length; ++i) {
            const auto next = uint8_t(text[at + i]);
            valid = next >> 6 == 2;
            character = character << 6 | (next & 0x3F);
        }
        decoded += valid && character <= 0x10FFFF ? character : U'\uFFFD';
        // A broken sequence advances by one byte, so E2 82 at the end of text gives two U+FFFD. A
        // well-formed one above 0x10FFFF is skipped whole and gives one.
        at += valid ? length : 1;
    }
    return decoded;
}

bool IsUtf8(std::string_view text) {
    std::string again;
    for (const char32_t character : DecodeUtf8(text)) again += Utf8Of(character);
    // C0 80 decodes to 0, which encodes as the single byte 00, so the overlong form is caught
    // here; a surrogate encodes to nothing and differs as well.
    return again == text;
}

std::string CharacterLabel(char32_t c) {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", unsigned(c));
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    return control ? std::string(number) : std::string(number) + " " + Utf8Of(c);
}

std::string FirstCharacters(std::span<const char32_t> characters, size_t few) {
    std::string text;
    for (size_t i = 0; i < characters.size() && i < few; ++i)
        text += (i == 0 ? "" : ", ") + CharacterLabel(characters[i]);
    if (characters.size() > few)
        text += " and " + std::to_string(characters.size() - few) + " more";
    return text;
}

}  // namespace runeset
