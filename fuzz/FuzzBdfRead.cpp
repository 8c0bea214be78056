// Reads any bytes as a BDF font (gzip-compressed or not) and checks the font that comes out.
#include "FormatFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFormatRead("bdf", data, size);
    return 0;
}
