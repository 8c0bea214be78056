/*
 * Shows the open font at work on two pages, a sample line and a text screen, and saves the page in
 * front as a PNG picture. A change of sample, colours, layout or code page goes through RenderAll:
 * the text becomes codes, the codes are drawn into bitmaps at 1:1, and the paint boxes enlarge
 * these by the page's scale. An edit of one glyph takes the shorter path of RedrawGlyph, which
 * patches the bitmaps at the places the last full drawing recorded in textStarts and screenCodes.
 */
#include "views/Preview.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <optional>

#include "document/FontDocument.h"
#include "platform/DialogProvider.h"
#include "platform/PaintBox.h"
#include "runeset/CodePage.h"
#include "runeset/MissingBox.h"
#include "runeset/SafeSave.h"
#include "runeset/TextScreen.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/PngEncoder.h"
#include "views/ViewBitmaps.h"

namespace {

// The tab's index, set by the order of the addTab calls; ShownPicture likewise counts on the text
// page being 0.
constexpr int kScreenPage = 1;
constexpr int kMaxSampleLength = 256;
constexpr int kMaxTextScale = 8;
constexpr int kMaxScreenScale = 2;
constexpr int kMaxPictureSide = 32767;  // what a picture may measure a side, for Qt and PNG
constexpr int kDefaultBackground = 15;  // white paper and black ink, as in the glyph editor
constexpr int kDefaultInk = 0;
constexpr int kScreenCells = runeset::kTextScreenColumns * runeset::kTextScreenRows;
// Differs from the -1 of an empty screen cell, yet is negative too, so a test for >= 0 finds the
// real codes alone.
constexpr int kMissing = -2;      // a character the code page lacks, in the sample and the screen
constexpr int kMissingNamed = 8;  // how many of those the note names

// The note under the sample: how many of its characters the code page named page lacks, and
// the first of them.
QString MissingNote(int count, const QString& page, const QStringList& named) {
    const QString note =
        count == 1
            ? QStringLiteral("%1 of the sample's characters is not in %2, drawn as a box: %3")
            : QStringLiteral("%1 of the sample's characters are not in %2, drawn as boxes: %3");
    // The page's name and the characters go in with one call, so a %3 inside the name stays plain
    // text.
    return note.arg(count).arg(page, named.join(QLatin1Char(' ')));
}

QSpinBox* MakeScale(QWidget* parent, const char* name, int most) {
    auto* scale = new QSpinBox(parent);
    scale->setObjectName(name);
    // A new spin box stands at 0; the range lifts it to 1, the scale the screen page starts with.
    scale->setRange(1, most);
    return scale;
}

QComboBox* MakePicker(QWidget* parent, const char* name, int index) {
    auto* picker = new QComboBox(parent);
    picker->setObjectName(name);
    // Each entry's index is its palette number, which Attribute relies on.
    for (int entry = 0; entry < 16; ++entry) picker->addItem(QString::number(entry));
    picker->setCurrentIndex(index);
    return picker;
}

// Red, green and blue bytes of picture, row after row without padding.
std::vector<uint8_t> RgbBytes(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // QImage pads its rows to a multiple of 4 bytes: a row of 5 pixels has 15 bytes but takes 16,
    // so the rows are copied one by one.
    const size_t rowBytes = size_t(rgb.width()) * 3;
    std::vector<uint8_t> bytes(rowBytes * size_t(rgb.height()));
    for (int row = 0; row < rgb.height(); ++row)
        std::memcpy(bytes.data() + rowBytes * size_t(row), rgb.constScanLine(row), rowBytes);
    return bytes;
}

}  // namespace

const char* const TPreview::kSample = "The quick brown fox jumps over the lazy dog. 0123456789";

