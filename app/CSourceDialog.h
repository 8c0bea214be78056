#pragma once

#include <QDialog>
#include <QString>

#include "runeset/CodePage.h"
#include "runeset/EZEB.h"
#include "runeset/formats/CSourceOptions.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The choices of a C source export: a preset or the layout, bit order and packing one by one,
// which glyphs (all 256, a range of codes, or the characters of a text under the font's code
// page), the name of the symbols and program memory. The selected glyph shows as the source
// will hold it, again whenever a choice changes; a choice the font cannot meet is told and
// keeps OK disabled.
class CSourceDialog : public QDialog {
    Q_OBJECT

public:
    // Choices for writing font, whose codes follow codePage, to a file whose symbols are
    // otherwise named after fileStem; shown shows its bytes.
    CSourceDialog(runeset::EZEB& font, const runeset::CodePage& codePage, int shown,
                  const QString& fileStem, QWidget* parent);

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

    runeset::EZEB& font;
    const runeset::CodePage& codePage;
    int shown;
};
