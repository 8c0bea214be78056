#include "platform/StrToInt.h"

#include <cstdint>
#include <limits>

namespace {

// Value of c as a digit of base, or -1.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9') value = u - u'0';
    if (u >= u'a' && u <= u'f') value = u - u'a' + 10;
    if (u >= u'A' && u <= u'F') value = u - u'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

int StrToIntDef(const QString& text, int fallback) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return fallback;
    // The magnitude may reach 2^31 only for a negative number.
    const int64_t limit = int64_t{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return fallback;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return fallback;
    }
    return int(negative ? -magnitude : magnitude);
}
