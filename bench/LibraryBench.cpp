// Library figures: the text screen against memset of its bytes, loading plus saving the largest
// font against a plain copy of its file, changing its height and back against a copy of its
// glyph block, reading a font through the formats against the font's
// own loader and against the least a BDF reader does, writing the largest font as an OpenType
// bitmap against FreeType loading every glyph of that file, and the time and peak memory of
// reading hostile files. Prints rows of the benchmark table.
//
// Run with "--read-peak FILE" it is the subject of the hostile-file figures instead: it reads FILE
// through the format its name tells and prints the seconds the read took and its peak resident
// size in kB.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchFolder.h"
#include "BenchTable.h"
#include "FontFixture.h"
#include "HostileFiles.h"
#include "PeakMemory.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"
#include "runeset/FileHandle.h"
#include "runeset/FontHeight.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/Gzip.h"
#include "runeset/formats/HexDigits.h"
#include "runeset/formats/PngDecoder.h"
#include "runeset/formats/SfntFont.h"

namespace {

namespace fs = std::filesystem;
constexpr int kScreenBytes = 640 * 400 * 3;

// A font 255 high with these widths, a third of its pixels ink.
fixture::FontRecipe TallFont(const std::vector<uint8_t>& widths) {
    fixture::FontRecipe recipe;
    recipe.height = 255;
    recipe.widths = widths;
    recipe.pixel = [](int code, int x, int y) {
        return uint8_t((code + x * y) % 3 == 0 ? 255 : 0);
    };
    return recipe;
}

struct LargestFontFile {
    fs::path path = BenchFolder() / "zeb-bench-largest.zeb";
    fs::path copy = BenchFolder() / "zeb-bench-copy.zeb";
    LargestFontFile() {
        fixture::WriteBytes(path, fixture::ZebBytes(TallFont(fixture::UniformWidths(255))));
    }
    ~LargestFontFile() {
        fs::remove(path);
        fs::remove(copy);
    }
};

LargestFontFile& Largest() {
    static LargestFontFile file;
    return file;
}

// A font 255 high with every width from 1 to 255, as a ZEB file and as BDF.
struct VariedFontFiles {
    fs::path zeb = BenchFolder() / "zeb-bench-varied.zeb";
    fs::path bdf = BenchFolder() / "zeb-bench-varied.bdf";
    VariedFontFiles() {
        std::vector<uint8_t> widths(256);
        for (int code = 0; code < 256; ++code) widths[size_t(code)] = uint8_t(1 + code % 255);
        fixture::WriteBytes(zeb, fixture::ZebBytes(TallFont(widths)));
        runeset::EZEB font(zeb.c_str());
        if (!runeset::formats::FormatNamed("bdf")->WriteFile(font, bdf).ok) std::abort();
    }
    ~VariedFontFiles() {
        fs::remove(zeb);
        fs::remove(bdf);
    }
};

VariedFontFiles& Varied() {
    static VariedFontFiles files;
    return files;
}

void LoadVaried(benchmark::State& state) {
    for (auto _ : state) {
        runeset::EZEB font(Varied().zeb.c_str());
        benchmark::DoNotOptimize(&font);
    }
}

void ReadThroughFormat(benchmark::State& state, const char* format, const fs::path& path) {
    for (auto _ : state) {
        const auto read = runeset::formats::FormatNamed(format)->ReadFile(path);
        if (!read.font) state.SkipWithError(read.error.c_str());
    }
}

// The largest font as an OpenType bitmap: 255 rows, 127 of them above the baseline, as many as
// a strike keeps.
const fs::path& LargestOtb() {
    static const fs::path path = BenchFolder() / "zeb-bench-largest.otb";
    return path;
}

runeset::formats::WriteOptions LargestOtbOptions() {
    runeset::formats::WriteOptions options;
    options.baseline = 127;
    return options;
}

void WriteOtb(benchmark::State& state) {
    runeset::EZEB font(Largest().path.c_str());
    for (auto _ : state) {
        const auto written = runeset::formats::FormatNamed("otb")->WriteFile(font, LargestOtb(),
                                                                             LargestOtbOptions());
        if (!written.ok) state.SkipWithError(written.error.c_str());
    }
}

// The file just written, read and every glyph loaded as a program drawing text with it would.
void LoadOtbWithFreeType(benchmark::State& state) {
    for (auto _ : state) {
        const auto bytes = fixture::ReadBytes(LargestOtb());
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0 ||
            FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face) != 0 ||
            FT_Select_Size(face, 0) != 0) {
            state.SkipWithError("FreeType cannot read the OpenType bitmap written");
            break;
        }
        for (FT_UInt glyph = 0; glyph < FT_UInt(face->num_glyphs); ++glyph)
            if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0)
                state.SkipWithError("FreeType cannot load a glyph");
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
}

