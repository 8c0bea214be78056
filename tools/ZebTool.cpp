/*
 * Turns an argument list into one command's call and an exit status. Run owns a single Options and
 * an empty action; Describe ties both to the grammar, so that parsing fills the fields and the
 * chosen subcommand's callback stores its work in action. Run calls action only after the whole
 * line has parsed, which keeps usage errors apart from errors of the work itself. The callbacks
 * hold references to Run's locals, so these must live until action returns. Where an option's text
 * needs converting, its check runs first and the callback relies on it.
 */
#include "ZebTool.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

#include "Commands.h"
#include "ToolError.h"
#include "runeset/CodePage.h"
#include "runeset/TextNumber.h"
#include "runeset/formats/BdfWriter.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/PngSheetReader.h"

namespace zebtool {

namespace {

// Names of the formats that can be read, or written, for --from and --to.
std::vector<std::string> FormatNames(bool writing) {
    // The choices come from the table of all formats, so a format that can be read but not written
    // is offered for --from and refused for --to.
    std::vector<std::string> names;
    for (const auto& format : runeset::formats::AllFormats())
        if (writing ? format.CanWrite() : format.CanRead()) names.emplace_back(format.Name());
    return names;
}

// Joins the names for the message that refuses an unknown page; the separator goes before each
// name but the first, so none trails.
std::string CodePageNames() {
    std::string names;
    for (const runeset::CodePage& page : runeset::CodePage::All())
        names += (names.empty() ? "" : ", ") + page.Name();
    return names;
}

// --from and the choices of how to read the input.
void AddReading(CLI::App& command, Options& options) {
    // The lambdas below run during parsing, after this function has returned. They refer to the
    // caller's Options and not to anything local, which is why options must come in as a
    // reference.
    command.add_option("--from", options.from, "Read the input as this format, whatever its name")
        ->check(CLI::IsMember(FormatNames(false)));
    using runeset::formats::CellSizeOfText;
    // The callback dereferences the optional without a test because the check parses the same text
    // first: "8x16" reaches the callback, while text that gives no size ends the parse with the
    // message. Dropping the check would leave an empty optional to dereference.
    command
        .add_option_function<std::string>(
            "--cell", [&](const std::string& text) { options.read.cell = *CellSizeOfText(text); },
            "PNG sheet input: the size of its cells, e.g. 8x16; without it the picture's size "
            "/ 16")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // A validator accepts by returning an empty string; any other string is the reason
                // for refusal, which the parser puts into its error.
                return CellSizeOfText(text) ? std::string()
                                            : "needs a width and a height of 1 to 255, as in 8x16";
            },
            "WxH"));
    command.add_flag("--trim", options.read.trim,
                     "PNG sheet input: each glyph only as wide as its ink; an empty one gets "
                     "width 0, the space half the cell");
    // The name is looked up twice, once by the check to refuse an unknown one with the list of
    // pages, and once by the callback to store the page.
    command
        .add_option_function<std::string>(
            "--codepage",
            [&](const std::string& name) {
                options.read.codePage = runeset::CodePage::Named(name);
            },
            "Code page the codes follow: PSF, BDF (ISO10646) and FreeType input put each glyph at "
            "its character's code under it; PSF and BDF output name it; render maps TEXT through "
            "it")
        ->check(CLI::Validator(
            [](const std::string& name) {
                return runeset::CodePage::Named(name)
                           ? std::string()
                           : "is no code page; they are: " + CodePageNames();
            },
            "NAME"));
    // Fills the same field by the same lookup as --codepage, so later code need not know which of
    // the two was given. The name is fixed here, hence no check.
    command.add_flag_callback(
        "--latin1", [&] { options.read.codePage = runeset::CodePage::Named("iso-8859-1"); },
        "The same as --codepage iso-8859-1");
    command
        .add_option("--height", options.read.height,
                    "FreeType input: ascent plus descent fill this many rows; a bitmap font's "
                    "strike of this height")
        ->check(CLI::Range(1, 255));
    // thumbnail's --size is the picture's.
    if (command.get_name() != "thumbnail")
        command
            .add_option("--size", options.read.pixelsPerEm,
                        "FreeType input: draw outlines at this many pixels per em")
            ->check(CLI::Range(1, 255));
    command.add_flag("--fixed", options.read.fixed,
                     "FreeType input: every glyph as wide as the widest advance");
    command.add_option("--face", options.read.face,
                       "FreeType input: the face of a font collection (.ttc), from 0");
}

