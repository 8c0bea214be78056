// The glyph clipboard: Copy and Paste between two windows through the system clipboard, of one
// glyph or several with their codes, pasting images from other programs, the editor's own
// clipboard types, and when Paste and Paste at codes are offered.

#include <QApplication>
#include <QClipboard>
#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QMetaEnum>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <vector>
#include <zlib.h>

#include "FontWindow.h"
#include "GlyphMime.h"
#include "PictureInkCases.h"
#include "commands/GlyphAccess.h"
#include "document/FontDocument.h"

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
Q_DECLARE_METATYPE(std::vector<int>)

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
    void severalPasteAtTheirCodesInAnotherWindow_data();
    void severalPasteAtTheirCodesInAnotherWindow();
    void severalPasteFromTheCurrentGlyph_data();
    void severalPasteFromTheCurrentGlyph();
    void severalCopyAsOnePicture();
    void oneGlyphIsCopiedAsBefore();
    void malformedSetIsNoGlyphs();
    void cutOfSeveralIsOneStep();
    void pasteAtCodesHasAFreeShortcutAndAHint();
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

namespace {

// Selects first to last, then Ctrl-adds each of more; the current glyph is the last one added.
void SelectGlyphs(FontWindow& window, int first, int last, std::initializer_list<int> more = {}) {
    FontDocument& document = *window.form.Document;
    document.Select(first);
    document.Choose(last, FontDocument::Choice::Range);
    for (const int code : more) document.Choose(code, FontDocument::Choice::Toggle);
}

// Glyph code of a font fromHeight high as a font height high holds it: rows cut or paper added.
GlyphPixels Refitted(const GlyphPixels& glyph, int height) {
    GlyphPixels fitted{glyph.width, height, std::vector<uint8_t>(size_t(glyph.width) * height)};
    for (int y = 0; y < std::min(height, glyph.height); ++y)
        for (int x = 0; x < glyph.width; ++x)
            fitted.pixels[size_t(y * glyph.width + x)] = glyph.pixels[size_t(y * glyph.width + x)];
    return fitted;
}

// Widths 1 + code % 5, so glyphs moved to other codes show.
fixture::FontRecipe VariedWidths(uint8_t height) {
    fixture::FontRecipe recipe = ValuedFont(height);
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t(1 + code % 5);
    return recipe;
}

}  // namespace

void ClipboardTest::severalPasteAtTheirCodesInAnotherWindow_data() {
    QTest::addColumn<int>("fromHeight");
    QTest::addColumn<int>("toHeight");

    QTest::newRow("same height") << 5 << 5;
    QTest::newRow("taller: rows cut") << 8 << 5;
    QTest::newRow("shorter: paper below") << 3 << 5;
}

// Glyphs 4 to 7 and 250 of one font go to the same codes of another, each fitted to its height
// as one glyph is, in one step that undo takes back byte for byte.
void ClipboardTest::severalPasteAtTheirCodesInAnotherWindow() {
    QFETCH(int, fromHeight);
    QFETCH(int, toHeight);
    FontWindow from(VariedWidths(uint8_t(fromHeight)));
    FontWindow to(ValuedFont(uint8_t(toHeight)));
    SelectGlyphs(from, 4, 7, {250});
    from.form.Edit_Copy->trigger();
    const QByteArray before = FontBytes(to);
    auto expected = std::vector<GlyphPixels>();
    for (int code = 0; code < 256; ++code)
        expected.push_back(ReadGlyph(*to.access.Service(), code));
    for (const int code : {4, 5, 6, 7, 250})
        expected[size_t(code)] = Refitted(ReadGlyph(*from.access.Service(), code), toHeight);
    to.form.SelectChar(100);

    QVERIFY(to.form.Edit_PasteAtCodes->isEnabled());
    to.form.Edit_PasteAtCodes->trigger();

    for (int code = 0; code < 256; ++code)
        QCOMPARE(ReadGlyph(*to.access.Service(), code), expected[size_t(code)]);
    QCOMPARE(to.form.UndoStack->count(), 1);
    QCOMPARE(to.form.Edit_Undo->text(), QString("Undo paste at codes"));
    QCOMPARE(to.access.SelectedChar(), 100);
    to.form.Edit_Undo->trigger();
    QCOMPARE(FontBytes(to), before);
    QVERIFY(!to.access.Modified());
}

