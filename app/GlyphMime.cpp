#include "GlyphMime.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>
#include <algorithm>

#include "runeset/PictureInk.h"

namespace glyphmime {

namespace {

constexpr int kHeaderBytes = 2;
constexpr int kMaxSide = 255;
constexpr uint8_t kInk = 255;

// The own type's bytes, when they are exactly a header and the pixels it announces.
std::optional<QByteArray> OwnBytes(const QMimeData* data) {
    if (!data || !data->hasFormat(kType)) return std::nullopt;
    QByteArray bytes = data->data(kType);
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    const int width = uint8_t(bytes[0]), height = uint8_t(bytes[1]);
    if (bytes.size() != kHeaderBytes + qsizetype(width) * height) return std::nullopt;
    return bytes;
}

// A glyph within a set's bytes.
struct SetRecord {
    int code, width, height;
    const char* pixels;
};

// The set type's bytes, asked for only when data offers them.
QByteArray SetBytes(const QMimeData* data) {
    return data && data->hasFormat(kSetType) ? data->data(kSetType) : QByteArray();
}

// The records in bytes of the set type, when they are exactly records of rising codes, one or
// more.
std::optional<std::vector<SetRecord>> SetRecords(const QByteArray& bytes) {
    std::vector<SetRecord> records;
    constexpr qsizetype kRecordHeader = 1 + kHeaderBytes;
    for (qsizetype at = 0; at < bytes.size();) {
        if (bytes.size() - at < kRecordHeader) return std::nullopt;
        const SetRecord record{uint8_t(bytes[at]), uint8_t(bytes[at + 1]), uint8_t(bytes[at + 2]),
                               bytes.constData() + at + kRecordHeader};
        if (!records.empty() && record.code <= records.back().code) return std::nullopt;
        at += kRecordHeader + qsizetype(record.width) * record.height;
        if (at > bytes.size()) return std::nullopt;
        records.push_back(record);
    }
    if (records.empty()) return std::nullopt;
    return records;
}

// The image formats on offer, PNG first: other programs put their pictures on the clipboard
// encoded, and a format is encoded only when it is asked for.
QStringList ImageFormats(const QMimeData* data) {
    QStringList formats;
    for (const QString& format : data->formats())
        if (format.startsWith(u"image/")) formats.append(format);
    std::stable_partition(formats.begin(), formats.end(),
                          [](const QString& format) { return format == u"image/png"; });
    return formats;
}

QString TooLarge(QSize size) {
    return QStringLiteral(
               "The picture on the clipboard is %1 × %2 pixels, too large to paste as a glyph. "
               "Copy a part of it: a glyph keeps at most %3 × %3 pixels.")
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxSide);
}

bool IsTooLarge(QSize size) { return qint64(size.width()) * size.height() > kMaxPicturePixels; }

// The picture on the clipboard, decoded now, or a null image with problem saying why.
QImage ClipboardImage(const QMimeData* data, QString& problem) {
    const QStringList formats = ImageFormats(data);
    for (const QString& format : formats) {
        QByteArray bytes = data->data(format);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();  // from the header alone
        if (size.isValid() && IsTooLarge(size)) {
            problem = TooLarge(size);
            return {};
        }
        QImage image = reader.read();
        if (!image.isNull()) return image;
    }
    // A picture this program put on the clipboard comes decoded already.
    if (data->hasImage()) {
        QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) return image;
    }
    if (!formats.isEmpty() || data->hasImage())
        problem = QStringLiteral("The picture on the clipboard cannot be read.");
    return {};
}

// A paper glyph of width columns; pixel(x, y) gives the rows that both heights have.
template <typename PixelFn>
runeset::GlyphPixels FittedGlyph(int width, int sourceHeight, int height, PixelFn pixel) {
    if (height == kOwnHeight) height = std::min(sourceHeight, kMaxSide);
    runeset::GlyphPixels glyph{width, height,
                               std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
    for (int y = 0; y < std::min(sourceHeight, height); ++y)
        for (int x = 0; x < width; ++x)
            glyph.pixels[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
    return glyph;
}

// The library's rule for every picture turned into glyphs, for a pixel of straight alpha.
bool IsInk(QRgb pixel) {
    return runeset::IsPictureInk(uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)),
                                 uint8_t(qBlue(pixel)), uint8_t(qAlpha(pixel)));
}

