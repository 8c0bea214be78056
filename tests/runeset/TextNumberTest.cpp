// Whole numbers as text files and command lines spell them: digits of a base after an optional
// sign, nothing else; values past 64 bits saturate so that callers refuse them as too large.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "runeset/TextNumber.h"

namespace {

// One input and the answer it must give. The text and base go in as they stand, and name only
// labels the case in the test report.
struct NumberCase {
    const char* name;
    std::string text;
    int base;
    // Whether a leading plus or minus is accepted. The same text "-7" reads as -7 when this is
    // true and is refused when it is false.
    bool signs;
    // Holds std::nullopt for text that must be refused. Digits beyond 64 bits are not refused but
    // expect a limit of int64_t.
    std::optional<int64_t> value;
};

class WholeNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, IsReadOrRefused) {
    const NumberCase& c = GetParam();
    // The namespace is needed here, because the plain name WholeNumber means the test class inside
    // this body.
    EXPECT_EQ(runeset::WholeNumber(c.text, c.base, c.signs), c.value);
}

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();

// The last argument turns each case's name into the end of its test's name, so names must be
// unique and made of letters and digits. Largest and PastLargest differ by one in the text yet
// expect the same kLargest, so a caller cannot tell the exact limit from a saturated value.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumber,
    testing::Values(NumberCase{"Decimal", "42", 10, true, 42},
                    NumberCase{"Plus", "+7", 10, true, 7}, NumberCase{"Minus", "-7", 10, true, -7},
                    NumberCase{"SignNotAllowed", "-7", 10, false, std::nullopt},
                    NumberCase{"Empty", "", 10, true, std::nullopt},
                    NumberCase{"SignAlone", "-", 10, true, std::nullopt},
                    NumberCase{"TwoSigns", "+-1", 10, true, std::nullopt},
                    NumberCase{"Blank", " 4", 10, true, std::nullopt},
                    NumberCase{"TrailingText", "4px", 10, true, std::nullopt},
                    NumberCase{"HexEitherCase", "1fA", 16, false, 0x1FA},
                    NumberCase{"HexPrefixIsNoDigit", "0x1F", 16, false, std::nullopt},
                    NumberCase{"Octal", "17", 8, false, 15},
                    NumberCase{"NotOctal", "19", 8, false, std::nullopt},
                    NumberCase{"Largest", "9223372036854775807", 10, true, kLargest},
                    NumberCase{"PastLargest", "9223372036854775808", 10, true, kLargest},
                    NumberCase{"Huge", "99999999999999999999999", 10, true, kLargest},
                    NumberCase{"Smallest", "-9223372036854775808", 10, true, kSmallest},
                    NumberCase{"HugeNegative", "-99999999999999999999999", 10, true, kSmallest}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