// "32-126", or one code "65", as the first and last code; nothing for other text. A number too
// large for an int stands as one past the codes, which the C writer refuses by name.
std::optional<std::pair<int, int>> RangeOfText(const std::string& text) {
    // The cap comes before the cast to int, as a larger 64-bit value would change when narrowed:
    // 5000000000 becomes 99999, not some small number that could pass for a code.
    const auto number = [](std::string_view digits) -> std::optional<int> {
        const auto value = runeset::WholeNumber(digits, 10, false);
        if (!value) return std::nullopt;
        return int(std::min<int64_t>(*value, 99999));
    };
    // For "32-126" the dash is at 2, so the parts are "32" and "126". For "65" find gives npos,
    // the first part is then the whole text, and last copies first to make the range 65 to 65. The
    // two ends are not compared, so "126-32" comes back as 126 and 32.
    const size_t dash = text.find('-');
    const auto first = number(std::string_view(text).substr(0, dash));
    const auto last =
        dash == std::string::npos ? first : number(std::string_view(text).substr(dash + 1));
    if (!first || !last) return std::nullopt;
    return std::pair{*first, *last};
}

// The --c-* options of convert; each one given is noted, as only C output takes them.
void AddCSource(CLI::App& convert, Options& options) {
    using namespace runeset::formats;
    // Wraps a setter so that the option's name is recorded before its value is applied. The fields
    // alone could not tell a default from the same value given outright, as with "--c-layout
    // rows". The returned lambda copies name and apply because it runs after this function's
    // locals are gone; name points to a string literal, so the pointer stays good.
    const auto noted = [&](const char* name, auto apply) {
        return [&options, name, apply](const std::string& text) {
            options.cChoices.emplace_back(name);
            apply(text);
        };
    };
    // The check admits just two words, so whatever is not "pages" is "rows". A third layout needs
    // a change in both places, or it would silently become Rows; the two options after this one
    // work the same way.
    convert
        .add_option_function<std::string>(
            "--c-layout",
            noted("--c-layout",
                  [&](const std::string& text) {
                      options.c.layout = text == "pages" ? CLayout::Pages : CLayout::Rows;
                  }),
            "C output: each glyph in rows (the default) or in vertical 8-pixel pages, each byte "
            "one column of 8 rows")
        ->check(CLI::IsMember({"rows", "pages"}));
    // Sets the order without looking at the layout, so it does not matter which of the two options
    // is handled first.
    convert
        .add_option_function<std::string>(
            "--c-bit-order",
            noted("--c-bit-order",
                  [&](const std::string& text) {
                      options.c.bitOrder = text == "lsb" ? CBitOrder::Lsb : CBitOrder::Msb;
                  }),
            "C output: the leftmost (for pages the top) pixel in the most or least significant "
            "bit; rows default to msb, pages to lsb")
        ->check(CLI::IsMember({"msb", "lsb"}));
    // For a glyph 5 pixels wide and 8 high in rows, bytes takes 8 bytes, one for each row, while
    // bits takes 5 × 8 = 40 bits, or 5 bytes.
    convert
        .add_option_function<std::string>(
            "--c-pack",
            noted("--c-pack",
                  [&](const std::string& text) {
                      options.c.packing = text == "bits" ? CPacking::Bits : CPacking::Bytes;
                  }),
            "C output: each row or page column starts a new byte (bytes, the default), or one "
            "stream of bits per glyph")
        ->check(CLI::IsMember({"bytes", "bits"}));
    // The option is kept in a variable because --c-chars below names it in excludes: both choose
    // the glyphs, and giving both fails the parse.
    auto* range =
        convert
            .add_option_function<std::string>(
                "--c-range",
                noted("--c-range",
                      [&](const std::string& text) {
                          std::tie(options.c.first, options.c.last) = *RangeOfText(text);
                      }),
                "C and GFX output: only the glyphs of these codes, e.g. 32-126; a GFX font "
                "from the first to the last of them with a width")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    return RangeOfText(text) ? std::string() : "needs two codes, as in 32-126";
                },
                "FIRST-LAST"));
    // The text is stored as typed, not turned into codes: those can depend on the page the font
    // file tells, which is not known while parsing.
    convert
        .add_option_function<std::string>(
            "--c-chars",
            noted("--c-chars", [&](const std::string& text) { options.cCharacters = text; }),
            "C output: only the glyphs of these characters, each at its code under --codepage "
            "(the page the font file tells, else iso-8859-1), with a table from code to glyph")
        ->excludes(range);
    convert.add_option_function<std::string>(
        "--c-name", noted("--c-name", [&](const std::string& text) { options.c.name = text; }),
        "C and GFX output: the C identifier every name starts with; without it, one made of "
        "OUT's name");
    // A flag brings no text, so the wrapper above, which takes a string, does not fit; the name is
    // recorded by hand and must be kept equal to the option's.
    convert.add_flag_callback(
        "--c-progmem",
        [&] {
            options.cChoices.emplace_back("--c-progmem");
            options.c.progmem = true;
        },
        "C output: the arrays in AVR program memory (PROGMEM), which other compilers ignore");
}

