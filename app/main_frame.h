// The main window: the design view in the middle, the nine tool bars (quick,
// design, pattern, grading and five custom bars) with their flyouts, the
// right-click command palette, the status bar with the tools' prompts, the
// file menu, and the window layout kept between runs.
#pragma once

#include <QMainWindow>

class QPagedPaintDevice;

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/curve_lib_line_styles.h"
#include "app/design_doc.h"
#include "app/file_commands.h"
#include "exchange/format_registry.h"
#include "model/document/quick_size_alignment.h"
#include "tools/base/command_table.h"

struct CImportDialogChoices;
class CCurveShapeCombo;
class CGPattern;
class CGStyle;
struct CArrangeChoice;
class CDesignView;
class CGradingBar;
class CPatternErrorDlg;
class CCompareLengthDlg;

class CGradeDialog;
class CPatternInfoDlg;
class CTSelect;
class CTLineGrade;
class IGradeBarLink;
class CArrowGradeDlg;
class CLineGradeBar;
class CGridCtrl;
class CSizeTableDlg;
class CMainStatusBar;
class CPatternListBar;
class CRecentFileList;
class CRulerBar;
class CStylePictureBar;
class CToolbarBitmapCombo;
class CVideoToolBar;
class QAction;
class QDialog;
class QDockWidget;
class QMenu;
class QLabel;
class QLineEdit;
class QWidget;

// Columns and rows of the command palette for n commands.
struct CPaletteGrid {
    int columns = 0;
    int rows = 0;
};
CPaletteGrid PaletteGrid(int commandCount);

// What an import command reads: the file and how.
struct CImportChoice {
    std::string path;
    CForeignImport import;
};

class CExcelExportDlg;
struct CExcelExportChoices;

// What an export command writes: the file and how.
struct CExportChoice {
    std::string path;
    exchange::CExportOptions options;
};

class CMainFrame : public QMainWindow, public IDesignDocListener {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CDesignView* GetDesignView() const { return m_pView; }
    CMainStatusBar* GetStatusBar() const { return m_pStatusBar; }
    // The document whose style the view shows and the file commands use.
    // Its style is shown as a loaded one: the view is reset and the
    // document's undo history emptied.
    void AttachDocument(CDesignDoc* document);
    CDesignDoc* GetDocument() const { return m_pDocument; }

    // Makes the language library of a language index the source of the
    // texts and gives the menus and commands their texts in it; the bars
    // keep their captions until the next start. A library that cannot be
    // read leaves the built-in texts, and the user is told. False then.
    bool LoadLanguageLibrary(int languageIndex);

    // Runs a command of the menus, bars and palette; false when unknown.
    bool OnCommand(int command);
    QAction* GetAction(int command) const;
    CVideoToolBar* GetToolBar(int id) const;
    std::vector<CVideoToolBar*> GetToolBars() const;
    QWidget* GetCommandPalette() const { return m_pPalette; }
    // The error prompt window; hidden until the drawing finds errors.
    CPatternErrorDlg* GetErrorWindow() const { return m_pErrorDlg; }
    CPatternInfoDlg* GetPatternInfoWindow() const { return m_pPatternInfo; }
    CCompareLengthDlg* GetCompareLengthWindow() const { return m_pCompareLength; }
    // Builds the palette from command list 0; none for an empty list.
    void RebuildCommandPalette();
    // Refills the custom bars from their command lists.
    void RebuildCustomToolBars();

    // Shows the prompt of a string id in the status bar.
    void SetStatusPrompt(int id);
    int GetStatusPromptId() const { return m_nPromptId; }
    // The text shown for prompt 22067.
    void SetCustomPrompt(const QString& text) { m_customPrompt = text; }
    void SetPromptText(const QString& text);

    // The import commands (24559 AAMA/ASTM, 24560 TIIP, 24725 AutoCAD DXF,
    // 24733 Gerber): offer to save, ask for the file in the format's dialog
    // and read it as the document's new style (main_frame_import.cpp).
    void OnFileImport(int command);
    // Answers the import dialogs instead of the user (tests); null: the dialogs.
    using ImportChooser = std::function<std::optional<CImportChoice>(int command)>;
    void SetImportChooser(ImportChooser chooser) { m_importChooser = std::move(chooser); }

