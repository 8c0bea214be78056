#include "runeset/formats/GfxReader.h"

#include <algorithm>
#include <array>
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

// How many brackets may be open inside each other: far more than any font's values need, and
// few enough to keep each one for the messages.
constexpr size_t kDeepest = 256;

// Passes the tokens up to and with the bracket that closes opening, which was just taken; in a
// value (inValue) a ';' before it is an error too. Counts with a stack of its own rather than by
// calling itself, so no nesting exhausts the program's stack, and refuses brackets nested more
// than kDeepest.
void SkipGroup(CTokens& tokens, const CToken& opening, bool inValue) {
    struct Open {
        char bracket;
        int line;
    };
    std::array<Open, kDeepest> open;  // each written before it is read
    open[0] = {opening.text.front(), opening.line};
    size_t depth = 1;
    while (depth > 0) {
        const CToken token = tokens.Next();
        if (IsOpening(token)) {
            if (depth == kDeepest)
                FailAt(token.line, "the " + token.Shown() + " here opens a bracket inside " +
                                       std::to_string(kDeepest) +
                                       " others; brackets nested so deep are not read");
            open[depth++] = {token.text.front(), token.line};
        } else if (IsClosing(token) || token.kind == Kind::End || (inValue && token.Is(';'))) {
            const Open& innermost = open[depth - 1];
            const char wanted = Closing(innermost.bracket);
            if (!token.Is(wanted))
                FailAt(token.line, std::string("expected '") + wanted + "' to close the '" +
                                       innermost.bracket + "' of line " +
                                       std::to_string(innermost.line) + ", found " + token.Shown());
            --depth;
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
// array of GFXglyph, or another array (the bitmap's type may be spelt many ways). Takes the
// tokens one at a time and keeps only what tells that, however long the declaration.
class Head {
public:
    void Add(const CToken& token) {
        const bool name = token.kind == Kind::Name;
        if (afterFont && name) fontName = token.text;
        afterFont = name && token.text == "GFXfont" && !font;
        font = font || afterFont;
        if (!bracket && token.Is('[')) {
            bracket = true;
            if (previous.kind == Kind::Name) arrayName = previous.text;
        }
        glyphs = glyphs || (!bracket && name && token.text == "GFXglyph");
        previous = token;
    }
    // Whether token opens a function's body, which follows its parameters with no ';' to end it.
    bool OpensBody(const CToken& token) const { return token.Is('{') && previous.Is('('); }

    // A GFXfont is named by the name after that word in a declaration of no array; an array by
    // the name before its first '[', an array of GFXglyph when that word comes before.
    std::optional<std::pair<Definition::What, std::string_view>> Defined() const {
        if (font && !bracket && !fontName.empty())
            return std::pair{Definition::What::Font, fontName};
        if (arrayName.empty()) return std::nullopt;
        return std::pair{glyphs ? Definition::What::Glyphs : Definition::What::Array, arrayName};
    }

private:
    CToken previous;             // the last token taken; of kind End before the first
    bool font = false;           // the word GFXfont came
    bool afterFont = false;      // and was the last token, the first time it came
    std::string_view fontName;   // the name right after that first GFXfont
    bool bracket = false;        // a '[' came
    bool glyphs = false;         // the word GFXglyph came before it
    std::string_view arrayName;  // the name right before that first '['
};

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
bool TakeHead(CTokens& tokens, Head& head) {
    CToken token = tokens.Next();
    const int start = token.line;
    while (!token.Is('=') && !token.Is(';')) {
        if (token.kind == Kind::End || IsClosing(token))
            FailAt(token.line, "expected ';' to end what line " + std::to_string(start) +
                                   " begins, found " + token.Shown());
        const bool body = head.OpensBody(token);
        head.Add(token);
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

// How many definitions a font may use a file may hold: far more than any header of fonts has,
// and few enough to keep them all.
constexpr size_t kMostDefinitions = 65536;

// Every definition of the text the font may use, each checked to be closed, in their order.
std::vector<Definition> Definitions(std::string_view text) {
    std::vector<Definition> found;
    CTokens tokens(text);
    int linkages = 0;  // 'extern "C" {' still open
    while (tokens.Peek().kind != Kind::End) {
        if (TakeLinkage(tokens)) {
            ++linkages;
        } else if (linkages > 0 && tokens.Take('}')) {
            --linkages;
        } else {
            const int start = tokens.Peek().line;
            Head head;
            if (!TakeHead(tokens, head)) continue;
            const CTokens value = tokens;
            SkipValue(tokens, start);
            const auto defined = head.Defined();
            if (!defined) continue;
            if (found.size() == kMostDefinitions)
                FailAt(start, "the file defines more than " + std::to_string(kMostDefinitions) +
                                  " arrays and GFXfonts, far more than a header of fonts holds");
            found.push_back({defined->first, defined->second, start, value});
        }
    }
    return found;
}

// Reads the values of one definition's initializer, each check naming the line it fails on. What
// a check names is made only when it fails, by calling the said given.
class Values {
public:
    explicit Values(CTokens tokens) : tokens(tokens) {}

    template <typename Said>
    void Expect(char punctuation, const Said& where) {
        const CToken token = tokens.Next();
        if (!token.Is(punctuation))
            FailAt(token.line, std::string("expected '") + punctuation + "' " + where() +
                                   ", found " + token.Shown());
    }
    bool Take(char punctuation) { return tokens.Take(punctuation); }
    // A whole number, perhaps with a sign, within low to high.
    template <typename Said>
    int64_t Number(const Said& what, int64_t low, int64_t high) {
        const bool negative = Take('-');
        if (!negative) Take('+');
        const CToken token = tokens.Next();
        if (token.kind != Kind::Number)
            FailAt(token.line, "expected a number for " + what() + ", found " + token.Shown());
        const int64_t value = negative ? -int64_t(token.value) : int64_t(token.value);
        if (value < low || value > high)
            FailAt(token.line, what() + " is " + std::string(negative ? "-" : "") +
                                   std::string(token.text) + ", outside " + std::to_string(low) +
                                   " to " + std::to_string(high));
        return value;
    }
    // The array a font refers to: its name, perhaps cast ("(uint8_t *)name") or as "&name[0]".
    template <typename Said>
    std::string_view Reference(const Said& what) {
        if (tokens.Peek().Is('(')) SkipGroup(tokens, tokens.Next(), true);
        const bool address = Take('&');
        const CToken token = tokens.Next();
        if (token.kind != Kind::Name)
            FailAt(token.line, "expected the name of " + what() + ", found " + token.Shown());
        if (address) {
            const std::string name(token.text);
            Expect('[', [&] { return "after &" + name; });
            Number([&] { return "the index into " + name; }, 0, 0);
            Expect(']', [&] { return "after the index into " + name; });
        }
        return token.text;
    }
    int Line() { return tokens.Peek().line; }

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

// What a message of a check names: part, then the rest said (" of glyph 0x41"), made only when
// the check fails.
template <typename Said>
auto Naming(const char* part, const Said& rest) {
    return [part, &rest] { return part + rest(); };
}

GfxFont ReadFontValues(const Definition& definition) {
    Values values(definition.initializer);
    GfxFont font{definition.name, {}, {}, definition.line};
    const auto of = [&] { return " of the GFXfont '" + std::string(definition.name) + "'"; };
    values.Expect('{', Naming("to open the values", of));
    font.bitmap = values.Reference(Naming("the bitmap", of));
    values.Expect(',', Naming("after the bitmap", of));
    font.glyphs = values.Reference(Naming("the glyphs", of));
    values.Expect(',', Naming("after the glyphs", of));
    font.first = values.Number(Naming("the first code", of), 0, 0xFFFF);
    values.Expect(',', Naming("after the first code", of));
    const int lastLine = values.Line();
    font.last = values.Number(Naming("the last code", of), 0, 0xFFFF);
    if (font.last < font.first)
        FailAt(lastLine, "the last code" + of() + " comes before its first");
    values.Expect(',', Naming("after the last code", of));
    font.lineHeight = values.Number(Naming("the yAdvance", of), 0, 255);
    values.Take(',');
    values.Expect('}', Naming("after the yAdvance", of));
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
    values.Expect('{',
                  [&] { return "to open the glyphs of '" + std::string(definition.name) + "'"; });
    std::vector<GfxGlyph> glyphs;
    size_t count = 0;
    while (!values.Take('}')) {
        const int64_t code = font.first + int64_t(count);
        const auto glyphName = [&] { return " glyph " + CodeName(code); };
        const auto ofGlyph = [&] { return " of" + glyphName(); };
        GfxGlyph glyph;
        glyph.line = values.Line();
        values.Expect('{', Naming("to open", glyphName));
        glyph.offset = values.Number(Naming("the bitmapOffset", ofGlyph), 0, 0xFFFF);
        const auto field = [&](const char* name, int64_t low, int64_t high) {
            const auto fieldName = [&] { return " " + std::string(name) + ofGlyph(); };
            values.Expect(',', Naming("before the", fieldName));
            return values.Number(Naming("the", fieldName), low, high);
        };
        glyph.width = field("width", 0, 255);
        glyph.height = field("height", 0, 255);
        glyph.advance = field("xAdvance", 0, 255);
        glyph.left = field("xOffset", -128, 127);
        glyph.top = field("yOffset", -128, 127);
        values.Take(',');
        values.Expect('}', Naming("after the six values", ofGlyph));
        if (count++ < wanted) glyphs.push_back(glyph);
        if (!values.Take(',')) {
            values.Expect('}', Naming("after", glyphName));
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

// How far into the bitmap the glyphs reach: the end of the bytes of the one reaching furthest.
size_t Reach(const std::vector<GfxGlyph>& glyphs) {
    size_t reach = 0;
    for (const GfxGlyph& glyph : glyphs)
        reach = std::max(reach, size_t(glyph.offset) + glyph.Bytes());
    return reach;
}

// A bitmap's bytes the glyphs can reach; the rest are only counted, as no glyph draws them.
struct Bitmap {
    std::vector<uint8_t> bytes;
    size_t count = 0;  // all the bytes of the array
};

Bitmap ReadBitmap(const Definition& definition, size_t reach) {
    Values values(definition.initializer);
    const auto ofName = [&] { return " of '" + std::string(definition.name) + "'"; };
    values.Expect('{', Naming("to open the bytes", ofName));
    Bitmap bitmap;
    while (!values.Take('}')) {
        const size_t index = bitmap.count++;
        const auto byteName = [&] { return " " + std::to_string(index) + ofName(); };
        const auto byte = uint8_t(values.Number(Naming("byte", byteName), 0, 255));
        if (index < reach) bitmap.bytes.push_back(byte);
        if (!values.Take(',')) {
            values.Expect('}', Naming("after byte", byteName));
            break;
        }
    }
    return bitmap;
}

void CheckBits(const std::vector<GfxGlyph>& glyphs, const GfxFont& font, const Bitmap& bitmap) {
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GfxGlyph& glyph = glyphs[i];
        if (size_t(glyph.offset) + glyph.Bytes() > bitmap.count)
            FailAt(glyph.line, "the " + Counted(glyph.Bytes(), "byte") + " of glyph " +
                                   CodeName(font.first + int64_t(i)) + " from offset " +
                                   std::to_string(glyph.offset) +
                                   (glyph.Bytes() == 1 ? " runs" : " run") + " past the end of '" +
                                   std::string(font.bitmap) + "', which holds " +
                                   std::to_string(bitmap.count));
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
    const Bitmap bitmap = ReadBitmap(
        Find(definitions, font.bitmap, Definition::What::Array, font, "bitmap"), Reach(glyphs));
    CheckBits(glyphs, font, bitmap);
    DecodedFont decoded = Build(glyphs, font, bitmap.bytes);
    const auto fonts = std::count_if(definitions.begin(), definitions.end(), isFont);
    if (fonts > 1)
        decoded.notes.push_back("read the first of its " + std::to_string(fonts) + " GFXfonts, '" +
                                std::string(font.name) + "'");
    return decoded;
}

}  // namespace runeset::formats
