#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include "runeset/formats/FontFormat.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

// What to make of a font FreeType draws (TrueType and OpenType outlines at a size, OpenType
// bitmap, PCF and Windows fonts by their strikes): the height in rows or the pixels per em, fixed
// or proportional widths, and the code page that places its characters. All 256 cells show as
// they will come in, read again whenever a choice changes; OK takes the font last read.
class ImportFontDialog : public QDialog {
    Q_OBJECT

public:
    // Choices for the font of format in the file at path, starting from options.
    ImportFontDialog(const runeset::formats::FontFormat& format, const QString& path,
                     const runeset::formats::ReadOptions& options, QWidget* parent);

    QComboBox* SizeKind;  // "The font's own", "Height in rows" or "Pixels per em"
    QSpinBox* SizeValue;
    QCheckBox* FixedWidth;
    QComboBox* CodePageBox;
    QLabel* Cells;    // the 256 glyphs as read with the choices, 16 rows of 16
    QLabel* Outcome;  // why the file cannot be read so, or what the reader noted
    QDialogButtonBox* Buttons;

    // The choices as a reader takes them.
    runeset::formats::ReadOptions Options() const;
    // The font the choices read last, its notes and code page; no font when they cannot.
    runeset::formats::ReadResult& Read() { return read; }

private:
    void ReadAgain();
    // The glyphs of the font read, each in a cell as large as the widest glyph and the height.
    static QImage CellsPicture(runeset::EZEB& font);

    const runeset::formats::FontFormat& format;
    QString path;
    runeset::formats::ReadOptions base;  // what the choices do not decide
    runeset::formats::ReadResult read;
};
