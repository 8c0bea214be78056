/*
 * Checks the table of 8-bit code pages: which pages exist and in what order, how each maps codes
 * to Unicode characters and back, and how a page is found by name, by charset or by the characters
 * a font holds. Lookups that find nothing give a null page or an empty optional, and the tests
 * cover both. The order of the list carries meaning, because a tie in the guess goes to the page
 * listed first.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "runeset/CodePage.h"

namespace {

using runeset::CodePage;

// The comparison is exact in content and order: 24 pages, with no iso-8859-12. Moving a page can
// change which one CodePage::Placing picks when several place equally many characters.
TEST(CodePage, EveryListedPageComesFromTheSystem) {
    std::vector<std::string> names;
    for (const CodePage& page : CodePage::All()) names.push_back(page.Name());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "cp437",       "cp850",       "cp852",       "cp866",       "cp1250",
                         "cp1251",      "cp1252",      "iso-8859-1",  "iso-8859-2",  "iso-8859-3",
                         "iso-8859-4",  "iso-8859-5",  "iso-8859-6",  "iso-8859-7",  "iso-8859-8",
                         "iso-8859-9",  "iso-8859-10", "iso-8859-11", "iso-8859-13", "iso-8859-14",
                         "iso-8859-15", "iso-8859-16", "koi8-r",      "koi8-u"}));
}

struct KnownPair {
    const char* page;
    uint8_t code;
    char32_t character;  // CodePage::kNone where the page leaves the code unused
};

class CodePagePairs : public testing::TestWithParam<KnownPair> {};

// An unused code is checked one way only, since there is no character to look up in return. For
// the others, comparing an optional with a value also fails when the optional is empty.
TEST_P(CodePagePairs, MapBothWays) {
    const KnownPair& pair = GetParam();
    const CodePage* page = CodePage::Named(pair.page);
    ASSERT_NE(page, nullptr);
    if (pair.character == CodePage::kNone) {
        EXPECT_EQ(page->Character(pair.code), std::nullopt);
        return;
    }
    EXPECT_EQ(page->Character(pair.code), pair.character);
    EXPECT_EQ(page->Code(pair.character), pair.code);
}

// The pairs sit where pages are easily confused. Code 0x01 is a drawn symbol in cp437 but the
// control character itself in iso-8859-1, and KOI8 puts small letters before capitals, so 0xC1 is
// the small Cyrillic a and 0xE1 the capital one.
INSTANTIATE_TEST_SUITE_P(
    Known, CodePagePairs,
    testing::Values(
        // CP437 as a VGA screen draws it: symbols at the control codes, the house at 0x7F.
        KnownPair{"cp437", 0x01, 0x263A}, KnownPair{"cp437", 0x1F, 0x25BC},
        KnownPair{"cp437", 0x7F, 0x2302}, KnownPair{"cp437", 0x41, U'A'},
        KnownPair{"cp437", 0x80, 0x00C7}, KnownPair{"cp437", 0xB0, 0x2591},
        KnownPair{"cp437", 0xE1, 0x00DF}, KnownPair{"cp850", 0xD5, 0x0131},
        KnownPair{"cp852", 0x85, 0x016F}, KnownPair{"cp866", 0x80, 0x0410},
        KnownPair{"cp866", 0xF0, 0x0401}, KnownPair{"cp1250", 0x8A, 0x0160},
        KnownPair{"cp1250", 0x81, CodePage::kNone}, KnownPair{"cp1251", 0x88, 0x20AC},
        KnownPair{"cp1251", 0xC0, 0x0410}, KnownPair{"cp1252", 0x80, 0x20AC},
        KnownPair{"cp1252", 0x81, CodePage::kNone}, KnownPair{"iso-8859-1", 0x01, 0x0001},
        KnownPair{"iso-8859-1", 0xE9, 0x00E9}, KnownPair{"iso-8859-2", 0xA1, 0x0104},
        KnownPair{"iso-8859-3", 0xA5, CodePage::kNone}, KnownPair{"iso-8859-5", 0xB0, 0x0410},
        KnownPair{"iso-8859-7", 0xC1, 0x0391}, KnownPair{"iso-8859-15", 0xA4, 0x20AC},
        KnownPair{"iso-8859-16", 0xAA, 0x0218}, KnownPair{"koi8-r", 0xC1, 0x0430},
        KnownPair{"koi8-r", 0xE1, 0x0410}, KnownPair{"koi8-u", 0xA4, 0x0454}));

// Named gives a null pointer for a name it doesn't know, the empty one included, so a caller must
// check before dereferencing.
TEST(CodePage, NamesMatchWithoutCaseAndLatin1IsIso88591) {
    EXPECT_EQ(CodePage::Named("CP437")->Name(), "cp437");
    EXPECT_EQ(CodePage::Named("KOI8-R")->Name(), "koi8-r");
    EXPECT_EQ(CodePage::Named("Latin1")->Name(), "iso-8859-1");
    EXPECT_EQ(CodePage::Named("iso-8859-12"), nullptr);
    EXPECT_EQ(CodePage::Named("utf-8"), nullptr);
    EXPECT_EQ(CodePage::Named(""), nullptr);
}

// Covers real characters that the page lacks as well as 0x110000, one past the last Unicode code
// point, which must give no code instead of an error.
TEST(CodePage, ACharacterThePageLacksHasNoCode) {
    EXPECT_EQ(CodePage::Named("cp437")->Code(0x20AC), std::nullopt);
    EXPECT_EQ(CodePage::Named("koi8-r")->Code(U'é'), std::nullopt);
    EXPECT_EQ(CodePage::Named("iso-8859-1")->Code(0x110000), std::nullopt);
}

TEST(CodePage, TheGuessIsThePagePlacingMostCharacters) {
    // Cyrillic letters with box drawing: only CP866 has both.
    std::vector<char32_t> console(64);
    // These are the 64 letters from U+0410 to U+044F; with the six line characters that makes 70.
    // cp1251 places just the letters and cp437 just the lines. Among pages that place equally
    // many, the earlier in the list wins, and cp866 stands before the KOI8 pages.
    std::iota(console.begin(), console.end(), char32_t{0x0410});
    console.insert(console.end(), {0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518});
    EXPECT_EQ(CodePage::Placing(console).Name(), "cp866");
    // Latin-1's letters and the euro sign: Windows' Western page.
    std::vector<char32_t> western(96);
    // With the euro sign this makes 97 characters. cp1252 places all of them and iso-8859-1 places
    // 96, while iso-8859-15 has the euro but gave up eight of the others for new characters, so it
    // places 89.
    std::iota(western.begin(), western.end(), char32_t{0x00A0});
    western.push_back(0x20AC);
    EXPECT_EQ(CodePage::Placing(western).Name(), "cp1252");
    // Only ASCII: every page places it, so the first listed wins.
    EXPECT_EQ(CodePage::Placing(std::vector<char32_t>{U'A', U'b'}).Name(), "cp437");
}

// The registry and encoding are the last two fields of an X11 font name. Lookup ignores their
// case, and "microsoft" takes the page name as its encoding. ISO10646 is Unicode, which no 8-bit
// page stands for, so it gives null.
TEST(CodePage, CharsetsNameTheirPagesAndBack) {
    const auto latin2 = runeset::CharsetOf(*CodePage::Named("iso-8859-2"));
    ASSERT_TRUE(latin2);
    EXPECT_EQ(latin2->registry, "ISO8859");
    EXPECT_EQ(latin2->encoding, "2");
    EXPECT_EQ(runeset::CodePageOfCharset("iso8859", "15")->Name(), "iso-8859-15");
    EXPECT_EQ(runeset::CodePageOfCharset("KOI8", "R")->Name(), "koi8-r");
    EXPECT_EQ(runeset::CodePageOfCharset("microsoft", "cp1251")->Name(), "cp1251");
    EXPECT_EQ(runeset::CodePageOfCharset("ISO10646", "1"), nullptr);
}

}  // namespace