// The name has no leading dashes, which makes this a positional argument. Positionals are filled
// in the order they are added, so a command with a second one must call this first.
void AddInput(CLI::App& command, Options& options, const std::string& name) {
    command
        .add_option(name, options.input,
                    "Font file: .zeb, .psf, .psfu, .bdf, .pcf, a .png sheet, raw VGA (.fnt, "
                    ".f08, .f14, .f16 ...; a .fnt may also be a Windows font or BMFont text), "
                    "a Windows .fon, an OpenType bitmap .otb, TrueType or OpenType outlines "
                    "(.ttf, .otf, .ttc, .woff2) or an Adafruit GFX font (.h), also "
                    "gzip-compressed (.gz)")
        ->required();
}

// The command line's grammar; the chosen command's work lands in action.
void Describe(CLI::App& app, Options& options, std::function<void()>& action, std::ostream& out,
              std::ostream& err) {
    // The version macro has to be a string literal, as it is joined to the text before it by the
    // compiler.
    app.set_version_flag("--version", "zebtool " ZEBTOOL_VERSION);
    // Zero commands are allowed here so that Run can answer a bare call with its own message; the
    // limit of one means that action is set at most once.
    app.require_subcommand(0, 1);
    app.footer("Exit status: 0 done, 1 bad input or a file that cannot be written, 2 bad usage.\n");

    auto* info = app.add_subcommand(
        "info", "Show a font's height, widths, glyphs with ink and size on disk");
    AddInput(*info, options, "FILE");
    AddReading(*info, options);
    // The callback only stores the work. Running it here would put the command inside the parse,
    // and its errors among the parser's.
    info->callback([&] { action = [&] { Info(options, out, err); }; });

    auto* convert = app.add_subcommand(
        "convert",
        "Convert a font; the names' endings (.zeb, .psf, .bdf, .png, .fnt, .c, .h ...) choose "
        "the formats");
    // IN before OUT: swapping these two calls would swap the files on the command line.
    AddInput(*convert, options, "IN");
    convert->add_option("OUT", options.output, "File to write; never the input")->required();
    AddReading(*convert, options);
    convert
        ->add_option("--to", options.to,
                     "Write this format; an OUT without an ending gets its ending, and a known "
                     "ending must agree (gfx writes an Adafruit GFX font into a .h, which alone "
                     "means C source)")
        ->check(CLI::IsMember(FormatNames(true)));
    // The rule for a valid name is asked of the BDF writer itself, so a bad one is refused before
    // any font is read.
    convert
        ->add_option("--charset", options.charset,
                     "Character set a BDF output claims its codes follow, e.g. ISO8859-1; "
                     "without it the BDF claims none (FontSpecific-0)")
        ->check(CLI::Validator(
            [](const std::string& charset) {
                return runeset::formats::BdfWriter::IsCharset(charset)
                           ? std::string()
                           : "needs a registry and an encoding, as in ISO8859-1";
            },
            "REGISTRY-ENCODING"));
    convert->add_flag("--unicode", options.unicode,
                      "BDF output in ISO10646-1: each glyph at its character's code point under "
                      "--codepage (iso-8859-1 without it)");
    // The range starts at 0, so the -1 that Options begins with can only mean that no baseline was
    // given.
    convert
        ->add_option("--baseline", options.baseline,
                     "Rows above the baseline of a BDF, OTB, TrueType, GFX, Windows font or "
                     "BMFont output; without it, the input's baseline, else one below the bottom "
                     "row most letters and digits on the line share")
        ->check(CLI::Range(0, 255));
    convert->add_option("--name", options.name,
                        "Family name of a BDF, OTB, TrueType, Windows font or BMFont output; "
                        "without it, the input's family name, else OUT's name");
    // The delimiter splits "1,2" into the elements 1 and 2, and the range is checked for each. Its
    // upper end is also the largest value a uint8_t element can hold.
    convert
        ->add_option("--strikes", options.strikes,
                     "Strikes of an OTB output as multiples of the font's size, e.g. 1,2 adds "
                     "one twice the size for high-density screens")
        ->delimiter(',')
        ->check(CLI::Range(1, 255));
    convert->add_flag("--strike", options.strike,
                      "A TrueType or WOFF2 output keeps the font's bitmap strike at its height "
                      "beside the outlines");
    AddCSource(*convert, options);
    convert->callback([&] { action = [&] { Convert(options, err); }; });

    auto* render = app.add_subcommand("render", "Draw text with a font into a PNG picture");
    AddInput(*render, options, "FILE");
    render
        ->add_option("TEXT", options.text,
                     "Text to draw, in the terminal's encoding; each character at its code under "
                     "--codepage (the "
                     "page the font file tells, else iso-8859-1)")
        ->required();
    render->add_option("-o,--output", options.output, "PNG file to write")->required();
    render->add_flag("--screen", options.screen,
                     "Draw on an 80x25 text screen of 8x16 cells (640x400 pixels)");
    // default_str changes only what the help shows; the real default is the one in Options, and
    // the two must be kept equal. There 0xF0 means background 15 and ink 0.
    render
        ->add_option("--attribute", options.attribute,
                     "Colours: background palette index in the high nibble, ink in the low one")
        ->check(CLI::Range(0, 255))
        ->default_str("0xF0");
    AddReading(*render, options);
    render->callback([&] { action = [&] { Render(options, err); }; });

    auto* thumbnail = app.add_subcommand(
        "thumbnail",
        "Draw a sample of a font (\"Aa\", or other letters or digits with ink) fitted into a "
        "square PNG picture");
    AddInput(*thumbnail, options, "IN");
    thumbnail->add_option("OUT", options.output, "PNG file to write")->required();
    // This fills options.size, the picture's side, and not the pixels per em that --size sets for
    // the other commands that read a font. The "128" is help text only and repeats the default in
    // Options.
    thumbnail->add_option("-s,--size", options.size, "Longest side of the picture in pixels")
        ->check(CLI::Range(1, 1024))
        ->default_str("128");
    // AddReading leaves out its own --size by comparing the command's name; renaming this command
    // without changing that test would add the option twice, which the parser refuses with an
    // exception.
    AddReading(*thumbnail, options);
    thumbnail->callback([&] { action = [&] { Thumbnail(options, err); }; });

    auto* install = app.add_subcommand(
        "install",
        "Install a font for this user as an OpenType bitmap font (or TrueType outlines), with "
        "a fontconfig rule of its own that lets its family through; says the name to pick in "
        "other programs");
    AddInput(*install, options, "FONT");
    // Shares options.name with convert's --name and uninstall's FAMILY; with one command per call
    // they cannot meet.
    install->add_option("--name", options.name,
                        "Family name to install it under; without it, the font's family name, "
                        "else FONT's name. A second install of a family replaces the first");
    install
        ->add_option("--baseline", options.baseline,
                     "Rows above the baseline; without it, the font's, else the guess")
        ->check(CLI::Range(0, 255));
    install->add_flag("--outlines", options.outlines,
                      "Install TrueType outlines of the pixels, which draw at any size, rather "
                      "than the bitmap font");
    AddReading(*install, options);
    install->callback([&] { action = [&] { Install(options, out, err); }; });

    // Works from the family name alone, so it takes neither an input file nor the options for
    // reading one.
    auto* uninstall = app.add_subcommand(
        "uninstall", "Remove a font install installed for this user, with its fontconfig rule");
    uninstall->add_option("FAMILY", options.name, "Family name it was installed under")->required();
    uninstall->callback([&] { action = [&] { Uninstall(options, out, err); }; });
}

}  // namespace