TPreview::TPreview(FontDocument& document, DialogProvider& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), document(document), dialogs(dialogs) {
    setObjectName("Preview");
    setWindowTitle("Preview");
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    Pages->addTab(CreateTextPage(), "Text");
    Pages->addTab(CreateScreenPage(), "Text screen");

    BackgroundPicker = MakePicker(this, "BackgroundPicker", kDefaultBackground);
    InkPicker = MakePicker(this, "InkPicker", kDefaultInk);
    SaveButton = new QPushButton("Save as PNG...", this);
    SaveButton->setObjectName("SaveButton");
    auto* colours = new QHBoxLayout;
    colours->addWidget(new QLabel("Background:", this));
    colours->addWidget(BackgroundPicker);
    colours->addWidget(new QLabel("Ink:", this));
    colours->addWidget(InkPicker);
    colours->addStretch(1);
    colours->addWidget(SaveButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Pages, 1);
    column->addLayout(colours);

    SaveDialog = new QFileDialog(this, "Save preview as PNG");
    SaveDialog->setObjectName("SaveDialog");
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setNameFilters({"PNG pictures (*.png)"});
    SaveDialog->setDefaultSuffix("png");

    // Connected only now that all controls exist, since RenderAll reads the sample, both pickers
    // and both scales.
    connect(SampleText, &QLineEdit::textChanged, this, &TPreview::RenderAll);
    connect(BackgroundPicker, &QComboBox::currentIndexChanged, this, &TPreview::RenderAll);
    connect(InkPicker, &QComboBox::currentIndexChanged, this, &TPreview::RenderAll);
    // A new scale needs no drawing of glyphs, as the bitmaps stay at 1:1 and are enlarged on
    // painting.
    connect(TextScale, &QSpinBox::valueChanged, this,
            [this] { ResizeBox(textBox, textBitmap, TextScale->value()); });
    connect(ScreenScale, &QSpinBox::valueChanged, this,
            [this] { ResizeBox(screenBox, screenBitmap, ScreenScale->value()); });
    // Makes up for the drawing RedrawGlyph put off while the text page was in front.
    connect(Pages, &QTabWidget::currentChanged, this, [this] {
        if (screenStale && Pages->currentIndex() == kScreenPage) RenderScreen();
    });
    connect(SaveButton, &QPushButton::clicked, this, &TPreview::SaveButtonClick);
    connect(&document, &FontDocument::GlyphChanged, this, &TPreview::RedrawGlyph);
    connect(&document, &FontDocument::LayoutChanged, this, [this] {
        ShowPalette();
        RenderAll();
    });
    // Another code page can give the same sample other codes, or none, so it is mapped anew.
    connect(&document, &FontDocument::CharactersChanged, this, &TPreview::RenderAll);
    ShowPalette();
    RenderAll();
    resize(720, 560);
}

// Makes a scrolled box that paints bitmap at the value of scale. The paint handler keeps
// references to both arguments after the return, so they must be members and not locals of the
// caller.
QWidget* TPreview::CreateViewer(PaintBox*& box, QImage& bitmap, QSpinBox*& scale) {
    auto* scroller = new QScrollArea;
    box = new PaintBox;
    box->OnPaint = [&bitmap, &scale](PaintBox* sender) {
        views::PaintScaled(*sender, bitmap, scale->value());
    };
    // The scroll area takes ownership of the box and leaves its size alone, which ResizeBox sets.
    scroller->setWidget(box);
    return scroller;
}

QWidget* TPreview::CreateTextPage() {
    auto* page = new QWidget;
    SampleText = new QLineEdit(kSample, page);
    SampleText->setObjectName("SampleText");
    SampleText->setMaxLength(kMaxSampleLength);
    TextScale = MakeScale(page, "TextScale", kMaxTextScale);
    TextScale->setValue(2);
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Sample:", page));
    controls->addWidget(SampleText, 1);
    controls->addWidget(new QLabel("Scale:", page));
    controls->addWidget(TextScale);
    auto* column = new QVBoxLayout(page);
    column->addLayout(controls);
    column->addWidget(CreateViewer(textBox, textBitmap, TextScale), 1);
    textBox->setObjectName("TextBox");
    TextNote = new QLabel(page);
    TextNote->setObjectName("TextNote");
    column->addWidget(TextNote);
    return page;
}

QWidget* TPreview::CreateScreenPage() {
    auto* page = new QWidget;
    ScreenScale = MakeScale(page, "ScreenScale", kMaxScreenScale);
    ScreenNote = new QLabel(page);
    ScreenNote->setObjectName("ScreenNote");
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Scale:", page));
    controls->addWidget(ScreenScale);
    controls->addWidget(ScreenNote, 1);
    auto* column = new QVBoxLayout(page);
    column->addLayout(controls);
    column->addWidget(CreateViewer(screenBox, screenBitmap, ScreenScale), 1);
    screenBox->setObjectName("ScreenBox");
    return page;
}

