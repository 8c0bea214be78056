#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runeset {

// The whole number text spells: digits of base (up to 16, either case), after one '+' or '-'
// where signs are allowed, with nothing before or after; nothing for any other text. A value
// beyond what int64_t holds comes out as its largest (or smallest), which any field refuses as
// too large. Every reader of numbers in text files and command lines goes through here.
std::optional<int64_t> WholeNumber(std::string_view text, int base = 10, bool signs = true);

}  // namespace runeset
