// Reads any bytes as a raw VGA font (gzip-compressed or not) and checks the font that comes out.
#include "FormatFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFormatRead("vga", data, size);
    return 0;
}