uint8_t TPreview::Attribute() const {
    // Background in the high four bits, ink in the low four: 15 and 0 give 0xF0. The 16 entries of
    // each picker keep both parts in range.
    return uint8_t(BackgroundPicker->currentIndex() << 4 | InkPicker->currentIndex());
}

// Puts the font's colours beside the pickers' numbers; without a font the entries lose their
// icons. The chosen entries stay as they are.
void TPreview::ShowPalette() {
    runeset::EZEB* font = document.Font();
    for (int entry = 0; entry < 16; ++entry) {
        const auto colour =
            font ? std::optional(font->PaletteColour(uint8_t(entry))) : std::nullopt;
        QPixmap swatch(16, 16);
        // The font's palette lies in blue, green, red order, as the editor's bitmaps want it.
        swatch.fill(colour ? QColor((*colour)[2], (*colour)[1], (*colour)[0]) : QColor());
        for (QComboBox* picker : {BackgroundPicker, InkPicker})
            picker->setItemIcon(entry, colour ? QIcon(swatch) : QIcon());
    }
    // Qt makes a list only as wide as its box, too narrow for a menu's margins, a swatch and two
    // digits: it would cut entries 10 to 15.
    for (QComboBox* picker : {BackgroundPicker, InkPicker})
        picker->view()->setMinimumWidth(picker->view()->sizeHintForColumn(0));
}

void TPreview::RenderAll() {
    // Goes first, as both drawings read the codes it leaves in sample.
    MapSample();
    RenderText();
    RenderScreen();
}

// Fills sample with one entry for each character, kMissing where the page has no code, and writes
// the note about those.
void TPreview::MapSample() {
    const runeset::CodePage& page = document.Characters();
    sample.clear();
    QStringList missing;
    int missingCount = 0;
    // Taken as UCS-4, so a character beyond U+FFFF counts once and not as two surrogates.
    for (const char32_t character : SampleText->text().toUcs4()) {
        const auto code = page.Code(character);
        sample.push_back(code ? int(*code) : kMissing);
        if (code) continue;
        // Counts each occurrence, while the list names a character once: if é and à are missing,
        // \"ééà\" counts 3 and names two.
        ++missingCount;
        const QString shown = QString::fromUcs4(&character, 1);
        if (missing.size() < kMissingNamed && !missing.contains(shown)) missing << shown;
    }
    TextNote->setText(
        missingCount == 0
            ? QString()
            : MissingNote(missingCount, QString::fromStdString(page.Name()), missing));
}

// Needs an open font, whose palette it reads for the two colours. It writes into the bitmap's own
// bytes and not through the font.
void TPreview::DrawMissing(QImage& bitmap, const QRect& box) const {
    const runeset::EZEB& font = *document.Font();
    runeset::DrawMissingBox(
        {bitmap.bits(), bitmap.width(), bitmap.height(), size_t(bitmap.bytesPerLine())}, box.x(),
        box.y(), box.width(), box.height(), font.PaletteColour(uint8_t(Attribute() >> 4)),
        font.PaletteColour(uint8_t(Attribute() & 0x0F)));
}

// Works in two passes: the first adds up the widths and records where each character starts, the
// second draws once the bitmap has its size.
void TPreview::RenderText() {
    runeset::EZEB* font = document.Font();
    textStarts.clear();
    const int height = document.IsOpen() ? document.Service()->GetHeight() : 0;
    int width = 0;
    for (const int code : sample) {
        uint8_t glyphWidth = 0, fontHeight = 0;
        if (font && code != kMissing) font->GetCharMetrics(glyphWidth, fontHeight, uint8_t(code));
        // Recorded before the width is added: widths 8, 6 and 8 give starts 0, 8 and 14 and a
        // bitmap 22 wide. A missing character gets an entry too, so that textStarts and sample
        // share their indices.
        textStarts.push_back(width);
        width += code == kMissing ? runeset::MissingBoxWidth(height) : glyphWidth;
    }
    // Missing characters may have added box widths even with no font open.
    if (!font) width = 0;
    views::ResizeViewBitmap(textBitmap, width, height);
    // The box still takes the new size, so that no earlier picture stays on view.
    if (!font) return ResizeBox(textBox, textBitmap, TextScale->value());
    views::DrawInto(*font, textBitmap, [&] {
        font->SetColorAttribute(Attribute());
        for (size_t index = 0; index < sample.size(); ++index)
            if (sample[index] != kMissing)
                font->DrawChar(textStarts[index], 0, uint8_t(sample[index]));
    });
    for (size_t index = 0; index < sample.size(); ++index)
        if (sample[index] == kMissing)
            DrawMissing(textBitmap,
                        QRect(textStarts[index], 0, runeset::MissingBoxWidth(height), height));
    ResizeBox(textBox, textBitmap, TextScale->value());
}