// A font 255 x 255 like the largest, its third of ink in squares of 2 x 2: a glyph of the
// largest's single pixels needs more points than a TrueType glyph holds (FreeType counts them in
// signed 16 bits), so the TrueType rows write this one.
struct LargestTtfFiles {
    fs::path zeb = BenchFolder() / "zeb-bench-squares.zeb";
    fs::path ttf = BenchFolder() / "zeb-bench-squares.ttf";
    LargestTtfFiles() {
        fixture::FontRecipe recipe = TallFont(fixture::UniformWidths(255));
        recipe.pixel = [](int code, int x, int y) {
            return uint8_t((code + x / 2 * (y / 2)) % 3 == 0 ? 255 : 0);
        };
        fixture::WriteBytes(zeb, fixture::ZebBytes(recipe));
    }
    ~LargestTtfFiles() {
        fs::remove(zeb);
        fs::remove(ttf);
    }
};

LargestTtfFiles& LargestTtf() {
    static LargestTtfFiles files;
    return files;
}

void WriteTtf(benchmark::State& state) {
    runeset::EZEB font(LargestTtf().zeb.c_str());
    for (auto _ : state) {
        const auto written = runeset::formats::FormatNamed("ttf")->WriteFile(font, LargestTtf().ttf,
                                                                             LargestOtbOptions());
        if (!written.ok) state.SkipWithError(written.error.c_str());
    }
}

// The least a writer of that font does: its ink read one bit a pixel, as the TrueType and OTB
// writers read it, and a file as large as the TrueType font saved.
void TtfBound(benchmark::State& state) {
    runeset::EZEB font(LargestTtf().zeb.c_str());
    const runeset::CodePage* page = runeset::CodePage::Named("iso-8859-1");
    const auto size = fs::exists(LargestTtf().ttf) ? fs::file_size(LargestTtf().ttf) : 0;
    const fs::path path = BenchFolder() / "zeb-bench-bound.ttf";
    for (auto _ : state) {
        const runeset::formats::SfntFont glyphs(font, {"bound", 127, page});
        benchmark::DoNotOptimize(glyphs.Glyphs().data());
        runeset::formats::SaveBytes(path, std::vector<uint8_t>(size));
    }
    fs::remove(path);
}

// The file just written, read and every glyph's outline loaded and scaled to the font's height,
// unhinted; drawing them all takes FreeType seconds, no fair measure of the writer.
void LoadTtfWithFreeType(benchmark::State& state) {
    for (auto _ : state) {
        const auto bytes = fixture::ReadBytes(LargestTtf().ttf);
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0 ||
            FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, 255) != 0) {
            state.SkipWithError("FreeType cannot read the TrueType font written");
            break;
        }
        constexpr FT_Int32 kFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
        for (FT_UInt glyph = 0; glyph < FT_UInt(face->num_glyphs); ++glyph)
            if (FT_Load_Glyph(face, glyph, kFlags) != 0)
                state.SkipWithError("FreeType cannot load a glyph");
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
}

void ReadVariedZeb(benchmark::State& state) { ReadThroughFormat(state, "zeb", Varied().zeb); }

void ReadVariedBdf(benchmark::State& state) { ReadThroughFormat(state, "bdf", Varied().bdf); }

// An Adafruit GFX header of 32 MB, nearly all of it bitmap bytes ("0xAB, " in lines of 16), for
// the pace of reading C text.
constexpr size_t kLargeGfxBytes = 32'000'000;

struct LargeGfxFile {
    fs::path path = BenchFolder() / "zeb-bench-large.h";
    LargeGfxFile() { fixture::WriteBytes(path, fixture::GfxLargeHeader(kLargeGfxBytes)); }
    ~LargeGfxFile() { fs::remove(path); }
};

LargeGfxFile& LargeGfx() {
    static LargeGfxFile file;
    return file;
}

void ReadLargeGfx(benchmark::State& state) { ReadThroughFormat(state, "gfx", LargeGfx().path); }

