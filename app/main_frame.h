// The main window: the design view in the middle, the nine tool bars (quick,
// design, pattern, grading and five custom bars) with their flyouts, the
// right-click command palette, the status bar with the tools' prompts, the
// file menu, and the window layout kept between runs.
#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/design_doc.h"
#include "app/file_commands.h"

class CDesignView;
class CMainStatusBar;
class CVideoToolBar;
class QAction;
class QLabel;
class QLineEdit;
class QWidget;

// Columns and rows of the command palette for n commands.
struct CPaletteGrid {
    int columns = 0;
    int rows = 0;
};
CPaletteGrid PaletteGrid(int commandCount);

class CMainFrame : public QMainWindow, public IDesignDocListener {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CDesignView* GetDesignView() const { return m_pView; }
    CMainStatusBar* GetStatusBar() const { return m_pStatusBar; }
    // The document whose style the view shows and the file commands use.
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

    // The file commands; SaveModified also runs when the window closes.
    CFileCommands& FileCommands() { return *m_pFileCommands; }
    // Where the window layout is kept; the settings file by default.
    void SetLayoutFile(const QString& iniFile) { m_layoutFile = iniFile; }
    void RestoreWindowLayout();

    // ---- IDesignDocListener ----
    void BeforeStyleReplaced() override;
    void StyleReplaced(int previousListLines) override;
    void DocumentStateChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class CFileHost;

    void CreateActions();
    QAction* MakeAction(int command);
    void CreateMenus();
    void CreateToolBars();
    CVideoToolBar* CreateCustomBar(int index);
    void CreateStatusBar();
    void UpdateToolButtons();
    void RetranslateCommands();
    void ShowStyle();

    CDesignView* m_pView;
    CMainStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pMatchPicture = nullptr;
    QLineEdit* m_pEqualParts = nullptr;
    QWidget* m_pPalette = nullptr;
    CDesignDoc* m_pDocument = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<CVideoToolBar*> m_toolBars;
    std::unique_ptr<CFileHost> m_pFileHost;
    std::unique_ptr<CFileCommands> m_pFileCommands;
    int m_nPromptId = 0;
    QString m_customPrompt;
    QString m_layoutFile;
};

// The one main frame; set by its constructor.
extern CMainFrame* g_pMainFrame;
