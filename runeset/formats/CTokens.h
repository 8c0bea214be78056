#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runeset::formats {

// One token of C source text.
struct CToken {
    enum class Kind {
        End,          // past the last token
        Name,         // an identifier or keyword
        Number,       // a whole number, its value in value
        Punctuation,  // one character: { } ( ) [ ] , ; = - & * ...
        Literal,      // a string or character literal, which fonts have no use for
    };
    Kind kind = Kind::End;
    std::string_view text;
    int line = 0;  // where the token starts, counting from 1
    // A number's value; anything past kHuge reads as kHuge, which no field of a font takes.
    uint64_t value = 0;
    static constexpr uint64_t kHuge = uint64_t{1} << 32;

    bool Is(char punctuation) const {
        return kind == Kind::Punctuation && text.size() == 1 && text.front() == punctuation;
    }
    // How an error message shows the token: 'x', or "the end of the file".
    std::string Shown() const;
};

// The tokens of C source text, one at a time. Comments and preprocessor lines are passed over,
// and so are the lines an "#if 0" drops, up to its #else, #elif or #endif; other conditionals are
// not followed, so the text of each of their branches is read. A copy remembers its place, so a
// reader can come back to a declaration later.
class CTokens {
public:
    explicit CTokens(std::string_view text) : text(text) {}

    // The next token; throws FormatError ("line 3: ...") for a comment, literal or "#if 0" never
    // closed and a number that is none.
    CToken Next() {
        CToken token;
        if (looked)
            token = ahead;
        else
            Read(token);
        looked = false;
        return token;
    }
    // The next token, left in place; it is read once, however often it is looked at.
    const CToken& Peek() {
        if (!looked) Read(ahead);
        looked = true;
        return ahead;
    }
    // Takes the punctuation when it comes next.
    bool Take(char punctuation) {
        if (!Peek().Is(punctuation)) return false;
        looked = false;
        return true;
    }

private:
    // Reading a token into its place rather than returning it spares copying it: a header may
    // hold tens of millions.
    void Read(CToken& token);
    void SkipBlanks();
    void SkipLine();
    void SkipLogicalLine();
    bool JoinsNextLine() const;
    void SkipBlockComment();
    void SkipDirective();
    std::string_view DirectiveAt(size_t hash) const;
    bool DropsLines(size_t hash) const;
    void SkipDroppedLines(int opened);
    void NumberAt(size_t start, CToken& token);
    void LiteralAt(size_t start, CToken& token);
    void Fail(int at, const std::string& what) const;

    std::string_view text;
    size_t at = 0;
    int line = 1;
    bool lineStart = true;  // only blanks since the line began, so '#' starts a directive
    CToken ahead;           // the next token, once looked at
    bool looked = false;    // whether ahead holds it; at is past it then
};

}  // namespace runeset::formats
