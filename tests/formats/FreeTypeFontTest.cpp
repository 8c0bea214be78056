// Fonts read through FreeType, each held against the same font as Debian's own converters
// (otf2bdf, pcf2bdf, fonttosfnt) make it and the BDF reader reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "FormatTestSupport.h"
#include "HostileFiles.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using formats_test::FontArt;
using formats_test::RunCommand;
using formats_test::ShellQuoted;
using runeset::CodePage;
using runeset::formats::FormatNamed;
using runeset::formats::ReadOptions;

const fs::path kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const fs::path kMiscFonts = "/usr/share/fonts/X11/misc";

bool Installed(const char* program) {
    return RunCommand(std::string("command -v ") + program + " >/dev/null") == 0;
}

void ExpectSameGlyphs(runeset::EZEB& read, runeset::EZEB& expected, int firstCode = 0) {
    runeset::EFontBaseService readService(&read), expectedService(&expected);
    ASSERT_EQ(readService.GetHeight(), expectedService.GetHeight());
    for (int code = firstCode; code < 256; ++code)
        ASSERT_EQ(FontArt(read, uint8_t(code)), FontArt(expected, uint8_t(code)))
            << "code " << code;
}

// The row under the baseline: where the ink of 'H', which stands on it, ends.
int BaselineOf(runeset::EZEB& font) {
    runeset::EFontBaseService service(&font);
    const int width = service.GetCharWidth('H');
    const uint8_t* pixels = service.GetCharData('H');
    int bottom = 0;
    for (int y = 0; y < service.GetHeight(); ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * width + x]) bottom = y + 1;
    return bottom;
}

class OutlineFont : public testing::TestWithParam<int> {};

// otf2bdf's FONT_ASCENT and FONT_DESCENT come from the font's own bounds rather than the size's
// metrics, so its cell is set to ours, baseline on baseline, before the glyphs are compared.
TEST_P(OutlineFont, DrawsTheGlyphsOtf2bdfDraws) {
    if (!fs::exists(kDejaVuMono) || !Installed("otf2bdf"))
        GTEST_SKIP() << "needs fonts-dejavu-core and otf2bdf";
    const int size = GetParam();
    ReadOptions options;
    options.pixelsPerEm = uint32_t(size);
    const auto read = FormatNamed("ttf")->ReadFile(kDejaVuMono, options);
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.codePage, CodePage::Named("iso-8859-1"));
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "U+0000, U+0001")) << read.notes.front();

    fixture::TempDir dir;
    // otf2bdf's exit status says nothing; the file it makes does.
    RunCommand("otf2bdf -p " + std::to_string(size) + " -r 72 -l '32_126 160_255' " +
               ShellQuoted(kDejaVuMono) + " -o " + ShellQuoted(dir / "made.bdf"));
    const int height = runeset::EFontBaseService(read.font.get()).GetHeight();
    const int ascent = BaselineOf(*read.font);
    std::string text = fixture::ReadText(dir / "made.bdf");
    text = std::regex_replace(text, std::regex("\nFONT_ASCENT [0-9]+"),
                              "\nFONT_ASCENT " + std::to_string(ascent));
    text = std::regex_replace(text, std::regex("\nFONT_DESCENT [0-9]+"),
                              "\nFONT_DESCENT " + std::to_string(height - ascent));
    const auto made = FormatNamed("bdf")->Read(
        {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "made.bdf");
    ASSERT_TRUE(made.font) << made.error;
    ExpectSameGlyphs(*read.font, *made.font);
}

INSTANTIATE_TEST_SUITE_P(DejaVuSansMono, OutlineFont, testing::Values(12, 16));

