#include "runeset/formats/GfxReader.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/formats/CTokens.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontBuilder.h"

namespace runeset::formats {

namespace {

using Kind = CToken::Kind;

[[noreturn]] void FailAt(int line, const std::string& what) {
    throw FormatError("line " + std::to_string(line) + ": " + what);
}

char Closing(char opening) { return opening == '{' ? '}' : opening == '(' ? ')' : ']'; }
bool IsOpening(const CToken& token) { return token.Is('{') || token.Is('(') || token.Is('['); }
bool IsClosing(const CToken& token) { return token.Is('}') || token.Is(')') || token.Is(']'); }

// Passes the tokens up to and with the bracket that closes opening, which was just taken; in a
// value (inValue) a ';' before it is an error too. Counts with a stack rather than by calling
// itself, so no nesting exhausts the program's stack.
void SkipGroup(CTokens& tokens, const CToken& opening, bool inValue) {
    std::vector<CToken> open = {opening};
    while (!open.empty()) {
        const CToken token = tokens.Next();
        if (IsOpening(token)) {
            open.push_back(token);
        } else if (IsClosing(token) || token.kind == Kind::End || (inValue && token.Is(';'))) {
            const char wanted = Closing(open.back().text.front());
            if (!token.Is(wanted))
                FailAt(token.line, std::string("expected '") + wanted + "' to close the '" +
                                       open.back().text.front() + "' of line " +
                                       std::to_string(open.back().line) + ", found " +
                                       token.Shown());
            open.pop_back();
        }
    }
}

// A definition the font may refer to, with its initializer's place in the text.
struct Definition {
    enum class What { Font, Glyphs, Array };
    What what;
    std::string_view name;
    int line;
    CTokens initializer;  // just after the '='
};

// What the tokens before a definition's '=' define, if anything a font uses: a GFXfont, an
// array of GFXglyph, or another array (the bitmap's type may be spelt many ways).
std::optional<std::pair<Definition::What, std::string_view>> Defined(
    const std::vector<CToken>& head) {
    const auto named = [&](std::string_view text) {
        return std::find_if(head.begin(), head.end(), [&](const CToken& token) {
            return token.kind == Kind::Name && token.text == text;
        });
    };
    const auto bracket =
        std::find_if(head.begin(), head.end(), [](const CToken& token) { return token.Is('['); });
    const auto font = named("GFXfont");
    if (font != head.end() && bracket == head.end() && font + 1 != head.end() &&
        font[1].kind == Kind::Name)
        return std::pair{Definition::What::Font, font[1].text};
    if (bracket == head.begin() || bracket == head.end() || bracket[-1].kind != Kind::Name)
        return std::nullopt;
    const bool glyphs = named("GFXglyph") < bracket;
    return std::pair{glyphs ? Definition::What::Glyphs : Definition::What::Array, bracket[-1].text};
}

// Takes 'extern "C" {' when it comes next, which headers wrap their declarations in for C++.
bool TakeLinkage(CTokens& tokens) {
    CTokens ahead = tokens;
    const CToken keyword = ahead.Next(), language = ahead.Next(), brace = ahead.Next();
    if (keyword.kind != Kind::Name || keyword.text != "extern" || language.kind != Kind::Literal ||
        !brace.Is('{'))
        return false;
    tokens = ahead;
    return true;
}

// Takes the tokens of a declaration up to its '=' into head; false when it has no value (ends
// in ';', or is a function with its body).
bool TakeHead(CTokens& tokens, std::vector<CToken>& head) {
    CToken token = tokens.Next();
    const int start = token.line;
    while (!token.Is('=') && !token.Is(';')) {
        if (token.kind == Kind::End || IsClosing(token))
            FailAt(token.line, "expected ';' to end what line " + std::to_string(start) +
                                   " begins, found " + token.Shown());
        // A function's body follows its parameters, and no ';' ends it.
        const bool body = token.Is('{') && !head.empty() && head.back().Is('(');
        head.push_back(token);
        if (IsOpening(token)) SkipGroup(tokens, token, false);
        if (body) return false;
        token = tokens.Next();
    }
    return token.Is('=');
}

// Passes a declaration's value and the ';' after it.
void SkipValue(CTokens& tokens, int start) {
    for (CToken token = tokens.Next(); !token.Is(';'); token = tokens.Next()) {
        if (token.kind == Kind::End || IsClosing(token))
            FailAt(token.line, "expected ';' after the value that line " + std::to_string(start) +
                                   " begins, found " + token.Shown());
        if (IsOpening(token)) SkipGroup(tokens, token, true);
    }
}

// Every definition of the text the font may use, each checked to be closed, in their order.
std::vector<Definition> Definitions(std::string_view text) {
    std::vector<Definition> found;
    CTokens tokens(text);
    int linkages = 0;  // 'extern "C" {' still open
    while (tokens.Peek().kind != Kind::End) {
        if (TakeLinkage(tokens)) {
            ++linkages;
        } else if (linkages > 0 && tokens.Peek().Is('}')) {
            tokens.Next();
            --linkages;
        } else {
            const int start = tokens.Peek().line;
            std::vector<CToken> head;
            if (!TakeHead(tokens, head)) continue;
            const CTokens value = tokens;
            SkipValue(tokens, start);
            if (const auto defined = Defined(head))
                found.push_back({defined->first, defined->second, start, value});
        }
    }
    return found;
}

// Reads the values of one definition's initializer, each check naming the line it fails on.
class Values {
public:
    explicit Values(CTokens tokens) : tokens(tokens) {}

