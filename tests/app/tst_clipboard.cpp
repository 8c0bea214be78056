// The glyph clipboard: Copy and Paste between two windows through the system clipboard, pasting
// images from other programs, the editor's own clipboard type, and when Paste is offered.

#include <QApplication>
#include <QClipboard>
#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <vector>
#include <zlib.h>

#include "FontWindow.h"
#include "GlyphMime.h"
#include "PictureInkCases.h"
#include "commands/GlyphAccess.h"

namespace {

using runeset::GlyphPixels;

// height rows, every width 4, pixels of values 0, 255 and 7.
fixture::FontRecipe ValuedFont(uint8_t height) {
    fixture::FontRecipe recipe;
    recipe.height = height;
    recipe.widths = fixture::UniformWidths(4);
    recipe.pixel = [](int code, int x, int y) {
        const uint8_t values[] = {0, 255, 7};
        return values[(code + x + 2 * y) % 3];
    };
    return recipe;
}

// A glyph from rows of '#' (ink 255) and '.' (paper).
GlyphPixels Glyph(const QStringList& rows, int width) {
    GlyphPixels glyph{width, int(rows.size()), {}};
    for (const QString& row : rows)
        for (int x = 0; x < width; ++x)
            glyph.pixels.push_back(x < row.size() && row[x] == u'#' ? 255 : 0);
    return glyph;
}

// An image from rows of: '#' black, '.' white, 'g' grey 100, 'l' grey 200, 't' transparent
// black, 'h' black at alpha 100, 'H' black at alpha 200; rows are padded with white.
QImage Picture(const QStringList& rows, int width, QImage::Format format) {
    QImage image(width, int(rows.size()), format);
    image.fill(Qt::white);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) {
            const char pixel = rows[y][x].toLatin1();
            const QColor colours[] = {QColor(0, 0, 0),       QColor(255, 255, 255),
                                      QColor(100, 100, 100), QColor(200, 200, 200),
                                      QColor(0, 0, 0, 0),    QColor(0, 0, 0, 100),
                                      QColor(0, 0, 0, 200)};
            const int index = QByteArray("#.glthH").indexOf(pixel);
            image.setPixelColor(x, y, colours[index]);
        }
    return image;
}

// Mime data that counts which formats were asked for, as a program offering a picture sees it.
class CountingMimeData : public QMimeData {
public:
    mutable QMap<QString, int> asked;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++asked[format];
        return QMimeData::retrieveData(format, type);
    }
};

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    const auto appendNumber = [&](quint32 number) {
        for (int shift = 24; shift >= 0; shift -= 8) png.append(char(number >> shift));
    };
    const QByteArray chunk = type + data;
    appendNumber(quint32(data.size()));
    png.append(chunk);
    appendNumber(quint32(
        crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))));
}

