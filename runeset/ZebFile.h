#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "runeset/GlyphBlock.h"
#include "runeset/ZebHeader.h"

namespace runeset {

// A ZEB file read from an open file: the header, then the glyph bytes straight into the block a
// font adopts (EFontBaseService::Adopt), with no copy of the file in between. The font's own
// loader and the formats library's reader both read files this way.
struct ZebFile {
    // Reads file, positioned at its start and fileSize bytes long. When the file ends before
    // the glyph bytes do, the header says GlyphsCutShort with bytesAfter as many as it had.
    // Throws std::bad_alloc.
    static ZebFile Read(std::FILE* file, uint64_t fileSize);

    ZebHeader header;
    std::optional<GlyphBlock> glyphs;  // every glyph byte, present when header.fault is None
};

}  // namespace runeset
