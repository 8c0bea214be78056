/*
 * Recodes text from the terminal's encoding to UTF-32 through iconv. FromTerminal must call
 * setlocale before nl_langinfo, as a program starts in the "C" locale and would get that one's
 * encoding.
 */
#include "TerminalText.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <memory>
#include <vector>

#include "ToolError.h"

namespace zebtool {

namespace {

struct ConverterCloser {
    void operator()(iconv_t* converter) const {
        iconv_close(*converter);
        delete converter;
    }
};

}  // namespace

std::u32string FromTerminal(const std::string& text) {
    std::setlocale(LC_CTYPE, "");
    const std::string codeset = nl_langinfo(CODESET);
    iconv_t opened = iconv_open("UTF-32LE", codeset.c_str());
    if (opened == iconv_t(-1))
        throw ToolError(ToolError::kBadUsage,
                        "the terminal's encoding " + codeset + " cannot be converted");
    const std::unique_ptr<iconv_t, ConverterCloser> converter(new iconv_t(opened));
    std::vector<char> in(text.begin(), text.end());
    // One input byte makes at most one character of 4 bytes; the extra 4 keep the buffer from
    // being empty for empty text.
    std::vector<unsigned char> out(text.size() * 4 + 4);
    char* from = in.data();
    char* to = reinterpret_cast<char*>(out.data());
    size_t inLeft = in.size(), outLeft = out.size();
    // In a 3-byte text with a bad last byte, inLeft stays 1, so the message names byte 3 - 1 + 1 =
    // 3.
    if (iconv(*converter, &from, &inLeft, &to, &outLeft) == size_t(-1))
        throw ToolError(ToolError::kBadUsage, "TEXT is not " + codeset +
                                                  " text, the terminal's encoding, from byte " +
                                                  std::to_string(text.size() - inLeft + 1) + " on");
    std::u32string characters;
    for (size_t at = 0; at + 4 <= out.size() - outLeft; at += 4)
        characters +=
            char32_t(out[at] | out[at + 1] << 8 | out[at + 2] << 16 | uint32_t(out[at + 3]) << 24);
    return characters;
}

}  // namespace zebtool
