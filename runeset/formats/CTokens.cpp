#include "runeset/formats/CTokens.h"

#include <algorithm>
#include <optional>

#include "runeset/TextNumber.h"
#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

// What each character can be part of in C source, looked up in place rather than asked of
// <cctype> a call at a time: a header may hold a hundred million characters.
enum CharacterClass : uint8_t {
    kNameCharacter = 1,    // a letter, a digit or '_'
    kNumberCharacter = 2,  // one of those or '.', which a number that is none may hold
    kLineBlank = 4,        // a blank other than a line's end
    kSkipped = 8,          // what may start something passed over: a blank, '#' or '/'
};

struct CharacterClasses {
    uint8_t of[256];
};

constexpr CharacterClasses kClasses = [] {
    CharacterClasses table{};
    const auto add = [&](char first, char last, uint8_t classes) {
        for (int c = first; c <= last; ++c) table.of[c] |= classes;
    };
    add('a', 'z', kNameCharacter | kNumberCharacter);
    add('A', 'Z', kNameCharacter | kNumberCharacter);
    add('0', '9', kNameCharacter | kNumberCharacter);
    add('_', '_', kNameCharacter | kNumberCharacter);
    add('.', '.', kNumberCharacter);
    for (const char c : {' ', '\t', '\v', '\f', '\r'}) add(c, c, kLineBlank | kSkipped);
    for (const char c : {'\n', '#', '/'}) add(c, c, kSkipped);
    return table;
}();

bool Is(char c, CharacterClass wanted) {
    return (kClasses.of[static_cast<unsigned char>(c)] & wanted) != 0;
}

// Where the run of characters of the class that starts at at ends.
size_t RunEnd(std::string_view text, size_t at, CharacterClass wanted) {
    while (at < text.size() && Is(text[at], wanted)) ++at;
    return at;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a number's digits in base, saturating at kHuge; nothing when a digit is not one.
std::optional<uint64_t> DigitsValue(std::string_view digits, int base) {
    const auto value = WholeNumber(digits, base, false);
    if (!value) return std::nullopt;
    return std::min(uint64_t(*value), CToken::kHuge);
}

// The value of a C integer constant ("0x1F", "017", "42u"); nothing for other text.
std::optional<uint64_t> IntegerValue(std::string_view text) {
    const auto suffix = [](char c) { return c == 'u' || c == 'U' || c == 'l' || c == 'L'; };
    while (!text.empty() && suffix(text.back())) text.remove_suffix(1);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return DigitsValue(text.substr(2), 16);
    if (text.size() > 1 && text[0] == '0') return DigitsValue(text.substr(1), 8);
    return text.empty() ? std::nullopt : DigitsValue(text, 10);
}

}  // namespace

std::string CToken::Shown() const {
    if (kind == Kind::End) return "the end of the file";
    constexpr size_t kLongest = 20;
    return "'" + std::string(text.substr(0, kLongest)) + (text.size() > kLongest ? "...'" : "'");
}

void CTokens::Fail(int where, const std::string& what) const {
    throw FormatError("line " + std::to_string(where) + ": " + what);
}

// Whether the line at hand, at whose '\n' the place is, ends in a backslash that joins the next
// one to it.
bool CTokens::JoinsNextLine() const {
    const std::string_view before = text.substr(0, at);
    return at < text.size() && (before.ends_with('\\') || before.ends_with("\\\r"));
}

// Passes the rest of the line, and the lines a backslash at a line's end joins to it.
void CTokens::SkipLine() {
    for (;;) {
        at = std::min(text.find('\n', at), text.size());
        if (!JoinsNextLine()) return;
        ++at;
        ++line;
    }
}

// Passes the rest of the line and the lines joined to it as SkipLine does, and the comments on
// them, which may run on over more lines: a directive's line, or one an "#if 0" drops.
void CTokens::SkipLogicalLine() {
    for (;;) {
        while (at < text.size() && text[at] != '\n') {
            if (text.substr(at, 2) == "//") {
                SkipLine();
                return;
            }
            if (text.substr(at, 2) == "/*")
                SkipBlockComment();
            else
                ++at;
        }
        if (!JoinsNextLine()) return;
        ++at;
        ++line;
    }
}

void CTokens::SkipBlockComment() {
    const int opened = line;
    for (at += 2; at + 1 < text.size(); ++at) {
        if (text[at] == '\n') ++line;
        if (text[at] == '*' && text[at + 1] == '/') {
            at += 2;
            return;
        }
    }
    Fail(opened, "the comment opened here is never closed");
}

