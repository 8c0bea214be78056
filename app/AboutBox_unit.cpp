/*
 * Builds a small fixed-size information dialog from hand-placed widgets and keeps it working as a
 * link to a web page. The constructor creates the controls and then calls FormCreate, which fills
 * in the version read through GetVersionString. The homepage text is an ordinary label, so
 * eventFilter watches its mouse events and passes a finished click to Label1Click. Each time the
 * box is shown, showEvent places it anew.
 */
#include "AboutBox_unit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "platform/PlacedLabel.h"
#include "platform/ShellOpen.h"
#include "platform/VersionInfo.h"
#include "resources/ProgramInfo.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("Info");
    setFixedSize(298, 213);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 281, 161);

    ProgramIcon = PlacedLabel(Panel1, "ProgramIcon", QString(), 8, 8);
    ProgramIcon->setPixmap(QPixmap(":/pictures/program.xpm"));
    ProgramIcon->adjustSize();
    ProductName = PlacedLabel(Panel1, "ProductName", "ZEB Font-Editor", 116, 16);
    Version = PlacedLabel(Panel1, "Version", QString(), 116, 40);
    Copyright = PlacedLabel(Panel1, "Copyright", programinfo::kCopyright, 57, 80);
    Comments = PlacedLabel(Panel1, "Comments", programinfo::kPackageNote, 8, 96);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignCenter);
    // Word wrap needs a width to break lines at, so this sets the whole rectangle, not just the
    // corner given above.
    Comments->setGeometry(8, 96, 257, 41);
    Label1 = PlacedLabel(Panel1, "Label1", programinfo::kHomepage, 82, 136);
    // A label paints its plain text in the WindowText colour, so the palette's Link colour is
    // copied into that role to make it look like a link.
    QPalette linkColours = Label1->palette();
    linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
    Label1->setPalette(linkColours);
    Label1->setCursor(Qt::PointingHandCursor);
    // QLabel has no signal for a click on plain text, so the dialog sees the label's events first,
    // in eventFilter.
    Label1->installEventFilter(this);

    OKButton = new QPushButton("&OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Has to follow the creation of Version, whose text it sets.
    FormCreate();
}

void TAboutBox::FormCreate() {
    const QString fileVersion = GetVersionString("FileVersion");
    Version->setText(fileVersion.isEmpty() ? QStringLiteral("Version unknown")
                                           : "Version: " + fileVersion);
    // No layout manages the panel, so the label is fitted to its new text by hand.
    Version->adjustSize();
}

void TAboutBox::Label1Click() { ShellOpen(QUrl(programinfo::kHomepage)); }

// Needs a living QCoreApplication, which supplies the path of the running program.
QString TAboutBox::GetVersionString(const QString& key) {
    return ReadVersionString(QCoreApplication::applicationFilePath(), key);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A click ends over the link: a press dragged off it and let go elsewhere opens nothing.
        if (Label1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            Label1Click();
        // A left release on the label is consumed even when it opened nothing; other events go on
        // to the base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Subtracting the box's own centre turns the screen's centre into a top left corner: for a free
// area of 1920 x 1040 at the origin, (959, 519) less (148, 106) gives (811, 413).
void TAboutBox::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the window that opened it.
    move(screen()->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
