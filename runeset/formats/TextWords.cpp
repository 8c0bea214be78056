/*
 * Byte-wise text helpers that don't consult the locale; Trim returns a view into its argument, so
 * that text must outlive the result.
 */
#include "runeset/formats/TextWords.h"

namespace runeset::formats {

namespace {

constexpr size_t kShownLength = 40;

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Shown(std::string_view s) {
    std::string shown(s.substr(0, kShownLength));
    // Where char is signed, bytes from 0x80 up are negative and so fail the first test.
    for (char& c : shown)
        if (c < 0x20 || c > 0x7e) c = '?';
    return s.size() > kShownLength ? shown + "..." : shown;
}

}  // namespace runeset::formats