TEST(OutlineFont, FillsTheHeightAskedAndGivesEveryGlyphTheWidestAdvanceWhenFixed) {
    if (!fs::exists(kDejaVuMono)) GTEST_SKIP() << "needs fonts-dejavu-core";
    const fs::path sans = kDejaVuMono.parent_path() / "DejaVuSans.ttf";
    ReadOptions options;
    options.height = 20;
    options.fixed = true;
    const auto read = FormatNamed("ttf")->ReadFile(sans, options);
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.family, "DejaVu Sans");
    runeset::EFontBaseService service(read.font.get());
    EXPECT_EQ(service.GetHeight(), 20);
    EXPECT_EQ(service.GetCharWidth('i'), service.GetCharWidth('W'));
    const auto proportional = FormatNamed("ttf")->ReadFile(sans);
    ASSERT_TRUE(proportional.font) << proportional.error;
    EXPECT_TRUE(formats_test::HasNoteWith(proportional.notes, "drawn 16 rows high"));
    runeset::EFontBaseService plain(proportional.font.get());
    EXPECT_EQ(plain.GetHeight(), 16);
    EXPECT_LT(plain.GetCharWidth('i'), plain.GetCharWidth('W'));
}

// An oblique font's glyphs lean past their advance: in a cell as wide as the advance that ink is
// cut, in one as wide as the widest advance (fixed) it lands.
TEST(OutlineFont, KeepsTheInkPastTheAdvanceThatTheWidestCellHolds) {
    const fs::path oblique = kDejaVuMono.parent_path() / "DejaVuSans-Oblique.ttf";
    if (!fs::exists(oblique)) GTEST_SKIP() << "needs fonts-dejavu-core";
    ReadOptions options;
    options.height = 20;
    const auto proportional = FormatNamed("ttf")->ReadFile(oblique, options);
    options.fixed = true;
    const auto fixed = FormatNamed("ttf")->ReadFile(oblique, options);
    ASSERT_TRUE(proportional.font && fixed.font) << proportional.error << fixed.error;
    const int advance = runeset::EFontBaseService(proportional.font.get()).GetCharWidth('f');
    const int widest = runeset::EFontBaseService(fixed.font.get()).GetCharWidth('f');
    ASSERT_LT(advance + 2, widest);
    // Columns past the advance hold ink in the fixed cell; the others are the same in both.
    const std::string wide = FontArt(*fixed.font, 'f');
    const std::string cut = FontArt(*proportional.font, 'f', widest);
    bool inkPastTheAdvance = false;
    for (size_t at = 0; at < wide.size(); ++at) {
        const size_t column = at % size_t(widest + 1);
        if (column >= size_t(advance))
            inkPastTheAdvance |= wide[at] == '#';
        else
            EXPECT_EQ(wide[at], cut[at]) << "at " << at;
    }
    EXPECT_TRUE(inkPastTheAdvance) << wide;
}

struct FarCase {
    const char* name;
    int16_t ascent, descent, box;  // of fixture::BoxTrueType, read 16 rows high
    bool fixed;
    int width, inkRows;  // in pixels: the advance, and the rows of ink down to the baseline
    bool cut;
};

class OutlineFarBeyondItsCell : public testing::TestWithParam<FarCase> {};