    // The export commands (24561 AAMA/ASTM, 24772 AutoCAD DXF): ask for the
    // options and the file, then write the document's style, which does not
    // change; a failed write is reported and keeps the file that was there
    // (main_frame_export.cpp).
    void OnFileExport(int command);
    // The pattern list to a workbook (24771): runs the list's export dialog.
    void OnExportPatternList();
    // "输出自动缝制文件": machine stitch files of the chosen pieces and sizes.
    void OnAutoStitchOutput();
    // Called with the dialog before it runs (tests answer it); null: the user.
    using ExcelDialogHook = std::function<void(CExcelExportDlg& dialog)>;
    void SetExcelDialogHook(ExcelDialogHook hook) { m_excelDialogHook = std::move(hook); }
    // Answers the export dialogs instead of the user (tests); null: the dialogs.
    using ExportChooser = std::function<std::optional<CExportChoice>(int command)>;
    void SetExportChooser(ExportChooser chooser) { m_exportChooser = std::move(chooser); }

    // Answers the pattern-scope dialog instead of the user (tests): the
    // scope for a command's title string and the proposed scope; none
    // cancels. Null: the dialog.
    using ScopeChooser = std::function<std::optional<int>(int titleId, int proposed)>;
    void SetScopeChooser(ScopeChooser chooser) { m_scopeChooser = std::move(chooser); }
    // Whether pattern to draft also traces the marks (the option the draft dialog remembers).
    void SetDraftMarks(bool withMarks) { m_draftMarks = withMarks; }

    // Answers the file choices of merge (the design file) and print (a PDF
    // file instead of the printer) instead of the user (tests); none cancels.
    using PathChooser = std::function<std::optional<std::string>(int command)>;
    void SetPathChooser(PathChooser chooser) { m_pathChooser = std::move(chooser); }
    // Answers the recovery list: the index of the chosen line, none cancels.
    using ListChooser = std::function<std::optional<int>(int command, const std::vector<std::string>& lines)>;
    void SetListChooser(ListChooser chooser) { m_listChooser = std::move(chooser); }

    // Curve-library files used as line styles (data/FileFrequency.dat is
    // read with the line-style combo and written when the window closes).
    const CCurveLibLineStyles& GetCurveLibStyles() const { return m_curveLibStyles; }
    // Makes the curve-library file the current line style; false when the
    // file gives no style and none was cached.
    bool UseCurveLibraryLineStyle(const std::string& path);
    const CCurveLibLineStyle& GetCurrentCurveLibStyle() const { return m_currentCurveLibStyle; }

    // Answers the arrangement dialog instead of the user (tests).
    using ArrangeChooser = std::function<std::optional<CArrangeChoice>()>;
    void SetArrangeChooser(ArrangeChooser chooser) { m_arrangeChooser = std::move(chooser); }
    // Arranges the work area's pieces beside the structure drawing
    // (main_frame_arrange.cpp); no undo step.
    void OnAutoArrange();

    // ---- Pattern clipboard, merge, recovery and print
    //      (main_frame_clipboard.cpp, main_frame_print.cpp) ----
    // Copies the selected patterns; false when nothing was copied.
    bool OnCopyPatterns();
    // Names the pieces whose copies will lose seam widths linked to other curves.
    void WarnOfLinkedSeams(const std::vector<CGPattern*>& patterns);
    void OnPastePatterns();
    bool ClipboardOffersPatterns() const;
    void OnFileMerge();
    // Moves a merged style placed by the view into the document's style.
    void InsertMergedStyle(CGStyle& merged, int dx, int dy);
    void OnSafeRecover();
    // False when nothing was printed (nothing to print, cancelled, failed).
    bool OnPrintPatterns();
    // The size table printed direct (24462): every column page, no dialog.
    bool OnPrintSizeTable();
    // The size table's pages in the print preview window (24463).
    bool OnPreviewSizeTable();

    // The plot command (24194): the work-area pieces through the plotter that
    // plotset.ini names, into its plot folder; the outcome is shown
    // (main_frame_plot.cpp). Returns the plot file, empty when none was made.
    std::string OnPlot();

