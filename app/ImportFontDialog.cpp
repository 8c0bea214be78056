/*
 * Lets the user settle how a font file is read, by reading it and showing the result at once. The
 * constructor fills the controls from the given options and then calls ReadAgain, which later runs
 * on each change. ReadAgain turns the controls into options, reads the whole file anew and keeps
 * the result in read, which the dialog's user collects afterwards. A font that could be read is
 * drawn by CellsPicture and OK is enabled; otherwise the error shows and OK is disabled.
 */
#include "ImportFontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/FilePath.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"

namespace {

// The choices of SizeKind: the font's first strike, or for an outline font the reader's default
// height; a height in rows; a size in pixels per em.
constexpr int kOwnSize = 0, kByRows = 1, kByEm = 2;
constexpr int kDefaultRows = 16;  // offered for a height or size
constexpr int kMaxSide = 255;     // what a ZEB glyph can measure
constexpr int kSmallFont = 20;    // fonts up to this height show twice as large
constexpr int kCellsPerSide = 16;

}  // namespace

ImportFontDialog::ImportFontDialog(const runeset::formats::FontFormat& format, const QString& path,
                                   const runeset::formats::ReadOptions& options, QWidget* parent)
    : QDialog(parent), format(format), path(path), base(options) {
    setObjectName("ImportFontDialog");
    setWindowTitle("Import font");
    SizeKind = new QComboBox(this);
    SizeKind->setObjectName("SizeKind");
    // The items must stand in the order of kOwnSize, kByRows and kByEm, as the current index is
    // compared with these.
    SizeKind->addItems({"The font's own", "Height in rows", "Pixels per em"});
    // A height wins over pixels per em if both are set: 16 and 20 give "Height in rows" with 16,
    // and Options then returns 0 for pixels per em.
    SizeKind->setCurrentIndex(options.height != 0        ? kByRows
                              : options.pixelsPerEm != 0 ? kByEm
                                                         : kOwnSize);
    SizeValue = new QSpinBox(this);
    SizeValue->setObjectName("SizeValue");
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a height of
    // 120 to 99.
    SizeValue->setRange(1, kMaxSide);
    SizeValue->setValue(int(options.height != 0        ? options.height
                            : options.pixelsPerEm != 0 ? options.pixelsPerEm
                                                       : kDefaultRows));
    SizeValue->setEnabled(SizeKind->currentIndex() != kOwnSize);
    FixedWidth = new QCheckBox("Every glyph as wide as the widest", this);
    FixedWidth->setObjectName("FixedWidth");
    FixedWidth->setChecked(options.fixed);
    CodePageBox = new QComboBox(this);
    CodePageBox->setObjectName("CodePageBox");
    for (const runeset::CodePage& page : runeset::CodePage::All())
        CodePageBox->addItem(QString::fromStdString(page.Name()));
    const runeset::CodePage* page =
        options.codePage ? options.codePage : runeset::CodePage::Named("iso-8859-1");
    CodePageBox->setCurrentText(QString::fromStdString(page->Name()));

    auto* size = new QHBoxLayout;
    size->addWidget(SizeKind);
    size->addWidget(SizeValue);
    auto* form = new QFormLayout;
    form->addRow("Size:", size);
    form->addRow("Widths:", FixedWidth);
    form->addRow("Code page:", CodePageBox);

    Cells = new QLabel;
    Cells->setObjectName("Cells");
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(Cells);
    // Lets the label follow the size of each new picture; without it the label would keep its old
    // size.
    scroller->setWidgetResizable(true);
    Cells->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Outcome = new QLabel(this);
    Outcome->setObjectName("Outcome");
    Outcome->setWordWrap(true);
    Outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(scroller, 1);
    column->addWidget(Outcome);
    column->addWidget(Buttons);

    // Connected only now, because ReadAgain uses all the controls, Outcome and Buttons included,
    // and the settings above would have fired it too early. Hence the direct call for the first
    // reading.
    connect(SizeKind, &QComboBox::currentIndexChanged, this, &ImportFontDialog::ReadAgain);
    connect(SizeValue, &QSpinBox::valueChanged, this, &ImportFontDialog::ReadAgain);
    connect(FixedWidth, &QCheckBox::toggled, this, &ImportFontDialog::ReadAgain);
    connect(CodePageBox, &QComboBox::currentIndexChanged, this, &ImportFontDialog::ReadAgain);
    ReadAgain();
    resize(640, 620);
}

runeset::formats::ReadOptions ImportFontDialog::Options() const {
    // Starting from base keeps the caller's values for whatever has no control here. At most one
    // of height and pixels per em is nonzero; with the font's own size both are 0.
    runeset::formats::ReadOptions options = base;
    const int kind = SizeKind->currentIndex();
    options.height = kind == kByRows ? uint32_t(SizeValue->value()) : 0;
    options.pixelsPerEm = kind == kByEm ? uint32_t(SizeValue->value()) : 0;
    options.fixed = FixedWidth->isChecked();
    options.codePage = runeset::CodePage::Named(CodePageBox->currentText().toStdString());
    return options;
}

void ImportFontDialog::ReadAgain() {
    SizeValue->setEnabled(SizeKind->currentIndex() != kOwnSize);
    read = format.ReadFile(FilePath(path), Options());
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(read.font != nullptr);
    if (!read.font) {
        // Glyphs read with earlier choices must not stay beside the error.
        Cells->clear();
        Outcome->setText(QString::fromStdString(read.error));
        return;
    }
    Cells->setPixmap(QPixmap::fromImage(CellsPicture(*read.font)));
    QStringList notes;
    for (const std::string& note : read.notes) notes << QString::fromStdString(note);
    Outcome->setText(notes.join(QLatin1Char('\n')));
}

QImage ImportFontDialog::CellsPicture(runeset::EZEB& font) {
    runeset::EFontBaseService service(&font);
    const int height = service.GetHeight();
    // At least 1, so that a font whose widths are all 0 still gets visible cells.
    int widest = 1;
    for (int code = 0; code < 256; ++code)
        widest = std::max(widest, int(service.GetCharWidth(uint8_t(code))));
    // A grid line around each cell, so an empty glyph shows where it is.
    const QSize cell(widest + 1, height + 1);
    // The extra pixel closes the grid at the right and bottom. With glyphs 8 wide and 16 high, a
    // cell is 9 by 17 and the picture 145 by 273.
    QImage picture(cell.width() * kCellsPerSide + 1, cell.height() * kCellsPerSide + 1,
                   QImage::Format_RGB32);
    picture.fill(QColor(200, 200, 200));
    for (int code = 0; code < 256; ++code) {
        // In that example code 65 is in column 1 of row 4, so its glyph starts at left 10, top 69.
        const int left = code % kCellsPerSide * cell.width() + 1;
        const int top = code / kCellsPerSide * cell.height() + 1;
        const int width = service.GetCharWidth(uint8_t(code));
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(top + y)) + left;
            // The width is tested first, so GetPixel is asked only for columns the glyph has; the
            // rest of the cell turns light grey, apart from the white of empty pixels.
            for (int x = 0; x < widest; ++x)
                row[x] = x >= width                                      ? qRgb(235, 235, 235)
                         : service.GetPixel(uint8_t(code), x, y, 0) != 0 ? qRgb(0, 0, 0)
                                                                         : qRgb(255, 255, 255);
        }
    }
    return height <= kSmallFont ? picture.scaled(picture.size() * 2) : picture;
}