// A PNG file of width x height pixels whose header is sound and whose pixels are missing, so
// that nothing but the header can be read.
QByteArray PngWithoutPixels(quint32 width, quint32 height) {
    QByteArray header;
    for (const quint32 side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.append(char(side >> shift));
    header.append("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", QByteArray("no pixels"));
    AppendChunk(png, "IEND", {});
    return png;
}

QByteArray EncodedPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void PutImage(const QImage& image) {
    auto* data = new QMimeData;
    data->setImageData(image);
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace

Q_DECLARE_METATYPE(runeset::GlyphPixels)

class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void copyPastesIntoAnotherWindow_data();
    void copyPastesIntoAnotherWindow();
    void pastesAnImage_data();
    void pastesAnImage();
    void ownTypeRoundTrip();
    void malformedOwnTypeIsNoGlyph();
    void pasteOfferedOnlyForAGlyph();
    void picturesAreDecodedOnlyWhenPasted();
    void aPictureThatCannotBePastedIsExplained_data();
    void aPictureThatCannotBePastedIsExplained();
    void cutIsCopyAndClearInOneStep();
};

void ClipboardTest::copyPastesIntoAnotherWindow_data() {
    QTest::addColumn<int>("fromHeight");
    QTest::addColumn<int>("toHeight");

    QTest::newRow("same height") << 5 << 5;
    QTest::newRow("taller: rows cut") << 8 << 5;
    QTest::newRow("shorter: paper below") << 3 << 5;
}

// Pixel values survive; the pasting window's glyph takes the width, its own height, and one
// undo step.
void ClipboardTest::copyPastesIntoAnotherWindow() {
    QFETCH(int, fromHeight);
    QFETCH(int, toHeight);
    FontWindow from(ValuedFont(uint8_t(fromHeight)));
    FontWindow to(ValuedFont(uint8_t(toHeight)));
    from.dialogs.Text("6");
    from.form.SelectChar(3);
    from.form.Button1->click();  // width 6, blank
    runeset::EFontBaseService& source = *from.access.Service();
    for (int y = 0; y < fromHeight; ++y)
        for (int x = 0; x < 6; ++x) source.SetPixel(3, x, y, 0, uint8_t(1 + x + 10 * y));
    from.form.Edit_Copy->trigger();

    to.form.SelectChar(9);
    const GlyphPixels before = ReadGlyph(*to.access.Service(), 9);
    QVERIFY(to.form.Edit_Paste->isEnabled());
    to.form.Edit_Paste->trigger();

    const GlyphPixels pasted = ReadGlyph(*to.access.Service(), 9);
    QCOMPARE(pasted.width, 6);
    for (int y = 0; y < toHeight; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(int(pasted.pixels[size_t(y * 6 + x)]), y < fromHeight ? 1 + x + 10 * y : 0);
    QCOMPARE(to.access.Service()->GetCharWidth(8), uint8_t(4));
    QCOMPARE(to.form.Edit_Undo->text(), QString("Undo paste"));
    to.form.Edit_Undo->trigger();
    QCOMPARE(ReadGlyph(*to.access.Service(), 9), before);
    QVERIFY(!to.access.Modified());
}

void ClipboardTest::pastesAnImage_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<GlyphPixels>("glyph");  // in a font 4 rows high

    QTest::newRow("grey levels, no alpha") << Picture({"#g.", "l.#"}, 3, QImage::Format_RGB32)
                                           << Glyph({"##.", "..#", "...", "..."}, 3);
    QTest::newRow("alpha: transparent is paper")
        << Picture({"#tH", "hH#", "t..", "#.."}, 3, QImage::Format_ARGB32)
        << Glyph({"#.#", ".##", "...", "#.."}, 3);
    QTest::newRow("premultiplied alpha")
        << Picture({"tH"}, 2, QImage::Format_ARGB32_Premultiplied) << Glyph({".#", "", "", ""}, 2);
    QTest::newRow("taller than the font: rows cut")
        << Picture({"#.", ".#", "#.", ".#", "##", "##"}, 2, QImage::Format_RGB32)
        << Glyph({"#.", ".#", "#.", ".#"}, 2);
    QString wide(300, u'.');
    wide[0] = u'#';
    wide[254] = u'#';
    wide[299] = u'#';
    QString kept = wide.left(255);
    QTest::newRow("wider than 255: columns cut")
        << Picture({wide}, 300, QImage::Format_RGB32) << Glyph({kept, "", "", ""}, 255);
    QTest::newRow("indexed colours")
        << Picture({"#.", ".#"}, 2, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8)
        << Glyph({"#.", ".#", "", ""}, 2);
    // Ink by the same rule as a PNG sheet's.
    for (const fixture::PictureInkCase& colour : fixture::kPictureInkCases) {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.setPixelColor(0, 0, QColor(colour.red, colour.green, colour.blue, colour.alpha));
        QTest::addRow("colour %s", colour.name)
            << pixel << Glyph({colour.ink ? "#" : ".", "", "", ""}, 1);
    }
}

void ClipboardTest::pastesAnImage() {
    QFETCH(QImage, image);
    QFETCH(GlyphPixels, glyph);
    FontWindow window(ValuedFont(4));
    window.form.SelectChar(2);
    PutImage(image);
    QVERIFY(window.form.Edit_Paste->isEnabled());
    window.form.Edit_Paste->trigger();
    QCOMPARE(ReadGlyph(*window.access.Service(), 2), glyph);
}

// The own type keeps every pixel value; the image beside it is the glyph at 1:1, black on white.
void ClipboardTest::ownTypeRoundTrip() {
    GlyphPixels glyph{16, 16, std::vector<uint8_t>(256)};
    for (int value = 0; value < 256; ++value) glyph.pixels[size_t(value)] = uint8_t(value);
    const std::unique_ptr<QMimeData> data = glyphmime::Encode(glyph);
    QVERIFY(data->hasFormat(glyphmime::kType));
    QCOMPARE(data->data(glyphmime::kType).size(), 2 + 256);
    QVERIFY(glyphmime::Holds(data.get()));
    QCOMPARE(glyphmime::Decode(data.get(), 16), glyph);

    const QImage image = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(image.size(), QSize(16, 16));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    for (int value = 1; value < 256; ++value)
        QCOMPARE(image.pixelColor(value % 16, value / 16), QColor(Qt::black));

    // A glyph without pixels has no picture, but pastes as a glyph of width 0.
    const GlyphPixels empty{0, 12, {}};
    const std::unique_ptr<QMimeData> emptyData = glyphmime::Encode(empty);
    QVERIFY(!emptyData->hasImage());
    QCOMPARE(glyphmime::Decode(emptyData.get(), 12), empty);
}

void ClipboardTest::malformedOwnTypeIsNoGlyph() {
    const QByteArray wrongSizes[] = {QByteArray(), QByteArray("\x02", 1),
                                     QByteArray("\x02\x02\x01\x01\x01", 5),
                                     QByteArray("\x02\x02\x01\x01\x01\x01\x01", 7)};
    for (const QByteArray& bytes : wrongSizes) {
        QMimeData data;
        data.setData(glyphmime::kType, bytes);
        QVERIFY(!glyphmime::Holds(&data));
        QVERIFY(!glyphmime::Decode(&data, 4));
        // An image beside it is still a glyph.
        data.setImageData(Picture({"#"}, 1, QImage::Format_RGB32));
        QCOMPARE(glyphmime::Decode(&data, 1), Glyph({"#"}, 1));
    }
}

void ClipboardTest::pasteOfferedOnlyForAGlyph() {
    FontWindow window(ValuedFont(4));
    QAction* paste = window.form.Edit_Paste;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    QVERIFY(!paste->isEnabled());
    clipboard->setText("A");
    QVERIFY(!paste->isEnabled());
    PutImage(Picture({"#"}, 1, QImage::Format_RGB32));
    QVERIFY(paste->isEnabled());
    clipboard->setText("B");
    QVERIFY(!paste->isEnabled());
    window.form.Edit_Copy->trigger();
    QVERIFY(paste->isEnabled());

    // Nothing to paste into without a font.
    window.access.CloseFont();
    QVERIFY(!paste->isEnabled());
    QVERIFY(!window.form.Edit_Copy->isEnabled());
    window.Open(ValuedFont(4));
    QVERIFY(paste->isEnabled());
}

// Another program's picture arrives encoded; the editor offers Paste by the formats alone and
// decodes the picture only on Paste.
void ClipboardTest::picturesAreDecodedOnlyWhenPasted() {
    FontWindow window(ValuedFont(4));
    window.form.SelectChar(2);
    auto* data = new CountingMimeData;
    data->setData("image/bmp", QByteArray("not a picture"));
    data->setData("image/png", EncodedPng(Picture({"#.", ".#"}, 2, QImage::Format_RGB32)));
    QApplication::clipboard()->setMimeData(data);
    QVERIFY(window.form.Edit_Paste->isEnabled());
    QVERIFY(data->asked.isEmpty());

    window.form.Edit_Paste->trigger();
    QCOMPARE(ReadGlyph(*window.access.Service(), 2), Glyph({"#.", ".#", "", ""}, 2));
    QCOMPARE(data->asked.value("image/png"), 1);
    QCOMPARE(data->asked.value("image/bmp"), 0);  // PNG is read first, and it was enough
    QVERIFY(window.dialogs.Messages().isEmpty());
}

void ClipboardTest::aPictureThatCannotBePastedIsExplained_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QString>("message");

    QTest::newRow("too large: refused by its header")
        << PngWithoutPixels(8000, 4000)
        << "The picture on the clipboard is 8000 × 4000 pixels, too large to paste as a glyph. "
           "Copy a part of it: a glyph keeps at most 255 × 255 pixels.";
    QTest::newRow("damaged") << PngWithoutPixels(2, 2)
                             << "The picture on the clipboard cannot be read.";
}

