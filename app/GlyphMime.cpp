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

}  // namespace

std::unique_ptr<QMimeData> Encode(const runeset::GlyphPixels& glyph) {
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

    auto data = std::make_unique<QMimeData>();
    data->setData(kType, bytes);
    if (width > 0 && height > 0) {
        QImage image(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < width; ++x)
                row[x] = bytes[kHeaderBytes + y * width + x] != 0 ? 0 : 255;
        }
        data->setImageData(image);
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

bool Holds(const QMimeData* data) {
    return data && (OwnBytes(data) || data->hasImage() || !ImageFormats(data).isEmpty());
}

}  // namespace glyphmime
