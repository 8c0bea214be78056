#include "Commands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "TerminalText.h"
#include "ToolError.h"
#include "runeset/CharacterText.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"
#include "runeset/MissingBox.h"
#include "runeset/SafeSave.h"
#include "runeset/TextScreen.h"
#include "runeset/formats/CSourceGlyphs.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/ExportTarget.h"
#include "runeset/formats/FontNaming.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/GfxWriter.h"
#include "runeset/formats/PngEncoder.h"
#include "runeset/formats/UserFonts.h"

namespace zebtool {

namespace {

namespace fs = std::filesystem;
using runeset::EFontBaseService;
using runeset::EZEB;
using runeset::formats::Counted;
using runeset::formats::FontFormat;

using runeset::formats::FormatTraits;
using runeset::formats::WritingChoices;

// The names of the formats that read (or write) and have a trait, as a list: "ttf, otb or pcf".
std::string FormatsWith(const std::function<bool(const FormatTraits&)>& has, bool writing,
                        std::string_view lastJoin) {
    std::vector<std::string_view> names;
    for (const FontFormat& format : runeset::formats::AllFormats())
        if ((writing ? format.CanWrite() : format.CanRead()) && has(format.Traits()))
            names.push_back(format.Name());
    std::string list;
    for (size_t at = 0; at < names.size(); ++at)
        list += std::string(at == 0                  ? ""
                            : at + 1 == names.size() ? " " + std::string(lastJoin) + " "
                                                     : ", ") +
                std::string(names[at]);
    return list;
}

constexpr int32_t kScreenWidth = runeset::kTextScreenWidth,
                  kScreenHeight = runeset::kTextScreenHeight;
// A line of text wider than this is surely a mistake, and its picture would be huge.
constexpr uint64_t kMaxLineWidth = 100'000;

void PrintNotes(const std::string& name, const std::vector<std::string>& notes, std::ostream& err) {
    for (const std::string& note : notes) err << "zebtool: " << name << ": " << note << "\n";
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string UnknownFormat(const std::string& path, const char* option) {
    return "cannot tell the format of " + Quoted(path) + " from its name; name it with " + option;
}

// The input's format: the one named with --from, or else the one its name stands for.
const FontFormat& InputFormat(const Options& options) {
    const FontFormat* format = options.from.empty() ? runeset::formats::FormatToRead(options.input)
                                                    : runeset::formats::FormatNamed(options.from);
    if (format == nullptr)
        throw ToolError(ToolError::kBadUsage, UnknownFormat(options.input, "--from"));
    if (!format->CanRead())
        throw ToolError(
            ToolError::kBadUsage,
            std::string(format->Name()) + " files can only be written: " + Quoted(options.input));
    return *format;
}

// Where and as what the output goes, as the editor's Export decides; --to gives a name without
// an ending its ending, and must not contradict a known one.
runeset::formats::ExportTarget OutputTarget(const Options& options) {
    const FontFormat* forced =
        options.to.empty() ? nullptr : runeset::formats::FormatNamed(options.to);
    auto target = runeset::formats::ChooseExportTarget(options.output, forced);
    if (target.format == nullptr)
        throw ToolError(ToolError::kBadUsage, target.error.empty()
                                                  ? UnknownFormat(options.output, "--to")
                                                  : target.error);
    if (forced != nullptr && target.format != forced)
        throw ToolError(ToolError::kBadUsage, Quoted(options.output) + " is named as a " +
                                                  std::string(target.format->Name()) +
                                                  " file, not " + options.to +
                                                  "; leave out its ending or --to");
    return target;
}

// Refuses a write to output where it, or a file written with it (a page, a header), is the input
// file or one the input named and was read with (a page), links followed.
void RefuseToOverwrite(const std::string& input, const std::string& output,
                       const std::vector<fs::path>& written = {},
                       const std::vector<fs::path>& read = {}) {
    std::error_code ignored;
    if (fs::equivalent(input, output, ignored))
        throw ToolError(ToolError::kBadUsage,
                        Quoted(output) + " is the input file; zebtool never writes over its input");
    for (const fs::path& file : written) {
        const std::string what =
            file == fs::path(output)
                ? Quoted(output)
                : Quoted(file.string()) + ", which is written with " + Quoted(output) + ",";
        if (fs::equivalent(input, file, ignored))
            throw ToolError(ToolError::kBadUsage,
                            what + " is the input file; zebtool never writes over its input");
        for (const fs::path& page : read)
            if (fs::equivalent(page, file, ignored))
                throw ToolError(ToolError::kBadUsage,
                                what + " is " + Quoted(page.string()) +
                                    ", which the input was read with; zebtool never writes over "
                                    "its input");
    }
}

// Each reading choice concerns some formats; asked of another, it would be silently ignored.
// The code page may serve the output or the text instead, where codePageServes says so.
void RefuseForeignChoices(const Options& options, const FontFormat& format, bool codePageServes) {
    const auto refuse = [&](const char* choice, bool FormatTraits::*trait) {
        if (format.Traits().*trait) return;
        std::string formats =
            FormatsWith([&](const FormatTraits& t) { return t.*trait; }, false, "or");
        if (trait == &FormatTraits::drawnByFreeType) formats = "FreeType (" + formats + ")";
        throw ToolError(ToolError::kBadUsage, std::string(choice) + " is for " + formats +
                                                  " input, and " + Quoted(options.input) +
                                                  " is read as " + std::string(format.Name()));
    };
    if (options.read.cell.width != 0) refuse("--cell", &FormatTraits::readsCells);
    if (options.read.trim) refuse("--trim", &FormatTraits::readsCells);
    if (options.read.codePage && !codePageServes)
        refuse("--codepage", &FormatTraits::knowsCharacters);
    if (options.read.height != 0) refuse("--height", &FormatTraits::drawnByFreeType);
    if (options.read.pixelsPerEm != 0) refuse("--size", &FormatTraits::drawnByFreeType);
    if (options.read.fixed) refuse("--fixed", &FormatTraits::drawnByFreeType);
    if (options.read.face != 0) refuse("--face", &FormatTraits::drawnByFreeType);
}

// The input font with the code page it follows, its notes printed.
runeset::formats::ReadResult ReadFont(const Options& options, std::ostream& err,
                                      bool codePageServes) {
    const FontFormat& format = InputFormat(options);
    RefuseForeignChoices(options, format, codePageServes);
    auto result = format.ReadFile(options.input, options.read);
    if (!result.font) throw ToolError(ToolError::kBadInput, result.error);
    PrintNotes(options.input, result.notes, err);
    return result;
}

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    if (!runeset::SaveFileSafely(path.c_str(), {bytes})) {
        const int error = errno;
        throw ToolError(ToolError::kBadInput,
                        path + ": cannot write: " + runeset::SaveFailureReason(error));
    }
}

// What a line shows for each character: the glyph of its code, or none where the font cannot
// show the character, which is drawn as a box.
using Line = std::vector<std::optional<uint8_t>>;

Line LineOfCodes(std::string_view codes) { return Line(codes.begin(), codes.end()); }

// The box of a character the font cannot show, in the colours of attribute.
void DrawMissing(EZEB& font, const runeset::PixelSurface& surface, int32_t left, int32_t top,
                 int32_t width, int32_t height, int attribute) {
    runeset::DrawMissingBox(surface, left, top, width, height,
                            font.PaletteColour(uint8_t(attribute >> 4)),
                            font.PaletteColour(uint8_t(attribute & 0x0F)));
}

// The surface for one line of text: exactly as wide as its glyphs and boxes, as high as the font.
std::vector<uint8_t> DrawLine(EZEB& font, const Line& line, int attribute, int32_t& width,
                              int32_t& height) {
    EFontBaseService service(&font);
    height = service.GetHeight();
    uint64_t lineWidth = 0;
    for (const auto& code : line)
        lineWidth += code ? service.GetCharWidth(*code) : runeset::MissingBoxWidth(height);
    if (lineWidth == 0 || height == 0)
        throw ToolError(ToolError::kBadInput,
                        "nothing to draw: the glyphs of the text have no pixels");
    if (lineWidth > kMaxLineWidth)
        throw ToolError(ToolError::kBadInput, "the text would be " + std::to_string(lineWidth) +
                                                  " pixels wide; zebtool draws at most " +
                                                  std::to_string(kMaxLineWidth));
    width = int32_t(lineWidth);
    std::vector<uint8_t> surface(size_t(width) * size_t(height) * 3);
    font.SetSurfaceSize(width, height);
    font.SetSurface(surface.data());
    font.SetColorAttribute(uint8_t(attribute));
    int32_t x = 0;
    for (const auto& code : line) {
        if (code) {
            const char text[2] = {char(*code), 0};
            font.DrawText(x, 0, text);
            x += service.GetCharWidth(*code);
        } else {
            DrawMissing(font, {surface.data(), width, height, size_t(width) * 3}, x, 0,
                        runeset::MissingBoxWidth(height), height, attribute);
            x += runeset::MissingBoxWidth(height);
        }
    }
    font.SetSurface(nullptr);
    return surface;
}

// TEXT as the font's codes under the code page, a character the page lacks or whose glyph is
// empty (code 0 among them, which ends a text) having none; those are named on err.
Line LineOfText(EZEB& font, const runeset::CodePage& codePage, const Options& options,
                std::ostream& err) {
    EFontBaseService service(&font);
    Line line;
    std::vector<char32_t> missing;
    for (const char32_t character : FromTerminal(options.text)) {
        const auto code = codePage.Code(character);
        if (code && *code != 0 && service.GetCharWidth(*code) > 0) {
            line.push_back(code);
        } else {
            line.push_back(std::nullopt);
            missing.push_back(character);
        }
    }
    if (!missing.empty())
        PrintNotes(options.input,
                   {Counted(missing.size(), "character") + " of TEXT the font cannot show under " +
                    codePage.Name() + ", drawn as boxes: " + runeset::FirstCharacters(missing)},
                   err);
    return line;
}

// Writes width × height RGB pixels to path as a PNG picture.
void WritePng(const std::string& path, int32_t width, int32_t height,
              std::span<const uint8_t> pixels) {
    try {
        WriteFile(path, runeset::formats::EncodePng(uint32_t(width), uint32_t(height),
                                                    runeset::formats::PngColour::Rgb, pixels));
    } catch (const runeset::formats::FormatError& error) {
        throw ToolError(ToolError::kBadInput, path + ": " + error.what());
    }
}

bool HasInk(EFontBaseService& service, uint8_t code) {
    const uint8_t* glyph = service.GetCharData(code);
    const size_t size = size_t(service.GetCharWidth(code)) * service.GetHeight();
    return glyph != nullptr && std::any_of(glyph, glyph + size, [](uint8_t p) { return p != 0; });
}

// The first of candidates whose glyph has ink, if any.
std::optional<char> FirstInked(EFontBaseService& service, std::string_view candidates) {
    for (const char c : candidates)
        if (HasInk(service, uint8_t(c))) return c;
    return std::nullopt;
}

// "Aa", as font previews show, or the letters or digits nearest to it that have ink, so no blank
// glyph stands in the picture: a capital and a small letter, digits where one lacks. A font
// without them shows its first glyphs with ink instead (code 0 ends a text, so it is left out).
std::string SampleText(EZEB& font) {
    EFontBaseService service(&font);
    std::string sample;
    const auto add = [&](std::optional<char> c) {
        if (c && sample.size() < 2) sample += *c;
    };
    add(FirstInked(service, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    add(FirstInked(service, "abcdefghijklmnopqrstuvwxyz"));
    for (const char digit : std::string_view("0123456789"))
        if (HasInk(service, uint8_t(digit))) add(digit);
    if (!sample.empty()) return sample;
    for (int code = 1; code < 256 && sample.size() < 4; ++code)
        if (HasInk(service, uint8_t(code))) sample += char(code);
    if (sample.empty()) throw ToolError(ToolError::kBadInput, "the font has no ink to show");
    return sample;
}

// The picture scaled to fit into size × size: by a whole factor while it fits, else shrunk,
// every pixel taken from the nearest one.
std::vector<uint8_t> Fitted(std::span<const uint8_t> rgb, int32_t& width, int32_t& height,
                            int32_t size) {
    const int32_t longest = std::max(width, height);
    const int32_t factor = std::max(1, size / longest);
    const int32_t fittedWidth =
        longest <= size ? width * factor : std::max(1, int32_t(int64_t{width} * size / longest));
    const int32_t fittedHeight =
        longest <= size ? height * factor : std::max(1, int32_t(int64_t{height} * size / longest));
    std::vector<uint8_t> fitted(size_t(fittedWidth) * size_t(fittedHeight) * 3);
    for (int32_t y = 0; y < fittedHeight; ++y)
        for (int32_t x = 0; x < fittedWidth; ++x) {
            const size_t from = (size_t(int64_t{y} * height / fittedHeight) * size_t(width) +
                                 size_t(int64_t{x} * width / fittedWidth)) *
                                3;
            std::copy_n(&rgb[from], 3, &fitted[(size_t(y) * size_t(fittedWidth) + size_t(x)) * 3]);
        }
    width = fittedWidth;
    height = fittedHeight;
    return fitted;
}

constexpr const char* kScreenCutNote =
    "glyphs larger than the text screen's 8 x 16 cells are cut where their neighbours or the "
    "screen's edge begin";

// The text screen of line; a character the font cannot show is a box in its cell.
std::vector<uint8_t> DrawScreen(EZEB& font, const Line& line, int attribute) {
    const auto colour = font.PaletteColour(uint8_t(attribute >> 4));
    std::vector<uint8_t> surface(size_t{kScreenWidth} * kScreenHeight * 3);
    for (size_t at = 0; at < surface.size(); at += 3)
        std::copy(colour.begin(), colour.end(), &surface[at]);
    std::string codes;
    for (const auto& code : line) codes += code ? char(*code) : ' ';
    font.SetSurfaceSize(kScreenWidth, kScreenHeight);
    font.SetSurface(surface.data());
    font.DrawTextScreenByRows(0, 0, uint8_t(attribute), codes.c_str());
    font.SetSurface(nullptr);
    constexpr int32_t kCellWidth = runeset::kTextCellWidth, kCellHeight = runeset::kTextCellHeight;
    const size_t cells = std::min(
        line.size(), size_t{runeset::kTextScreenColumns} * size_t{runeset::kTextScreenRows});
    for (size_t at = 0; at < cells; ++at)
        if (!line[at])
            DrawMissing(font,
                        {surface.data(), kScreenWidth, kScreenHeight, size_t{kScreenWidth} * 3},
                        int32_t(at % runeset::kTextScreenColumns) * kCellWidth,
                        int32_t(at / runeset::kTextScreenColumns) * kCellHeight, kCellWidth,
                        kCellHeight, attribute);
    return surface;
}

// The problem a choice of glyphs has, if any.
template <typename Chosen>
std::optional<runeset::formats::CSourceProblem> ProblemOf(const Chosen& chosen) {
    const auto* problem = std::get_if<runeset::formats::CSourceProblem>(&chosen);
    return problem ? std::optional(*problem) : std::nullopt;
}

// A C or GFX choice the font cannot meet is refused naming its option, before anything is
// written.
void RefuseImpossibleCChoices(EZEB& font, const runeset::formats::WriteOptions& writing, bool gfx) {
    using runeset::formats::CSourceChoice;
    EFontBaseService service(&font);
    const auto problem = gfx ? ProblemOf(runeset::formats::ChooseGfxCodes(writing.c, service))
                             : ProblemOf(runeset::formats::ChooseCSourceGlyphs(writing.c, service,
                                                                               writing.codePage));
    if (!problem) return;
    const char* option = problem->choice == CSourceChoice::Range        ? "--c-range"
                         : problem->choice == CSourceChoice::Characters ? "--c-chars"
                                                                        : "--c-name";
    throw ToolError(ToolError::kBadInput, std::string(option) + ": " + problem->what);
}

// What a written font carries that the input may tell: the baseline asked for, else the one the
// input tells, else the writer's guess; the family asked for, else the input's; the characters.
runeset::formats::WriteOptions WritingOf(const Options& options,
                                         const runeset::formats::ReadResult& read) {
    runeset::formats::WriteOptions writing;
    writing.baseline =
        options.baseline >= 0 ? std::optional(uint8_t(options.baseline)) : read.ascent;
    writing.family = options.name.empty() ? read.family : options.name;
    writing.characters = options.read.codePage ? options.read.codePage : read.codePage;
    return writing;
}

runeset::formats::UserFonts FontsOfThisUser() {
    std::string error;
    const auto fonts = runeset::formats::UserFonts::OfThisUser(error);
    if (!fonts) throw ToolError(ToolError::kBadInput, error);
    return *fonts;
}

void ReportInstall(const runeset::formats::InstallResult& result, std::ostream& out,
                   std::ostream& err) {
    if (!result.ok) throw ToolError(ToolError::kBadInput, result.error);
    PrintNotes(result.font.string(), result.notes, err);
    out << result.summary << "\n";
    if (!result.font.empty()) out << "font file: " << result.font.string() << "\n";
    out << "fontconfig rule: " << result.rule.string() << "\n";
}

}  // namespace

void Info(const Options& options, std::ostream& out, std::ostream& err) {
    const auto read = ReadFont(options, err, false);
    const auto& font = read.font;
    EFontBaseService service(font.get());
    int narrowest = 255, widest = 0, inked = 0;
    for (int code = 0; code < 256; ++code) {
        const int width = service.GetCharWidth(uint8_t(code));
        narrowest = std::min(narrowest, width);
        widest = std::max(widest, width);
        if (HasInk(service, uint8_t(code))) ++inked;
    }
    std::error_code ignored;
    const auto size = fs::file_size(options.input, ignored);
    out << "file: " << options.input << "\n";
    out << "format: " << read.format << "\n";
    out << "height: " << int(service.GetHeight()) << " pixels\n";
    if (narrowest == widest)
        out << "width: " << widest << " pixels, every glyph\n";
    else
        out << "widths: " << narrowest << " to " << widest << " pixels\n";
    out << "glyphs with ink: " << inked << " of 256\n";
    out << "size on disk: " << size << " bytes\n";
}

void Convert(const Options& options, std::ostream& err) {
    const auto target = OutputTarget(options);
    const std::string output = target.path.string();
    const std::string_view written = target.format->Name();
    const FormatTraits& traits = target.format->Traits();
    const bool c = traits.writing == WritingChoices::CSource,
               gfx = traits.writing == WritingChoices::GfxFont;
    // A choice the output's format has no use for would be silently ignored.
    const auto refuseUnless = [&](const std::function<bool(const FormatTraits&)>& uses,
                                  std::string_view choice, bool asked) {
        if (asked && !uses(traits))
            throw ToolError(ToolError::kBadUsage, std::string(choice) + " is for " +
                                                      FormatsWith(uses, true, "and") +
                                                      " files, and " + Quoted(output) +
                                                      " is written as " + std::string(written));
    };
    const auto trait = [](bool FormatTraits::*field) {
        return [field](const FormatTraits& t) { return t.*field; };
    };
    refuseUnless(trait(&FormatTraits::claimsCharset), "--charset", !options.charset.empty());
    refuseUnless(trait(&FormatTraits::claimsCharset), "--unicode", options.unicode);
    refuseUnless(trait(&FormatTraits::keepsBaseline), "--baseline", options.baseline >= 0);
    refuseUnless(trait(&FormatTraits::keepsFamily), "--name", !options.name.empty());
    refuseUnless(trait(&FormatTraits::keepsStrikes), "--strikes", !options.strikes.empty());
    refuseUnless(trait(&FormatTraits::addsStrike), "--strike", options.strike);
    for (const std::string& choice : options.cChoices) {
        // A GFX font takes a range of codes and a name for its symbols, as C source does.
        const bool ranged = choice == "--c-range" || choice == "--c-name";
        refuseUnless(
            [&](const FormatTraits& t) {
                return t.writing == WritingChoices::CSource ||
                       (ranged && t.writing == WritingChoices::GfxFont);
            },
            choice, true);
    }
    const auto outputs = target.format->FilesWritten(output);
    RefuseToOverwrite(options.input, output, outputs);
    const bool cCharacters = c && !options.cCharacters.empty();
    const auto read = ReadFont(options, err, traits.writesCharacters || cCharacters);
    RefuseToOverwrite(options.input, output, outputs, read.companions);
    auto writing = WritingOf(options, read);
    writing.charset = options.charset;
    writing.codePage = options.read.codePage;
    writing.unicode = options.unicode;
    writing.strikes = options.strikes;
    writing.strike = options.strike;
    writing.c = options.c;
    if (c || gfx) {
        writing.codePage = options.read.codePage ? options.read.codePage : read.codePage;
        writing.c.characters = FromTerminal(options.cCharacters);
        RefuseImpossibleCChoices(*read.font, writing, gfx);
    }
    const auto result = target.format->WriteFile(*read.font, output, writing);
    if (!result.ok) throw ToolError(ToolError::kBadInput, result.error);
    PrintNotes(output, result.notes, err);
}

void Render(const Options& options, std::ostream& err) {
    RefuseToOverwrite(options.input, options.output);
    const auto read = ReadFont(options, err, true);
    RefuseToOverwrite(options.input, options.output, {options.output}, read.companions);
    EZEB& font = *read.font;
    font.SetFillBackground(true);
    const runeset::CodePage& codePage = options.read.codePage ? *options.read.codePage
                                        : read.codePage       ? *read.codePage
                                                        : *runeset::CodePage::Named("iso-8859-1");
    const Line line = LineOfText(font, codePage, options, err);
    int32_t width = kScreenWidth, height = kScreenHeight;
    std::string codes;
    for (const auto& code : line)
        if (code) codes += char(*code);
    if (options.screen && runeset::TextScreenCuts(font, codes))
        PrintNotes(options.input, {kScreenCutNote}, err);
    const auto surface = options.screen ? DrawScreen(font, line, options.attribute)
                                        : DrawLine(font, line, options.attribute, width, height);
    WritePng(options.output, width, height, surface);
}

void Thumbnail(const Options& options, std::ostream& err) {
    RefuseToOverwrite(options.input, options.output);
    const auto read = ReadFont(options, err, false);
    RefuseToOverwrite(options.input, options.output, {options.output}, read.companions);
    const auto& font = read.font;
    font->SetFillBackground(true);
    int32_t width = 0, height = 0;
    // Black on white, as the editor shows a font.
    const auto line = DrawLine(*font, LineOfCodes(SampleText(*font)), 0xF0, width, height);
    const auto fitted = Fitted(line, width, height, options.size);
    WritePng(options.output, width, height, fitted);
}

void Install(const Options& options, std::ostream& out, std::ostream& err) {
    const auto read = ReadFont(options, err, true);
    auto writing = WritingOf(options, read);
    // Without a family, the input's file name names it, as a converted font's does.
    fs::path named = options.input;
    if (named.extension() == ".gz") named = named.stem();
    writing.family = runeset::formats::FamilyToWrite(named, writing);
    const auto form = options.outlines ? runeset::formats::InstalledForm::Outlines
                                       : runeset::formats::InstalledForm::Bitmap;
    ReportInstall(FontsOfThisUser().Install(*read.font, writing, form), out, err);
}

void Uninstall(const Options& options, std::ostream& out, std::ostream& err) {
    const auto fonts = FontsOfThisUser();
    auto result = fonts.Uninstall(options.name);
    const auto families = fonts.Families();
    if (!result.ok && std::find(families.begin(), families.end(), options.name) == families.end()) {
        std::string installed;
        for (const std::string& family : families)
            installed += (installed.empty() ? "" : ", ") + Quoted(family);
        result.error += families.empty() ? "; none is" : "; installed are " + installed;
    }
    ReportInstall(result, out, err);
}

}  // namespace zebtool
