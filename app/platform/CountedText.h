#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

#include "runeset/formats/Counted.h"

// A count with its noun, as the window says it: "1 glyph", "3 glyphs".
inline QString CountedText(uint64_t count, std::string_view noun) {
    return QString::fromStdString(runeset::formats::Counted(count, noun));
}
