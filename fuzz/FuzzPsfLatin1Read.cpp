// Reads any bytes as a PSF font put in Latin-1 order by its Unicode table, and checks the font
// that comes out.
#include "FormatFuzzing.h"
#include "runeset/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runeset::formats::ReadOptions latin1;
    latin1.codePage = runeset::CodePage::Named("iso-8859-1");
    FuzzFormatRead("psf", data, size, latin1);
    return 0;
}
