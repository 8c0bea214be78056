#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "runeset/formats/CSourceOptions.h"
#include "runeset/formats/ReadOptions.h"

namespace zebtool {

// What the command line asked for; each command uses the fields it needs.
struct Options {
    std::string input;
    std::string output;
    std::string text;
    std::string from;      // format name forced for the input, or empty to go by its name
    std::string to;        // format name forced for the output, or empty to go by its name
    std::string charset;   // character set a BDF output claims ("ISO8859-1"), or empty for none
    bool unicode = false;  // a BDF output in ISO10646-1, each glyph at its character
    int baseline = -1;     // rows above the output's baseline, or -1 for the input's or the guess
    std::string name;      // the output's family name, or empty for the output file's name
    std::vector<uint8_t> strikes;        // an OTB output's strikes, as multiples of the height
    bool strike = false;                 // a TrueType or WOFF2 output keeps its bitmap strike
    runeset::formats::ReadOptions read;  // how to read a PNG sheet or a PSF font
    runeset::formats::CSourceOptions c;  // how to write C source, but its characters
    std::string cCharacters;             // --c-chars, in the terminal's encoding
    std::vector<std::string> cChoices;   // the --c-* options given, which C (and GFX) output takes
    bool screen = false;
    int attribute = 0xF0;   // background palette index in the high nibble, ink in the low one
    int size = 128;         // the longest side of a thumbnail, in pixels
    bool outlines = false;  // install as TrueType outlines rather than an OpenType bitmap font
};

// Each command reports what the readers and writers noted on err and throws ToolError when it
// cannot do its work; it never writes over its input.

// Prints the input font's height, widths, glyphs with ink and size on disk to out.
void Info(const Options& options, std::ostream& out, std::ostream& err);
// Reads the input font and writes it to the output in the format asked for.
void Convert(const Options& options, std::ostream& err);
// Draws the text with the input font into a PNG picture: one line of glyphs, or an 80 × 25
// text screen of 8 × 16 cells.
void Render(const Options& options, std::ostream& err);
// Draws a sample of the input font ("Aa", or its first glyphs with ink) into a PNG picture that
// fits into size × size pixels, for file managers to show.
void Thumbnail(const Options& options, std::ostream& err);
// Installs the input font for this user as an OpenType bitmap font (or TrueType outlines), with
// a fontconfig rule that lets its family through, and says the name to pick on out.
void Install(const Options& options, std::ostream& out, std::ostream& err);
// Removes the font of family options.name that Install installed, with its rule.
void Uninstall(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace zebtool
