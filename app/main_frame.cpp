#include "app/main_frame.h"
#include "app/pattern_info_dialog.h"
#include "dialogs/rulegrade/point_attr_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <span>

#include "app/grading_scope_dialog.h"
#include "app/auto_arrange_dialog.h"
#include "app/command_text.h"
#include "app/design_view.h"
#include "app/grading_bars.h"
#include "app/help_video_filter.h"
#include "app/line_combos.h"
#include "app/open_file_preview.h"
#include "app/pattern_error_window.h"
#include "app/pattern_list_bar.h"
#include "app/pattern_list_sync.h"
#include "app/position_store_dialogs.h"
#include "app/splash_window.h"
#include "app/style_picture_bar.h"
#include "app/main_status_bar.h"
#include "app/message_box_notifier.h"
#include "app/toolbar_icons.h"
#include "app/toolbar_table.h"
#include "app/tool_settings_sync.h"
#include "dialogs/tools/tool_dialog_registry.h"
#include "app/template_settings_sync.h"
#include "app/seam_tool_defaults_sync.h"
#include "dialogs/seam/linked_seam_dialog.h"
#include "tools/base/snap_index.h"
#include "tools/grading/grade_bar_link.h"
#include "tools/grading/select_tool.h"
#include "app/video_tool_bar.h"
#include "app/view_pattern_selection.h"
#include "app/window_placement.h"
#include "dialogs/exchange/excel_export_dialog.h"
#include "dialogs/exchange/import_file_dialogs.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/data_root.h"
#include "platform/notifier.h"
#include "platform/string_table.h"
#include "settings/config_values.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

enum : int {
    IDS_STYLE_PICTURE = 20021, IDS_PICTURE_LOAD_FAILED = 21090, IDS_TOTAL_PATTERNS = 21104, IDS_WORK_AREA_PATTERNS = 21105,
    ID_PROMPT_CUSTOM = 22067, AFX_IDS_IDLEMESSAGE_ID = 57345, IDS_SAVE_AS_TITLE = 10006,
};

}  // namespace

bool CMainFrame::UseCurveLibraryLineStyle(const std::string& path) {
    const CCurveLibLineStyle* style = m_curveLibStyles.Use(path);
    if (!style) return false;
    m_currentCurveLibStyle = *style;
    Config().CurrentLineStyle = 130;
    Config().CurrentLineWidth = 1;
    SyncToolLineShape(m_currentCurveLibStyle);
    SyncToolSettings(m_pView->IsSmallestSegmentPicking());
    return true;
}

CPaletteGrid PaletteGrid(int n) {
    if (n <= 0) return {};
    int columns = RoundToInt(std::sqrt(static_cast<double>(n)));
    int rows = n / columns + (columns * (n / columns) < n ? 1 : 0);
    return {columns, rows};
}

// The file commands' way to the document and the user.
class CMainFrame::CFileHost : public IFileCommandHost {
public:
    explicit CFileHost(CMainFrame& frame) : m_frame(frame) {}

