#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runeset {

// Which Unicode character each of a font's 256 codes shows under a code page (CP437 on VGA text
// screens, an ISO 8859 part or a Windows code page in programs, KOI8 in Russian consoles).
// The tables come from the system's converter (iconv); CP437 shows the VGA symbols at 0x01-0x1F
// and 0x7F, as console fonts' Unicode tables have them.
class CodePage {
public:
    // The code page's name as listed ("cp437", "iso-8859-1", "koi8-r").
    const std::string& Name() const { return name; }
    // The character code shows, or nothing when the code page leaves code unused.
    std::optional<char32_t> Character(uint8_t code) const;
    // The code showing character, or nothing when the code page lacks it.
    std::optional<uint8_t> Code(char32_t character) const;

    // Every code page there is, in the order menus list them.
    static std::span<const CodePage> All();
    // The code page of that name, matched without case ("CP437", "Latin1" for iso-8859-1);
    // nothing for a name it does not know.
    static const CodePage* Named(std::string_view name);
    // The code page that gives most of characters a code, the first listed among equals.
    static const CodePage& Placing(std::span<const char32_t> characters);

    CodePage(std::string name, const std::array<char32_t, 256>& characters);
    // A code page whose characters made gives when they are first asked for.
    using Characters = std::array<char32_t, 256>;
    CodePage(std::string name, std::function<Characters()> made);

    static constexpr char32_t kNone = 0xFFFFFFFF;

private:
    // Makes the tables on first use: opening the system's converter of a page loads a module,
    // and a program that needs one page should not load them all.
    void Fill() const;
    void Index() const;

    std::string name;
    std::function<Characters()> made;
    std::shared_ptr<std::once_flag> filled = std::make_shared<std::once_flag>();
    mutable Characters characters{};                          // kNone where a code shows nothing
    mutable std::vector<std::pair<char32_t, uint8_t>> codes;  // by character, lowest code first
};

// The X11 charset of a code page, as BDF fonts name it (CHARSET_REGISTRY "ISO8859",
// CHARSET_ENCODING "1").
struct Charset {
    std::string registry, encoding;
};
// The charset naming code page, or nothing when it has no standard one.
std::optional<Charset> CharsetOf(const CodePage& codePage);
// The code page a charset names, matched without case; nothing for others (ISO10646 among them).
const CodePage* CodePageOfCharset(std::string_view registry, std::string_view encoding);

}  // namespace runeset
