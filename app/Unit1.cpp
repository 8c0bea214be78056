// The main window: its parts and their names, the commands' actions with their hints, the window
// state and closing. The document commands live in Unit1_Document.cpp, Import and Export in
// Unit1_Interchange.cpp, the views in Unit1_Strip.cpp and Unit1_Editor.cpp, and the routines
// that show every change of the font in Unit1_Changes.cpp, opening from outside the dialogs and
// the recent files in Unit1_Opening.cpp.

#include "Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <array>
#include <initializer_list>

#include "AboutBox_unit.h"
#include "CommandPictures.h"
#include "document/FontDocument.h"
#include "document/RecoveryCopy.h"
#include "platform/CaptionPanel.h"
#include "platform/DialogProvider.h"
#include "platform/PaintBox.h"
#include "platform/PlacedLabel.h"
#include "platform/UpDown.h"
#include "resources/ProgramInfo.h"
#include "tools/GridTools.h"
#include "views/GlyphGrid.h"

namespace {

constexpr int kNoPicture = -1;
constexpr int kUndoPicture = 6;
constexpr int kRedoPicture = 7;
constexpr int kSplitterHandle = 3;
constexpr int kSmallestFontPixels = 7;

// Copies what a menu item shows from the action it stands for.
void MirrorAction(QAction* item, const QAction* source) {
    item->setText(source->text());
    item->setIcon(source->icon());
    item->setToolTip(source->toolTip());
    item->setStatusTip(source->statusTip());
    item->setEnabled(source->isEnabled());
}

// A menu item that shows and runs source, kept up to date with it.
QAction* AddLinkedItem(QMenu* menu, const char* name, QAction* source) {
    auto* item = new QAction(menu);
    item->setObjectName(name);
    MirrorAction(item, source);
    QObject::connect(source, &QAction::changed, item,
                     [item, source] { MirrorAction(item, source); });
    QObject::connect(item, &QAction::triggered, source, &QAction::trigger);
    menu->addAction(item);
    return item;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A label for a value the views fill in later, wide enough for any of them.
QLabel* MakeValueLabel(QWidget* parent, const char* name, int left, int top, int width) {
    auto* label = Named(new QLabel(parent), name);
    label->setGeometry(left, top, width, label->sizeHint().height());
    return label;
}

QFrame* MakePanel(QWidget* parent, const char* name, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* panel = Named(new QFrame(parent), name);
    panel->setFrameShape(shape);
    panel->setFrameShadow(shadow);
    return panel;
}

// A panel's caption: one line centred on it.
QLabel* MakeCaptionLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QSplitter* MakeSplitter(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* splitter = Named(new QSplitter(orientation, parent), name);
    splitter->setHandleWidth(kSplitterHandle);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

QVBoxLayout* BareColumn(QWidget* parent) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The system's font at the 11-pixel character height the layout was made for, a little narrower
// so the captions fit between the fixed positions of their neighbours.
QFont DesignFont(QFont font) {
    font.setPixelSize(11);
    font.setStretch(85);
    return font;
}

// The font of widget without bold, so a child of a bold panel writes in the normal font.
QFont NormalFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setBold(false);
    return font;
}

// A label of fixed size keeps its box; where the system's font is wider than the one the box was
// made for, the text gets smaller until its widest line fits.
void FitTextIntoBox(QLabel* label) {
    QFont font = label->font();
    const auto textWidth = [&] {
        return QFontMetrics(font).boundingRect(QRect(), label->alignment(), label->text()).width();
    };
    while (font.pixelSize() > kSmallestFontPixels && textWidth() > label->width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(nullptr, parent) {}

TForm1::TForm1(DialogProvider* dialogs, QWidget* parent)
    : QMainWindow(parent),
      OwnDialogs(dialogs ? nullptr : std::make_unique<DialogProvider>()),
      FTool(&GridTools().front()) {
    Dialogs = dialogs ? dialogs : OwnDialogs.get();
    setObjectName("Form1");
    Document = Named(new FontDocument(this), "Document");
    UndoStack = Document->History();
    Recovery = Named(new RecoveryCopy(*Document, this), "Recovery");
    ConnectDocument();
    setWindowIcon(QIcon(":/zebedit.xpm"));
    setAcceptDrops(true);

    // The layout is fixed: right clicks on the bars offer no menu that would hide the tool bar.
    setContextMenuPolicy(Qt::NoContextMenu);

    CreateActions();
    CreateMenu();
    CreateToolBar();
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setFixedHeight(19);
    setStatusBar(StatusBar1);
    connect(Recovery, &RecoveryCopy::WriteFailed, this, [this](const QString& why) {
        StatusBar1->showMessage(
            QStringLiteral("No recovery copy of the unsaved changes: %1").arg(why));
    });

    Notebook1 = Named(new QStackedWidget(this), "Notebook1");
    // On the window's own bars and pages, before the pages fit their texts to it; set on the
    // window, it would reach the dialogs and windows it opens, whose layouts expect the
    // application's font.
    for (QWidget* own : std::initializer_list<QWidget*>{MainMenu1, ToolBar1, StatusBar1, Notebook1})
        own->setFont(DesignFont(own->font()));
    CreateReadyPage();
    CreateEditPage();
    setCentralWidget(Notebook1);

    OpenDialog1 = Named(new QFileDialog(this, "Open ZEB file"), "OpenDialog1");
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setNameFilters({"Tarnhelm-Style Fonts (*.ZEB)", "All files (*)"});
    SaveDialog1 = Named(new QFileDialog(this, "Save ZEB file"), "SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilters({"Tarnhelm-Style Fonts (*.ZEB)"});
    SaveDialog1->setDefaultSuffix("zeb");
    CreateInterchangeDialogs();

    AboutBox = new TAboutBox(this);

    resize(595, 432);
    const QRect screenArea = screen()->availableGeometry();
    move(screenArea.center() - rect().center());

    // The resize handlers hear of their panes through the filter, once everything exists.
    ScrollBox2->installEventFilter(this);
    PanelEditor->installEventFilter(this);
    ScrollBox2->viewport()->installEventFilter(this);
    EditorScroller->viewport()->installEventFilter(this);
    FormCreate();
}

TForm1::~TForm1() {
    // Closing the document may tell the window it is unmodified, so it goes while the window is
    // still whole, not among the children Qt deletes after this.
    delete Document;
}

void TForm1::CreateActions() {
    const auto make = [this](const char* name, const QString& caption, const QString& hint,
                             int picture, void (TForm1::*handler)()) {
        auto* action = Named(new QAction(caption, this), name);
        // The part of the hint before the bar is the tooltip, the part after it the status tip.
        action->setToolTip(hint.section(u'|', 0, 0));
        action->setStatusTip(hint.section(u'|', 1));
        action->setIcon(CommandPicture(picture));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    File_New = make("File_New", "New", "New file|Create a new ZEB file from scratch", 0,
                    &TForm1::File_NewExecute);
    File_Open = make("File_Open", "Open", "Open file|Open an existing ZEB file", 1,
                     &TForm1::File_OpenExecute);
    File_Save =
        make("File_Save", "Save", "Save file|Save editor file", 2, &TForm1::File_SaveExecute);
    FileSaveAs = make("FileSaveAs", "Save as...",
                      "Save file with new filename|Save editor file (prompts for filename)",
                      kNoPicture, &TForm1::FileSaveAsExecute);
    File_Import = make("File_Import", "Import...",
                       "Import font|Open a PSF, BDF or raw VGA font or a PNG sheet as a new, "
                       "unsaved font",
                       kNoPicture, &TForm1::File_ImportExecute);
    File_Export = make("File_Export", "Export...",
                       "Export font|Write the font as PSF, BDF, raw VGA, a PNG sheet or C source",
                       kNoPicture, &TForm1::File_ExportExecute);
    Help_Info = make("Help_Info", "Info...", "Info|Show version and copyright information", 4,
                     &TForm1::Help_InfoExecute);
    View_CharTable = make("View_CharTable", "Character table...",
                          "Character table|Show all 256 glyphs in a table; a click selects one",
                          kNoPicture, &TForm1::View_CharTableExecute);
    View_Preview = make("View_Preview", "Preview...",
                        "Preview|Show the font in sample text and on a text screen", kNoPicture,
                        &TForm1::View_PreviewExecute);
    File_Exit = make("File_Exit", "Exit",
                     "Exit editor|Quit the ZEB editor, this will prompt you if current file "
                     "isn't saved yet",
                     5, &TForm1::File_ExitExecute);
    CreateEditActions();
}

void TForm1::CreateEditActions() {
    const auto edit = [this](QAction* action, const char* name, QKeySequence::StandardKey keys,
                             const QString& statusTip, int picture) {
        action->setObjectName(name);
        action->setShortcuts(keys);
        action->setStatusTip(statusTip);
        action->setIcon(CommandPicture(picture));
        return action;
    };
    const auto make = [this, edit](const char* name, const QString& caption,
                                   QKeySequence::StandardKey keys, const QString& statusTip,
                                   void (TForm1::*handler)()) {
        auto* action = new QAction(caption, this);
        connect(action, &QAction::triggered, this, handler);
        return edit(action, name, keys, statusTip, kNoPicture);
    };
    // The stack names what they would undo or redo ("Undo drawing") and disables them when
    // there is nothing to do.
    Edit_Undo = edit(UndoStack->createUndoAction(this), "Edit_Undo", QKeySequence::Undo,
                     "Take back the last change of the font", kUndoPicture);
    Edit_Redo = edit(UndoStack->createRedoAction(this), "Edit_Redo", QKeySequence::Redo,
                     "Make the last change taken back again", kRedoPicture);
    // A part the Select tool holds lifted is dropped first, so undo takes back its move.
    disconnect(Edit_Undo, &QAction::triggered, UndoStack, &QUndoStack::undo);
    disconnect(Edit_Redo, &QAction::triggered, UndoStack, &QUndoStack::redo);
    connect(Edit_Undo, &QAction::triggered, this, [this] {
        FinishEditorTool();
        UndoStack->undo();
    });
    connect(Edit_Redo, &QAction::triggered, this, [this] {
        FinishEditorTool();
        UndoStack->redo();
    });
    Edit_Cut =
        make("Edit_Cut", "Cut", QKeySequence::Cut,
             "Put the selected character (or the part marked with Select) on the clipboard and "
             "clear it",
             &TForm1::Edit_CutExecute);
    Edit_Copy = make("Edit_Copy", "Copy", QKeySequence::Copy,
                     "Put the selected character (or the part marked with Select) on the clipboard",
                     &TForm1::Edit_CopyExecute);
    Edit_Paste = make("Edit_Paste", "Paste", QKeySequence::Paste,
                      "Replace the selected character with the one on the clipboard (with Select, "
                      "place it as a part to move)",
                      &TForm1::Edit_PasteExecute);
    Edit_PasteAtCodes = make("Edit_PasteAtCodes", "Paste at codes", QKeySequence::UnknownKey,
                             "Put each glyph on the clipboard at its own code, as it was copied",
                             &TForm1::Edit_PasteAtCodesExecute);
    Edit_PasteAtCodes->setShortcut(QKeySequence("Ctrl+Shift+V"));
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TForm1::UpdateClipboardActions);
}

void TForm1::CreateMenu() {
    MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
    File1 = Named(MainMenu1->addMenu("File"), "File1");
    New1 = AddLinkedItem(File1, "New1", File_New);
    Open1 = AddLinkedItem(File1, "Open1", File_Open);
    CreateRecentMenu();
    Save1 = AddLinkedItem(File1, "Save1", File_Save);
    Saveas1 = AddLinkedItem(File1, "Saveas1", FileSaveAs);
    Import1 = AddLinkedItem(File1, "Import1", File_Import);
    Export1 = AddLinkedItem(File1, "Export1", File_Export);
    N1 = Named(File1->addSeparator(), "N1");
    Exit1 = AddLinkedItem(File1, "Exit1", File_Exit);
    Edit1 = Named(MainMenu1->addMenu("Edit"), "Edit1");
    Edit1->addActions({Edit_Undo, Edit_Redo});
    N2 = Named(Edit1->addSeparator(), "N2");
    Edit1->addActions({Edit_Cut, Edit_Copy, Edit_Paste, Edit_PasteAtCodes});
    View1 = Named(MainMenu1->addMenu("View"), "View1");
    CharTable1 = AddLinkedItem(View1, "CharTable1", View_CharTable);
    Preview1 = AddLinkedItem(View1, "Preview1", View_Preview);
    CreateZoomActions();
    CreateStandardShortcutsAction();
    Help1 = Named(MainMenu1->addMenu("Help"), "Help1");
    Info1 = AddLinkedItem(Help1, "Info1", Help_Info);
    CreateGlyphMenu();
    CreateToolsMenu();
    CreateFontMenu();
    setMenuBar(MainMenu1);
}

void TForm1::CreateToolBar() {
    ToolBar1 = Named(new QToolBar(this), "ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(26);
    const auto button = [this](const char* name, QAction* action) {
        auto* toolButton = Named(new QToolButton(ToolBar1), name);
        toolButton->setDefaultAction(action);
        toolButton->setAutoRaise(true);
        ToolBar1->addWidget(toolButton);
        return toolButton;
    };
    const auto separator = [this](const char* name) {
        auto* line = MakePanel(ToolBar1, name, QFrame::VLine, QFrame::Sunken);
        line->setFixedWidth(8);
        ToolBar1->addWidget(line);
        return line;
    };
    ToolButton1 = button("ToolButton1", File_New);
    ToolButton2 = button("ToolButton2", File_Open);
    ToolButton3 = button("ToolButton3", File_Save);
    ToolButton4 = separator("ToolButton4");
    ToolButton8 = button("ToolButton8", File_Exit);
    ToolButton9 = separator("ToolButton9");
    ToolButton7 = button("ToolButton7", Help_Info);
    ToolButton10 = separator("ToolButton10");
    ToolButton11 = button("ToolButton11", Edit_Undo);
    ToolButton12 = button("ToolButton12", Edit_Redo);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
}

void TForm1::CreateReadyPage() {
    PageReady = Named(new QWidget(Notebook1), "Ready");
    Panel1 = MakeCaptionLabel(PageReady, "Panel1",
                              "Ready. Now create a new .ZEB-file or open one to start editing!");
    Panel1->setBackgroundRole(QPalette::Base);
    Panel1->setAutoFillBackground(true);
    BareColumn(PageReady)->addWidget(Panel1);
    Notebook1->addWidget(PageReady);
}

void TForm1::CreateEditPage() {
    PageEdit = Named(new QWidget(Notebook1), "Edit");
    QVBoxLayout* column = BareColumn(PageEdit);

    Panel2 = MakePanel(PageEdit, "Panel2", QFrame::NoFrame, QFrame::Plain);
    Panel2->setFixedHeight(65);
    Label1 = PlacedLabel(Panel2, "Label1", "Height:", 8, 8);
    Label2 = MakeValueLabel(Panel2, "Label2", 108, 8, 100);
    Label3 = PlacedLabel(Panel2, "Label3", "Character selected:", 8, 24);
    Label4 = MakeValueLabel(Panel2, "Label4", 108, 24, 100);
    Label5 = PlacedLabel(Panel2, "Label5", "Current width:", 8, 40);
    Label6 = MakeValueLabel(Panel2, "Label6", 108, 40, 152 - 108);  // up to Button1
    Label8 = PlacedLabel(Panel2, "Label8", "Scale factor for preview:", 240, 8);
    LabelCharacter = MakeValueLabel(Panel2, "LabelCharacter", 240, 24, 160);
    EditPreviewScale = Named(new QLineEdit("2", Panel2), "EditPreviewScale");
    EditPreviewScale->setGeometry(360, 4, 25, 21);
    ScalePreview = Named(new UpDown(Panel2), "ScalePreview");
    ScalePreview->setGeometry(385, 4, 15, 21);
    ScalePreview->setRange(1, 10);
    ScalePreview->setValue(2);
    // Attached first, so the scale has its new value when the strip hears of the text.
    ScalePreview->setBuddy(EditPreviewScale);
    connect(EditPreviewScale, &QLineEdit::textChanged, this, &TForm1::EditPreviewScaleChange);
    column->addWidget(Panel2);

    Splitter1 = MakeSplitter(PageEdit, "Splitter1", Qt::Vertical);
    Panel3 = MakePanel(Splitter1, "Panel3", QFrame::Panel, QFrame::Raised);
    Panel5 = MakeCaptionLabel(Panel3, "Panel5", "Click on a character to select it");
    Panel5->setFixedHeight(16);
    ScrollBox2 = Named(new QScrollArea(Panel3), "ScrollBox2");
    QVBoxLayout* stripColumn = BareColumn(Panel3);
    stripColumn->addWidget(Panel5);
    stripColumn->addWidget(ScrollBox2);

    Panel4 = MakePanel(Splitter1, "Panel4", QFrame::NoFrame, QFrame::Plain);
    Splitter2 = MakeSplitter(Panel4, "Splitter2", Qt::Horizontal);
    PanelEditor = MakePanel(Splitter2, "PanelEditor", QFrame::Panel, QFrame::Sunken);
    // Over the whole panel, frame included, as the grid would lie at 0,0 in it; its scroll bars
    // show only for a glyph larger than the panel at zoom 1.
    EditorScroller = Named(new QScrollArea(PanelEditor), "EditorScroller");
    EditorScroller->setFrameShape(QFrame::NoFrame);
    EditorScroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Panel6 = Named(new CaptionPanel(Splitter2), "Panel6");
    QFont bold = Panel6->font();
    bold.setBold(true);
    Panel6->setFont(bold);
    Label7 = Named(new QLabel("Left mousebutton\nto draw, right mousebutton\nto erase!", Panel6),
                   "Label7");
    Label7->setFont(NormalFont(Panel6));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setGeometry(30, 8, 125, 39);
    FitTextIntoBox(Label7);
    Button2 = Named(new QPushButton("Clear character", Panel6), "Button2");
    Button2->setFont(NormalFont(Panel6));
    Button2->setGeometry(46, 128, 93, 25);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // Only the editor pane grows with the window; Panel6 keeps its 185 pixels.
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    Splitter2->setSizes({595 - 185 - kSplitterHandle, 185});
    BareColumn(Panel4)->addWidget(Splitter2);

    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({112, 432});
    column->addWidget(Splitter1, 1);

    // On the page itself, above Panel2, beside the width value.
    Button1 = Named(new QPushButton("Change...", PageEdit), "Button1");
    Button1->setGeometry(152, 40, 75, 17);
    Button1->raise();
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    Notebook1->addWidget(PageEdit);
}

void TForm1::FormCreate() {
    Notebook1->setCurrentIndex(0);
    SetLoaded(false);
    SetModified(false);
    FPaintReady = false;
    FMouseMode = 0;
    EnableActions();
    // The six per-font objects start out absent, and Qt already double-buffers every widget,
    // PanelEditor and ScrollBox2 included.
}

void TForm1::FormCloseQuery(bool& canClose) { canClose = QuerySave(); }

void TForm1::FormClose() { CloseFont(); }

void TForm1::File_ExitExecute() { close(); }

void TForm1::Help_InfoExecute() { AboutBox->exec(); }

void TForm1::SetLoaded(bool flag) {
    FLoaded = flag;
    Notebook1->setCurrentIndex(flag ? 1 : 0);
}

void TForm1::SetModified(bool flag) {
    FModified = flag;
    File_Save->setEnabled(flag);
    ShowCaption();
}

void TForm1::ShowCaption() {
    const bool named = View_StandardShortcuts->isChecked() && Document->IsOpen();
    const QString& path = Document->FileName();
    // Qt takes "[*]" for the place of the modified mark, and a doubled one for the text itself.
    const QString file = path.isEmpty() ? QStringLiteral("Untitled")
                                        : QFileInfo(path).fileName().replace(
                                              QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowFilePath(named ? path : QString());
    setWindowTitle(named ? file + QStringLiteral("[*] - ") + programinfo::Title()
                         : programinfo::Title());
    setWindowModified(named && FModified);
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (watched == ScrollBox2->viewport() && StripWheel(wheel)) return true;
        QWidget* viewport = EditorScroller->viewport();
        if ((watched == viewport || (EditorBox && watched == EditorBox)) &&
            EditorWheel(wheel, static_cast<QWidget*>(watched)))
            return true;
    }
    if (event->type() == QEvent::Resize) {
        if (watched == ScrollBox2) ScrollBox2Resize();
        if (watched == PanelEditor) PanelEditorResize();
    }
    return QMainWindow::eventFilter(watched, event);
}
