#pragma once

#include <cstddef>
#include <cstdint>

#include "runeset/formats/ReadOptions.h"

// Reads data with the reader of the named format ("psf", "bdf", "zeb", "png", "vga", "gfx") and
// the options given. A font that comes out is drawn, written in every format, and read back where
// the format can be read; the program aborts when a round trip changes any glyph's width or ink.
void FuzzFormatRead(const char* formatName, const uint8_t* data, size_t size,
                    const runeset::formats::ReadOptions& options = {});