// The name of the directive whose '#' is at hash: "if", "endif", ...
std::string_view CTokens::DirectiveAt(size_t hash) const {
    const size_t start = RunEnd(text, hash + 1, kLineBlank);
    return text.substr(start, RunEnd(text, start, kNameCharacter) - start);
}

// Whether the directive whose '#' is at hash is "#if 0", perhaps with a comment after it.
bool CTokens::DropsLines(size_t hash) const {
    const std::string_view name = DirectiveAt(hash);
    if (name != "if") return false;
    const size_t condition =
        RunEnd(text, size_t(name.data() - text.data()) + name.size(), kLineBlank);
    if (text.substr(condition, 1) != "0") return false;
    const std::string_view after = text.substr(RunEnd(text, condition + 1, kLineBlank), 2);
    return after.empty() || after.front() == '\n' || after == "//" || after == "/*";
}

// Passes a directive's line, and when it is "#if 0" the lines that drops.
void CTokens::SkipDirective() {
    const int opened = line;
    const bool drops = DropsLines(at);
    SkipLogicalLine();
    if (drops) SkipDroppedLines(opened);
}

// Passes the lines after an "#if 0" of line opened, up to the #else, #elif or #endif that ends
// what it drops, counting the conditionals opened and closed among them; that last directive's
// line is passed too, so the text after it is read.
void CTokens::SkipDroppedLines(int opened) {
    int depth = 0;
    while (at < text.size()) {
        ++at;  // the '\n' ending the line before
        ++line;
        at = RunEnd(text, at, kLineBlank);
        const std::string_view name = text.substr(at, 1) == "#" ? DirectiveAt(at) : "";
        if (name == "if" || name == "ifdef" || name == "ifndef") {
            ++depth;
        } else if (name == "else" || name == "elif" || name == "endif") {
            if (depth == 0) {
                SkipLogicalLine();
                return;
            }
            if (name == "endif") --depth;
        }
        SkipLogicalLine();
    }
    Fail(opened, "the '#if 0' here is never closed by an #endif");
}

void CTokens::SkipBlanks() {
    while (at < text.size() && Is(text[at], kSkipped)) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
            ++at;
            lineStart = true;
        } else if (Is(c, kLineBlank)) {
            at = RunEnd(text, at, kLineBlank);
        } else if (c == '#' && lineStart) {
            SkipDirective();
        } else if (c == '/' && text.substr(at, 2) == "//") {
            SkipLine();
        } else if (c == '/' && text.substr(at, 2) == "/*") {
            SkipBlockComment();
        } else {
            return;
        }
    }
}

void CTokens::NumberAt(size_t start, CToken& token) {
    at = RunEnd(text, start, kNumberCharacter);
    const std::string_view number = text.substr(start, at - start);
    const auto value = IntegerValue(number);
    if (!value) Fail(line, "'" + std::string(number.substr(0, 20)) + "' is not a whole number");
    token = {CToken::Kind::Number, number, line, *value};
}

void CTokens::LiteralAt(size_t start, CToken& token) {
    const char quote = text[at++];
    while (at < text.size() && text[at] != quote && text[at] != '\n')
        at += text[at] == '\\' && at + 1 < text.size() && text[at + 1] != '\n' ? 2 : 1;
    if (at >= text.size() || text[at] != quote)
        Fail(line, std::string("the ") + (quote == '"' ? "string" : "character") +
                       " literal is never closed on its line");
    ++at;
    token = {CToken::Kind::Literal, text.substr(start, at - start), line};
}

void CTokens::Read(CToken& token) {
    SkipBlanks();
    lineStart = false;
    const size_t start = at;
    if (at >= text.size()) {
        token = {CToken::Kind::End, {}, line};
    } else if (IsDigit(text[at])) {
        NumberAt(start, token);
    } else if (text[at] == '"' || text[at] == '\'') {
        LiteralAt(start, token);
    } else if (Is(text[at], kNameCharacter)) {
        at = RunEnd(text, start, kNameCharacter);
        token = {CToken::Kind::Name, text.substr(start, at - start), line};
    } else {
        ++at;
        token = {CToken::Kind::Punctuation, text.substr(start, 1), line};
    }
}

}  // namespace runeset::formats