// glyph in the own type: its sides cut to 255, missing pixels paper.
QByteArray OwnGlyphBytes(const runeset::GlyphPixels& glyph) {
    const int width = std::clamp(glyph.width, 0, kMaxSide);
    const int height = std::clamp(glyph.height, 0, kMaxSide);
    QByteArray bytes(kHeaderBytes + qsizetype(width) * height, '\0');
    bytes[0] = char(width);
    bytes[1] = char(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(glyph.width) + size_t(x);
            if (at < glyph.pixels.size())
                bytes[kHeaderBytes + y * width + x] = char(glyph.pixels[at]);
        }
    return bytes;
}

// Glyphs in the own type as one 1:1 picture, side by side, black ink on white paper; null when
// it would have no pixels.
QImage SideBySide(const std::vector<QByteArray>& glyphs) {
    int width = 0, height = 0;
    for (const QByteArray& glyph : glyphs) {
        width += uint8_t(glyph[0]);
        height = std::max(height, int(uint8_t(glyph[1])));
    }
    if (width == 0 || height == 0) return {};
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(255);
    int left = 0;
    for (const QByteArray& glyph : glyphs) {
        const int glyphWidth = uint8_t(glyph[0]), glyphHeight = uint8_t(glyph[1]);
        for (int y = 0; y < glyphHeight; ++y) {
            uchar* row = image.scanLine(y) + left;
            for (int x = 0; x < glyphWidth; ++x)
                row[x] = glyph[kHeaderBytes + y * glyphWidth + x] != 0 ? 0 : 255;
        }
        left += glyphWidth;
    }
    return image;
}

}  // namespace

std::unique_ptr<QMimeData> Encode(const runeset::GlyphPixels& glyph) {
    const QByteArray bytes = OwnGlyphBytes(glyph);
    auto data = std::make_unique<QMimeData>();
    data->setData(kType, bytes);
    const QImage image = SideBySide({bytes});
    if (!image.isNull()) data->setImageData(image);
    return data;
}

std::unique_ptr<QMimeData> EncodeSet(const std::vector<CodedGlyph>& glyphs, int current) {
    std::unique_ptr<QMimeData> data;
    QByteArray set;
    std::vector<QByteArray> pictured;
    for (const auto& [code, glyph] : glyphs) {
        if (code == current) data = Encode(glyph);
        pictured.push_back(OwnGlyphBytes(glyph));
        set += char(code);
        set += pictured.back();
    }
    if (!data) data = std::make_unique<QMimeData>();
    data->setData(kSetType, set);
    if (glyphs.size() > 1) {
        const QImage image = SideBySide(pictured);
        if (!image.isNull()) data->setImageData(image);
    }
    return data;
}

std::optional<runeset::GlyphPixels> Decode(const QMimeData* data, int height, QString* problem) {
    if (const std::optional<QByteArray> own = OwnBytes(data)) {
        const int width = uint8_t(own->at(0)), sourceHeight = uint8_t(own->at(1));
        const char* pixels = own->constData() + kHeaderBytes;
        return FittedGlyph(width, sourceHeight, height,
                           [&](int x, int y) { return uint8_t(pixels[y * width + x]); });
    }
    QString why = QStringLiteral("The clipboard holds no glyph and no picture.");
    const QImage image = data ? ClipboardImage(data, why) : QImage();
    if (image.isNull() || IsTooLarge(image.size())) {
        if (!image.isNull()) why = TooLarge(image.size());
        if (problem) *problem = why;
        return std::nullopt;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return FittedGlyph(std::min(argb.width(), kMaxSide), argb.height(), height,
                       [&](int x, int y) { return IsInk(argb.pixel(x, y)) ? kInk : uint8_t{0}; });
}

std::optional<std::vector<CodedGlyph>> DecodeSet(const QMimeData* data, int height) {
    const QByteArray bytes = SetBytes(data);
    const std::optional<std::vector<SetRecord>> records = SetRecords(bytes);
    if (!records) return std::nullopt;
    std::vector<CodedGlyph> glyphs;
    glyphs.reserve(records->size());
    for (const SetRecord& record : *records)
        glyphs.emplace_back(record.code,
                            FittedGlyph(record.width, record.height, height, [&](int x, int y) {
                                return uint8_t(record.pixels[y * record.width + x]);
                            }));
    return glyphs;
}

bool HoldsSet(const QMimeData* data) { return SetRecords(SetBytes(data)).has_value(); }

bool Holds(const QMimeData* data) {
    return data && (OwnBytes(data) || data->hasImage() || !ImageFormats(data).isEmpty());
}

}  // namespace glyphmime
