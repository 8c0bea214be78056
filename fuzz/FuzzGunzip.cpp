// Decompresses any bytes as gzip data under a small limit, so the limit is reached often.
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto unpacked = runeset::formats::Gunzip({data, size}, 4096);
        if (unpacked.Size() > 4096) __builtin_trap();
    } catch (const runeset::formats::FormatError&) {
    }
    return 0;
}
