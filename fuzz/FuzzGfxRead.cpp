// Reads any bytes as an Adafruit GFX font header and checks the font that comes out.
#include "FormatFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFormatRead("gfx", data, size);
    return 0;
}
