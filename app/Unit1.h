#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"
#include "runeset/GlyphTransforms.h"
#include "runeset/formats/UserFonts.h"

class QAction;
class QJsonObject;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QFrame;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QDragEnterEvent;
class QDropEvent;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class QUndoStack;
class QWheelEvent;
class QWidget;

namespace runeset::formats {
class FontFormat;
struct ReadOptions;
struct WriteOptions;
}  // namespace runeset::formats

class CaptionPanel;
class DialogProvider;
class FontDocument;
class RecoveryCopy;
struct GridToolRow;
enum class ZoomStep;
class GlyphGrid;
class PaintBox;
class GridTool;
class StripView;
class TAboutBox;
class TCharTable;
class TPreview;
class UpDown;

// The editor's main window: it shows one open font document, as a strip of all glyphs and as a
// zoomed grid of the selected glyph, and holds the commands that open, save and change it. Every
// change of the font is a command on the document's history; the views follow the document.
class TForm1 : public QMainWindow {
    Q_OBJECT
    friend class TForm1TestAccess;

public:
    // Uses the real Qt dialogs.
    explicit TForm1(QWidget* parent = nullptr);
    // Asks its questions through dialogs (not owned; must outlive the window).
    explicit TForm1(DialogProvider* dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, named as their objectName.
    QToolBar* ToolBar1;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QWidget* ToolButton4;  // separator
    QToolButton* ToolButton8;
    QWidget* ToolButton9;  // separator
    QToolButton* ToolButton7;
    QWidget* ToolButton10;      // separator
    QToolButton* ToolButton11;  // undo
    QToolButton* ToolButton12;  // redo
    QStatusBar* StatusBar1;
    QStackedWidget* Notebook1;
    QWidget* PageReady;  // notebook page "Ready"
    QLabel* Panel1;
    QWidget* PageEdit;  // notebook page "Edit"
    QFrame* Panel2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* LabelCharacter;  // the selected glyph's character under the font's code page
    QLineEdit* EditPreviewScale;
    UpDown* ScalePreview;
    QPushButton* Button1;
    QSplitter* Splitter1;
    QFrame* Panel3;
    QLabel* Panel5;
    QScrollArea* ScrollBox2;
    QFrame* Panel4;
    QSplitter* Splitter2;
    QFrame* PanelEditor;
    CaptionPanel* Panel6;
    QLabel* Label7;
    QPushButton* Button2;
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QMenu* OpenRecent1;  // File, "Open recent": the recent files, then "Clear list"
    QAction* ClearRecent1;
    QAction* Save1;
    QAction* Saveas1;
    QAction* Import1;
    QAction* Export1;
    QAction* N1;
    QAction* Exit1;
    QMenu* Edit1;  // its items are the Edit actions themselves, with their shortcuts
    QAction* N2;
    QMenu* View1;
    QAction* CharTable1;
    QAction* Preview1;
    QMenu* Glyph1;
    QMenu* AllGlyphs1;
    QAction* Glyph_SetWidth;  // the others are Glyph_ShiftLeft ... and AllGlyphs_ShiftLeft ...
    QMenu* Font1;
    QAction* Font_SetHeight;  // enabled while a font is open
    QAction* Font_Baseline;   // enabled while a font is open
    QAction* Font_Name;       // enabled while a font is open
    QMenu* Font_CodePage;     // one checkable item a code page, "CodePage_<name>"
    QAction* Font_Install;    // enabled while a font is open
    QAction* Font_Uninstall;  // always enabled: it needs no open font
    QMenu* Tools1;            // the grid's tools, also on ToolsBar
    QToolBar* ToolsBar;
    QMenu* Help1;
    QAction* Info1;
    QAction* File_New;
    QAction* File_Open;
    QAction* File_Save;
    QAction* FileSaveAs;
    QAction* File_Import;
    QAction* File_Export;
    QAction* View_CharTable;
    QAction* View_Preview;
    QAction* View_ZoomIn;  // the zoom commands are items of the View menu themselves
    QAction* View_ZoomOut;
    QAction* View_ZoomFit;
    // Checkable: the file commands' usual keys and the font's file in the title. Remembered for
    // later windows and runs; off until chosen.
    QAction* View_StandardShortcuts;
    QAction* Help_Info;
    QAction* File_Exit;
    QAction* Edit_Undo;
    QAction* Edit_Redo;
    QAction* Edit_Cut;
    QAction* Edit_Copy;
    QAction* Edit_Paste;
    QAction* Edit_PasteAtCodes;  // the glyphs on the clipboard, each at its own code
    // The open font, its history, files and selection; named "Document".
    FontDocument* Document;
    // Keeps a recovery copy of the open font while it has unsaved changes; named "Recovery".
    RecoveryCopy* Recovery;
    // The document's history of the open font's changes; clean where the font was opened or
    // last saved.
    QUndoStack* UndoStack;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;
    QFileDialog* ImportDialog1;
    QFileDialog* ExportDialog1;
    // In the import dialog: the code page that places the glyphs of fonts that know their
    // characters; the first item keeps the file's own order.
    QComboBox* ImportCodePage;
    TAboutBox* AboutBox;
    std::vector<QAction*> GlyphActions;  // every action of the Glyph menu
    TCharTable* CharTable = nullptr;     // made when first asked for
    TPreview* Preview = nullptr;         // made when first asked for

    // Window and command handlers.
    void FormCreate();
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void File_NewExecute();
    void File_OpenExecute();
    void File_SaveExecute();
    void FileSaveAsExecute();
    void File_ImportExecute();
    void File_ExportExecute();
    void File_ExitExecute();
    void Help_InfoExecute();
    void Edit_CutExecute();
    void Edit_CopyExecute();
    void Edit_PasteExecute();
    void Edit_PasteAtCodesExecute();
    void Glyph_SetWidthExecute();
    void Font_SetHeightExecute();
    void Font_CodePageExecute(const runeset::CodePage& page);
    void Font_BaselineExecute();
    void Font_NameExecute();
    void Font_InstallExecute();
    void Font_UninstallExecute();
    void View_CharTableExecute();
    void View_PreviewExecute();
    void View_ZoomInExecute();
    void View_ZoomOutExecute();
    void View_ZoomFitExecute();
    void View_StandardShortcutsExecute();

    // Offers the recovery copies editors that are no longer running left behind; true when one
    // was recovered into this window. Unreadable copies are named and kept aside.
    bool OfferRecovery();

    // Opening from outside the file dialogs: the command line, a drop, the recent files.
    // Opens path as File, Open does for a ZEB font (and a file whose name tells no other
    // format), or as File, Import does for PSF and BDF, without the question about unsaved
    // changes; true when the font is open. A recent file that no longer opens leaves the list.
    bool OpenFile(const QString& path);
    void OpenRecent(const QString& path);
    void ClearRecentExecute();

    // Strip handlers.
    void StripPaint(PaintBox* sender);
    void StripMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void EditPreviewScaleChange();
    void ScrollBox2Resize();

    // Glyph editor handlers.
    void EditorPaint(PaintBox* sender);
    void EditorMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void EditorMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void EditorMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PanelEditorResize();
    void Button1Click();
    void Button2Click();

    // Makes code the selected glyph, as a click on the strip does: the strip moves its
    // highlight, the editor shows the glyph at a zoom fitted to it, the labels follow.
    void SelectChar(int code);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction of the window's parts.
    void CreateActions();
    void CreateMenu();
    void CreateGlyphMenu();
    void CreateFontMenu();
    void CreateCodePageMenu();
    void CreateInstallActions();
    // Where this user's fonts are installed; nothing, with the error shown, when that is unknown.
    std::optional<runeset::formats::UserFonts> FontsOfThisUser();
    void ShowCodePage();
    void CreateToolsMenu();
    void CreateZoomActions();
    void CreateStandardShortcutsAction();
    // With View, Standard shortcuts and title checked, gives the menu items New, Open, Save,
    // Save as and Exit the platform's keys and the caption the font's file; unchecked, neither.
    void ApplyStandardShortcuts();
    // Hands the grid's mouse to a new tool of the kind the row makes, now and in every grid
    // made later.
    void SelectTool(const GridToolRow& tool);
    // Enables the Glyph menu while a font is open, the rotations for square glyphs only.
    void UpdateGlyphActions();
    // One undo step each: the selected glyphs transformed, the current glyph replaced, each
    // selected glyph replaced by what replace makes of it, the glyphs of codes or every glyph
    // transformed. A change that changes nothing adds no step.
    void TransformGlyph(runeset::GlyphTransform transform, const QString& undoText);
    void ReplaceGlyph(runeset::GlyphPixels replacement, const runeset::GlyphPixels& glyph,
                      const QString& undoText);
    void ReplaceSelectedGlyphs(
        const std::function<runeset::GlyphPixels(const runeset::GlyphPixels&)>& replace,
        const QString& undoText);
    // Gives each glyph of replacements its new pixels, leaving out those that stay as they are.
    void PushReplacements(std::vector<std::pair<int, runeset::GlyphPixels>> replacements,
                          const QString& stepName);
    void TransformAllGlyphs(runeset::GlyphTransform transform, const QString& undoText);
    void TransformGlyphs(const std::vector<int>& codes, runeset::GlyphTransform transform,
                         const QString& stepName);
    // The name of a step over the selected glyphs: "invert of 3 glyphs".
    QString SelectionStep(const QString& undoText) const;
    void CreateToolBar();
    void CreateReadyPage();
    void CreateEditPage();
    void CreateInterchangeDialogs();
    void CreateEditActions();
    void CreateRecentMenu();

    // Window state.
    void SetLoaded(bool flag);
    void SetModified(bool flag);
    // The program's title; with View, Standard shortcuts and title checked and a font open, after
    // the font's file name (or "Untitled") and its modified mark.
    void ShowCaption();
    // Clears the selected glyphs as one undo step, named stepName in the Edit menu (for several,
    // with their number).
    void ClearSelectedChar(const QString& stepName);
    // Copy and Cut need a font, Paste a font and a glyph or an image on the clipboard, Paste at
    // codes a font and glyphs with their codes.
    void UpdateClipboardActions();
    // Runs use on the glyph editor's tool, where there is a grid.
    void UseEditorTool(const std::function<void(GridTool&)>& use);
    // Has the glyph editor's tool finish its work (drop a part the Select tool holds lifted) as
    // its own undo step, before undo, redo or saving.
    void FinishEditorTool();

    // Document routines.
    bool QuerySave();
    bool SaveFont();
    void OpenFont(const QString& path);
    // Opens a recovery copy as a font with unsaved changes, with the file name, code page,
    // baseline and family name it was written with; its own copy replaces the old one.
    bool RecoverCopy(const QJsonObject& description, const QString& fontPath);
    void CreateFont(int height);
    void CloseFont();
    // Makes font the document's open one and shows it on the Edit page; a font that is not on
    // disk (modified) counts as modified until it is saved. Without a font, or when readying it
    // throws, says failure in an error box and leaves no font open. Every font that is opened,
    // created or imported comes in here.
    bool AdoptFont(std::unique_ptr<runeset::EZEB> font, bool modified, const QString& failure,
                   const runeset::CodePage* codePage = nullptr);
    // An error box with an OK button.
    void ShowError(const QString& caption, const QString& text);

    // How opening a file ended: declined when the user cancelled a question or answered it
    // with what the file cannot be read by (a cell size), unreadable when the file itself is.
    enum class Opening { Opened, Declined, Unreadable };
    // OpenFile, telling how it ended.
    Opening OpenAnyFile(const QString& path);
    // Other font formats: one read in as a new, unsaved font; the open font written out.
    Opening ImportFont(const QString& path);
    // The choices for reading path as format: Latin-1 order from the import dialog for PSF, the
    // cell size asked for a PNG sheet. False when the user cancels or gives no cell size that
    // fits the picture.
    bool AskImportChoices(const runeset::formats::FontFormat& format, const QString& path,
                          runeset::formats::ReadOptions& options);
    void ExportFont(const QString& path);
    // What a written font carries besides its glyphs: the code page, baseline and family name.
    runeset::formats::WriteOptions DocumentNaming() const;
    // The choices of writing format to path that the user makes (C source's layout and glyphs, a
    // GFX font's range and name); false when the user cancels.
    bool AskExportChoices(const runeset::formats::FontFormat& format, const QString& path,
                          runeset::formats::WriteOptions& options);
    // Whether the files an export to path writes beside it (C's header, BMFont's page) may be
    // replaced: the file dialog asked only about path. False when the user says No to one.
    bool MayReplaceFilesWrittenWith(const runeset::formats::FontFormat& format,
                                    const std::filesystem::path& path);

    // The recent files and the folder the file dialogs start in.
    // Runs a file dialog in StartFolder(); the folder of the file chosen is remembered.
    bool RunFileDialog(QFileDialog* dialog, QString& path);
    // The open font's folder (where it was imported from, for an imported one), else the
    // folder last used, else the home folder.
    QString StartFolder() const;
    // Puts path first among the recent files.
    void RememberFile(const QString& path);
    // The code page kept for the file at path; null when none was.
    const runeset::CodePage* RememberedCodePage(const QString& path) const;
    // Keeps the open font's code page for its file, when it has one.
    void RememberCodePage();
    // Gives the open font the baseline and family name kept for the file at path, where some
    // were.
    void RecallNaming(const QString& path);
    // Keeps the open font's baseline and family name for its file, when it has one.
    void RememberNaming();
    void FillRecentMenu();

    // Views.
    void CreateViews();
    void RenderStrip();
    void EnablePainting();
    void ComputeZoom();
    void RenderEditor();
    void UpdateInfo();
    int PreviewScale() const;

    // Keyboard: both views take the focus, Tab walks the page; the wheel scrolls sideways.
    void EnableKeyboard();
    bool StripWheel(QWheelEvent* event);
    // Ctrl with the wheel over the glyph editor (over, the grid or its pane) zooms it, around
    // the pointer.
    bool EditorWheel(QWheelEvent* event, QWidget* over);
    // Zooms the glyph editor a step in, out or to the fit, keeping the glyph pixel at anchor (in
    // the scroller's viewport) where it is, as far as the scroll bars reach.
    void ZoomEditor(ZoomStep step, QPoint anchor);

    // What the window itself shows of the document, in one slot every signal of the document
    // ends in: the mirrors below, the views made for each font and removed with it, the page,
    // the labels, the caption and every action's enabled state.
    void ConnectDocument();
    void FollowDocument();
    // Enables the actions that need a font, a selection, a glyph on the clipboard, as the
    // document stands.
    void EnableActions();
    void RemoveViews();

    DialogProvider* Dialogs;
    std::unique_ptr<DialogProvider> OwnDialogs;

    // The described mirrors of the document's state, set by FollowDocument alone.
    bool FModified = false;
    bool FLoaded = false;
    bool FPaintReady = false;
    int32_t FMouseMode = 0;
    int32_t FStripWidth = 0;
    int32_t FSelectedChar = 0;
    int32_t FZoom = 1;
    int FWheelZoom = 0;  // wheel angle toward the next zoom step, for wheels of fine steps
    QString FFileName;
    const GridToolRow* FTool;  // the tool the grid works with

    // The six objects that exist only while a font is open. The document owns the font and its
    // service; the window's mirrors of them are set by FollowDocument.
    runeset::EZEB* CurFont = nullptr;
    runeset::EFontBaseService* CurService = nullptr;
    std::unique_ptr<QImage> StripBitmap;
    std::unique_ptr<QImage> EditorBitmap;
    StripView* StripBox = nullptr;
    GlyphGrid* EditorBox = nullptr;
    // Scrolls the glyph grid where the glyph at zoom 1 is larger than PanelEditor.
    QScrollArea* EditorScroller = nullptr;
};
