#include "runeset/CharacterText.h"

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