// A box of thousands of pixels a side, more than FreeType draws in a bitmap of its own for the
// largest, keeps what lands in the cell: the rows above the baseline full, the ink beyond cut.
TEST_P(OutlineFarBeyondItsCell, KeepsWhatLandsInTheCell) {
    const FarCase& c = GetParam();
    ReadOptions options;
    options.fixed = c.fixed;
    const auto read = FormatNamed("ttf")->Read(fixture::BoxTrueType(c.ascent, c.descent, c.box),
                                               "box.ttf", options);
    ASSERT_TRUE(read.font) << read.error;
    std::string art;
    for (int y = 0; y < 16; ++y)
        art += (y ? "/" : "") +
               std::string(size_t(c.width), 12 - c.inkRows <= y && y < 12 ? '#' : '.');
    for (const int code : {int(' '), int('A'), 0xFF})
        EXPECT_EQ(FontArt(*read.font, uint8_t(code)), art);
    EXPECT_EQ(formats_test::HasNoteWith(read.notes,
                                        "cut off the ink of 224 glyphs reaching outside "
                                        "the cell (the advance wide, 16 rows high)"),
              c.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineFarBeyondItsCell,
    testing::Values(FarCase{"FitsItsCell", 12, 4, 8, false, 8, 8, false},
                    FarCase{"Box2000Pixels", 12, 4, 2000, false, 8, 12, true},
                    FarCase{"Box2000PixelsFixed", 12, 4, 2000, true, 8, 12, true},
                    // Two pixels a unit: 65534 pixels, where FreeType draws at most 32767.
                    FarCase{"Box65534Pixels", 6, 2, 32767, false, 16, 12, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An X11 font, through FreeType and through pcf2bdf with the BDF reader, under two pages.
TEST(BitmapFont, PcfGivesThePcf2bdfGlyphs) {
    const fs::path pcf = kMiscFonts / "6x13.pcf.gz";
    if (!fs::exists(pcf) || !Installed("pcf2bdf")) GTEST_SKIP() << "needs xfonts-base, pcf2bdf";
    fixture::TempDir dir;
    ASSERT_EQ(RunCommand("pcf2bdf -o " + ShellQuoted(dir / "6x13.bdf") + " " + ShellQuoted(pcf)),
              0);
    for (const char* page : {"iso-8859-1", "koi8-r"}) {
        ReadOptions options;
        options.codePage = CodePage::Named(page);
        const auto read = FormatNamed("pcf")->ReadFile(pcf, options);
        ASSERT_TRUE(read.font) << read.error;
        EXPECT_EQ(read.codePage, options.codePage);
        const auto made = FormatNamed("bdf")->ReadFile(dir / "6x13.bdf", options);
        ASSERT_TRUE(made.font) << made.error;
        ExpectSameGlyphs(*read.font, *made.font);
        // The family name FreeType reads is the one pcf2bdf gives the BDF.
        EXPECT_EQ(read.family, "Fixed");
        EXPECT_EQ(read.family, made.family);
    }
}

// A PCF in a character set other than Unicode and Latin-1 (KOI8-R, ISO8859-2) is read through
// the code page its properties name; one that names none keeps its glyphs at their encodings 0 to
// 255, as pcf2bdf and the BDF reader give them, and says so.
TEST(BitmapFont, PcfOfAnotherCharsetOrNoneGivesThePcf2bdfGlyphs) {
    const fs::path koi8 = kMiscFonts / "6x13-KOI8-R.pcf.gz";
    if (!fs::exists(koi8) || !Installed("pcf2bdf") || !Installed("bdftopcf"))
        GTEST_SKIP() << "needs xfonts-base, pcf2bdf, xfonts-utils";
    fixture::TempDir dir;
    ASSERT_EQ(RunCommand("pcf2bdf -o " + ShellQuoted(dir / "koi8.bdf") + " " + ShellQuoted(koi8)),
              0);
    ReadOptions options;
    options.codePage = CodePage::Named("koi8-r");
    const auto read = FormatNamed("pcf")->ReadFile(koi8, options);
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.codePage, options.codePage);
    const auto made = FormatNamed("bdf")->ReadFile(dir / "koi8.bdf");
    ASSERT_TRUE(made.font) << made.error;
    EXPECT_EQ(made.codePage, options.codePage);
    ExpectSameGlyphs(*read.font, *made.font);

    // The same font with its charset properties taken out.
    ASSERT_EQ(RunCommand("awk '/^CHARSET_/ { next } /^STARTPROPERTIES / { $2 -= 2 } { print }' " +
                         ShellQuoted(dir / "koi8.bdf") + " > " + ShellQuoted(dir / "bare.bdf") +
                         " && bdftopcf -o " +
                         ShellQuoted(dir / "bare.pcf") + " " + ShellQuoted(dir / "bare.bdf")),
              0);
    const auto bare = FormatNamed("pcf")->ReadFile(dir / "bare.pcf");
    ASSERT_TRUE(bare.font) << bare.error;
    EXPECT_EQ(bare.codePage, nullptr);
    EXPECT_TRUE(formats_test::HasNoteWith(
        bare.notes, "its properties name no character set, so each glyph is placed at its "
                    "encoding (0 to 255)"));
    ExpectSameGlyphs(*bare.font, *made.font);
}

// fonttosfnt makes an OpenType bitmap font of the same PCF; it leaves out the glyph of U+0000.
TEST(BitmapFont, OtbGivesThePcfGlyphs) {
    const fs::path pcf = kMiscFonts / "6x13.pcf.gz";
    if (!fs::exists(pcf) || !Installed("fonttosfnt")) GTEST_SKIP() << "needs xfonts-utils";
    fixture::TempDir dir;
    fixture::WriteBytes(dir / "6x13.pcf", formats_test::Gunzip(fixture::ReadBytes(pcf)));
    ASSERT_EQ(RunCommand("fonttosfnt -o " + ShellQuoted(dir / "6x13.otb") + " " +
                         ShellQuoted(dir / "6x13.pcf")),
              0);
    const auto read = FormatNamed("otb")->ReadFile(dir / "6x13.otb");
    ASSERT_TRUE(read.font) << read.error;
    const auto fromPcf = FormatNamed("pcf")->ReadFile(pcf);
    ASSERT_TRUE(fromPcf.font) << fromPcf.error;
    ExpectSameGlyphs(*read.font, *fromPcf.font, 1);
}

void PutLittleEndian(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// A Windows FNT 2.0 font, 4 rows high (ascent 3), of 'A' (3 wide, a diagonal) and 'B' (2 wide, a
// top bar), with the ANSI character set.
std::vector<uint8_t> TinyFnt() {
    constexpr size_t kHeader = 118, kTable = 3 * 4;  // 'A', 'B' and the sentinel
    std::vector<uint8_t> fnt(kHeader + kTable);
    PutLittleEndian(fnt, 0, 0x200, 2);
    PutLittleEndian(fnt, 68, 4, 2);    // points
    PutLittleEndian(fnt, 70, 96, 2);   // vertical resolution
    PutLittleEndian(fnt, 72, 96, 2);   // horizontal resolution
    PutLittleEndian(fnt, 74, 3, 2);    // ascent
    PutLittleEndian(fnt, 83, 400, 2);  // weight
    PutLittleEndian(fnt, 88, 4, 2);    // pixel height; width 0: proportional
    PutLittleEndian(fnt, 91, 3, 2);    // average width
    PutLittleEndian(fnt, 93, 3, 2);    // widest
    fnt[95] = 'A';                     // first character
    fnt[96] = 'B';                     // last character
    fnt[97] = 0;                       // default: the first
    fnt[98] = 0;                       // break character
    PutLittleEndian(fnt, 99, 2, 2);    // bytes a row of the widest glyph
    const uint8_t glyphs[3][4] = {{0x80, 0x40, 0x20, 0x00}, {0xC0, 0, 0, 0}, {0, 0, 0, 0}};
    const uint32_t widths[3] = {3, 2, 2};
    for (size_t i = 0; i < 3; ++i) {
        PutLittleEndian(fnt, kHeader + i * 4, widths[i], 2);
        PutLittleEndian(fnt, kHeader + i * 4 + 2, uint32_t(fnt.size()), 2);
        fnt.insert(fnt.end(), std::begin(glyphs[i]), std::end(glyphs[i]));
    }
    // FreeType reads 148 bytes of header whatever the version, so a font this small is padded.
    fnt.resize(fnt.size() + 32);
    PutLittleEndian(fnt, 109, 0, 4);                           // bits pointer
    PutLittleEndian(fnt, 113, uint32_t(kHeader + kTable), 4);  // bits offset
    PutLittleEndian(fnt, 2, uint32_t(fnt.size()), 4);
    return fnt;
}

// Glyphs 65535 pixels wide that share one bitmap are cut to 255 columns, each keeping the ink of
// its first column, and both cuts are noted.
TEST(BitmapFont, WindowsGlyphsWiderThanACellAreCutTo255) {
    ReadOptions options;
    options.codePage = CodePage::Named("cp437");
    const auto read = FormatNamed("winfnt")->Read(fixture::WideFntGz(16), "wide.fnt.gz", options);
    ASSERT_TRUE(read.font) << read.error;
    std::string art;
    for (int y = 0; y < 16; ++y) art += (y ? "/#" : "#") + std::string(254, '.');
    for (const int code : {0, int('A'), 0xFF}) EXPECT_EQ(FontArt(*read.font, uint8_t(code)), art);
    EXPECT_EQ(read.notes,
              (std::vector<std::string>{"cut 256 glyphs wider than 255 pixels to 255",
                                        "cut off the ink of 256 glyphs reaching outside the cell "
                                        "(the advance wide, 16 rows high)"}));
}

TEST(BitmapFont, WindowsFntReadsByItsHeaderWhateverItsEnding) {
    fixture::TempDir dir;
    for (const char* name : {"tiny.fnt", "tiny.fon"}) {
        fixture::WriteBytes(dir / name, TinyFnt());
        const auto read = runeset::formats::FormatOfPath(dir / name)->ReadFile(dir / name);
        ASSERT_TRUE(read.font) << name << ": " << read.error;
        EXPECT_EQ(FontArt(*read.font, 'A'), "#../.#./..#/...") << name;
        EXPECT_EQ(FontArt(*read.font, 'B'), "##/../../..") << name;
        EXPECT_EQ(FontArt(*read.font, 'C'), "///") << name;
        EXPECT_EQ(read.codePage, CodePage::Named("iso-8859-1"));
    }
    // A resource padded to an alignment, as tools that take it out of a .fon write it, is one too.
    for (const size_t padding : {size_t{1}, size_t{15}, size_t{511}}) {
        std::vector<uint8_t> padded = TinyFnt();
        padded.resize(padded.size() + padding, 0);
        fixture::WriteBytes(dir / "padded.fnt", padded);
        const auto read = FormatNamed("vga")->ReadFile(dir / "padded.fnt");
        ASSERT_TRUE(read.font) << padding << ": " << read.error;
        EXPECT_EQ(read.format, "winfnt");
        EXPECT_EQ(FontArt(*read.font, 'A'), "#../.#./..#/...") << padding;
    }
    // 4096 bytes that happen to start like one, but whose size field disagrees: raw VGA.
    std::vector<uint8_t> vga(4096, 0);
    vga[1] = 0x02;
    fixture::WriteBytes(dir / "vga.fnt", vga);
    const auto raw = FormatNamed("vga")->ReadFile(dir / "vga.fnt");
    ASSERT_TRUE(raw.font) << raw.error;
    EXPECT_EQ(raw.codePage, CodePage::Named("cp437"));
}

struct ErrorCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* format;
    ReadOptions options;
    const char* error;
};

class FreeTypeError : public testing::TestWithParam<ErrorCase> {};

TEST_P(FreeTypeError, SaysWhatIsWrongAndMakesNoFont) {
    const ErrorCase& c = GetParam();
    const auto bytes = c.bytes();
    if (bytes.empty()) GTEST_SKIP() << "the font it needs is not installed";
    const auto read = FormatNamed(c.format)->Read(bytes, "font", c.options);
    EXPECT_FALSE(read.font);
    EXPECT_EQ(read.error, std::string("font: ") + c.error);
}

std::vector<uint8_t> BytesIfThere(const fs::path& path) {
    return fs::exists(path) ? fixture::ReadBytes(path) : std::vector<uint8_t>{};
}

// DejaVu Sans Mono without its character map, through fontTools; without glyph names either, as
// FreeType makes a map of those.
std::vector<uint8_t> WithoutCmap() {
    fixture::TempDir dir;
    if (!fs::exists(kDejaVuMono)) return {};
    const std::string script =
        "import sys; from fontTools.ttLib import TTFont; f = TTFont(sys.argv[1]); "
        "del f['cmap']; f['post'].formatType = 3.0; f.save(sys.argv[2])";
    if (RunCommand("/usr/bin/python3 -c " + ShellQuoted(script) + " " + ShellQuoted(kDejaVuMono) +
                   " " + ShellQuoted(dir / "no-cmap.ttf") + " 2>/dev/null") != 0)
        return {};
    return fixture::ReadBytes(dir / "no-cmap.ttf");
}

ReadOptions With(void (*set)(ReadOptions&)) {
    ReadOptions options;
    set(options);
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeTypeError,
    testing::Values(ErrorCase{"NotAFont",
                              [] { return std::vector<uint8_t>(1000, 'x'); },
                              "ttf",
                              {},
                              "FreeType cannot read it as a font: unknown file format"},
                    ErrorCase{"FaceOutOfRange", [] { return BytesIfThere(kDejaVuMono); }, "ttf",
                              With([](ReadOptions& o) { o.face = 3; }),
                              "it has 1 face; the face number 3 is out of range (0 to 0)"},
                    // FreeType would read 65536 as face 0's first named instance.
                    ErrorCase{"FaceBeyondSixteenBits", [] { return BytesIfThere(kDejaVuMono); },
                              "ttf", With([](ReadOptions& o) { o.face = 65536; }),
                              "it has 1 face; the face number 65536 is out of range (0 to 0)"},
                    ErrorCase{
                        "NoCmap",
                        WithoutCmap,
                        "ttf",
                        {},
                        "it has no character map (cmap), so its glyphs' characters are unknown"},
                    ErrorCase{"SizeOutOfRange", [] { return BytesIfThere(kDejaVuMono); }, "ttf",
                              With([](ReadOptions& o) { o.pixelsPerEm = 300; }),
                              "a size of 300 pixels is out of range: a ZEB font takes 1 to 255"},
                    ErrorCase{"StrikeNotThere",
                              [] {
                                  const auto packed = BytesIfThere(kMiscFonts / "6x13.pcf.gz");
                                  return packed.empty() ? packed : formats_test::Gunzip(packed);
                              },
                              "pcf", With([](ReadOptions& o) { o.height = 20; }),
                              "it has no strike 20 pixels high; its strikes are 13 pixels high"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fonts made to mislead: metrics that give no height, a bitmap that FreeType would load whole.
INSTANTIATE_TEST_SUITE_P(
    Hostile, FreeTypeError,
    testing::Values(
        // FreeType sizes a font to a height by its ascent plus descent.
        ErrorCase{"NoHeight",
                  [] { return fixture::BoxTrueType(0, 0, 8); },
                  "ttf",
                  {},
                  "its ascent (0) plus descent (0) is 0 font units: no height to draw it at"},
        ErrorCase{"NegativeHeight", [] { return fixture::BoxTrueType(2, -10, 8); }, "ttf",
                  With([](ReadOptions& o) { o.height = 20; }),
                  "its ascent (2) plus descent (-10) is -8 font units: no height to draw it at"},
        // Drawn at a size, the cell is its ascent plus descent unless a height is asked.
        ErrorCase{"NoHeightAtTheSize", [] { return fixture::BoxTrueType(0, 0, 8); }, "ttf",
                  With([](ReadOptions& o) { o.pixelsPerEm = 16; }),
                  "its ascent (0) plus descent (0) is 0 pixels at 16 pixels per em: no height to "
                  "draw it at"},
        ErrorCase{"NegativeHeightAtTheSize", [] { return fixture::BoxTrueType(-512, 0, 8); }, "ttf",
                  With([](ReadOptions& o) { o.pixelsPerEm = 16; }),
                  "its ascent (-8) plus descent (0) is -8 pixels at 16 pixels per em: no height "
                  "to draw it at"},
        ErrorCase{"HugeBitmapGlyph",
                  fixture::HugeGlyphPcfGz,
                  "pcf",
                  {},
                  "the glyph of code 32 is a bitmap of 16000 x 1100 pixels (2200000 bytes); "
                  "FreeType loads a bitmap whole, and one of more than 2088960 bytes (65535 x 255 "
                  "pixels, a bit each) is refused"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
