/*
 * Parses an integer by peeling blanks, sign and base prefix off a view of the text, then checking
 * the remaining magnitude against the range of int.
 */
#include "platform/StrToInt.h"

#include <QByteArray>
#include <cstdint>
#include <limits>
#include <string_view>

#include "runeset/TextNumber.h"

int StrToIntDef(const QString& text, int fallback) {
    // A character outside Latin-1 becomes '?', which no number holds.
    const QByteArray latin1 = text.toLatin1();
    std::string_view rest(latin1.constData(), size_t(latin1.size()));
    // For blank or empty text the search yields npos; the minimum turns that into the full length,
    // a valid prefix to remove.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    if (rest.starts_with('$')) {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    }
    const auto magnitude = runeset::WholeNumber(rest, base, false);
    // The magnitude may reach 2^31 only for a negative number.
    const int64_t limit = int64_t{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
    // "-2147483648" passes because its limit is 2147483648, while "2147483648" exceeds 2147483647
    // and gives fallback.
    if (!magnitude || *magnitude > limit) return fallback;
    return int(negative ? -*magnitude : *magnitude);
}