    void Expect(char punctuation, const std::string& where) {
        const CToken token = tokens.Next();
        if (!token.Is(punctuation))
            FailAt(token.line, std::string("expected '") + punctuation + "' " + where + ", found " +
                                   token.Shown());
    }
    // Takes the punctuation when it comes next.
    bool Take(char punctuation) {
        if (!tokens.Peek().Is(punctuation)) return false;
        tokens.Next();
        return true;
    }
    // A whole number, perhaps with a sign, within low to high.
    int64_t Number(const std::string& what, int64_t low, int64_t high) {
        const bool negative = Take('-');
        if (!negative) Take('+');
        const CToken token = tokens.Next();
        if (token.kind != Kind::Number)
            FailAt(token.line, "expected a number for " + what + ", found " + token.Shown());
        const int64_t value = negative ? -int64_t(token.value) : int64_t(token.value);
        if (value < low || value > high)
            FailAt(token.line, what + " is " + std::string(negative ? "-" : "") +
                                   std::string(token.text) + ", outside " + std::to_string(low) +
                                   " to " + std::to_string(high));
        return value;
    }
    // The array a font refers to: its name, perhaps cast ("(uint8_t *)name") or as "&name[0]".
    std::string_view Reference(const std::string& what) {
        if (tokens.Peek().Is('(')) SkipGroup(tokens, tokens.Next(), true);
        const bool address = Take('&');
        const CToken token = tokens.Next();
        if (token.kind != Kind::Name)
            FailAt(token.line, "expected the name of " + what + ", found " + token.Shown());
        if (address) {
            Expect('[', "after &" + std::string(token.text));
            Number("the index into " + std::string(token.text), 0, 0);
            Expect(']', "after the index into " + std::string(token.text));
        }
        return token.text;
    }
    int Line() const { return tokens.Peek().line; }

private:
    CTokens tokens;
};

// The fields of a GFXglyph, each within its C type.
struct GfxGlyph {
    int64_t offset = 0, width = 0, height = 0, advance = 0, left = 0, top = 0;
    int line = 0;
    size_t Bytes() const { return size_t((width * height + 7) / 8); }
    bool HasBits() const { return width > 0 && height > 0; }
};

struct GfxFont {
    std::string_view name, bitmap, glyphs;
    int line = 0;
    int64_t first = 0, last = 0, lineHeight = 0;
};

GfxFont ReadFontValues(const Definition& definition) {
    Values values(definition.initializer);
    GfxFont font{definition.name, {}, {}, definition.line};
    const std::string of = " of the GFXfont '" + std::string(definition.name) + "'";
    values.Expect('{', "to open the values" + of);
    font.bitmap = values.Reference("the bitmap" + of);
    values.Expect(',', "after the bitmap" + of);
    font.glyphs = values.Reference("the glyphs" + of);
    values.Expect(',', "after the glyphs" + of);
    font.first = values.Number("the first code" + of, 0, 0xFFFF);
    values.Expect(',', "after the first code" + of);
    const int lastLine = values.Line();
    font.last = values.Number("the last code" + of, 0, 0xFFFF);
    if (font.last < font.first) FailAt(lastLine, "the last code" + of + " comes before its first");
    values.Expect(',', "after the last code" + of);
    font.lineHeight = values.Number("the yAdvance" + of, 0, 255);
    values.Take(',');
    values.Expect('}', "after the yAdvance" + of);
    return font;
}

const Definition& Find(const std::vector<Definition>& definitions, std::string_view name,
                       Definition::What what, const GfxFont& font, const std::string& role) {
    const auto found =
        std::find_if(definitions.begin(), definitions.end(), [&](const Definition& definition) {
            return definition.name == name && definition.what == what;
        });
    if (found == definitions.end())
        FailAt(font.line, "the GFXfont '" + std::string(font.name) + "' takes its " + role +
                              " from '" + std::string(name) + "', which is no " +
                              (what == Definition::What::Glyphs ? "GFXglyph " : "") +
                              "array this file defines");
    return *found;
}

std::string CodeName(int64_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", unsigned(code));
    return text;
}

// The glyphs of codes first to last, the array holding at least as many.
std::vector<GfxGlyph> ReadGlyphs(const Definition& definition, const GfxFont& font) {
    const auto wanted = size_t(font.last - font.first + 1);
    Values values(definition.initializer);
    values.Expect('{', "to open the glyphs of '" + std::string(definition.name) + "'");
    std::vector<GfxGlyph> glyphs;
    size_t count = 0;
    while (!values.Take('}')) {
        const std::string what = "glyph " + CodeName(font.first + int64_t(count));
        GfxGlyph glyph;
        glyph.line = values.Line();
        values.Expect('{', "to open " + what);
        glyph.offset = values.Number("the bitmapOffset of " + what, 0, 0xFFFF);
        const auto field = [&](const char* name, int64_t low, int64_t high) {
            values.Expect(',', "before the " + std::string(name) + " of " + what);
            return values.Number("the " + std::string(name) + " of " + what, low, high);
        };
        glyph.width = field("width", 0, 255);
        glyph.height = field("height", 0, 255);
        glyph.advance = field("xAdvance", 0, 255);
        glyph.left = field("xOffset", -128, 127);
        glyph.top = field("yOffset", -128, 127);
        values.Take(',');
        values.Expect('}', "after the six values of " + what);
        if (count++ < wanted) glyphs.push_back(glyph);
        if (!values.Take(',')) {
            values.Expect('}', "after " + what);
            break;
        }
    }
    if (glyphs.size() < wanted)
        FailAt(definition.line, "'" + std::string(definition.name) + "' holds " +
                                    Counted(glyphs.size(), "glyph") + ", and codes " +
                                    CodeName(font.first) + " to " + CodeName(font.last) + " need " +
                                    std::to_string(wanted));
    return glyphs;
}

std::vector<uint8_t> ReadBitmap(const Definition& definition) {
    Values values(definition.initializer);
    const std::string name = "'" + std::string(definition.name) + "'";
    values.Expect('{', "to open the bytes of " + name);
    std::vector<uint8_t> bytes;
    while (!values.Take('}')) {
        bytes.push_back(
            uint8_t(values.Number("byte " + std::to_string(bytes.size()) + " of " + name, 0, 255)));
        if (!values.Take(',')) {
            values.Expect('}', "after byte " + std::to_string(bytes.size() - 1) + " of " + name);
            break;
        }
    }
    return bytes;
}

void CheckBits(const std::vector<GfxGlyph>& glyphs, const GfxFont& font,
               const std::vector<uint8_t>& bitmap) {
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GfxGlyph& glyph = glyphs[i];
        if (size_t(glyph.offset) + glyph.Bytes() > bitmap.size())
            FailAt(glyph.line, "the " + Counted(glyph.Bytes(), "byte") + " of glyph " +
                                   CodeName(font.first + int64_t(i)) + " from offset " +
                                   std::to_string(glyph.offset) +
                                   (glyph.Bytes() == 1 ? " runs" : " run") + " past the end of '" +
                                   std::string(font.bitmap) + "', which holds " +
                                   std::to_string(bitmap.size()));
    }
}

// Where the glyphs' rows go: the rows above the baseline, and the font's height.
struct Cell {
    int ascent = 0, height = 1;
    bool taller = false;  // higher than yAdvance, as the ink reaches
};

Cell CellOf(std::span<const GfxGlyph> glyphs, int64_t lineHeight) {
    int64_t above = 0, below = 0;
    for (const GfxGlyph& glyph : glyphs)
        if (glyph.HasBits()) {
            above = std::max(above, -glyph.top);
            below = std::max(below, glyph.top + glyph.height);
        }
    Cell cell;
    cell.ascent = int(std::min<int64_t>(above, 255));
    cell.height = int(std::clamp<int64_t>(std::max(lineHeight, above + below), 1, 255));
    cell.taller = cell.height > lineHeight;
    return cell;
}

// Draws a glyph's bits, read as the library draws them, into its cell; returns whether ink fell
// outside.
bool Place(const GfxGlyph& glyph, std::span<const uint8_t> bitmap, const Cell& cell,
           std::span<uint8_t> pixels) {
    bool cut = false;
    size_t bit = 0;
    for (int64_t yy = 0; yy < glyph.height; ++yy)
        for (int64_t xx = 0; xx < glyph.width; ++xx, ++bit) {
            if ((bitmap[size_t(glyph.offset) + bit / 8] << (bit % 8) & 0x80) == 0) continue;
            const int64_t x = glyph.left + xx, y = cell.ascent + glyph.top + yy;
            if (x < 0 || x >= glyph.advance || y < 0 || y >= cell.height)
                cut = true;
            else
                pixels[size_t(y * glyph.advance + x)] = 255;
        }
    return cut;
}

DecodedFont Build(const std::vector<GfxGlyph>& glyphs, const GfxFont& font,
                  std::span<const uint8_t> bitmap) {
    // The codes a ZEB font has room for: first to last, but none above 255.
    const auto kept = std::span(glyphs).first(
        font.first > 255 ? 0 : size_t(std::min<int64_t>(font.last, 255) - font.first + 1));
    const Cell cell = CellOf(kept, font.lineHeight);
    FontBuilder builder(uint8_t(cell.height));
    int cut = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        if (Place(kept[i], bitmap, cell,
                  builder.Glyph(uint8_t(font.first + int64_t(i)), uint8_t(kept[i].advance))))
            ++cut;
    std::vector<std::string> notes;
    if (glyphs.size() > kept.size())
        notes.push_back("skipped " + Counted(glyphs.size() - kept.size(), "glyph") +
                        " of codes above 255, which a ZEB font has no place for");
    if (cell.taller)
        notes.push_back("made the font " + std::to_string(cell.height) +
                        " rows high, as far as its glyphs reach, more than its yAdvance of " +
                        std::to_string(font.lineHeight));
    if (cut > 0)
        notes.push_back("cut off the ink of " + Counted(uint64_t(cut), "glyph") +
                        " reaching outside the cell (xAdvance wide, " +
                        std::to_string(cell.height) + " rows high)");
    return {builder.Build(), std::move(notes), nullptr, uint8_t(cell.ascent)};
}

}  // namespace

DecodedFont ReadGfx(std::span<const uint8_t> bytes, const ReadOptions&) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::vector<Definition> definitions = Definitions(text);
    const auto isFont = [](const Definition& definition) {
        return definition.what == Definition::What::Font;
    };
    const auto fontDefinition = std::find_if(definitions.begin(), definitions.end(), isFont);
    if (fontDefinition == definitions.end())
        throw FormatError("defines no GFXfont; of C files only Adafruit GFX fonts are read");
    const GfxFont font = ReadFontValues(*fontDefinition);
    const auto glyphs =
        ReadGlyphs(Find(definitions, font.glyphs, Definition::What::Glyphs, font, "glyphs"), font);
    const auto bitmap =
        ReadBitmap(Find(definitions, font.bitmap, Definition::What::Array, font, "bitmap"));
    CheckBits(glyphs, font, bitmap);
    DecodedFont decoded = Build(glyphs, font, bitmap);
    const auto fonts = std::count_if(definitions.begin(), definitions.end(), isFont);
    if (fonts > 1)
        decoded.notes.push_back("read the first of its " + std::to_string(fonts) + " GFXfonts, '" +
                                std::string(font.name) + "'");
    return decoded;
}

}  // namespace runeset::formats
