#pragma once

#include <QDialog>
#include <QString>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"
#include "runeset/formats/CSourceOptions.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The choices of a C source export: a preset or the layout, bit order and packing one by one,
// which glyphs (all 256, a range of codes, or the characters of a text under the font's code
// page), the name of the symbols and program memory. The selected glyph shows as the source
// will hold it, again whenever a choice changes; a choice the font cannot meet is told and
// keeps OK disabled. For an Adafruit GFX font only the glyphs (all 256 or a range) and the name
// show, since that header's layout is fixed and it holds a range of codes.
class CSourceDialog : public QDialog {
    Q_OBJECT

public:
    enum class Target { CSource, GfxFont };

    // Choices for writing font, whose codes follow codePage, as target to a file whose symbols
    // are otherwise named after fileStem; shown shows its bytes.
    CSourceDialog(runeset::EZEB& font, const runeset::CodePage& codePage, int shown,
                  const QString& fileStem, QWidget* parent, Target target = Target::CSource);

    QComboBox* Preset;  // "Rows, MSB first", "Vertical pages, LSB first (SSD1306)"
    QComboBox* Layout;
    QComboBox* BitOrder;
    QComboBox* Packing;
    QComboBox* Glyphs;  // "All 256", "A range of codes", "The characters of a text"
    QSpinBox* First;
    QSpinBox* Last;
    QLineEdit* Characters;
    QLineEdit* SymbolName;
    QCheckBox* Progmem;
    QPlainTextEdit* Bytes;  // the shown glyph as the source will hold it
    QLabel* Outcome;        // why the choices cannot be written, or empty
    QDialogButtonBox* Buttons;

    // The choices as the writer takes them.
    runeset::formats::CSourceOptions Options() const;

private:
    void ApplyPreset(int preset);
    void ShowAgain();
    // Makes this a GFX font's dialog: its caption, and none of the choices that header lacks.
    void KeepToGfxChoices(QFormLayout& form, QLabel& bytesCaption);
    // Why the target's writer refuses options for service's font, or empty.
    QString ProblemOf(const runeset::formats::CSourceOptions& options,
                      runeset::EFontBaseService& service) const;

    runeset::EZEB& font;
    const runeset::CodePage& codePage;
    int shown;
    Target target;
};