// Rebuilds the list of what each cell shows, then draws the whole screen from it. RedrawGlyph
// later finds a glyph's cells in the same list.
void TPreview::RenderScreen() {
    runeset::EZEB* font = document.Font();
    // The sample from the first cell on, then every code from the start of the next row.
    screenCodes.assign(size_t(kScreenCells), -1);
    const int shown = std::min<int>(int(sample.size()), kScreenCells);
    for (int cell = 0; cell < shown; ++cell) screenCodes[size_t(cell)] = sample[size_t(cell)];
    const int columns = runeset::kTextScreenColumns;
    // Rounds up to a whole row: were a row 80 cells, 55 characters would give (55 + 79) / 80 * 80
    // = 80, and an empty sample 0.
    const int firstCode = (shown + columns - 1) / columns * columns;
    // The second condition drops the codes that would run past the last cell.
    for (int code = 0; code < 256 && firstCode + code < kScreenCells; ++code)
        screenCodes[size_t(firstCode + code)] = code;

    screenStale = false;
    views::ResizeViewBitmap(screenBitmap, runeset::kTextScreenWidth, runeset::kTextScreenHeight);
    const auto back =
        font ? std::optional(font->PaletteColour(uint8_t(Attribute() >> 4))) : std::nullopt;
    // Gives the cells without a code the chosen background; with no font the screen is black.
    screenBitmap.fill(back ? QColor((*back)[2], (*back)[1], (*back)[0]) : QColor(Qt::black));
    std::string codes;
    // Collects the codes on show, 0 among them, which std::string holds like any other character.
    for (int cell = 0; cell < kScreenCells; ++cell)
        if (screenCodes[size_t(cell)] >= 0) codes += char(screenCodes[size_t(cell)]);
    // Kept for RedrawGlyph, which may patch single cells only while no glyph reaches beyond its
    // own.
    screenCuts = font && runeset::TextScreenCuts(*font, codes);
    ScreenNote->setText(screenCuts ? "The glyphs are larger than the screen's 8 x 16 cells, so "
                                     "the screen cuts them."
                                   : QString());
    if (font) {
        views::DrawInto(*font, screenBitmap, [&] {
            for (int cell = 0; cell < kScreenCells; ++cell)
                if (screenCodes[size_t(cell)] >= 0)
                    DrawScreenCell(cell, uint8_t(screenCodes[size_t(cell)]));
        });
        // Only cells of the sample can hold kMissing, so the search ends with them.
        for (int cell = 0; cell < shown; ++cell)
            if (screenCodes[size_t(cell)] == kMissing)
                DrawMissing(screenBitmap, QRect(cell % columns * runeset::kTextCellWidth,
                                                cell / columns * runeset::kTextCellHeight,
                                                runeset::kTextCellWidth, runeset::kTextCellHeight));
    }
    ResizeBox(screenBox, screenBitmap, ScreenScale->value());
}

// Draws one cell in the chosen colours; called from within DrawInto, with a font open.
void TPreview::DrawScreenCell(int cell, uint8_t code) {
    runeset::EZEB& font = *document.Font();
    const int column = cell % runeset::kTextScreenColumns, row = cell / runeset::kTextScreenColumns;
    // Code 0 would end the string and draw nothing, so it is drawn as a single glyph at the cell's
    // pixel position: with cells of 8 x 16, column 3 of row 2 starts at (24, 32).
    if (code != 0) {
        const char text[2] = {char(code), 0};
        font.DrawTextScreen(column, row, Attribute(), text);
    } else {
        font.SetColorAttribute(Attribute());
        font.DrawChar(column * runeset::kTextCellWidth, row * runeset::kTextCellHeight, 0);
    }
}