// The least any BDF reader does: the file's bytes read into memory, and the digits of its BITMAP
// rows turned into pixels by the readers' own decoding (digits to bits, bits to pixels), with
// nothing checked and no glyph placed.
void BdfBound(benchmark::State& state) {
    const size_t size = fs::file_size(Varied().bdf);
    for (auto _ : state) {
        auto text = std::make_unique_for_overwrite<char[]>(size);
        std::FILE* file = std::fopen(Varied().bdf.c_str(), "rb");
        const bool read = file && std::fread(text.get(), 1, size, file) == size;
        if (file) std::fclose(file);
        if (!read) {
            state.SkipWithError("read failed");
            break;
        }
        // Two digits make eight pixels, so four bytes of pixels a character is always room.
        auto pixels = std::make_unique_for_overwrite<uint8_t[]>(4 * size + 8);
        uint8_t bits[128];  // a row of 255 pixels takes 32 bytes
        uint8_t* out = pixels.get();
        bool inBitmap = false;
        for (size_t at = 0; at < size;) {
            const char* end =
                static_cast<const char*>(std::memchr(text.get() + at, '\n', size - at));
            const std::string_view line(text.get() + at,
                                        end ? size_t(end - text.get()) - at : size - at);
            at += line.size() + 1;
            if (!inBitmap) {
                inBitmap = line == "BITMAP";
                continue;
            }
            if (line == "ENDCHAR") {
                inBitmap = false;
                continue;
            }
            const size_t count = 4 * runeset::formats::DecodeHex(line, bits);
            runeset::formats::UnpackRow({bits, (count + 7) / 8}, {out, count});
            out += count;
        }
        benchmark::DoNotOptimize(pixels.get());
        benchmark::ClobberMemory();
    }
}

void TextScreen(benchmark::State& state) {
    runeset::EZEB font(16, 8, 1);
    runeset::EFontBaseService service(&font);
    std::mt19937 random(7);
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                service.SetPixel(uint8_t(code), x, y, 0, random() % 3 == 0 ? 255 : 0);
    std::vector<uint8_t> surface(kScreenBytes);
    font.SetSurfaceSize(640, 400);
    font.SetSurface(surface.data());
    font.SetFillBackground(true);
    std::string text(80 * 25, ' ');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char(i * 37 % 256 ? i * 37 % 256 : 1);
    for (auto _ : state) {
        font.DrawTextScreenByRows(0, 0, 0x1F, text.c_str());
        benchmark::DoNotOptimize(surface.data());
    }
}

