/*
 * Maps the 256 codes of each listed code page to Unicode characters and back, and ties the pages
 * to X11 charset names. Listing is the one source of names: All builds a page from each entry, and
 * Named, Placing and the charset functions search those lists. A page starts without tables; the
 * first Character or Code call runs Fill, which gets the characters through CharactersOf and then
 * has Index build the reverse table. The order of the listing matters, as Placing settles ties by
 * it.
 */
#include "runeset/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <numeric>

namespace runeset {

namespace {

// The names listed, and the name iconv knows each by.
struct Listed {
    std::string name, iconvName;
    Charset charset;
};

// Built once and never changed afterwards, so references to its entries stay good; the functions
// stored by MadeCodePages rely on that.
const std::vector<Listed>& Listing() {
    static const std::vector<Listed> listing = [] {
        std::vector<Listed> list = {
            {"cp437", "CP437", {"IBM", "CP437"}},
            {"cp850", "CP850", {"IBM", "CP850"}},
            {"cp852", "CP852", {"IBM", "CP852"}},
            {"cp866", "CP866", {"IBM", "CP866"}},
            {"cp1250", "CP1250", {"MICROSOFT", "CP1250"}},
            {"cp1251", "CP1251", {"MICROSOFT", "CP1251"}},
            {"cp1252", "CP1252", {"MICROSOFT", "CP1252"}},
        };
        for (const char* part :
             {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "13", "14", "15", "16"})
            list.push_back({std::string("iso-8859-") + part,
                            std::string("ISO-8859-") + part,
                            {"ISO8859", part}});
        list.push_back({"koi8-r", "KOI8-R", {"KOI8", "R"}});
        list.push_back({"koi8-u", "KOI8-U", {"KOI8", "U"}});
        return list;
    }();
    return listing;
}

// The casts matter because tolower is undefined for negative char values. Giving both end
// iterators makes strings of different lengths unequal instead of reading past the shorter one.
bool SameWithoutCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// What a VGA text screen shows at the control codes of CP437.
constexpr char32_t kVgaSymbols[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kVgaHouse = 0x2302;

// Each code's character through iconv, or nothing when the system cannot convert this code page.
std::optional<std::array<char32_t, 256>> ConvertedCodes(const std::string& iconvName) {
    // Naming the byte order fixes the layout of the output and keeps a byte order mark from being
    // added to it.
    iconv_t converter = iconv_open("UTF-32LE", iconvName.c_str());
    if (converter == iconv_t(-1)) return std::nullopt;
    std::array<char32_t, 256> characters;
    for (int code = 0; code < 256; ++code) {
        char in = char(code);
        unsigned char out[8] = {};
        char* from = &in;
        char* to = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh state for each code
        // A code counts only if iconv reports no error, takes the one byte and writes exactly one
        // four-byte character; anything else becomes kNone.
        const bool converted = iconv(converter, &from, &inLeft, &to, &outLeft) != size_t(-1) &&
                               inLeft == 0 && sizeof out - outLeft == 4;
        characters[size_t(code)] =
            converted ? char32_t(out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24)
                      : CodePage::kNone;
    }
    iconv_close(converter);
    return characters;
}

// Each code's character under a listed page; nothing anywhere for a page the system cannot
// convert. Latin-1 is Unicode's first 256, so it needs no converter.
CodePage::Characters CharactersOf(const Listed& listed) {
    std::optional<CodePage::Characters> characters;
    if (listed.name == "iso-8859-1") {
        characters.emplace();
        std::iota(characters->begin(), characters->end(), char32_t{0});
    } else {
        characters = ConvertedCodes(listed.iconvName);
    }
    // The page stays listed even so; its lookups just find nothing.
    if (!characters) {
        characters.emplace();
        characters->fill(CodePage::kNone);
    }
    if (listed.name == "cp437") {
        // Starts at 1, so code 0 keeps what the converter gave. This runs after the fallback
        // above, so cp437 has these symbols even when the system cannot convert it.
        std::copy(std::begin(kVgaSymbols) + 1, std::end(kVgaSymbols), characters->begin() + 1);
        (*characters)[0x7F] = kVgaHouse;
    }
    return *characters;
}

std::vector<CodePage> MadeCodePages() {
    std::vector<CodePage> pages;
    // Only a function is stored for each page here; no converter is opened until a page is first
    // looked into.
    for (const Listed& listed : Listing())
        pages.emplace_back(listed.name, [&listed] { return CharactersOf(listed); });
    return pages;
}

}  // namespace

// Wraps the ready table in a function, so both kinds of page are filled through the same path.
CodePage::CodePage(std::string name, const std::array<char32_t, 256>& characters)
    : CodePage(std::move(name), [characters] { return characters; }) {}

CodePage::CodePage(std::string name, std::function<Characters()> made)
    : name(std::move(name)), made(std::move(made)) {}

// Each lookup must call this before it touches characters or codes. call_once makes threads that
// arrive together wait until both tables are complete; the tables are mutable so that const
// lookups can fill them.
void CodePage::Fill() const {
    std::call_once(*filled, [this] {
        characters = made();
        Index();
    });
}

// Unused codes are left out of the reverse table, so Code can never return one, not even when
// asked for kNone.
void CodePage::Index() const {
    for (int code = 0; code < 256; ++code)
        if (characters[size_t(code)] != kNone)
            codes.emplace_back(characters[size_t(code)], uint8_t(code));
    // Stable, so a character shown at two codes is found at the lower one.
    std::stable_sort(codes.begin(), codes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::optional<char32_t> CodePage::Character(uint8_t code) const {
    Fill();
    if (characters[code] == kNone) return std::nullopt;
    return characters[code];
}

std::optional<uint8_t> CodePage::Code(char32_t character) const {
    Fill();
    // Needs the order Index made. lower_bound stops at the first entry that is not smaller, which
    // for a repeated character is the one with the lowest code.
    const auto found = std::lower_bound(
        codes.begin(), codes.end(), character,
        [](const std::pair<char32_t, uint8_t>& entry, char32_t c) { return entry.first < c; });
    if (found == codes.end() || found->first != character) return std::nullopt;
    return found->second;
}

std::span<const CodePage> CodePage::All() {
    // Lives until the program ends, so the pointers and references that Named and Placing return
    // can be kept.
    static const std::vector<CodePage> pages = MadeCodePages();
    return pages;
}

const CodePage* CodePage::Named(std::string_view name) {
    if (SameWithoutCase(name, "latin1")) name = "iso-8859-1";
    for (const CodePage& page : All())
        if (SameWithoutCase(page.Name(), name)) return &page;
    return nullptr;
}

// Asks every page for its codes and so fills all their tables. With no characters, or none that
// any page has, the first listed page is the result.
const CodePage& CodePage::Placing(std::span<const char32_t> characters) {
    const CodePage* best = &All().front();
    size_t bestCount = 0;
    for (const CodePage& page : All()) {
        // The optional is tested for presence, not for its value, so a character at code 0 counts.
        // A character given twice counts twice.
        const size_t count = size_t(std::count_if(characters.begin(), characters.end(),
                                                  [&page](char32_t c) { return page.Code(c); }));
        if (count > bestCount) {
            best = &page;
            bestCount = count;
        }
    }
    return *best;
}

// Compares names exactly, since listed pages take theirs from the same entries; a page made under
// another name has no charset.
std::optional<Charset> CharsetOf(const CodePage& codePage) {
    for (const Listed& listed : Listing())
        if (listed.name == codePage.Name()) return listed.charset;
    return std::nullopt;
}

// Registry and encoding must both match: "iso8859" with "2" leads to the page iso-8859-2.
const CodePage* CodePageOfCharset(std::string_view registry, std::string_view encoding) {
    for (const Listed& listed : Listing())
        if (SameWithoutCase(listed.charset.registry, registry) &&
            SameWithoutCase(listed.charset.encoding, encoding))
            return CodePage::Named(listed.name);
    return nullptr;
}

}  // namespace runeset