void ClipboardTest::severalPasteFromTheCurrentGlyph_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<std::vector<int>>("codes");  // where the copied 4..7 and 250 land

    QTest::newRow("from 0") << 0 << std::vector<int>{0, 1, 2, 3, 4};
    QTest::newRow("from 40") << 40 << std::vector<int>{40, 41, 42, 43, 44};
    QTest::newRow("cut at 255") << 253 << std::vector<int>{253, 254, 255};
    QTest::newRow("only the first at 255") << 255 << std::vector<int>{255};
}

void ClipboardTest::severalPasteFromTheCurrentGlyph() {
    QFETCH(int, current);
    QFETCH(std::vector<int>, codes);
    FontWindow from(VariedWidths(5));
    FontWindow to(ValuedFont(5));
    SelectGlyphs(from, 4, 7, {250});
    from.form.Edit_Copy->trigger();
    const int copied[] = {4, 5, 6, 7, 250};
    const QByteArray before = FontBytes(to);
    std::vector<GlyphPixels> expected;
    for (int code = 0; code < 256; ++code)
        expected.push_back(ReadGlyph(*to.access.Service(), code));
    for (size_t i = 0; i < codes.size(); ++i)
        expected[size_t(codes[i])] = ReadGlyph(*from.access.Service(), copied[i]);
    to.form.SelectChar(current);

    to.form.Edit_Paste->trigger();

    for (int code = 0; code < 256; ++code)
        QCOMPARE(ReadGlyph(*to.access.Service(), code), expected[size_t(code)]);
    QCOMPARE(to.form.UndoStack->count(), 1);
    to.form.Edit_Undo->trigger();
    QCOMPARE(FontBytes(to), before);
}

// The picture of several glyphs is all of them side by side, black ink on white paper; the own
// type beside it holds the current glyph, for any program that reads one glyph only.
void ClipboardTest::severalCopyAsOnePicture() {
    FontWindow window(VariedWidths(4));
    SelectGlyphs(window, 1, 3);  // widths 2, 3 and 4
    window.form.Edit_Copy->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    runeset::EFontBaseService& service = *window.access.Service();

    const QImage image = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(image.size(), QSize(9, 4));
    for (int left = 0, code = 1; code <= 3; left += service.GetCharWidth(uint8_t(code)), ++code)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < service.GetCharWidth(uint8_t(code)); ++x)
                QCOMPARE(image.pixelColor(left + x, y), service.GetPixel(uint8_t(code), x, y, 0)
                                                            ? QColor(Qt::black)
                                                            : QColor(Qt::white));
    QCOMPARE(glyphmime::Decode(data, 4), ReadGlyph(service, 3));
    QVERIFY(window.form.Edit_Paste->isEnabled());
}

// One selected glyph goes on the clipboard in the own type and as a picture exactly as before,
// with its code beside them; content with the own type alone still pastes, but not at codes.
void ClipboardTest::oneGlyphIsCopiedAsBefore() {
    FontWindow window(ValuedFont(4));
    window.form.SelectChar(9);
    const GlyphPixels glyph = ReadGlyph(*window.access.Service(), 9);
    window.form.Edit_Copy->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const std::unique_ptr<QMimeData> plain = glyphmime::Encode(glyph);
    QCOMPARE(data->data(glyphmime::kType), plain->data(glyphmime::kType));
    QCOMPARE(qvariant_cast<QImage>(data->imageData()), qvariant_cast<QImage>(plain->imageData()));
    QVERIFY(glyphmime::DecodeSet(data, 4) == (std::vector<CodedGlyph>{{9, glyph}}));

    auto* old = new QMimeData;
    old->setData(glyphmime::kType, plain->data(glyphmime::kType));
    QApplication::clipboard()->setMimeData(old);
    QVERIFY(!window.form.Edit_PasteAtCodes->isEnabled());
    window.form.SelectChar(10);
    window.form.Edit_Paste->trigger();
    QCOMPARE(ReadGlyph(*window.access.Service(), 10), glyph);
    QCOMPARE(window.form.Edit_Undo->text(), QString("Undo paste"));
}

