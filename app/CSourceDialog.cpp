/*
 * Collects the choices for exporting a font as source text and checks them while the user makes
 * them. A change of a control leads to ShowAgain, which reads the controls through Options,
 * renders the preview, and lets ProblemOf ask the target's writer whether it accepts the choices.
 * ApplyPreset works the other way, setting two controls from a table before it calls ShowAgain.
 * Both targets share the same widgets; the GFX one hides those it has no use for. No file is
 * written here: the result is what Options returns.
 */
#include "CSourceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <initializer_list>
#include <variant>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/CSourceFormat.h"
#include "runeset/formats/CSourceGlyphs.h"
#include "runeset/formats/GfxWriter.h"

namespace {

using runeset::formats::CBitOrder;
using runeset::formats::CLayout;
using runeset::formats::CPacking;

// The items of the boxes, in the order of the library's choices.
constexpr int kAllGlyphs = 0, kRange = 1, kText = 2;

// A preset is a layout and a bit order, as display controllers and their libraries take them.
struct PresetChoice {
    const char* label;
    CLayout layout;
    CBitOrder order;
};
// The position here is the item's index in the Preset box, which ApplyPreset uses as a subscript
// without a check. Each pair of layout and order should occur once, since ShowAgain finds the
// preset by that pair.
constexpr PresetChoice kPresets[] = {
    {"Rows, MSB first", CLayout::Rows, CBitOrder::Msb},
    {"Vertical pages, LSB first (SSD1306)", CLayout::Pages, CBitOrder::Lsb},
};

// The first item added becomes the current one, so a box starts at index 0. The parent owns the
// box.
QComboBox* Box(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

}  // namespace

// Keeps references to font and codePage, so both must outlive the dialog. The order of steps
// matters: all controls exist before the signals are connected, and the GFX changes are made
// before the first ShowAgain.
CSourceDialog::CSourceDialog(runeset::EZEB& font, const runeset::CodePage& codePage, int shown,
                             const QString& fileStem, QWidget* parent, Target target)
    : QDialog(parent), font(font), codePage(codePage), shown(shown), target(target) {
    setObjectName("CSourceDialog");
    setWindowTitle("C source");
    QStringList presets;
    for (const PresetChoice& preset : kPresets) presets << preset.label;
    Preset = Box(this, "Preset", presets);
    Layout = Box(this, "Layout", {"Rows", "Vertical pages of 8 rows"});
    BitOrder = Box(this, "BitOrder", {"MSB first", "LSB first"});
    Packing = Box(this, "Packing", {"Each row or column in whole bytes", "Packed bits"});
    Glyphs = Box(this, "Glyphs", {"All 256", "A range of codes", "The characters of a text"});
    First = new QSpinBox(this);
    First->setObjectName("First");
    First->setRange(0, 255);
    // Codes 32 to 126 are the printable ASCII characters, from the space to the tilde.
    First->setValue(32);
    Last = new QSpinBox(this);
    Last->setObjectName("Last");
    Last->setRange(0, 255);
    Last->setValue(126);
    Characters = new QLineEdit(this);
    Characters->setObjectName("Characters");
    Characters->setText("0123456789");
    SymbolName = new QLineEdit(this);
    SymbolName->setObjectName("SymbolName");
    // Shown only while the field is empty; Options then passes on an empty name, not this text.
    SymbolName->setPlaceholderText(
        QString::fromStdString(runeset::formats::CNameOfFile(fileStem.toStdString())));
    Progmem = new QCheckBox("In AVR program memory (PROGMEM)", this);
    Progmem->setObjectName("Progmem");
    Bytes = new QPlainTextEdit(this);
    Bytes->setObjectName("Bytes");
    Bytes->setReadOnly(true);
    Bytes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Bytes->setLineWrapMode(QPlainTextEdit::NoWrap);
    Outcome = new QLabel(this);
    Outcome->setObjectName("Outcome");
    Outcome->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* range = new QHBoxLayout;
    range->addWidget(First);
    range->addWidget(new QLabel("to", this));
    range->addWidget(Last);
    auto* form = new QFormLayout;
    form->addRow("Preset:", Preset);
    form->addRow("Layout:", Layout);
    form->addRow("Bit order:", BitOrder);
    form->addRow("Packing:", Packing);
    form->addRow("Glyphs:", Glyphs);
    form->addRow("Codes:", range);
    form->addRow("Characters:", Characters);
    form->addRow("Name:", SymbolName);
    form->addRow("Storage:", Progmem);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    auto* bytesCaption = new QLabel(QStringLiteral("Glyph %1 as written:").arg(shown), this);
    column->addWidget(bytesCaption);
    column->addWidget(Bytes, 1);
    column->addWidget(Outcome);
    column->addWidget(Buttons);

    // The activated signal comes only from the user's own choice, so ShowAgain can set this box
    // without calling ApplyPreset back. The currentIndexChanged signal used below also fires when
    // code changes a box.
    connect(Preset, &QComboBox::activated, this, &CSourceDialog::ApplyPreset);
    for (QComboBox* box : {Layout, BitOrder, Packing, Glyphs})
        connect(box, &QComboBox::currentIndexChanged, this, &CSourceDialog::ShowAgain);
    for (QSpinBox* box : {First, Last})
        connect(box, &QSpinBox::valueChanged, this, &CSourceDialog::ShowAgain);
    for (QLineEdit* line : {Characters, SymbolName})
        connect(line, &QLineEdit::textChanged, this, &CSourceDialog::ShowAgain);
    connect(Progmem, &QCheckBox::toggled, this, &CSourceDialog::ShowAgain);
    if (target == Target::GfxFont)
        KeepToGfxChoices(*form, *bytesCaption);
    else
        resize(520, 600);
    // Starts with the first preset and, through ShowAgain, fills the preview, the message and the
    // state of OK for the first time.
    ApplyPreset(0);
}

runeset::formats::CSourceOptions CSourceDialog::Options() const {
    runeset::formats::CSourceOptions options;
    options.layout = Layout->currentIndex() == 1 ? CLayout::Pages : CLayout::Rows;
    options.bitOrder = BitOrder->currentIndex() == 1 ? CBitOrder::Lsb : CBitOrder::Msb;
    options.packing = Packing->currentIndex() == 1 ? CPacking::Bits : CPacking::Bytes;
    // For all 256 glyphs neither this branch nor the next one runs, and the range and characters
    // keep the defaults of CSourceOptions.
    if (Glyphs->currentIndex() == kRange) {
        options.first = First->value();
        options.last = Last->value();
    }
    // UTF-32 holds one element per code point, so a character that QString stores as two
    // surrogates stays whole.
    if (Glyphs->currentIndex() == kText) options.characters = Characters->text().toStdU32String();
    options.name = SymbolName->text().toStdString();
    options.progmem = Progmem->isChecked();
    return options;
}

void CSourceDialog::ApplyPreset(int preset) {
    {
        // Without the blockers ShowAgain would run on a half-applied preset: going from the first
        // to the second, Layout would already be at pages while BitOrder was still MSB first, a
        // pair that matches no preset. The single call after the block sees both new values.
        const QSignalBlocker layoutQuiet(Layout), orderQuiet(BitOrder);
        Layout->setCurrentIndex(kPresets[preset].layout == CLayout::Pages ? 1 : 0);
        BitOrder->setCurrentIndex(kPresets[preset].order == CBitOrder::Lsb ? 1 : 0);
    }
    ShowAgain();
}

void CSourceDialog::KeepToGfxChoices(QFormLayout& form, QLabel& bytesCaption) {
    setObjectName("GfxFontDialog");
    setWindowTitle("Adafruit GFX font");
    // The text choice is the last item, so removing it leaves the indices of the other two, and
    // the comparisons with kRange, unchanged.
    Glyphs->removeItem(kText);
    // Hiding a row through the form hides its caption too. The hidden controls keep their starting
    // values, and Options still reads them.
    for (QWidget* unused :
         std::initializer_list<QWidget*>{Preset, Layout, BitOrder, Packing, Characters, Progmem})
        form.setRowVisible(unused, false);
    // The header's bytes of a glyph are its ink cropped, which the C preview does not show.
    bytesCaption.hide();
    // ShowAgain leaves this box unfilled for the GFX target.
    Bytes->hide();
}

QString CSourceDialog::ProblemOf(const runeset::formats::CSourceOptions& options,
                                 runeset::EFontBaseService& service) const {
    // Either chooser returns a variant that may hold a CSourceProblem; any other content means the
    // choices can be written and gives an empty string. The lambda is generic so that it takes the
    // result of both.
    const auto problem = [](const auto& chosen) {
        const auto* found = std::get_if<runeset::formats::CSourceProblem>(&chosen);
        return found ? QString::fromStdString(found->what) : QString();
    };
    return target == Target::GfxFont
               ? problem(runeset::formats::ChooseGfxCodes(options, service))
               : problem(runeset::formats::ChooseCSourceGlyphs(options, service, &codePage));
}

void CSourceDialog::ShowAgain() {
    const auto options = Options();
    // The preset shows while the choices are its own.
    int preset = -1;
    // Options always sets bitOrder, so it can be dereferenced here. Rows with LSB first matches no
    // entry and leaves -1; packing plays no part in the match.
    for (int i = 0; i < int(std::size(kPresets)); ++i)
        if (kPresets[i].layout == options.layout && kPresets[i].order == *options.bitOrder)
            preset = i;
    // An index of -1 leaves the box with no item selected.
    Preset->setCurrentIndex(preset);
    First->setEnabled(Glyphs->currentIndex() == kRange);
    Last->setEnabled(Glyphs->currentIndex() == kRange);
    Characters->setEnabled(Glyphs->currentIndex() == kText);

    // Made afresh for each run and shared by the preview and the check, so both look at the same
    // font.
    runeset::EFontBaseService service(&font);
    if (target == Target::CSource)
        Bytes->setPlainText(QString::fromStdString(runeset::formats::CSourceGlyphText(
            service, uint8_t(shown), service.GetHeight(), options)));
    const QString problem = ProblemOf(options, service);
    Outcome->setText(problem);
    // An empty message is the sign of valid choices, so the text shown and the state of OK cannot
    // disagree.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}