// Draws the edited glyph again wherever the sample and the screen show it, and repaints only the
// changed pixels there. It holds only while the glyph keeps its width, as the recorded starts are
// used unchanged.
void TPreview::RedrawGlyph(int code, const QRect& changed) {
    runeset::EZEB* font = document.Font();
    if (!font) return;
    const int textScale = TextScale->value();
    views::DrawInto(*font, textBitmap, [&] {
        font->SetColorAttribute(Attribute());
        for (size_t index = 0; index < textStarts.size(); ++index) {
            // Boxes of missing characters are passed over too, as kMissing equals no code.
            if (sample[index] != code) continue;
            font->DrawChar(textStarts[index], 0, uint8_t(code));
            // Moves the changed area to the character, then enlarges it: pixel (2, 3) of a glyph
            // starting at 14 becomes, at scale 2, a square of 2 x 2 at (32, 6).
            textBox->update(QRect((changed.topLeft() + QPoint(textStarts[index], 0)) * textScale,
                                  changed.size() * textScale));
        }
    });
    // A glyph larger than its cell reaches into the next ones, which then cover it again: the
    // whole screen is drawn anew, and only when it shows.
    if (screenCuts) {
        // Set before the drawing, which clears it again; with the text page in front it stays set
        // until the tab changes.
        screenStale = true;
        if (Pages->currentIndex() == kScreenPage) RenderScreen();
        return;
    }
    const int screenScale = ScreenScale->value();
    views::DrawInto(*font, screenBitmap, [&] {
        for (int cell = 0; cell < kScreenCells; ++cell) {
            if (screenCodes[size_t(cell)] != code) continue;
            DrawScreenCell(cell, uint8_t(code));
            const QPoint corner(cell % runeset::kTextScreenColumns * runeset::kTextCellWidth,
                                cell / runeset::kTextScreenColumns * runeset::kTextCellHeight);
            screenBox->update(
                QRect((changed.topLeft() + corner) * screenScale, changed.size() * screenScale));
        }
    });
}

void TPreview::ResizeBox(PaintBox* box, const QImage& bitmap, int scale) {
    box->resize(bitmap.size() * scale);
    // A resize to the same size repaints nothing, so new colours or glyphs of equal width would
    // not show without this.
    box->update();
}

// Gives the page in front at its chosen scale, or a null image when there is nothing to show or a
// side would pass the limit.
QImage TPreview::ShownPicture() const {
    const bool text = Pages->currentIndex() == 0;
    const QImage& bitmap = text ? textBitmap : screenBitmap;
    const int scale = text ? TextScale->value() : ScreenScale->value();
    // Checked before enlarging, so no oversized image is made: at scale 8 a bitmap 4095 wide gives
    // 32760 and passes, one of 4096 gives 32768 and does not.
    if (bitmap.isNull() || bitmap.width() * scale > kMaxPictureSide ||
        bitmap.height() * scale > kMaxPictureSide)
        return {};
    // Scaling is by plain repetition of pixels, Qt's default, so the glyphs' edges stay hard.
    return bitmap.scaled(bitmap.size() * scale);
}

// Gathers any failure as text in problem; while that is empty the save counts as done. The user is
// told here, so a caller need not report a false result.
bool TPreview::SavePicture(const QString& path) {
    const QImage picture = ShownPicture();
    QString problem;
    if (picture.isNull()) {
        problem = QStringLiteral("the page shows no picture, or one larger than %1 pixels a side")
                      .arg(kMaxPictureSide);
    } else {
        try {
            const std::vector<uint8_t> png =
                runeset::formats::EncodePng(uint32_t(picture.width()), uint32_t(picture.height()),
                                            runeset::formats::PngColour::Rgb, RgbBytes(picture));
            // The reason is read from errno, so no other call belongs between a failed save and
            // its use.
            if (!runeset::SaveFileSafely(QFile::encodeName(path).constData(), {png}))
                problem = QString::fromLocal8Bit(runeset::SaveFailureReason(errno));
        } catch (const runeset::formats::FormatError& error) {
            problem = QString::fromUtf8(error.what());
        }
    }
    if (problem.isEmpty()) return true;
    dialogs.MessageBox(this, QMessageBox::Critical, "Error",
                       QStringLiteral("Cannot save %1: %2").arg(path, problem), QMessageBox::Ok,
                       QMessageBox::Ok);
    return false;
}

void TPreview::SaveButtonClick() {
    QString path;
    // A dialog given up saves nothing and shows no message.
    if (dialogs.Execute(SaveDialog, path)) SavePicture(path);
}
