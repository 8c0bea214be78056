#include "runeset/formats/CTokens.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

bool IsNameCharacter(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }

// The value of a number's digits in base, saturating at kHuge; nothing when a digit is not one.
std::optional<uint64_t> DigitsValue(std::string_view digits, int base) {
    uint64_t value = 0;
    for (const char c : digits) {
        const auto byte = static_cast<unsigned char>(c);
        const int digit = std::isdigit(byte)   ? c - '0'
                          : std::isalpha(byte) ? std::tolower(byte) - 'a' + 10
                                               : base;
        if (digit < 0 || digit >= base) return std::nullopt;
        value = std::min(value * uint64_t(base) + uint64_t(digit), CToken::kHuge);
    }
    return value;
}

// The value of a C integer constant ("0x1F", "017", "42u"); nothing for other text.
std::optional<uint64_t> IntegerValue(std::string_view text) {
    while (!text.empty() && (std::tolower(static_cast<unsigned char>(text.back())) == 'u' ||
                             std::tolower(static_cast<unsigned char>(text.back())) == 'l'))
        text.remove_suffix(1);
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

// Passes the rest of the line, and the lines a backslash at a line's end joins to it.
void CTokens::SkipLine() {
    for (;;) {
        while (at < text.size() && text[at] != '\n') ++at;
        const std::string_view before = text.substr(0, at);
        if (at == text.size() || !(before.ends_with("\\") || before.ends_with("\\\r"))) return;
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

void CTokens::SkipBlanks() {
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
            ++at;
            lineStart = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '#' && lineStart) {
            SkipLine();
        } else if (text.substr(at, 2) == "//") {
            SkipLine();
        } else if (text.substr(at, 2) == "/*") {
            SkipBlockComment();
        } else {
            return;
        }
    }
}

CToken CTokens::NumberAt(size_t start) {
    while (at < text.size() && (IsNameCharacter(text[at]) || text[at] == '.')) ++at;
    const std::string_view number = text.substr(start, at - start);
    const auto value = IntegerValue(number);
    if (!value) Fail(line, "'" + std::string(number.substr(0, 20)) + "' is not a whole number");
    return {CToken::Kind::Number, number, line, *value};
}

CToken CTokens::LiteralAt(size_t start) {
    const char quote = text[at++];
    while (at < text.size() && text[at] != quote && text[at] != '\n')
        at += text[at] == '\\' && at + 1 < text.size() && text[at + 1] != '\n' ? 2 : 1;
    if (at >= text.size() || text[at] != quote)
        Fail(line, std::string("the ") + (quote == '"' ? "string" : "character") +
                       " literal is never closed on its line");
    ++at;
    return {CToken::Kind::Literal, text.substr(start, at - start), line};
}

CToken CTokens::Next() {
    SkipBlanks();
    lineStart = false;
    const size_t start = at;
    if (at >= text.size()) return {CToken::Kind::End, {}, line};
    const char c = text[at];
    if (std::isdigit(static_cast<unsigned char>(c))) return NumberAt(start);
    if (c == '"' || c == '\'') return LiteralAt(start);
    if (IsNameCharacter(c)) {
        while (at < text.size() && IsNameCharacter(text[at])) ++at;
        return {CToken::Kind::Name, text.substr(start, at - start), line};
    }
    ++at;
    return {CToken::Kind::Punctuation, text.substr(start, 1), line};
}

CToken CTokens::Peek() const { return CTokens(*this).Next(); }

}  // namespace runeset::formats
