/*
 * Strips the sign by hand and parses the digits as an unsigned magnitude, so that the sign is
 * applied last and also picks the end an overflow is clamped to.
 */
#include "runeset/TextNumber.h"

#include <charconv>
#include <limits>

namespace runeset {

std::optional<int64_t> WholeNumber(std::string_view text, int base, bool signs) {
    bool negative = false;
    if (signs && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
    // On overflow from_chars still passes over every digit, so stop shows whether other text
    // follows: 99999999999999999999 is clamped, the same with an x after it is refused. A lone
    // sign leaves text empty and is refused too.
    if (text.empty() || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    constexpr uint64_t kLargest = std::numeric_limits<int64_t>::max();
    if (error == std::errc::result_out_of_range || magnitude > kLargest)
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return negative ? -int64_t(magnitude) : int64_t(magnitude);
}

}  // namespace runeset
