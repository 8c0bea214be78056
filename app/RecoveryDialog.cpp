/*
 * Shows a table of leftover recovery copies and reports what the user wants done with each; the
 * dialog itself neither recovers nor deletes one. The constructor builds a row per copy from the
 * texts of FileOf, WrittenAt and Holds, with a choice box where the copy has no problem. A row
 * number is the index into the copies, the table and choices alike. OneToRecover runs on each
 * change of a box, and Choices finally turns the boxes into the answer.
 */
#include "RecoveryDialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/CountedText.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"

namespace {

// In the order of the enum Choice, since box indexes are cast to it and back.
const QStringList kChoices = {QStringLiteral("Recover"), QStringLiteral("Discard"),
                              QStringLiteral("Later")};

QString FileOf(const RecoveryFolder::LeftCopy& copy) {
    const QString file = copy.description.value("file").toString();
    if (!file.isEmpty()) return file;
    const QString imported = copy.description.value("importedFrom").toString();
    return imported.isEmpty() ? QStringLiteral("(never saved)")
                              : QStringLiteral("(imported from %1)").arg(imported);
}

QString WrittenAt(const RecoveryFolder::LeftCopy& copy) {
    // A missing or malformed time gives an invalid QDateTime, shown as "unknown".
    const QDateTime time =
        QDateTime::fromString(copy.description.value("time").toString(), Qt::ISODate);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                          : QStringLiteral("unknown");
}

// "16 rows, 95 glyphs with ink", or why the copy cannot be read.
QString Holds(const RecoveryFolder::LeftCopy& copy) {
    // Checked first, so a copy already known to be unreadable is not opened as a font.
    if (!copy.problem.isEmpty()) return QStringLiteral("Kept aside: %1").arg(copy.problem);
    runeset::EZEB font(QFile::encodeName(copy.fontPath).constData());
    runeset::EFontBaseService service(&font);
    int inked = 0;
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = service.GetCharData(uint8_t(code));
        const int size = service.GetCharWidth(uint8_t(code)) * service.GetHeight();
        // Pixels are a byte each, so a glyph 8 wide and 16 high has 128 to look through. One
        // nonzero byte counts the glyph once; a null glyph or one of width 0 adds nothing.
        inked += glyph && std::any_of(glyph, glyph + size, [](uint8_t pixel) { return pixel; });
    }
    return CountedText(service.GetHeight(), "row") + QStringLiteral(", ") +
           CountedText(uint64_t(inked), "glyph") + QStringLiteral(" with ink");
}

}  // namespace

RecoveryDialog::RecoveryDialog(const std::vector<RecoveryFolder::LeftCopy>& copies, QWidget* parent)
    : QDialog(parent) {
    setObjectName("RecoveryDialog");
    setWindowTitle(QStringLiteral("Recover unsaved fonts"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(
        QStringLiteral("An editor that is no longer running left unsaved changes. Recover opens "
                       "one as a font with unsaved changes; Later keeps the others for the next "
                       "start."),
        this));
    Copies = new QTableWidget(int(copies.size()), 4, this);
    Copies->setObjectName("Copies");
    Copies->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Written"),
                                       QStringLiteral("Holds"), QStringLiteral("Choice")});
    Copies->verticalHeader()->hide();
    Copies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < int(copies.size()); ++row) {
        const RecoveryFolder::LeftCopy& copy = copies[size_t(row)];
        Copies->setItem(row, 0, new QTableWidgetItem(FileOf(copy)));
        Copies->setItem(row, 1, new QTableWidgetItem(WrittenAt(copy)));
        Copies->setItem(row, 2, new QTableWidgetItem(Holds(copy)));
        QComboBox* choice = nullptr;
        if (copy.problem.isEmpty()) {
            choice = new QComboBox(Copies);
            choice->addItems(kChoices);
            // Only the first row starts as Recover, the others as Later. If the first copy has a
            // problem, no row starts as Recover.
            choice->setCurrentIndex(row == 0 ? 0 : 2);
            // Connected after the first index is set, as OneToRecover looks up this row in
            // choices, where the box is added only below.
            connect(choice, &QComboBox::currentIndexChanged, this,
                    [this, row] { OneToRecover(row); });
            Copies->setCellWidget(row, 3, choice);
        }
        // Null is added too, which keeps the indexes in step with the rows.
        choices.push_back(choice);
    }
    Copies->resizeColumnsToContents();
    column->addWidget(Copies);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(Buttons);
}

std::vector<RecoveryDialog::Choice> RecoveryDialog::Choices() const {
    std::vector<Choice> chosen;
    for (const QComboBox* choice : choices)
        chosen.push_back(choice ? Choice(choice->currentIndex()) : Choice::Later);
    return chosen;
}

void RecoveryDialog::OneToRecover(int row) {
    if (choices[size_t(row)]->currentIndex() != int(Choice::Recover)) return;
    // Setting another box to Later calls this method again for that row, which returns at the
    // check above, so the calls end there. With row 0 on Recover, choosing it in row 2 moves row 0
    // to Later.
    for (QComboBox* other : choices)
        if (other && other != choices[size_t(row)] && other->currentIndex() == int(Choice::Recover))
            other->setCurrentIndex(int(Choice::Later));
}
