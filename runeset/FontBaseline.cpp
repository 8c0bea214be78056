#include "runeset/FontBaseline.h"

#include <algorithm>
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
    int lowest = 0;
    const auto take = [&](char32_t first, char32_t last) {
        for (char32_t character = first; character <= last; ++character)
            if (const auto code = CodeOf(character, codePage))
                lowest = std::max(lowest, RowsDownToInk(service, *code));
    };
    take(U'0', U'9');
    take(U'A', U'Z');
    return uint8_t(lowest != 0 ? lowest : service.GetHeight());
}

}  // namespace runeset