    // The plotter's setup commands, each saving plotset.ini on OK, and the
    // print commands of the cutting list, the digitizer menu card, the
    // global data sheet and the piece pictures (main_frame_plot_setup.cpp,
    // main_frame_print_views.cpp); false for a command that is none of them.
    bool OnPlotSetupCommand(int command);
    bool OnPlotPageSize();
    bool OnPlotCorrection();
    bool OnPlotFolder();
    bool OnPrintViewCommand(int command);
    bool OnPrintCuttingList();
    bool OnPrintDigitizerMenu();
    bool OnPrintGlobalData();
    bool OnSavePatternPictures();
    // The plotter set-up dialog (24880) and the menu card's preview (24881).
    bool OnPlotterSetup();
    // The view's work area follows the paper of plotset.ini; true.
    bool ReloadPlotPaper();
    bool OnPreviewDigitizerMenu();

    // The file commands; SaveModified also runs when the window closes.
    CFileCommands& FileCommands() { return *m_pFileCommands; }
    // Where the window layout is kept; the settings file by default.
    void SetLayoutFile(const QString& iniFile) { m_layoutFile = iniFile; }
    void RestoreWindowLayout();

    // ---- Bars beside the view (main_frame_bars.cpp) ----
    CPatternListBar* GetPatternListBar() const { return m_pPatternList; }
    CRulerBar* GetRuler(Qt::Orientation orientation) const;
    CStylePictureBar* GetStylePictureBar() const { return m_pStylePicture; }
    CGradingBar* GetGradingBar(int id) const;
    // ---- Grading (main_frame_grading.cpp) ----
    // The point grading table of bar 24196.
    CGradeDialog* GetPointGradeBar() const { return m_pPointGrade; }
    // The arrow-key grading bar of bar 24782; it grades the point bar's selection.
    CArrowGradeDlg* GetArrowGradeBar() const { return m_pArrowGrade; }
    // The line grading table of bar 24755 (main_frame_line_grading.cpp).
    CLineGradeBar* GetLineGradeBar() const { return m_pLineGrade; }
    // A size's colour or shown mark changed in the grid of one grading bar:
    // the other bars' grids show it too (shown marks also redraw grain lines).
    void PropagateSizeColor(int row, int line, COLORREF colour, const CGridCtrl* sender);
    void PropagateSizeShown(int row, int line, int shown, const CGridCtrl* sender);
    // Refreshes the grading bars; rebuild 1 builds their tables anew.
    void RefreshGradingBars(int rebuild);
    // The size table editor (24187); the runner shows it (exec by default,
    // tests drive it) and returns its result.
    void OnSizeTable();
    // "纸样关联" (24786): the work-area pieces at their own coordinates, or
    // spread apart; the group stays centred where it was.
    void OnPieceAssociation();
    using SizeTableRunner = std::function<int(CSizeTableDlg&)>;
    void SetSizeTableRunner(SizeTableRunner runner) { m_sizeTableRunner = std::move(runner); }
    // Repaints the pattern list, the rulers (with the view's scale and
    // origin) and the view.
    void RefreshRulersAndList();
    // The curve-shape and assistant-line-output combos and the adaptive
    // stretch button exist only while the line colour and type tool is on.
    void ShowLineControls(bool show);
    CCurveShapeCombo* GetCurveShapeCombo() const { return m_pCurveShape; }
    // Match-one-size mode (24517): toggles the setting and puts pane 21001
    // back with the other picture.
    void OnMatchOneSize();
    // Caps and Num panes follow the keyboard.
    void UpdateIndicatorPanes();
    // The recent-file entries of the File menu and what opens one.
    void SetRecentFiles(const CRecentFileList* list, std::function<bool(int)> open);
    void UpdateRecentFileMenu();

    // ---- Style information, position stores (main_frame_services.cpp) ----
    // Runs a dialog of these commands (exec by default; tests drive it).
    using ServiceDialogRunner = std::function<int(QDialog&)>;
    void SetServiceDialogRunner(ServiceDialogRunner runner) { m_serviceDialogRunner = std::move(runner); }
    void OnStyleInfo();
    void OnSavePositions();
    void OnRestorePositions();
    // F8 and Shift+F8: only the size after (before) the first shown one is
    // shown; with none shown, the first (last) size.
    void StepShownSize(bool forward);
    // "查找纸样" (24227): the pieces found go into the work area.
    void OnFindPatterns();
    // "字体" (24224): the seven display fonts.
    void OnSelectFonts();
    // "比例放码" (24773): only for a style of more than one size.
    void OnProportionalGrading();