void ScreenMemset(benchmark::State& state) {
    std::vector<uint8_t> surface(kScreenBytes);
    for (auto _ : state) {
        std::memset(surface.data(), int(state.iterations() & 0xFF), surface.size());
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
}

// The least that drawing the screen cell by cell can cost: each cell's 16 rows of 24 bytes stored
// from ready-made rows, with no glyph read and no colour worked out.
void ScreenRowStores(benchmark::State& state) {
    std::vector<uint8_t> surface(kScreenBytes);
    uint8_t readyRows[32];
    for (int at = 0; at < 32; ++at) readyRows[at] = uint8_t(at * 5);
    constexpr int kRowBytes = 640 * 3, kCellBytes = 8 * 3;
    for (auto _ : state) {
        for (int cell = 0; cell < 80 * 25; ++cell) {
            uint8_t* out = surface.data() + (cell / 80) * 16 * kRowBytes + (cell % 80) * kCellBytes;
            for (int row = 0; row < 16; ++row, out += kRowBytes)
                std::memcpy(out, readyRows + row % 8, kCellBytes);
        }
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
}

void LoadAndSave(benchmark::State& state) {
    for (auto _ : state) {
        runeset::EZEB font(Largest().path.c_str());
        if (!font.Save(Largest().copy.c_str())) state.SkipWithError("save failed");
    }
}

void PlainCopy(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int in = open(Largest().path.c_str(), O_RDONLY);
        const int out = open(Largest().copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t got = 0;
        while ((got = read(in, buffer.data(), buffer.size())) > 0)
            if (write(out, buffer.data(), size_t(got)) != got) state.SkipWithError("write failed");
        close(in);
        close(out);
    }
}

// The largest font's height from 255 to 200, split between top and bottom, and back with the
// rows that removed, as Font, Set height and its undo do.
void SetHeightAndBack(benchmark::State& state) {
    runeset::EZEB font(Largest().path.c_str());
    runeset::EFontBaseService service(&font);
    for (auto _ : state) {
        const std::vector<uint8_t> removed =
            runeset::SetFontHeight(service, 200, runeset::RowEdge::Both);
        runeset::SetFontHeight(service, 255, runeset::RowEdge::Both, removed);
        benchmark::DoNotOptimize(service.GetData());
    }
}

// A plain copy of that font's glyph block into a new one.
void GlyphBlockCopy(benchmark::State& state) {
    runeset::EZEB font(Largest().path.c_str());
    runeset::EFontBaseService service(&font);
    const size_t size = size_t{255} * 255 * 256;
    for (auto _ : state) {
        auto copy = std::make_unique_for_overwrite<uint8_t[]>(size);
        std::memcpy(copy.get(), service.GetData(), size);
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
}

// The input limit of the formats and the largest font's glyph block: what reading any file may
// take, with some room for the rest.
constexpr double kInputLimitMb = double(size_t{128} << 20) / 1e6;
constexpr double kLargestFontMb = 255.0 * 255 * 256 / 1e6;

// A hostile file in the bench folder for as long as it is needed.
struct HostileFile {
    fs::path path;
    std::vector<uint8_t> bytes;
    HostileFile(const char* name, std::vector<uint8_t> made)
        : path(BenchFolder() / name), bytes(std::move(made)) {
        fixture::WriteBytes(path, bytes);
    }
    ~HostileFile() { fs::remove(path); }
    HostileFile(const HostileFile&) = delete;
    HostileFile& operator=(const HostileFile&) = delete;
};

// The subject of the hostile-file figures.
int ReadAndReportPeak(const char* path) {
    const auto start = std::chrono::steady_clock::now();
    const auto read = runeset::formats::FormatToRead(path)->ReadFile(path);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%f %ld\n", took.count(), PeakResidentKilobytes());
    return 0;
}

struct SubjectRuns {
    double seconds = 0;  // the median of three
    double peakMb = 0;   // the highest of three
};

// Reads path three times, each in a fresh process of this program, so that each peak is the
// read's own; nothing when a subject fails.
std::optional<SubjectRuns> ReadInProcessesOfTheirOwn(const fs::path& path) {
    const std::string command =
        fs::read_symlink("/proc/self/exe").string() + " --read-peak " + path.string();
    std::vector<double> seconds;
    long peakKb = 0;
    for (int run = 0; run < 3; ++run) {
        std::FILE* subject = popen(command.c_str(), "r");
        if (!subject) return std::nullopt;
        double took = 0;
        long kb = 0;
        const bool reported = std::fscanf(subject, "%lf %ld", &took, &kb) == 2;
        if (pclose(subject) != 0 || !reported) return std::nullopt;
        seconds.push_back(took);
        peakKb = std::max(peakKb, kb);
    }
    std::sort(seconds.begin(), seconds.end());
    return SubjectRuns{seconds[1], double(peakKb) * 1024 / 1e6};
}

// The median of three times decompressing bytes in this process, in seconds.
double GunzipSeconds(const std::vector<uint8_t>& bytes) {
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto unpacked = runeset::formats::Gunzip(bytes, size_t{128} << 20);
        benchmark::DoNotOptimize(unpacked.Bytes().data());
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[1];
}

// The median of three times decoding the pixels of a PNG file once, read from the open file as
// it goes, in this process, in seconds.
double PngDecodeSeconds(const fs::path& path) {
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const runeset::FileHandle file(std::fopen(path.c_str(), "rb"));
        if (!file) return 0;
        uint64_t sum = 0;
        runeset::formats::DecodePngRuns(file.get(), 8192,
                                        [&sum](const auto& run) { sum += run.rgba[0]; });
        benchmark::DoNotOptimize(sum);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[1];
}

// BMFont text whose 256 page lines all name one large sheet: read once, and beside text padded to
// nearly the input limit.
bool PrintBmFontRows(double budgetMb, const std::string& budget) {
    const HostileFile sheet("zeb-bench-bmfont-sheet.png",
                            fixture::PaddedPngSheet(size_t{120} << 20));
    const std::string sheetName = sheet.path.filename().string();
    const HostileFile pages("zeb-bench-bmfont-pages.fnt", fixture::BmFontOnOneSheet(sheetName, 16));
    const HostileFile padded("zeb-bench-bmfont-padded.fnt",
                             fixture::BmFontOnOneSheet(sheetName, 255, size_t{120} << 20));
    const auto pagesRead = ReadInProcessesOfTheirOwn(pages.path);
    const auto paddedRead = ReadInProcessesOfTheirOwn(padded.path);
    if (!pagesRead || !paddedRead) return false;
    const double decode = PngDecodeSeconds(sheet.path);
    PrintBenchRow(
        {"BMFont read of 256 page lines naming one PNG sheet of 4080 x 4080 pixels "
         "padded to 120 MiB, a 16 x 16 glyph on each page, in a process of its own",
         pagesRead->seconds, "decoding that PNG once from its open file", decode, "s",
         "figure / baseline", pagesRead->seconds / decode,
         BenchGoal{BenchGoal::On::Ratio, true, 1.5}});
    PrintBenchRow(
        {"Peak memory of that read with glyphs of 255 x 255 and the .fnt padded to 120 MiB "
         "(kerning lines)",
         paddedRead->peakMb, budget, budgetMb, "MB", "figure / baseline",
         paddedRead->peakMb / budgetMb, BenchGoal{BenchGoal::On::Ratio, true, 1.2}});
    return true;
}

bool PrintHostileFileRows() {
    const HostileFile rowBomb("zeb-bench-row-bomb.bdf.gz", fixture::BdfRowBomb());
    const HostileFile gzipBomb("zeb-bench-gzip-bomb.psf.gz", fixture::GzipBomb());
    const HostileFile sheet("zeb-bench-sheet.png", fixture::PaddedPngSheet(size_t{127} << 20));
    const HostileFile headFlood("zeb-bench-head-flood.h", fixture::GfxHeadFlood(10'000'000));
    const HostileFile bracketFlood("zeb-bench-bracket-flood.h",
                                   fixture::GfxBracketFlood(10'000'000));
    const HostileFile bracketBomb("zeb-bench-bracket-bomb.h.gz",
                                  fixture::GzipPieces({{std::string(size_t{1} << 20, '{'), 127}}));
    const HostileFile largeGfx("zeb-bench-large-gfx.h", fixture::GfxLargeHeader(size_t{127} << 20));
    const auto rows = ReadInProcessesOfTheirOwn(rowBomb.path);
    const auto refused = ReadInProcessesOfTheirOwn(gzipBomb.path);
    const auto sheetRead = ReadInProcessesOfTheirOwn(sheet.path);
    const auto headRead = ReadInProcessesOfTheirOwn(headFlood.path);
    const auto bracketRead = ReadInProcessesOfTheirOwn(bracketFlood.path);
    const auto bracketBombRead = ReadInProcessesOfTheirOwn(bracketBomb.path);
    const auto largeGfxRead = ReadInProcessesOfTheirOwn(largeGfx.path);
    if (!rows || !refused || !sheetRead || !headRead || !bracketRead || !bracketBombRead ||
        !largeGfxRead)
        return false;
    const double gunzip = GunzipSeconds(rowBomb.bytes);
    PrintBenchRow(
        {"BDF row bomb read (130 KB .bdf.gz: 64 glyphs of a million rows, 122 MiB of "
         "text), in a process of its own",
         rows->seconds, "decompressing that file alone", gunzip, "s", "figure / baseline",
         rows->seconds / gunzip, BenchGoal{BenchGoal::On::Figure, true, 3.0}});
    const double budgetMb = kInputLimitMb + kLargestFontMb;
    const std::string budget = "input limit 128 MiB + the largest font 16.6 MB";
    PrintBenchRow({"Peak memory of that read", rows->peakMb, budget, budgetMb, "MB",
                   "figure / baseline", rows->peakMb / budgetMb,
                   BenchGoal{BenchGoal::On::Ratio, true, 1.2}});
    PrintBenchRow({"Peak memory refusing a gzip bomb (130 KB .psf.gz of 129 MiB of zeros)",
                   refused->peakMb, budget, budgetMb, "MB", "figure / baseline",
                   refused->peakMb / budgetMb, BenchGoal{BenchGoal::On::Ratio, true, 1.2}});
    PrintBenchRow(
        {"Peak memory reading a PNG sheet of 4080 x 4080 pixels padded to 127 MiB "
         "(255 x 255 cells)",
         sheetRead->peakMb, budget, budgetMb, "MB", "figure / baseline",
         sheetRead->peakMb / budgetMb, BenchGoal{BenchGoal::On::Ratio, true, 1.2}});
    const std::pair<const char*, const SubjectRuns&> gfxRows[] = {
        {"Peak memory reading a 10 MB GFX header of one declaration of names ('x x x ... ;')",
         *headRead},
        {"Peak memory reading a 10 MB GFX header of '{' inside each other", *bracketRead},
        {"Peak memory reading a 130 KB .h.gz of 127 MiB of '{' inside each other",
         *bracketBombRead},
        {"Peak memory reading a GFX header of 127 MiB (95 glyphs, the rest bitmap bytes no glyph "
         "reaches)",
         *largeGfxRead},
    };
    for (const auto& [figure, read] : gfxRows)
        PrintBenchRow({figure, read.peakMb, budget, budgetMb, "MB", "figure / baseline",
                       read.peakMb / budgetMb, BenchGoal{BenchGoal::On::Ratio, true, 1.2}});
    return PrintBmFontRows(budgetMb, budget);
}

// The median of three times FreeType alone opening the font of gzip data, unpacked beforehand,
// at its first strike and loading every glyph, in seconds; nothing when it cannot.
std::optional<double> FreeTypeLoadSeconds(const std::vector<uint8_t>& packed) {
    const auto unpacked = runeset::formats::Gunzip(packed, size_t{128} << 20);
    const auto bytes = unpacked.Bytes();
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        bool loaded =
            FT_Init_FreeType(&library) == 0 &&
            FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face) == 0 &&
            FT_Select_Size(face, 0) == 0;
        for (FT_UInt glyph = 0; loaded && glyph < FT_UInt(face->num_glyphs); ++glyph)
            loaded = FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0;
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        if (!loaded) return std::nullopt;
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[1];
}

// Fonts whose glyphs FreeType is asked to draw far larger than any cell: a TrueType box of 2000
// units at 16 rows, where a unit is a pixel, beside the same font with a box of 250 units, which
// FreeType draws whole; and a Windows font whose glyphs, 65535 pixels wide, share one bitmap.
bool PrintHostileFontRows() {
    const HostileFile box("zeb-bench-box.ttf", fixture::BoxTrueType(12, 4, 2000));
    const HostileFile drawnWhole("zeb-bench-box-250.ttf", fixture::BoxTrueType(12, 4, 250));
    const HostileFile wide("zeb-bench-wide.fnt.gz", fixture::WideFntGz(255));
    const auto boxRead = ReadInProcessesOfTheirOwn(box.path);
    const auto wholeRead = ReadInProcessesOfTheirOwn(drawnWhole.path);
    const auto wideRead = ReadInProcessesOfTheirOwn(wide.path);
    const auto freeType = FreeTypeLoadSeconds(wide.bytes);
    if (!boxRead || !wholeRead || !wideRead || !freeType) return false;
    const double budgetMb = kInputLimitMb + kLargestFontMb;
    const std::string budget = "input limit 128 MiB + the largest font 16.6 MB";
    PrintBenchRow(
        {"Read of a TrueType box of 2000 x 2000 pixels at 16 rows (" +
             std::to_string(box.bytes.size()) + " B .ttf, 224 glyphs), in a process of its own",
         boxRead->seconds * 1000,
         "the same font with a box of 250 x 250 pixels, which FreeType draws whole",
         wholeRead->seconds * 1000, "ms", "figure / baseline",
         boxRead->seconds / wholeRead->seconds, BenchGoal{BenchGoal::On::Ratio, true, 1.5}});
    PrintBenchRow({"Peak memory of that read", boxRead->peakMb, budget, budgetMb, "MB",
                   "figure / baseline", boxRead->peakMb / budgetMb,
                   BenchGoal{BenchGoal::On::Ratio, true, 1.2}});
    PrintBenchRow({"Read of a Windows .fnt.gz of 256 glyphs 65535 x 255 sharing one bitmap (" +
                       std::to_string(wide.bytes.size()) +
                       " B, 2 MB unpacked; those of iso-8859-1 drawn), in a process of its own",
                   wideRead->seconds, "FreeType alone loading all 257 glyphs of it, unpacked",
                   *freeType, "s", "figure / baseline", wideRead->seconds / *freeType,
                   std::nullopt});
    PrintBenchRow({"Peak memory of that read", wideRead->peakMb, budget, budgetMb, "MB",
                   "figure / baseline", wideRead->peakMb / budgetMb,
                   BenchGoal{BenchGoal::On::Ratio, true, 1.2}});
    return true;
}

// The seconds a program takes from start to exit, its output thrown away; nothing when it cannot
// start or fails.
std::optional<double> ProcessSeconds(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return std::nullopt;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // otf2bdf's exit status says nothing, so only a crash counts as failing.
    if (!WIFEXITED(status)) return std::nullopt;
    return took.count();
}

const fs::path kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct OutlineConversion {
    double ours, theirs, start;  // medians in seconds
};

// zebtool converting DejaVu Sans Mono at 16 pixels per em beside otf2bdf making the same 191
// printable Latin-1 characters at that size, and zebtool only starting and exiting (--version),
// seven times each in turns.
std::optional<OutlineConversion> OutlineConversionSeconds() {
    if (!fs::exists(kDejaVuMono)) return std::nullopt;
    const std::string zeb = (BenchFolder() / "zeb-bench-dejavu.zeb").string();
    const std::string bdf = (BenchFolder() / "zeb-bench-dejavu.bdf").string();
    std::vector<double> ours, theirs, starts;
    for (int run = 0; run < 7; ++run) {
        const auto converted =
            ProcessSeconds({ZEBTOOL_PATH, "convert", kDejaVuMono.string(), zeb, "--size", "16"});
        const auto made = ProcessSeconds({"otf2bdf", "-p", "16", "-r", "72", "-l", "32_126 160_255",
                                          "-o", bdf, kDejaVuMono.string()});
        const auto started = ProcessSeconds({ZEBTOOL_PATH, "--version"});
        fs::remove(zeb);
        if (!converted || !made || !started || !fs::exists(bdf)) return std::nullopt;
        fs::remove(bdf);
        ours.push_back(*converted);
        theirs.push_back(*made);
        starts.push_back(*started);
    }
    const auto median = [](std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        return times[3];
    };
    return OutlineConversion{median(ours), median(theirs), median(starts)};
}

// Keeps the median of each benchmark's repetitions, in milliseconds.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianMs;
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medianMs[run.run_name.function_name] =
                    run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    void Finalize() override {}
};

}  // namespace

