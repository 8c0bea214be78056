#include "HostileFiles.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fixture {

std::vector<uint8_t> GzipPieces(const std::vector<GzipPiece>& pieces) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("cannot start gzip compression");
    std::vector<uint8_t> out;
    const auto compress = [&](std::string_view text, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = uInt(text.size());
        int status = Z_OK;
        do {  // until zlib leaves room in the output, having taken all the input
            uint8_t chunk[16384];
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            status = deflate(&stream, flush);
            out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
        return status;
    };
    for (const GzipPiece& piece : pieces)
        for (size_t time = 0; time < piece.count; ++time) compress(piece.text, Z_NO_FLUSH);
    const int finished = compress({}, Z_FINISH);
    deflateEnd(&stream);
    if (finished != Z_STREAM_END) throw std::runtime_error("gzip compression failed");
    return out;
}

std::vector<uint8_t> BdfRowBomb() {
    constexpr int kGlyphs = 64, kRows = 1'000'000;
    const std::string header =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -4\nSTARTPROPERTIES 2\nFONT_ASCENT 12\n"
        "FONT_DESCENT 4\nENDPROPERTIES\nCHARS 64\n";
    std::vector<std::string> starts;
    for (int glyph = 0; glyph < kGlyphs; ++glyph)
        starts.push_back("STARTCHAR g" + std::to_string(glyph) + "\nENCODING " +
                         std::to_string(64 + glyph) + "\nDWIDTH 8 0\nBBX 8 " +
                         std::to_string(kRows) + " 0 -4\nBITMAP\n");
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
    const auto member = GzipPieces({{megabyte}});
    std::vector<uint8_t> bomb;
    for (int time = 0; time < 129; ++time) bomb.insert(bomb.end(), member.begin(), member.end());
    return bomb;
}

namespace {

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void AppendPngChunk(std::vector<uint8_t>& out, const char (&type)[5],
                    const std::vector<uint8_t>& data) {
    AppendBigEndian(out, uint32_t(data.size()));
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
    std::vector<uint8_t> rows(size_t{kSide} * (kSide + 1), 255);
    for (size_t row = 0; row < kSide; ++row) rows[row * (kSide + 1)] = 0;  // no filter
    std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
    uLongf packedSize = packed.size();
    if (compress(packed.data(), &packedSize, rows.data(), uLong(rows.size())) != Z_OK)
        throw std::runtime_error("cannot compress the picture");
    packed.resize(packedSize);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendPngChunk(png, "IHDR", header);
    constexpr size_t kChunkFrame = 12, kEnd = kChunkFrame;
    const size_t fixedPart = png.size() + kChunkFrame + packed.size() + kEnd;
    const std::vector<uint8_t> filler(size_t{1} << 20);
    for (size_t left = size - fixedPart; left > kChunkFrame;) {
        const size_t data = std::min(filler.size(), left - kChunkFrame);
        AppendPngChunk(png, "zpAd", {filler.begin(), filler.begin() + ptrdiff_t(data)});
        left -= kChunkFrame + data;
    }
    AppendPngChunk(png, "IDAT", packed);
    AppendPngChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> BmFontOnOneSheet(std::string_view sheet, int side, size_t size) {
    const std::string sideText = std::to_string(side);
    std::string text = "info face=\"sheet\" size=" + sideText +
                       " unicode=0\ncommon lineHeight=" + sideText + " base=" + sideText +
                       " scaleW=4080 scaleH=4080 pages=256\n";
    for (int id = 0; id < 256; ++id)
        text += "page id=" + std::to_string(id) + " file=\"" + std::string(sheet) + "\"\n";
    text += "chars count=256\n";
    for (int id = 0; id < 256; ++id)
        text += "char id=" + std::to_string(id) + " x=" + std::to_string(id % 16 * 255) +
                " y=" + std::to_string(id / 16 * 255) + " width=" + sideText +
                " height=" + sideText + " xoffset=0 yoffset=0 xadvance=" + sideText +
                " page=" + std::to_string(id) + " chnl=15\n";
    const std::string kerning = "kerning first=65 second=86 amount=-1\n";
    if (size > text.size()) text.reserve(size);
    while (text.size() + kerning.size() <= size) text += kerning;
    return {text.begin(), text.end()};
}

}  // namespace fixture