    // ---- IDesignDocListener ----
    void BeforeStyleReplaced() override;
    void StyleReplaced(int previousListLines, EStyleChange change) override;
    void DocumentStateChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class CFileHost;

    std::optional<CImportChoice> ChooseImportFile(int command);
    void ImportGerberByDialogs();
    std::optional<CExportChoice> ChooseExportFile(int command);
    void CreateActions();
    QAction* MakeAction(int command);
    void CreateMenus();
    void CreateToolBars();
    CVideoToolBar* CreateCustomBar(int index);
    void CreateStatusBar();
    // Pressed states and enable rules of every action, from the command table.
    void UpdateToolButtons();
    bool IsCommandEnabled(const CCommandRow& row, bool hasStyle) const;
    void RetranslateCommands();
    void ShowStyle();
    void CreateSideBars();
    void CreateRulers();
    void UpdateRulers();
    QDockWidget* WrapRuler(CRulerBar* ruler, const char* name);
    void ShowRulers(bool show);
    void ShowPatternList(bool show);
    void InstallMatchOneSizePane();
    void ShowStylePicture();
    // The view and the style picture follow the document's style; a loaded
    // style is shown as it was saved and starts a new undo history.
    void FollowStyle(EStyleChange change);
    // The pattern list and the view follow the pattern selection.
    void FollowPatternSelection();
    // The display switches of the hidden shortcut menu (main_frame_display.cpp).
    void ToggleWorkAreaLines();
    void TogglePageFrame();
    void ToggleSeamAmounts();
    void UpdateDisplaySwitches();
    // The display switches and Pattern-menu commands (main_frame_patterns.cpp);
    // false for a command that is none of them.
    bool OnPatternCommand(int command);
    bool OnServiceCommand(int command);
    int RunServiceDialog(QDialog& dialog);
    ServiceDialogRunner m_serviceDialogRunner;
    void UpdatePatternCommandChecks();
    std::optional<int> ChooseScope(int titleId, int proposed);
    // Asks for the scope, records one undo step and runs the operation on
    // each pattern of the scope; false when the user cancelled.
    bool RunScopeCommand(int titleId, bool withTwins, const std::function<void(CGPattern*)>& operation);
    // Deletes the patterns with their shadows, their list lines and the selection.
    void DeletePatterns(std::vector<CGPattern*> patterns);
    void ToggleAllOrBaseSize();
    // Every listed pattern outside the work area goes into it.
    void PutAllPatternsInWorkArea(CGStyle& style);
    // The shadow commands (main_frame_shadows.cpp); false for any other.
    bool OnShadowCommand(int command);
    void SwitchShadows(const std::vector<CGPattern*>& selected);
    // Puts the pieces of a chosen scope back where their structure lines are.
    void MovePatternsToStructure();
    // Traces the pieces of a chosen scope into structure lines, one undo step.
    void PatternsToDraft();
    // Piece and assistant-line commands (main_frame_piece_commands.cpp);
    // false for any other command.
    bool OnPieceCommand(int command);
    void UpdatePieceCommandChecks();
    void ToggleShowOnePattern();
    void OnQuickSizeAlignment();
    // Every setting back to its default (main_frame_default_settings.cpp).
    void OnDefaultSettings();
    void OnSystemSettings();
    // The piece information window (main_frame_pattern_info.cpp).
    void OnPatternInfo();
    void StepToNextPattern(CGPattern* from);
    CPatternInfoDlg* m_pPatternInfo = nullptr;
    // The length comparison window (main_frame_compare_length.cpp).
    void CreateCompareLengthWindow();
    void RecalculateCompareLength();
    void ReloadCompareLength();
    void ForgetCompareLengthStyle();
    CCompareLengthDlg* m_pCompareLength = nullptr;
    CQuickSizeAlignment m_quickAlignment;
    bool m_draftMarks = false;
    std::optional<std::string> ChooseMergeFile();
    std::optional<CArrangeChoice> ChooseArrangement(const CGStyle& style);