    CDesignDoc* Doc() const { return m_frame.m_pDocument; }
    bool HasStyle() const override { return Doc() && Doc()->GetStyle(); }
    bool IsModified() const override { return Doc() && Doc()->IsModified(); }
    void SetModified(bool modified) override {
        if (Doc()) Doc()->SetModifiedFlag(modified);
    }
    std::string GetPathName() const override { return Doc() ? Doc()->GetPathName() : std::string(); }
    void SetPathName(const std::string& path, bool addToRecentList) override {
        if (Doc()) Doc()->SetPathName(path, addToRecentList);
    }
    std::string GetStyleName() const override { return HasStyle() ? Doc()->GetStyle()->GetStyleName() : std::string(); }
    void NewStyle() override {
        if (Doc()) Doc()->NewStyle();
    }
    bool OpenFile(const std::string& path) override { return Doc() && Doc()->OpenFile(path) == 1; }
    bool SaveFile(const std::string& path, bool primary) override { return Doc() && Doc()->SaveFile(path, primary) == 1; }
    void ResetCurrentTool() override {
        if (CKRVTool* tool = m_frame.m_pView->GetCurrentTool()) tool->Reset();
    }
    void AfterNewStyle() override { m_frame.ShowStyle(); }
    int MessageBox(const std::string& text, unsigned type) override { return Notifier().MessageBox(text, type); }
    std::optional<std::string> ChooseOpenPath(const std::string& initialName, const std::string& filter) override {
        CPreviewFileDlg dialog(&m_frame, QString::fromStdString(initialName), QString::fromStdString(filter),
                               Config().FileOpenPreview != 0);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        Config().FileOpenPreview = dialog.IsPreviewOn() ? 1 : 0;
        return dialog.selectedFiles().front().toStdString();
    }
    std::optional<std::string> ChooseSavePath(const std::string& proposed, const std::string& initialFolder) override {
        QString start = QString::fromStdString(initialFolder.empty() ? proposed : initialFolder + "/" + FileNameOf(proposed));
        QFileDialog dialog(&m_frame, StringText(IDS_SAVE_AS_TITLE), start, "KVT Files(*.kvt) (*.kvt)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("kvt");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }

private:
    CMainFrame& m_frame;
};

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), m_pView(new CDesignView(this)), m_layoutFile(SettingsFilePath()) {
    g_pMainFrame = this;
    CSplashWnd::ShowSplashScreen(this);
    setWindowTitle(QString::fromUtf8(kProductName));
    setCentralWidget(m_pView);
    resize(1280, 800);
    LoadLanguageLibrary(Config().LanguageIndex);
    m_pFileHost = std::make_unique<CFileHost>(*this);
    CFileCommandSettings files;
    files.lastDesignPath = Config().LastDesignFolder;
    // Without a last design the dialogs start in the program's own folder.
    files.defaultFolder = qmkvt::DataRoot().string();
    files.saveOnlyToFixedFolder = Config().SaveOnlyToFixedFolder != 0;
    files.fixedFolder = Config().FixedFolder;
    files.saveCopy = Config().SaveCopyOnSave != 0;
    files.copyFolder = Config().SaveCopyFolder;
    m_pFileCommands = std::make_unique<CFileCommands>(*m_pFileHost, files);

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateSideBars();
    connect(m_pView, &CDesignView::promptRequested, this, [this](int id) { SetStatusPrompt(id); });
    connect(m_pView, &CDesignView::drawn, this, [this] { SetStatusPrompt(m_nPromptId); });
    // Each drawing runs the checks; the window lists what they found.
    m_pErrorDlg = new CPatternErrorDlg(this);
    connect(m_pView, &CDesignView::drawn, this, [this] { m_pErrorDlg->UpdateErrors(m_pView->GetStyle()); });
    connect(m_pView, &CDesignView::errorListRefreshRequested, this,
            [this] { m_pErrorDlg->UpdateErrors(m_pView->GetStyle()); });
    connect(m_pView, &CDesignView::toolsChanged, this, &CMainFrame::UpdateToolButtons);
    connect(m_pView, &CDesignView::patternsAdded, this, [this] {
        CPatternListBox* list = m_pPatternList->GetListBox();
        if (CGStyle* style = m_pView->GetStyle()) SyncPatternList(*list, list->count(), *style);
    });
    connect(m_pView, &CDesignView::frameCommandRequested, this, [this](int command) { OnCommand(command); });
    m_pView->SetDocumentUndo([this] { if (m_pDocument) m_pDocument->Undo(); },
                             [this] { if (m_pDocument) m_pDocument->Redo(); },
                             [this] { return m_pDocument && m_pDocument->CanUndo(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { m_bClipboardChecked = false; });
    m_pView->SetStyleInserter([this](CGStyle& merged, int dx, int dy) { InsertMergedStyle(merged, dx, dy); });
    // Only a loaded style resets the view (FollowStyle), so undo and redo
    // keep the history.
    m_pView->SetUndoClearer([this] {
        if (!m_pDocument) return;
        m_pDocument->ClearUndo();
        m_pDocument->ClearRedo();
    });
    RegisterToolDialogs([this](int dialogId, ToolDialogShow show) {
        m_pView->SetToolDialogRunner(dialogId, std::move(show));
    });
    RegisterGradingScopeDialog(m_pView);
    CreateCompareLengthWindow();
    m_pView->SetToolPanelRunner(
        AddPointAttrPanel(MakeToolPanelRunner(m_pView), this, [this] { return GradeSelectTool(); }));
    LoadTemplateDefaults();
    LoadSeamToolDefaults();
    SyncToolSettings(m_pView->IsSmallestSegmentPicking());
    FollowPatternSelection();
    RestoreWindowLayout();
    SetStatusPrompt(AFX_IDS_IDLEMESSAGE_ID);
    UpdateToolButtons();
    auto* indicators = new QTimer(this);
    connect(indicators, &QTimer::timeout, this, &CMainFrame::UpdateIndicatorPanes);
    // The buttons also follow changes no command made (a tool's undo step),
    // as idle-time updates would.
    connect(indicators, &QTimer::timeout, this, &CMainFrame::UpdateToolButtons);
    indicators->start(500);
}

CMainFrame::~CMainFrame() {
    if (m_pDocument) m_pDocument->RemoveListener(this);
    // The selection outlives the frame; its changes reach no list any more.
    PatternSelection().SetChangedCallback(nullptr);
    // The view and its tools outlive the bars' link to them.
    if (CTSelect* select = GradeSelectTool()) select->SetBarLink(nullptr);
}

bool CMainFrame::LoadLanguageLibrary(int languageIndex) {
    qmkvt::LanguageLoadResult language = qmkvt::LoadLanguage(languageIndex);
    if (!language.ok) {
        // The program goes on in the built-in language and says why.
        qmkvt::UseBuiltInStrings();
        NotifyUser(language.error, MB_OK | MB_ICONWARNING);
    }
    RetranslateCommands();
    return language.ok;
}

void CMainFrame::RetranslateCommands() {
    for (auto& [command, action] : m_actions) {
        const CCommandRow* row = FindCommand(command);
        const int tipId = row ? row->tipId : command;
        action->setText(MenuText(tipId));
        action->setToolTip(ButtonToolTip(tipId, !Config().ShortcutSchemeFile.empty(), action->shortcut()));
    }
    QList<QAction*> menus = menuBar()->actions();
    std::span<const CMenuSpec> specs = MenuBarMenus();
    for (int i = 0; i < menus.size() && i < static_cast<int>(specs.size()); ++i) {
        menus[i]->setText(MenuText(specs[static_cast<std::size_t>(i)].titleId));
    }
    // The grading bars are built anew in the new language, each shown or
    // hidden as before; the other bars keep their captions until the next start.
    for (CGradingBar* bar : m_gradingBars) bar->setWindowTitle(TipText(bar->GetId()));
    SetStatusPrompt(m_nPromptId);
}

void CMainFrame::AttachDocument(CDesignDoc* document) {
    if (m_pDocument) m_pDocument->RemoveListener(this);
    m_pDocument = document;
    m_pView->SetUndoSink(document);
    if (m_pDocument) m_pDocument->AddListener(this);
    ShowStyle();
}

void CMainFrame::ShowStyle() {
    FollowStyle(EStyleChange::Loaded);
    m_pPatternList->GetListBox()->ResetContent(m_pView->GetStyle());
    RefreshRulersAndList();
    ReloadCompareLength();
    RefreshGradingBars(1);
    UpdateToolButtons();
}

void CMainFrame::FollowStyle(EStyleChange change) {
    m_pView->SetStyle(m_pDocument ? m_pDocument->GetStyle() : nullptr);
    // Undo and redo change the elements behind the style: snapping indexes them anew.
    SharedSnapIndex().Invalidate();
    if (change == EStyleChange::Loaded) {
        m_pView->ResetViewForStyle();
    } else {
        // Undo and redo bring a style with its own scale, origin and ruler
        // zero; the selection named pieces of the style that went.
        PatternSelection().Clear();
    }
    m_pView->RestartCurrentTool();
    ShowStylePicture();
}

void CMainFrame::ShowStylePicture() {
    CGStyle* style = m_pView->GetStyle();
    const QString path = style ? QString::fromStdString(style->GetPicturePath()) : QString();
    // A picture the style names but that cannot be read is worth a word.
    if (!m_pStylePicture->SetPicture(path) && !path.isEmpty())
        NotifyUser(qmkvt::LoadString(IDS_PICTURE_LOAD_FAILED) + "\n" + path.toStdString(), MB_OK | MB_ICONWARNING);
}

void CMainFrame::BeforeStyleReplaced() {
    m_pView->SetStyle(nullptr);
    ForgetGradeSelection();
    m_quickAlignment.Reset();
    if (m_pPatternInfo) m_pPatternInfo->ForgetPattern();
    ForgetCompareLengthStyle();
}

void CMainFrame::StyleReplaced(int previousListLines, EStyleChange change) {
    FollowStyle(change);
    // Line by line rather than anew, so that the list does not flicker.
    if (CGStyle* style = m_pView->GetStyle()) SyncPatternList(*m_pPatternList->GetListBox(), previousListLines, *style);
    RefreshRulersAndList();
    ReloadCompareLength();
    RefreshGradingBars(1);
    UpdateToolButtons();
}

QAction* CMainFrame::MakeAction(int command) {
    auto it = m_actions.find(command);
    if (it != m_actions.end()) return it->second;
    const CCommandRow* row = FindCommand(command);
    const int tipId = row ? row->tipId : command;
    const int promptId = row ? row->promptId : command;
    auto* action = new QAction(MenuText(tipId), this);
    action->setToolTip(TipText(tipId));
    action->setIcon(ToolBarIcon(command, false));
    // The row's key, else the one the menu text carries.
    action->setShortcut(row && row->shortcut ? QKeySequence(QString::fromLatin1(row->shortcut)) : MenuShortcut(tipId));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(ButtonToolTip(tipId, !Config().ShortcutSchemeFile.empty(), action->shortcut()));
    action->setCheckable(row && (row->flags & kCheckable));
    // A command without a handler yet stays disabled.
    action->setEnabled(row && row->enable != ECommandEnable::Never);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    connect(action, &QAction::hovered, this, [this, promptId] { SetStatusPrompt(promptId); });
    addAction(action);   // shortcuts work while the action's bar is hidden
    m_actions[command] = action;
    return action;
}

// An action for every command a menu, a bar, the palette or a key reaches,
// and for every tool command.
void CMainFrame::CreateActions() {
    for (const CMenuSpec& menu : MenuBarMenus()) {
        for (const std::vector<int>* list : {&menu.commands, &menu.trailingCommands}) {
            for (int c : *list) {
                if (c != kMenuSeparator) MakeAction(c);
            }
        }
    }
    for (const CCommandRow& row : CommandTable()) {
        if (row.handler == ECommandHandler::Tool || row.shortcut) MakeAction(row.command);
    }
    for (const CToolBarSpec& bar : GroupedToolBars()) {
        for (const auto& group : bar.groups) {
            for (int c : group) MakeAction(c);
        }
    }
    for (const CToolBarImage& image : ToolBarImageTable()) MakeAction(image.command);
}

QAction* CMainFrame::GetAction(int command) const {
    auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus() {
    for (const CMenuSpec& spec : MenuBarMenus()) {
        QMenu* menu = menuBar()->addMenu(MenuText(spec.titleId));
        menu->setObjectName(QString::fromLatin1(spec.objectName));
        for (int c : spec.commands) {
            if (c == kMenuSeparator) {
                menu->addSeparator();
            } else {
                menu->addAction(m_actions[c]);
            }
        }
    }
    m_pFileMenu = menuBar()->findChild<QMenu*>("FileMenu");
    connect(m_pFileMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileMenu);
}

CVideoToolBar* CMainFrame::CreateCustomBar(int index) {
    const std::string& name = Config().Theme.CustomBarNames[static_cast<std::size_t>(index)];
    QString caption = name.empty() ? StringText(kCustomBarNameIds[index]) : QString::fromStdString(name);
    auto* bar = new CVideoToolBar(kCustomBarIds[index], caption, [this](int c) { return GetAction(c); }, this);
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void CMainFrame::CreateToolBars() {
    auto actionFor = [this](int c) { return GetAction(c); };
    QMenu* view = menuBar()->findChild<QMenu*>("ViewMenu");
    for (const CToolBarSpec& spec : GroupedToolBars()) {
        auto* bar = new CVideoToolBar(spec.id, StringText(spec.captionId), actionFor, this);
        for (std::size_t i = 0; i < spec.groups.size(); ++i) {
            for (int c : spec.groups[i]) bar->AddGroupCommand(static_cast<int>(i), c);
        }
        bar->FinishGroups();
        bar->setAllowedAreas(spec.allowed);
        addToolBar(spec.area, bar);
        m_toolBars.push_back(bar);
    }
    // The quick bar's line settings are controls over their buttons.
    CVideoToolBar* quick = m_toolBars.front();
    m_pEqualParts = new QLineEdit(QString::asprintf("%i", m_pView->GetEqualParts()), quick);
    m_pEqualParts->setFixedWidth(32);
    connect(m_pEqualParts, &QLineEdit::editingFinished, this, [this] { OnCommand(ID_EQUAL_PARTS_CHANGED); });
    QLineEdit* equalParts = m_pEqualParts;
    quick->insertWidget(m_actions[ID_EQUAL_PARTS], equalParts);
    auto* colour = new CToolbarColorCombo(quick);
    colour->setObjectName("LineColor");
    colour->setFixedWidth(50);
    quick->insertWidget(m_actions[ID_LINE_COLOR], colour);
    // No recent curve-library styles are kept yet.
    auto* lineStyle = new CToolbarTextCombo(0, quick);
    lineStyle->setObjectName("LineStyle");
    lineStyle->setFixedWidth(62);
    quick->insertWidget(m_actions[ID_LINE_TYPE], lineStyle);
    m_curveLibStyles.Load(FileFrequencyPath());
    for (int c : {int(ID_EQUAL_PARTS), int(ID_LINE_COLOR), int(ID_LINE_TYPE), int(ID_CURVE_SHAPE), int(ID_AUX_LINE_OUTPUT),
                  int(ID_ADAPTIVE_STRETCH)}) {
        quick->removeAction(m_actions[c]);
    }

    for (int i = 0; i < 5; ++i) m_toolBars.push_back(CreateCustomBar(i));
    RebuildCustomToolBars();
    RebuildCommandPalette();
    for (CVideoToolBar* bar : m_toolBars) {
        if (view) view->addAction(bar->toggleViewAction());
    }
}

void CMainFrame::RebuildCustomToolBars() {
    for (int i = 0; i < 5; ++i) {
        CVideoToolBar* bar = GetToolBar(kCustomBarIds[i]);
        if (!bar) continue;
        bar->ClearGroups();
        const CCommandList& list = Config().Theme.CommandLists[static_cast<std::size_t>(i + 1)];
        for (std::size_t k = 0; k < list.size(); ++k) {
            // A command no custom bar may hold keeps an empty place.
            bar->AddGroupCommand(static_cast<int>(k), IsPaletteCommand(list[k]) ? list[k] : 0);
        }
        bar->FinishGroups();
        bar->setVisible(!list.empty());
    }
}

void CMainFrame::RebuildCommandPalette() {
    delete m_pPalette;
    m_pPalette = nullptr;
    m_pView->SetToolPalette(nullptr);
    const CCommandList& list = Config().Theme.CommandLists[0];
    if (list.empty()) return;
    CPaletteGrid grid = PaletteGrid(static_cast<int>(list.size()));
    m_pPalette = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    m_pPalette->setObjectName("CommandPalette");
    auto* layout = new QGridLayout(m_pPalette);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    int k = 0;
    for (int command : list) {
        if (!IsPaletteCommand(command)) continue;
        auto* button = new QToolButton(m_pPalette);
        button->setDefaultAction(GetAction(command));
        button->setIconSize(QSize(kToolImageWidth, kToolImageHeight));
        button->setFixedSize(35, 30);
        button->installEventFilter(new CHelpVideoClickFilter(command, button));
        layout->addWidget(button, k / grid.columns, k % grid.columns);
        ++k;
    }
    m_pPalette->hide();
    m_pView->SetToolPalette(m_pPalette);
}

CVideoToolBar* CMainFrame::GetToolBar(int id) const {
    for (CVideoToolBar* bar : m_toolBars) {
        if (bar->GetId() == id) return bar;
    }
    return nullptr;
}

std::vector<CVideoToolBar*> CMainFrame::GetToolBars() const { return m_toolBars; }

void CMainFrame::CreateStatusBar() {
    m_pStatusBar = new CMainStatusBar(this);
    setStatusBar(m_pStatusBar);
    for (int id : {int(ID_INDICATOR_CAPS), int(ID_INDICATOR_NUM), int(ID_PANE_21106)}) {
        m_pStatusBar->AddPane(id, static_cast<int>(m_pStatusBar->GetPaneIds().size()));
    }
    m_pStatusBar->SetPaneTextEx(1, StringText(ID_INDICATOR_CAPS));
    m_pStatusBar->SetPaneTextEx(2, StringText(ID_INDICATOR_NUM));
    InstallMatchOneSizePane();
    UpdateIndicatorPanes();
    m_pStatusBar->SetPaneTextEx(4, QString::fromStdString(GetUnitName(Config().Display.DisplayUnit)));
}

void CMainFrame::RestoreWindowLayout() {
    ::RestoreWindowLayout(*this, m_layoutFile);
    // The grading bars and the grading tool bar are hidden after every start.
    for (CGradingBar* bar : m_gradingBars) bar->hide();
    if (CVideoToolBar* grading = GetToolBar(ID_GRADING_BAR)) grading->hide();
}

void CMainFrame::SetPromptText(const QString& text) {
    if (m_pStatusBar && m_pStatusBar->GetPromptText(0) != text) m_pStatusBar->SetPaneTextEx(0, text);
}

void CMainFrame::SetStatusPrompt(int id) {
    if (id == ID_PROMPT_CUSTOM) {
        SetPromptText(m_customPrompt);
    } else if (id == AFX_IDS_IDLEMESSAGE_ID) {
        if (CGStyle* style = m_pView->GetStyle()) {
            int listed = 0, inWorkArea = 0;
            for (int i = 0; i < style->GetPatternCount(); ++i) {
                CGPattern* p = style->GetPatternAt(i);
                if (!p || p->IsLinkedTwin()) continue;
                ++listed;
                if (p->IsInWorkArea()) ++inWorkArea;
            }
            SetPromptText(StringText(IDS_TOTAL_PATTERNS) + QString::asprintf("%i   ", listed) +
                          StringText(IDS_WORK_AREA_PATTERNS) + QString::asprintf("%i", inWorkArea));
        }
    } else {
        SetPromptText(PromptText(id));
    }
    m_nPromptId = id;
}

bool CMainFrame::IsCommandEnabled(const CCommandRow& row, bool hasStyle) const {
    switch (row.enable) {
    case ECommandEnable::Always: return true;
    case ECommandEnable::Never: return false;
    case ECommandEnable::Style: return hasStyle;
    case ECommandEnable::StyleModified: return hasStyle && m_pFileHost->IsModified();
    // Undo and redo wait while a style being merged waits for its place.
    case ECommandEnable::Undo: return !m_pView->IsUndoBlocked() && m_pView->CanUndo();
    case ECommandEnable::Redo: return !m_pView->IsUndoBlocked() && m_pDocument && m_pDocument->CanRedo();
    case ECommandEnable::ToolBuilt: return m_pView->IsToolBuilt(row.tool);

    case ECommandEnable::Selection: return hasStyle && !PatternSelection().GetList(CPatternSelection::kSelected).empty();
    // The document's style: the view may still show the one it replaces.
    case ECommandEnable::Listed: return hasStyle && m_pDocument->GetStyle()->GetOriginalPatternCount() > 0;
    case ECommandEnable::AnyPattern: return hasStyle && m_pDocument->GetStyle()->GetPatternCount() > 0;
    case ECommandEnable::WorkArea: return hasStyle && m_pDocument->GetStyle()->GetWorkAreaPatternCount() > 0;
    case ECommandEnable::Unmodified: return !m_pFileHost->IsModified();
    case ECommandEnable::Clipboard: return hasStyle && ClipboardOffersPatterns();
    case ECommandEnable::PositionStore: return hasStyle && HasWorkAreaStore(*m_pDocument->GetStyle());
    // The switch stays off while temporary lines are being set.
    case ECommandEnable::NotTempLineTool: return m_pView->GetCurrentCommand() != ID_TOOL_SET_TEMP_ASSISTANT_CURVE;
    }
    return false;
}

void CMainFrame::UpdateToolButtons() {
    SyncToolSettings(m_pView->IsSmallestSegmentPicking());
    const int current = m_pView->GetCurrentCommand();
    const bool hasStyle = m_pFileHost->HasStyle();
    for (const CCommandRow& row : CommandTable()) {
        QAction* a = GetAction(row.command);
        if (!a) continue;
        a->setEnabled(IsCommandEnabled(row, hasStyle));
        if (row.handler == ECommandHandler::Tool) a->setChecked(row.command == current);
    }
    m_actions[ID_HELP_VIDEO]->setChecked(HelpVideoMode());
    UpdateDisplaySwitches();
    UpdatePatternCommandChecks();
    UpdatePieceCommandChecks();
    m_actions[ID_SHOW_PATTERN_LIST]->setChecked(Config().ShowPatternList != 0);
    m_actions[ID_SHOW_RULERS]->setChecked(Config().ShowRulers != 0);
    ShowLineControls(current == ID_TOOL_SET_LINE_COLOR_TYPE);
    UpdateGradingBarButtons();
}

void CMainFrame::DocumentStateChanged() { UpdateToolButtons(); }

bool CMainFrame::OnCommand(int command) {
    bool handled = true;
    switch (command) {
    case ID_FILE_NEW_KVT: m_pFileCommands->OnFileNew(); break;
    case ID_FILE_OPEN_KVT: m_pFileCommands->OnFileOpen(); break;
    case ID_FILE_SAVE_KVT: m_pFileCommands->OnFileSave(); break;
    case ID_FILE_SAVE_AS_KVT: m_pFileCommands->OnFileSaveAs(); break;
    case ID_FILE_IMPORT_AAMA:
    case ID_FILE_IMPORT_TIIP:
    case ID_FILE_IMPORT_DXF:
    case ID_FILE_IMPORT_GERBER:
    case ID_FILE_IMPORT_HPGL: OnFileImport(command); break;
    case ID_FILE_EXPORT_AAMA:
    case ID_FILE_EXPORT_DXF: OnFileExport(command); break;
    case ID_FILE_EXPORT_EXCEL: OnExportPatternList(); break;
    case ID_FILE_AUTO_STITCH_OUTPUT: OnAutoStitchOutput(); break;
    case ID_PLOT: OnPlot(); break;
    case ID_EDIT_UNDO_KVT: m_pView->OnUndo(); break;
    case ID_EDIT_REDO_KVT: m_pView->OnRedo(); break;
    case ID_CANCEL_KVT: m_pView->OnCancel(); break;
    case ID_HELP_VIDEO: SetHelpVideoMode(!HelpVideoMode()); break;
    case ID_EQUAL_PARTS_CHANGED: m_pView->SetEqualPartsFromText(m_pEqualParts->text().toStdString()); break;
    case ID_SMALLEST_SEGMENT: m_pView->ToggleSmallestSegmentPicking(); break;
    case ID_APP_EXIT: close(); break;
    case ID_MATCH_ONE_SIZE: OnMatchOneSize(); break;
    case ID_SHOW_RULERS:
        Config().ShowRulers = Config().ShowRulers ? 0 : 1;
        ShowRulers(Config().ShowRulers != 0);
        break;
    case ID_SHOW_PATTERN_LIST:
        Config().ShowPatternList = Config().ShowPatternList ? 0 : 1;
        ShowPatternList(Config().ShowPatternList != 0);
        break;
    case ID_WORK_AREA_LINES: ToggleWorkAreaLines(); break;
    case ID_PAGE_FRAME: TogglePageFrame(); break;
    case ID_SEAM_AMOUNTS: ToggleSeamAmounts(); break;
    case ID_FILE_MERGE: OnFileMerge(); break;
    case ID_FILE_SAFE_RECOVER: OnSafeRecover(); break;
    case ID_FILE_PRINT_PATTERNS: OnPrintPatterns(); break;
    case ID_FILE_PRINT_SIZE_TABLE: OnPrintSizeTable(); break;
    case ID_FILE_PREVIEW_SIZE_TABLE: OnPreviewSizeTable(); break;
    case ID_EDIT_COPY_PATTERNS: OnCopyPatterns(); break;
    case ID_EDIT_CUT_PATTERNS:
        if (OnCopyPatterns()) OnCommand(ID_PATTERN_DELETE_SELECTED);
        break;
    case ID_EDIT_PASTE_PATTERNS: OnPastePatterns(); break;
    case ID_EDIT_AUTO_ARRANGE: OnAutoArrange(); break;
    case ID_SIZE_TABLE_EDIT: OnSizeTable(); break;
    case ID_PIECE_ASSOCIATION: OnPieceAssociation(); break;
    default: {
        if (OnPatternCommand(command) || OnShadowCommand(command)) break;
        if (OnPieceCommand(command)) break;
        if (OnServiceCommand(command)) break;
        if (OnPlotSetupCommand(command) || OnPrintViewCommand(command)) break;
        if (RunGradeBarCommand(command)) break;
        // A command without a handler yet does nothing.
        const CCommandRow* row = FindCommand(command);
        handled = !(row && row->handler == ECommandHandler::NotBuilt) && m_pView->OnToolCommand(command);
        break;
    }
    }
    UpdateToolButtons();
    return handled;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_pDocument && m_pDocument->IsSaveBusy()) return event->ignore();
    if (!m_pFileCommands->SaveModified()) return event->ignore();
    SaveWindowLayout(*this, m_layoutFile);
    // Losing the use counts is no reason to keep the window open.
    if (!m_curveLibStyles.Save(FileFrequencyPath()))
        NotifyUser(FileFrequencyPath().string(), MB_OK | MB_ICONWARNING);
    event->accept();
}