void ClipboardTest::malformedSetIsNoGlyphs() {
    const QByteArray malformed[] = {
        QByteArray(),                                       // no glyph
        QByteArray("\x05\x01", 2),                          // a header cut short
        QByteArray("\x05\x01\x02\x01", 4),                  // a pixel missing
        QByteArray("\x05\x01\x01\x01\x07", 5),              // a byte too many
        QByteArray("\x05\x01\x01\x01\x05\x01\x01\x01", 8),  // a code twice
        QByteArray("\x06\x01\x01\x01\x05\x01\x01\x01", 8),  // codes falling
    };
    for (const QByteArray& bytes : malformed) {
        QMimeData data;
        data.setData(glyphmime::kSetType, bytes);
        QVERIFY(!glyphmime::HoldsSet(&data));
        QVERIFY(!glyphmime::DecodeSet(&data, 1));
    }
    QMimeData sound;
    sound.setData(glyphmime::kSetType, QByteArray("\x05\x01\x01\xff\x06\x00\x01", 7));
    QVERIFY(glyphmime::HoldsSet(&sound));
    QVERIFY(glyphmime::DecodeSet(&sound, 2) ==
            (std::vector<CodedGlyph>{{5, Glyph({"#", "."}, 1)}, {6, Glyph({"", ""}, 0)}}));
}

void ClipboardTest::cutOfSeveralIsOneStep() {
    FontWindow window(ValuedFont(4));
    SelectGlyphs(window, 5, 7);
    const QByteArray before = FontBytes(window);
    std::vector<CodedGlyph> glyphs;
    for (const int code : {5, 6, 7})
        glyphs.emplace_back(code, ReadGlyph(*window.access.Service(), code));

    window.form.Edit_Cut->trigger();

    QVERIFY(glyphmime::DecodeSet(QApplication::clipboard()->mimeData(), 4) == glyphs);
    for (const int code : {5, 6, 7})
        QCOMPARE(ReadGlyph(*window.access.Service(), code),
                 PaperGlyph(*window.access.Service(), 4));
    QCOMPARE(window.form.UndoStack->count(), 1);
    QCOMPARE(window.form.Edit_Undo->text(), QString("Undo cut of 3 glyphs"));
    window.form.Edit_Undo->trigger();
    QCOMPARE(FontBytes(window), before);
}

// Ctrl+Shift+V is no standard key and no other command's; the command needs a font.
void ClipboardTest::pasteAtCodesHasAFreeShortcutAndAHint() {
    FontWindow window;
    QAction* pasteAtCodes = window.form.Edit_PasteAtCodes;
    QCOMPARE(pasteAtCodes->shortcut(), QKeySequence("Ctrl+Shift+V"));
    QVERIFY(!pasteAtCodes->statusTip().isEmpty());
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int key = 0; key < standard.keyCount(); ++key)
        QVERIFY2(!QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(key)))
                      .contains(pasteAtCodes->shortcut()),
                 standard.key(key));
    for (const QAction* other : window.form.findChildren<QAction*>())
        QVERIFY2(other == pasteAtCodes || !other->shortcuts().contains(pasteAtCodes->shortcut()),
                 qPrintable(other->objectName()));
    window.form.Edit_Copy->trigger();  // nothing without a font
    window.access.CreateFont(4);
    window.form.Edit_Copy->trigger();
    QVERIFY(window.form.Edit_PasteAtCodes->isEnabled());
    window.access.CloseFont();
    QVERIFY(!window.form.Edit_PasteAtCodes->isEnabled());
}

QTEST_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