BENCHMARK(TextScreen)->Repetitions(9)->ReportAggregatesOnly(true)->MinTime(0.05);
BENCHMARK(ScreenMemset)->Repetitions(9)->ReportAggregatesOnly(true)->MinTime(0.05);
BENCHMARK(ScreenRowStores)->Repetitions(9)->ReportAggregatesOnly(true)->MinTime(0.05);
BENCHMARK(LoadAndSave)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCopy)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(SetHeightAndBack)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GlyphBlockCopy)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadVaried)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadVariedZeb)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadVariedBdf)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLargeGfx)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BdfBound)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteOtb)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadOtbWithFreeType)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriteTtf)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTtfWithFreeType)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TtfBound)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--read-peak") return ReadAndReportPeak(argv[2]);
    benchmark::Initialize(&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    fs::remove(LargestOtb());
    auto& ms = collector.medianMs;
    const double screenUs = ms["TextScreen"] * 1000, memsetUs = ms["ScreenMemset"] * 1000;
    PrintBenchRow({"DrawTextScreenByRows, 80x25 cells of an 8x16 font", screenUs,
                   "memset of 640x400x3 B", memsetUs, "us", "bandwidth share (memset / figure)",
                   memsetUs / screenUs, BenchGoal{BenchGoal::On::Ratio, false, 0.25}});
    const double storesUs = ms["ScreenRowStores"] * 1000;
    PrintBenchRow({"Bound: only the stores of those 32,000 glyph rows, from ready-made rows",
                   storesUs, "memset of 640x400x3 B", memsetUs, "us",
                   "bandwidth share (memset / figure)", memsetUs / storesUs, std::nullopt});
    PrintBenchRow({"Load + save of a 255x255 font (16.6 MB)", ms["LoadAndSave"],
                   "plain read/write copy", ms["PlainCopy"], "ms", "figure / baseline",
                   ms["LoadAndSave"] / ms["PlainCopy"],
                   BenchGoal{BenchGoal::On::Ratio, true, 2.0}});
    PrintBenchRow({"Set height of a 255x255 font to 200 and back (both edges)",
                   ms["SetHeightAndBack"], "plain copy of its glyph block (16.6 MB)",
                   ms["GlyphBlockCopy"], "ms", "figure / baseline",
                   ms["SetHeightAndBack"] / ms["GlyphBlockCopy"],
                   BenchGoal{BenchGoal::On::Ratio, true, 4.0}});
    const double loadMs = ms["LoadVaried"];
    PrintBenchRow({"ZEB read through the formats (zebtool), 255 high, widths 1 to 255 (8.3 MB)",
                   ms["ReadVariedZeb"], "the font's own load of the file", loadMs, "ms",
                   "figure / baseline", ms["ReadVariedZeb"] / loadMs,
                   BenchGoal{BenchGoal::On::Ratio, true, 1.5}});
    PrintBenchRow({"BDF read of the same font (256 glyphs 255 high, widths 1 to 255)",
                   ms["ReadVariedBdf"], "the font's own load of its ZEB file", loadMs, "ms",
                   "figure / baseline", ms["ReadVariedBdf"] / loadMs,
                   BenchGoal{BenchGoal::On::Ratio, true, 1.5}});
    const double boundMs = ms["BdfBound"];
    PrintBenchRow(
        {"Bound: reading that BDF file and turning its BITMAP digits into pixels as the reader "
         "does, nothing checked",
         boundMs, "the font's own load of its ZEB file", loadMs, "ms", "figure / baseline",
         boundMs / loadMs, std::nullopt});
    PrintBenchRow({"The same BDF read beside that bound", ms["ReadVariedBdf"], "the bound", boundMs,
                   "ms", "figure / baseline", ms["ReadVariedBdf"] / boundMs, std::nullopt});
    // C text takes more to read than BDF's rows of hex digits: the goal is a pace of the same
    // order.
    const auto mbPerSecond = [&](const fs::path& path, const char* read) {
        return double(fs::file_size(path)) / 1e6 / (ms[read] / 1000);
    };
    const double bdfRate = mbPerSecond(Varied().bdf, "ReadVariedBdf");
    const double gfxRate = mbPerSecond(LargeGfx().path, "ReadLargeGfx");
    PrintBenchRow({"GFX read of a 32 MB header (95 glyphs, bitmap bytes '0xAB, ' in lines of 16)",
                   gfxRate, "the BDF read above", bdfRate, "MB/s", "figure / baseline",
                   gfxRate / bdfRate, BenchGoal{BenchGoal::On::Ratio, false, 0.1}});
    PrintBenchRow({"OpenType bitmap (.otb) write of a 255x255 font", ms["WriteOtb"],
                   "FreeType loading every glyph of the file just written",
                   ms["LoadOtbWithFreeType"], "ms", "figure / baseline",
                   ms["WriteOtb"] / ms["LoadOtbWithFreeType"],
                   BenchGoal{BenchGoal::On::Ratio, true, 1.0}});
    PrintBenchRow({"TrueType (.ttf) write of a 255x255 font, ink in 2x2 squares", ms["WriteTtf"],
                   "FreeType loading every glyph's outline of the file just written",
                   ms["LoadTtfWithFreeType"], "ms", "figure / baseline",
                   ms["WriteTtf"] / ms["LoadTtfWithFreeType"],
                   BenchGoal{BenchGoal::On::Ratio, true, 1.0}});
    PrintBenchRow({"Bound: that font's ink read one bit a pixel and a file as large saved",
                   ms["TtfBound"],
                   "FreeType loading every glyph's outline of the file just written",
                   ms["LoadTtfWithFreeType"], "ms", "figure / baseline",
                   ms["TtfBound"] / ms["LoadTtfWithFreeType"], std::nullopt});
    if (const auto outline = OutlineConversionSeconds()) {
        const char* otf2bdf = "otf2bdf making its 191 printable Latin-1 characters at that size";
        PrintBenchRow(
            {"zebtool convert of DejaVu Sans Mono to ZEB at 16 pixels per em, whole "
             "process",
             outline->ours * 1000, otf2bdf, outline->theirs * 1000, "ms", "figure / baseline",
             outline->ours / outline->theirs, BenchGoal{BenchGoal::On::Ratio, true, 1.0}});
        PrintBenchRow({"Bound: zebtool starting and exiting (--version), whole process",
                       outline->start * 1000, otf2bdf, outline->theirs * 1000, "ms",
                       "figure / baseline", outline->start / outline->theirs, std::nullopt});
    } else {
        std::printf("(no outline font row: needs fonts-dejavu-core and otf2bdf)\n");
    }
    const bool hostileRead = PrintHostileFileRows();
    const bool hostileFontsRead = PrintHostileFontRows();
    benchmark::Shutdown();
    if (!hostileRead || !hostileFontsRead) {
        std::fprintf(stderr, "library_bench: a subject reading a hostile file failed\n");
        return 1;
    }
}
