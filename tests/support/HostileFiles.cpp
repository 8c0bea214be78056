/*
 * Assembles font, picture and compressed files byte by byte in memory, with sizes and offsets
 * computed to agree with the data that follows. The binary formats are written through small
 * append helpers for either byte order, and tables are built first so that a directory can then
 * state where each one lies. Files that expand greatly go through GzipPieces, which takes views of
 * short texts with repeat counts; the strings behind those views must outlive the call. Failures
 * of zlib that are detected surface as std::runtime_error.
 */
#include "HostileFiles.h"

#include <zlib.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fixture {

std::vector<uint8_t> GzipPieces(const std::vector<GzipPiece>& pieces) {
    // Zeroed fields make zlib use its default allocator. Of the window bits, 15 is the largest
    // window and the added 16 asks for a gzip wrapper instead of a zlib one.
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("cannot start gzip compression");
    std::vector<uint8_t> out;
    // Feeds one text to the shared stream and appends whatever comes out; zlib may hold input back
    // until a later call. Inside this function the name hides zlib's own compress, which
    // PaddedPngSheet uses.
    const auto compress = [&](std::string_view text, int flush) {
        // The cast only satisfies zlib's pointer type; deflate does not write to its input.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = uInt(text.size());
        int status = Z_OK;
        do {  // until zlib leaves room in the output, having taken all the input
            uint8_t chunk[16384];
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            status = deflate(&stream, flush);
            // Only the used part of the chunk is kept: its size less the room left over.
            out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
        return status;
    };
    for (const GzipPiece& piece : pieces)
        for (size_t time = 0; time < piece.count; ++time) compress(piece.text, Z_NO_FLUSH);
    // An empty text with Z_FINISH flushes what zlib still holds and writes the gzip trailer.
    // Z_STREAM_END is the sign that all of it came out.
    const int finished = compress({}, Z_FINISH);
    // Comes before the check so that zlib's memory is released even when the function throws.
    deflateEnd(&stream);
    if (finished != Z_STREAM_END) throw std::runtime_error("gzip compression failed");
    return out;
}

std::vector<uint8_t> BdfRowBomb() {
    // kGlyphs must agree with the CHARS count spelled out in the header text below.
    constexpr int kGlyphs = 64, kRows = 1'000'000;
    const std::string header =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -4\nSTARTPROPERTIES 2\nFONT_ASCENT 12\n"
        "FONT_DESCENT 4\nENDPROPERTIES\nCHARS 64\n";
    // Filled completely before any piece is made, since the pieces hold views of these strings and
    // a growing vector would move them.
    std::vector<std::string> starts;
    for (int glyph = 0; glyph < kGlyphs; ++glyph)
        starts.push_back("STARTCHAR g" + std::to_string(glyph) + "\nENCODING " +
                         std::to_string(64 + glyph) + "\nDWIDTH 8 0\nBBX 8 " +
                         std::to_string(kRows) + " 0 -4\nBITMAP\n");
    // A block of 1000 rows, repeated kRows / 1000 = 1000 times for each glyph, gives the million
    // rows its BBX line announces. At 2 bytes a row, 64 glyphs make 128,000,000 bytes.
    std::string thousandRows;
    for (int row = 0; row < 1000; ++row) thousandRows += "0\n";
    std::vector<GzipPiece> pieces{{header}};
    for (const std::string& start : starts)
        pieces.insert(pieces.end(), {{start}, {thousandRows, kRows / 1000}, {"ENDCHAR\n"}});
    pieces.push_back({"ENDFONT\n"});
    return GzipPieces(pieces);
}

std::vector<uint8_t> GzipBomb() {
    const std::string megabyte(size_t{1} << 20, '\0');
    // Compressed once and then copied, as gzip allows whole members to stand one after another.
    // The full size only appears to a reader that goes on past the first member.
    const auto member = GzipPieces({{megabyte}});
    std::vector<uint8_t> bomb;
    for (int time = 0; time < 129; ++time) bomb.insert(bomb.end(), member.begin(), member.end());
    return bomb;
}

std::vector<uint8_t> GfxHeadFlood(size_t size) {
    std::vector<uint8_t> text;
    // The loop leaves room for the closing three bytes. Odd sizes from 3 up come out exact and
    // even ones from 4 up one byte longer: 10 gives four pairs and the ending, 11 bytes.
    text.reserve(size);
    while (text.size() + 3 < size) text.insert(text.end(), {'x', ' '});
    text.insert(text.end(), {'x', ';', '\n'});
    return text;
}

// Parentheses matter here: braces would make a vector of two elements.
std::vector<uint8_t> GfxBracketFlood(size_t size) { return std::vector<uint8_t>(size, '{'); }

std::vector<uint8_t> GfxLargeHeader(size_t size) {
    const std::string opening = "const uint8_t LargeBitmaps[] PROGMEM = {\n";
    // Starts with one last byte value because every bitmap line before it ends in a comma.
    std::string closing = "  0xAB };\n\nconst GFXglyph LargeGlyphs[] PROGMEM = {\n";
    // Each glyph's first number is its bitmap offset, 8 bytes after the one before. The 95 entries
    // must match the range 0x20 to 0x7E given in the font record.
    for (int glyph = 0; glyph < 95; ++glyph)
        closing += "  { " + std::to_string(glyph * 8) + ", 8, 8, 9, 0, -8 },\n";
    closing +=
        "};\n\nconst GFXfont Large PROGMEM = {\n"
        "  (uint8_t *)LargeBitmaps, (GFXglyph *)LargeGlyphs, 0x20, 0x7E, 10 };\n";
    std::string line = " ";
    for (int byte = 0; byte < 16; ++byte) line += " 0xAB,";
    line += "\n";
    const size_t fixed = opening.size() + closing.size();
    // The comparison keeps the unsigned subtraction from wrapping when size is small. At least 48
    // lines are written because the last glyph starts at 94 * 8 = 752 and needs 760 bytes, and 48
    // * 16 = 768 is the first whole line count to cover them.
    const size_t lines = std::max<size_t>(size > fixed ? (size - fixed) / line.size() : 0, 48);
    std::vector<uint8_t> text(opening.begin(), opening.end());
    text.reserve(fixed + lines * line.size());
    for (size_t at = 0; at < lines; ++at) text.insert(text.end(), line.begin(), line.end());
    text.insert(text.end(), closing.begin(), closing.end());
    return text;
}

namespace {

// Writes the lowest bytes of value, highest first: 0x1234 with bytes = 2 gives 0x12, 0x34.
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes = 4) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// Negative values work too, since the conversion wraps and the low 16 bits are the two's
// complement form: -2000 becomes 0xF830.
void AppendBigEndian16(std::vector<uint8_t>& out, std::initializer_list<int> values) {
    for (const int value : values) AppendBigEndian(out, uint32_t(value), 2);
}

// Appends to a string rather than a vector because GzipPieces takes text views. 0x300 in two bytes
// gives 0x00, 0x03.
void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char(uint8_t(value >> (8 * i))));
}

