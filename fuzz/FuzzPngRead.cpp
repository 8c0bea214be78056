// Reads any bytes as a PNG sheet, as it comes and trimmed to the ink, and checks the fonts that
// come out.
#include "FormatFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFormatRead("png", data, size);
    runeset::formats::ReadOptions trimmed;
    trimmed.trim = true;
    FuzzFormatRead("png", data, size, trimmed);
    return 0;
}
