#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/CSourceOptions.h"

namespace runeset::formats {

// The glyphs a C export writes, in the order it writes them.
struct CSourceGlyphs {
    std::vector<uint8_t> codes;
    bool lookup = false;  // the codes come from characters, so a table from code to glyph is due
};

// The choice of the C export that cannot be taken, and why.
enum class CSourceChoice { Range, Characters, Name };
struct CSourceProblem {
    CSourceChoice choice;
    std::string what;
};

// The glyphs options choose of the font: those of its range, or those of its characters under
// codePage (Latin-1 when null), each once. A range outside 0-255 or backwards, a character the
// page lacks or whose glyph is empty (width 0) and a name that is no C identifier are problems.
std::variant<CSourceGlyphs, CSourceProblem> ChooseCSourceGlyphs(const CSourceOptions& options,
                                                                EFontBaseService& service,
                                                                const CodePage* codePage);

// The name of a file's symbols made from its name: a C identifier that never starts with a
// digit ("my-font" gives "my_font") and is no reserved name ("char" gives "char_font").
std::string CNameOfFile(std::string_view stem);

// Whether name is a word of C or C++, or a name a font header needs for itself (uint8_t,
// PROGMEM, GFXfont, main ...), so that a symbol of that name would not compile.
bool IsReservedCName(std::string_view name);

// Whether name can name things in C: a letter or '_', then letters, digits and '_'.
bool IsCIdentifier(std::string_view name);

}  // namespace runeset::formats
