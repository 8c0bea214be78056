// Library figures: the text screen against memset of its bytes, loading plus saving the largest
// font against a plain copy of its file, and reading a font through the formats against the
// font's own loader and against the least a BDF reader does. Prints rows of the benchmark table.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BenchFolder.h"
#include "BenchTable.h"
#include "FontFixture.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/HexDigits.h"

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

void ReadVariedZeb(benchmark::State& state) { ReadThroughFormat(state, "zeb", Varied().zeb); }

void ReadVariedBdf(benchmark::State& state) { ReadThroughFormat(state, "bdf", Varied().bdf); }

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
BENCHMARK(LoadVaried)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadVariedZeb)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadVariedBdf)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BdfBound)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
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
    benchmark::Shutdown();
}
