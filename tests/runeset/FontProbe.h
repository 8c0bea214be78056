#pragma once

#include "runeset/EZEB.h"

// An EZEB whose fields tests may read and set.
struct FontProbe : runeset::EZEB {
    using EZEB::EZEB;
    using EZEB::attribute;
    using EZEB::backIndex;
    using EZEB::data;
    using EZEB::dataSize;
    using EZEB::fillBackground;
    using EZEB::foreIndex;
    using EZEB::height;
    using EZEB::offsets;
    using EZEB::palette;
    using EZEB::pixelBytes;
    using EZEB::signature;
    using EZEB::sizes;
    using EZEB::surface;
    using EZEB::surfaceHeight;
    using EZEB::surfaceWidth;
    using EZEB::widths;
};
