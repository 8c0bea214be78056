#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <string>
#include <vector>

#include "runeset/formats/HexDigits.h"

namespace {

using runeset::formats::DecodeHex;

int DigitValue(char c) {
    const std::string digits = "0123456789abcdef";
    const auto at = digits.find(char(std::tolower(static_cast<unsigned char>(c))));
    return at == std::string::npos || c == '\0' ? -1 : int(at);
}

// Long runs are decoded many digits at a time: every character, at the start, the middle and
// the end of such a block and after it, must stop them exactly where a digit-by-digit reading
// stops, and give the same bytes.
TEST(HexDigits, StopAtTheFirstCharacterThatIsNoDigitWhereverItIs) {
    const std::string digits = "0123456789abcdefABCDEF9876543210fedcbaFEDCBA";
    for (int c = 0; c < 256; ++c) {
        for (size_t at : {size_t{0}, size_t{1}, size_t{7}, size_t{15}, size_t{16}, size_t{33}}) {
            std::string text = digits;
            text[at] = char(c);
            const size_t expected = DigitValue(char(c)) < 0 ? at : text.size();
            std::vector<uint8_t> out(text.size() / 2 + 1, 0xAA);
            ASSERT_EQ(DecodeHex(text, out), expected) << "character " << c << " at " << at;
            for (size_t byte = 0; byte < expected / 2; ++byte)
                ASSERT_EQ(out[byte],
                          DigitValue(text[2 * byte]) * 16 + DigitValue(text[2 * byte + 1]))
                    << "character " << c << " at " << at << ", byte " << byte;
            if (expected % 2 == 1) {
                EXPECT_EQ(out[expected / 2], DigitValue(text[expected - 1]) * 16);
            }
        }
    }
}

TEST(HexDigits, WriteNoMoreThanTheRoomGiven) {
    const std::string text(40, 'f');
    std::vector<uint8_t> out(12, 0);
    EXPECT_EQ(DecodeHex(text, std::span(out).first(9)), 18u);
    EXPECT_EQ(out, (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0}));
    EXPECT_EQ(DecodeHex("abc", std::span(out).first(0)), 0u);
}

}  // namespace