// The array type admits a literal of four letters and its terminating zero, which is not written.
void AppendPngChunk(std::vector<uint8_t>& out, const char (&type)[5],
                    const std::vector<uint8_t>& data) {
    AppendBigEndian(out, uint32_t(data.size()));
    // Marks the type's place after the length, because a PNG checksum covers the type and the data
    // but not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> PaddedPngSheet(size_t size) {
    constexpr uint32_t kSide = 16 * 255;
    std::vector<uint8_t> header;
    AppendBigEndian(header, kSide);
    AppendBigEndian(header, kSide);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, not interlaced
    // Each row is one filter byte and 4080 pixels, so the buffer holds 4080 * 4081 bytes. All
    // start as 255, white, and the loop then clears the filter bytes.
    std::vector<uint8_t> rows(size_t{kSide} * (kSide + 1), 255);
    for (size_t row = 0; row < kSide; ++row) rows[row * (kSide + 1)] = 0;  // no filter
    std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
    // Goes in as the room available and comes back as the bytes used, to which packed is then cut.
    uLongf packedSize = packed.size();
    if (compress(packed.data(), &packedSize, rows.data(), uLong(rows.size())) != Z_OK)
        throw std::runtime_error("cannot compress the picture");
    packed.resize(packedSize);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendPngChunk(png, "IHDR", header);
    // Length, type and checksum take 4 bytes each around a chunk's data; IEND has no data and is
    // just this frame.
    constexpr size_t kChunkFrame = 12, kEnd = kChunkFrame;
    // Counts the signature and IHDR already in png, then the IDAT and IEND chunks still to come.
    const size_t fixedPart = png.size() + kChunkFrame + packed.size() + kEnd;
    const std::vector<uint8_t> filler(size_t{1} << 20);
    // Each pass writes a chunk of at most a megabyte of data. A rest of 12 bytes or fewer cannot
    // hold a frame with data, so the file may end up that much short of size.
    for (size_t left = size - fixedPart; left > kChunkFrame;) {
        const size_t data = std::min(filler.size(), left - kChunkFrame);
        // The case of the letters carries meaning in PNG: the small z marks a chunk that decoders
        // may ignore, the small p a private one.
        AppendPngChunk(png, "zpAd", {filler.begin(), filler.begin() + ptrdiff_t(data)});
        left -= kChunkFrame + data;
    }
    AppendPngChunk(png, "IDAT", packed);
    AppendPngChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> BoxTrueType(int16_t ascent, int16_t descent, int16_t box) {
    constexpr int kEm = 1024, kAdvance = 8;
    std::vector<uint8_t> cmap, glyf, head, hhea, hmtx, loca, maxp;
    // Format 0 maps byte codes; under the Windows Unicode platform they are U+0000 to U+00FF.
    AppendBigEndian16(cmap, {0, 1, 3, 1});
    // Where the subtable starts: 4 bytes of cmap header and 8 of its one record.
    AppendBigEndian(cmap, 12);
    // Format 0, then its length: 6 bytes of header and 256 glyph numbers make 262.
    AppendBigEndian16(cmap, {0, 262, 0});
    // Codes below 0x20 go to glyph 0, which has no outline.
    for (int code = 0; code < 256; ++code) cmap.push_back(code >= 0x20 ? 1 : 0);
    // Glyph 1: one contour of four points on the curve, clockwise, coordinates as 16-bit steps.
    AppendBigEndian16(glyf, {1, 0, 0, box, box, 3, 0});
    // One flag byte a point: on the curve, with neither short-coordinate bit set, so each step
    // takes 16 bits.
    glyf.insert(glyf.end(), 4, 0x01);
    // Steps are relative to the point before: (0, 0), (0, box), (box, box), (box, 0). The padding
    // brings the glyph to 36 bytes.
    AppendBigEndian16(glyf, {0, 0, box, 0, 0, box, 0, -box, 0});  // x steps, y steps, padding
    // The short form of loca, chosen by the next to last number of head, stores offsets halved, so
    // the glyph's length must be even. Glyph 0 runs from 0 to 0 and is empty; glyph 1 runs from 0
    // to 18, meaning 36 bytes.
    AppendBigEndian16(loca, {0, 0, int(glyf.size() / 2)});
    AppendBigEndian(head, 0x00010000);  // version
    AppendBigEndian(head, 0x00010000);  // font revision
    AppendBigEndian(head, 0);           // checksum adjustment
    AppendBigEndian(head, 0x5F0F3CF5);  // magic
    AppendBigEndian16(head, {0x0003, kEm, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, box, box, 0, 8, 2, 0, 0});
    AppendBigEndian(hhea, 0x00010000);
    // hhea counts depths below the baseline as negative, hence the sign. The final 2 is the number
    // of advance and bearing pairs in hmtx, one for each glyph.
    AppendBigEndian16(hhea, {ascent, -descent, 0, kAdvance, 0, 0, box, 1, 0, 0, 0, 0, 0, 0, 0, 2});
    AppendBigEndian16(hmtx, {kAdvance, 0, kAdvance, 0});
    AppendBigEndian(maxp, 0x00010000);
    AppendBigEndian16(maxp, {2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});

    // Kept in order of tag, as a TrueType directory has to be sorted.
    const std::pair<const char*, const std::vector<uint8_t>*> tables[] = {
        {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
        {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    constexpr int kTables = 7;
    std::vector<uint8_t> font;
    AppendBigEndian(font, 0x00010000);
    // The table count is followed by search hints derived from it: the largest power of two not
    // above 7 is 4, giving 4 * 16 = 64, its logarithm 2, and the rest 112 - 64 = 48. Adding a
    // table means changing them together.
    AppendBigEndian16(font, {kTables, 4 * 16, 2, kTables * 16 - 4 * 16});
    uint32_t offset = 12 + 16 * kTables;
    for (const auto& [tag, data] : tables) {
        font.insert(font.end(), tag, tag + 4);
        AppendBigEndian(font, 0);  // checksum, which FreeType does not check
        AppendBigEndian(font, offset);
        AppendBigEndian(font, uint32_t(data->size()));
        // Rounds up to a multiple of four, matching the padding in the loop below; if the two
        // differed, later offsets would be wrong. The cmap of 274 bytes takes 276, so glyf starts
        // at 124 + 276 = 400.
        offset += (uint32_t(data->size()) + 3) & ~3u;
    }
    for (const auto& [tag, data] : tables) {
        font.insert(font.end(), data->begin(), data->end());
        font.resize((font.size() + 3) & ~size_t{3});
    }
    return font;
}

std::vector<uint8_t> WideFntGz(uint16_t rows) {
    // One entry more than the 256 glyphs, for the extra one that ends an FNT character table. The
    // width is the most that 16 bits hold.
    constexpr uint32_t kHeader = 148, kEntries = 257, kWidth = 65535;
    // Widths round up to whole bytes, giving 8192 columns. An entry is a 2-byte width and a 4-byte
    // offset, so the bitmap starts at 148 + 257 * 6 = 1690.
    constexpr uint32_t kColumns = (kWidth + 7) / 8, kBits = kHeader + kEntries * 6;
    const std::string face = std::string("Wide") + '\0';
    const uint32_t size = kBits + kColumns * rows + uint32_t(face.size());
    std::string header;
    AppendLittleEndian(header, 0x300, 2);
    AppendLittleEndian(header, size, 4);
    // Resizing fills with zeros up to a fixed offset, so the fields before it must not change
    // size.
    header.resize(66);                               // copyright: none
    AppendLittleEndian(header, 0, 2);                // a bitmap font
    AppendLittleEndian(header, 190, 2);              // points
    AppendLittleEndian(header, 96, 2);               // vertical resolution
    AppendLittleEndian(header, 96, 2);               // horizontal resolution
    // For 255 rows this is 255 - 63 = 192.
    AppendLittleEndian(header, rows - rows / 4, 2);  // ascent
    header.resize(83);                               // leading, italic, underline, strike-out: none
    AppendLittleEndian(header, 400, 2);              // weight
    header.push_back(char(255));                     // OEM character set
    AppendLittleEndian(header, 0, 2);                // pixel width: proportional
    AppendLittleEndian(header, rows, 2);             // pixel height
    header.push_back(0x01);                          // variable pitch
    AppendLittleEndian(header, kWidth, 2);           // average width
    AppendLittleEndian(header, kWidth, 2);           // widest
    header += {0, char(255), 0, ' '};                // first, last, default, word break
    AppendLittleEndian(header, kColumns, 2);         // bytes a row
    AppendLittleEndian(header, 0, 4);                // device name
    // Offset of the face name, which is the last thing in the file.
    AppendLittleEndian(header, size - uint32_t(face.size()), 4);
    AppendLittleEndian(header, 0, 4);      // bits pointer
    AppendLittleEndian(header, kBits, 4);  // bits offset
    header.push_back(0);
    AppendLittleEndian(header, 0x12, 4);  // proportional, one colour
    header.resize(kHeader);               // A, B and C spaces, colour table: none
    for (uint32_t entry = 0; entry < kEntries; ++entry) {
        AppendLittleEndian(header, kWidth, 2);
        AppendLittleEndian(header, kBits, 4);  // every glyph the one bitmap
    }
    // The bitmap goes column by column, eight pixels a byte: ink in pixels 0 and 65534.
    const std::string first(rows, char(0x80)), paper(rows, 0), last(rows, 0x02);
    // The pieces must come in the order that size and kBits assume. The blank column is stored
    // once and repeated 8190 times between the two inked ones, making 8192 columns.
    return GzipPieces({{header}, {first}, {paper, kColumns - 2}, {last}, {face}});
}

}  // namespace fixture

namespace fixture {

std::vector<uint8_t> HugeGlyphPcfGz() {
    // Tables of the default format, numbers least significant byte first, in the order FreeType
    // reads them; rows of bits are padded to bytes.
    constexpr uint32_t kProperties = 1, kAccelerators = 2, kMetrics = 4, kBitmaps = 8,
                       kEncodings = 32;
    constexpr int kWidth = 16000, kRows = 1100, kAscent = 12, kDescent = 4;
    // 2000 bytes a row times 1100 rows, 2,200,000 bytes.
    constexpr uint32_t kBitmapBytes = kWidth / 8 * kRows;
    // Writes one uncompressed metric of six 16-bit numbers, the last being its attributes. The
    // accelerators use it for the smallest and the largest bounds, the metrics table for the glyph
    // itself.
    const auto metric = [](std::string& out, int width, int ascent, int descent) {
        for (const int value : {0, width, 8, ascent, descent, 0})  // bearings, advance 8
            AppendLittleEndian(out, uint32_t(value), 2);
    };
    // Its characters are Unicode's.
    const std::string strings = std::string("CHARSET_REGISTRY") + '\0' + "ISO10646" + '\0' +
                                "CHARSET_ENCODING" + '\0' + "1" + '\0';
    std::string properties, accelerators, metrics, bitmaps, encodings;
    AppendLittleEndian(properties, 0, 4);  // format
    AppendLittleEndian(properties, 2, 4);
    // Offsets into strings: each name has 16 letters and a zero, so its value follows 17 bytes
    // later. The first value, "ISO10646" with its zero, takes 9 bytes, which puts the second name
    // at 26.
    for (const uint32_t name : {0, 26}) {
        AppendLittleEndian(properties, name, 4);
        properties.push_back(1);  // a string
        AppendLittleEndian(properties, name + 17, 4);
    }
    // Two property records of 9 bytes make 18, and these bytes bring them to a multiple of four
    // before the string table.
    properties += std::string(2, '\0');
    AppendLittleEndian(properties, uint32_t(strings.size()), 4);
    properties += strings;
    AppendLittleEndian(accelerators, 0, 4);
    accelerators += std::string(8, '\0');  // flags, draw direction
    AppendLittleEndian(accelerators, kAscent, 4);
    AppendLittleEndian(accelerators, kDescent, 4);
    AppendLittleEndian(accelerators, 0, 4);  // overlap
    metric(accelerators, 8, kAscent, kDescent);
    metric(accelerators, kWidth, kRows, 0);
    AppendLittleEndian(metrics, 0, 4);
    AppendLittleEndian(metrics, 1, 4);  // one glyph
    metric(metrics, kWidth, kRows, 0);
    AppendLittleEndian(bitmaps, 0, 4);
    AppendLittleEndian(bitmaps, 1, 4);
    AppendLittleEndian(bitmaps, 0, 4);  // the glyph's offset
    // PCF lists the bitmap size once for each of four row paddings. They are equal here because a
    // row of 2000 bytes is already a multiple of 8.
    for (int pad = 0; pad < 4; ++pad) AppendLittleEndian(bitmaps, kBitmapBytes, 4);
    AppendLittleEndian(encodings, 0, 4);
    // Lowest and highest low byte, lowest and highest high byte, then the default character. The
    // 224 entries that follow all name glyph 0.
    for (const int value : {0x20, 0xFF, 0, 0, 0x20})
        AppendLittleEndian(encodings, uint32_t(value), 2);
    for (int code = 0x20; code <= 0xFF; ++code) AppendLittleEndian(encodings, 0, 2);

    const std::pair<uint32_t, std::string*> tables[] = {{kProperties, &properties},
                                                        {kAccelerators, &accelerators},
                                                        {kMetrics, &metrics},
                                                        {kBitmaps, &bitmaps},
                                                        {kEncodings, &encodings}};
    // The octal escape ends at the f; a hexadecimal one would take in the f and the c as digits.
    std::string head = "\1fcp";
    AppendLittleEndian(head, 5, 4);
    uint32_t offset = 8 + 5 * 16;
    for (const auto& [type, data] : tables) {
        // Pads the table itself, which is why the list holds pointers that can change it. The
        // pieces compressed below are thus the padded ones that the offsets count.
        data->resize((data->size() + 3) & ~size_t{3});
        // The bitmap's pixels are not in its string, so their bytes are added here. They must
        // follow that string directly in the output, as the paper piece does.
        const uint32_t size = uint32_t(data->size()) + (type == kBitmaps ? kBitmapBytes : 0);
        AppendLittleEndian(head, type, 4);
        AppendLittleEndian(head, 0, 4);
        AppendLittleEndian(head, size, 4);
        AppendLittleEndian(head, offset, 4);
        offset += size;
    }
    const std::string paper(kWidth / 8, '\0');
    return GzipPieces(
        {{head}, {properties}, {accelerators}, {metrics}, {bitmaps}, {paper, kRows}, {encodings}});
}

std::vector<uint8_t> BmFontOnOneSheet(std::string_view sheet, int side, size_t size) {
    const std::string sideText = std::to_string(side);
    std::string text = "info face=\"sheet\" size=" + sideText +
                       " unicode=0\ncommon lineHeight=" + sideText + " base=" + sideText +
                       " scaleW=4080 scaleH=4080 pages=256\n";
    // Page numbers match the page given in the char line of the same id, so each glyph names a
    // page of its own.
    for (int id = 0; id < 256; ++id)
        text += "page id=" + std::to_string(id) + " file=\"" + std::string(sheet) + "\"\n";
    text += "chars count=256\n";
    // Cells run left to right, then down: id 17 lies at (255, 255) and id 255 at (3825, 3825),
    // whose cell ends at 4080. A side of up to 255 therefore stays on the sheet.
    for (int id = 0; id < 256; ++id)
        text += "char id=" + std::to_string(id) + " x=" + std::to_string(id % 16 * 255) +
                " y=" + std::to_string(id / 16 * 255) + " width=" + sideText +
                " height=" + sideText + " xoffset=0 yoffset=0 xadvance=" + sideText +
                " page=" + std::to_string(id) + " chnl=15\n";
    const std::string kerning = "kerning first=65 second=86 amount=-1\n";
    // Whole lines are added only while they fit, so padding stops less than one line short of
    // size. A size of 0 adds none, and text already longer is left uncut.
    if (size > text.size()) text.reserve(size);
    while (text.size() + kerning.size() <= size) text += kerning;
    return {text.begin(), text.end()};
}

}  // namespace fixture
