// The main window: the design view in the middle, the nine tool bars (quick,
// design, pattern, grading and five custom bars) with their flyouts, the
// right-click command palette, the status bar with the tools' prompts, the
// file menu, and the window layout kept between runs.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/design_doc.h"
#include "app/file_commands.h"
#include "tools/base/command_table.h"

struct CImportDialogChoices;
class CCurveShapeCombo;
class CDesignView;
class CGradingBar;
class CMainStatusBar;
class CPatternListBar;
class CRecentFileList;
class CRulerBar;
class CStylePictureBar;
class CToolbarBitmapCombo;
class CVideoToolBar;
class QAction;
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

    // The plot command (24194): the work-area pieces through the plotter that
    // plotset.ini names, into its plot folder; the outcome is shown
    // (main_frame_plot.cpp). Returns the plot file, empty when none was made.
    std::string OnPlot();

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

    CDesignView* m_pView;
    CMainStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pMatchPicture = nullptr;
    QLineEdit* m_pEqualParts = nullptr;
    QWidget* m_pPalette = nullptr;
    CCurveShapeCombo* m_pCurveShape = nullptr;
    CToolbarBitmapCombo* m_pAuxLineOutput = nullptr;
    QAction* m_pCurveShapeAction = nullptr;
    QAction* m_pAuxLineOutputAction = nullptr;
    CPatternListBar* m_pPatternList = nullptr;
    CRulerBar* m_pRulers[2] = {nullptr, nullptr};   // horizontal, vertical
    QDockWidget* m_pRulerDocks[2] = {nullptr, nullptr};
    CStylePictureBar* m_pStylePicture = nullptr;
    std::vector<CGradingBar*> m_gradingBars;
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
    std::unique_ptr<CImportDialogChoices> m_pImportChoices;
    int m_nPromptId = 0;
    QString m_customPrompt;
    QString m_layoutFile;
};

// The one main frame; set by its constructor.
extern CMainFrame* g_pMainFrame;