void ClipboardTest::aPictureThatCannotBePastedIsExplained() {
    QFETCH(QByteArray, png);
    QFETCH(QString, message);
    FontWindow window(ValuedFont(4));
    window.form.SelectChar(2);
    const GlyphPixels before = ReadGlyph(*window.access.Service(), 2);
    auto* data = new QMimeData;
    data->setData("image/png", png);
    QApplication::clipboard()->setMimeData(data);
    QVERIFY(window.form.Edit_Paste->isEnabled());

    window.dialogs.Button(QMessageBox::Ok);
    window.form.Edit_Paste->trigger();
    QCOMPARE(window.dialogs.Messages(), QStringList{message});
    QCOMPARE(ReadGlyph(*window.access.Service(), 2), before);
    QCOMPARE(window.form.UndoStack->count(), 0);
}

void ClipboardTest::cutIsCopyAndClearInOneStep() {
    FontWindow window(ValuedFont(4));
    window.form.SelectChar(5);
    const GlyphPixels before = ReadGlyph(*window.access.Service(), 5);
    window.form.Edit_Cut->trigger();
    QCOMPARE(glyphmime::Decode(QApplication::clipboard()->mimeData(), 4), before);
    QCOMPARE(ReadGlyph(*window.access.Service(), 5), PaperGlyph(*window.access.Service(), 4));
    QCOMPARE(window.form.UndoStack->count(), 1);
    window.form.Edit_Undo->trigger();
    QCOMPARE(ReadGlyph(*window.access.Service(), 5), before);
}

QTEST_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