// The first element of args must be the program's name, as in main's argv: the parser skips it and
// starts with the second.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app(
        "Shows, converts and draws raster fonts. Writes ZEB, PSF, BDF, PNG sheets, raw VGA, "
        "Windows "
        "fonts (.fnt, .fon), BMFont text, OpenType bitmaps (.otb), TrueType, WOFF2, Adafruit GFX "
        "fonts and C source.\nReads each of those but C source, and X11 PCF and OpenType (.otf, "
        ".ttc) fonts, also gzip-compressed.",
        "zebtool");
    // Declared before Describe, which hands out references to both, and kept in this scope so that
    // they outlast the parse and the action.
    Options options;
    std::function<void()> action;
    Describe(app, options, action, out, err);

    // The pointers lead into the strings of args, which stay unchanged for the whole call; the
    // parser gets the count, so no null pointer ends the list.
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // The requests for help and version are thrown as exceptions derived from ParseError. Their
    // handlers must come first, or --help would be reported as bad usage with status 2 instead of
    // printing to out and returning 0.
    try {
        app.parse(int(argv.size()), argv.data());
    } catch (const CLI::CallForHelp& request) {
        return app.exit(request, out, err);
    } catch (const CLI::CallForAllHelp& request) {
        return app.exit(request, out, err);
    } catch (const CLI::CallForVersion& request) {
        return app.exit(request, out, err);
    } catch (const CLI::ParseError& error) {
        err << "zebtool: " << error.what() << "; try 'zebtool --help'\n";
        return ToolError::kBadUsage;
    }
    // Reached when the line parsed but named no command, for example when args holds only the
    // program's name.
    if (!action) {
        err << "zebtool: a command is needed: info, convert, render, thumbnail, install or "
               "uninstall; try 'zebtool --help'\n";
        return ToolError::kBadUsage;
    }
    // A ToolError brings its own status, and running out of memory counts as bad input, status 1.
    // Other exceptions pass on to the caller.
    try {
        action();
    } catch (const ToolError& error) {
        err << "zebtool: " << error.what() << "\n";
        return error.Status();
    } catch (const std::bad_alloc&) {
        err << "zebtool: not enough memory\n";
        return ToolError::kBadInput;
    }
    return 0;
}

}  // namespace zebtool