    CDesignView* m_pView;
    CMainStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pMatchPicture = nullptr;
    QLineEdit* m_pEqualParts = nullptr;
    QWidget* m_pPalette = nullptr;
    CPatternErrorDlg* m_pErrorDlg = nullptr;
    CCurveShapeCombo* m_pCurveShape = nullptr;
    CToolbarBitmapCombo* m_pAuxLineOutput = nullptr;
    QAction* m_pCurveShapeAction = nullptr;
    QAction* m_pAuxLineOutputAction = nullptr;
    CPatternListBar* m_pPatternList = nullptr;
    CRulerBar* m_pRulers[2] = {nullptr, nullptr};   // horizontal, vertical
    QDockWidget* m_pRulerDocks[2] = {nullptr, nullptr};
    CStylePictureBar* m_pStylePicture = nullptr;
    std::vector<CGradingBar*> m_gradingBars;
    CGradeDialog* m_pPointGrade = nullptr;
    CArrowGradeDlg* m_pArrowGrade = nullptr;
    CLineGradeBar* m_pLineGrade = nullptr;
    void CreateLineGradeBar();
    bool RunLineGradeBarCommand(int command);
    // The view's line grading tool; null while its slot holds another object.
    CTLineGrade* LineGradeTool() const;
    void LinkLineGradeTool();
    // The grading bars' buttons: checks, and what needs a selection or a copy.
    void UpdateGradingBarButtons();
    // Showing the line or arrow-key grading bar makes its tool current.
    void ConnectGradingBarToggles();
    // The size colour and shown-mark hooks of the bars' hosts.
    std::function<void(int, int)> SizeColourHook(std::function<const CGridCtrl*()> sender);
    std::function<void(int, int)> SizeShownHook(std::function<const CGridCtrl*()> sender);
    SizeTableRunner m_sizeTableRunner;
    void CreatePointGradeBar();
    void CreateArrowGradeBar();
    bool RunGradeBarCommand(int command);
    // Drops the grade points of a style about to go.
    void ForgetGradeSelection();
    // The view's grade-point selection tool, driving the bars; null while
    // the view holds another object in its slot.
    CTSelect* GradeSelectTool() const;
    void LinkGradeSelectTool();
    std::unique_ptr<IGradeBarLink> m_pGradeLink;
    QMenu* m_pFileMenu = nullptr;
    QAction* m_pRecentSeparator = nullptr;
    std::vector<QAction*> m_recentActions;
    const CRecentFileList* m_pRecent = nullptr;
    std::function<bool(int)> m_openRecent;
    CDesignDoc* m_pDocument = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<CVideoToolBar*> m_toolBars;
    std::unique_ptr<CFileHost> m_pFileHost;
    std::unique_ptr<CFileCommands> m_pFileCommands;
    ImportChooser m_importChooser;
    ExportChooser m_exportChooser;
    ExcelDialogHook m_excelDialogHook;
    std::unique_ptr<CExcelExportChoices> m_pExcelChoices;

    ScopeChooser m_scopeChooser;
    PathChooser m_pathChooser;
    // The chosen PDF file under the path chooser, else the printer (through
    // the print dialog when asked); false when cancelled or not printed.
    bool PrintToChosenDevice(int command, bool withDialog, const std::function<bool(QPagedPaintDevice&)>& print);
    // The digitizer menu card printed, or shown in the preview window.
    bool PrintDigitizerMenuCard(bool preview);
    // The preview window when asked, else PrintToChosenDevice with the dialog.
    bool PrintOrPreview(int command, bool preview, const std::function<bool(QPagedPaintDevice&)>& print);
    ListChooser m_listChooser;
    ArrangeChooser m_arrangeChooser;
    CCurveLibLineStyles m_curveLibStyles;
    CCurveLibLineStyle m_currentCurveLibStyle;   // what line style 130 draws
    mutable bool m_bClipboardChecked = false;
    mutable bool m_bClipboardHasPatterns = false;
    int m_nPasteCount = 0;   // pastes since the last copy
    CRect m_rcPaste;         // what the last paste covered
    std::unique_ptr<CImportDialogChoices> m_pImportChoices;
    int m_nPromptId = 0;
    QString m_customPrompt;
    QString m_layoutFile;
};

// The size that F8 (forward) or Shift+F8 shows; -1 for a style without sizes.
int NextShownSize(const CGStyle& style, bool forward);

// The one main frame; set by its constructor.
extern CMainFrame* g_pMainFrame;
