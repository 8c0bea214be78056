#include "runeset/FontBaseline.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <optional>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"

namespace runeset {

namespace {

// The code of character, through codePage or as ASCII.
std::optional<uint8_t> CodeOf(char32_t character, const CodePage* codePage) {
    if (codePage) return codePage->Code(character);
    return uint8_t(character);
}

// One past the lowest row of code holding ink, or 0 when it has none.
int RowsDownToInk(EFontBaseService& service, uint8_t code) {
    const int width = service.GetCharWidth(code);
    for (int y = service.GetHeight(); y > 0; --y)
        for (int x = 0; x < width; ++x)
            if (service.GetPixel(code, x, y - 1, 0) != 0) return y;
    return 0;
}

}  // namespace

uint8_t GuessBaseline(EFontBaseService& service, const CodePage* codePage) {
    // The letters and digits that sit on the line in any font: no tails (Q, J, g, j, p, q, y)
    // and no old-style figures' descent decides, as the most common bottom outvotes them.
    static constexpr std::u32string_view kOnTheLine =
        U"0123456789ABCDEFGHIKLMNOPRSTUVWXYZabcdefhiklmnorstuvwxz";
    std::array<int, 256> votes{};
    for (const char32_t character : kOnTheLine)
        if (const auto code = CodeOf(character, codePage))
            if (const int bottom = RowsDownToInk(service, *code); bottom > 0) ++votes[size_t(bottom)];
    // Ties go to the higher row, where flat bottoms sit rather than the overshoot of round ones.
    const auto most = std::max_element(votes.begin(), votes.end());
    return uint8_t(*most > 0 ? most - votes.begin() : service.GetHeight());
}

}  // namespace runeset
