// The main frame's bars beside the view (pattern list, rulers, style
// picture, grading bars), the line controls of the quick bar that come and
// go with the line tool, the status bar's indicator panes and the recent
// files of the File menu.
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

#include "app/command_text.h"
#include "app/curve_shape_combo.h"
#include "app/design_view.h"
#include "app/grading_bars.h"
#include "app/key_lock_state.h"
#include "app/line_combos.h"
#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/pattern_list_bar.h"
#include "app/recent_file_list.h"
#include "app/ruler_bar.h"
#include "app/style_picture_bar.h"
#include "app/toolbar_table.h"
#include "app/video_tool_bar.h"
#include "app/view_pattern_selection.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

// The match-one-size picture: a filled size tag when the mode is on, an
// empty one when it is off.
QPixmap MatchOneSizePicture(bool on) {
    QPixmap picture(10, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::darkBlue);
    p.setBrush(on ? QBrush(Qt::darkBlue) : QBrush(Qt::NoBrush));
    p.drawRect(1, 2, 7, 11);
    return picture;
}

}  // namespace

void CMainFrame::CreateSideBars() {
    m_pPatternList = new CPatternListBar(this);
    addDockWidget(PatternListArea(Config().PatternListSide), m_pPatternList);
    CreateRulers();
    m_pStylePicture = new CStylePictureBar(this);
    addDockWidget(Qt::RightDockWidgetArea, m_pStylePicture);
    m_pStylePicture->setFloating(true);
    m_pStylePicture->move(0, 0);
    for (int id : kGradingBarIds) {
        auto* bar = new CGradingBar(id, this);
        addDockWidget(Qt::RightDockWidgetArea, bar);
        bar->setFloating(true);
        bar->move(100, 100);
        m_gradingBars.push_back(bar);
    }
    connect(m_pView, &CDesignView::arrowBarCommand, GetGradingBar(kArrowGradingBarId),
            &CGradingBar::OnButtonCommand);
    CreatePointGradeBar();
    CreateArrowGradeBar();
    CreateLineGradeBar();
    ConnectGradingBarToggles();
    ShowPatternList(Config().ShowPatternList != 0);
    ShowRulers(Config().ShowRulers != 0);

    for (const CMenuSpec& spec : MenuBarMenus()) {
        QMenu* menu = menuBar()->findChild<QMenu*>(QString::fromLatin1(spec.objectName));
        if (!menu || spec.trailingCommands.empty()) continue;
        menu->addSeparator();
        for (int c : spec.trailingCommands) {
            if (c == kMenuSeparator) {
                menu->addSeparator();
            } else {
                menu->addAction(GetAction(c));
            }
        }
    }
    QMenu* view = menuBar()->findChild<QMenu*>("ViewMenu");
    if (!view) return;
    QAction* picture = m_pStylePicture->toggleViewAction();
    picture->setText(MenuText(CStylePictureBar::kId));
    view->addAction(picture);
    for (CGradingBar* bar : m_gradingBars) view->addAction(bar->toggleViewAction());
}

QDockWidget* CMainFrame::WrapRuler(CRulerBar* ruler, const char* name) {
    auto* dock = new QDockWidget(this);
    dock->setObjectName(name);
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(ruler);
    ruler->SetViewWidget(m_pView->viewport());
    return dock;
}

void CMainFrame::CreateRulers() {
    m_pRulers[1] = new CRulerBar(Qt::Vertical);
    m_pRulerDocks[1] = WrapRuler(m_pRulers[1], "Bar24000V");
    m_pRulerDocks[1]->setAllowedAreas(Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_pRulerDocks[1]);
    m_pRulers[0] = new CRulerBar(Qt::Horizontal);
    m_pRulerDocks[0] = WrapRuler(m_pRulers[0], "Bar24000H");
    m_pRulerDocks[0]->setAllowedAreas(Qt::TopDockWidgetArea);
    addDockWidget(Qt::TopDockWidgetArea, m_pRulerDocks[0]);
    for (CRulerBar* ruler : m_pRulers) ruler->ResetPen();
    for (CRulerBar* ruler : m_pRulers) {
        connect(ruler, &CRulerBar::leftPressed, m_pView, [this](Qt::Orientation orientation) {
            m_pView->BeginRulerReferenceLine(orientation == Qt::Horizontal);
        });
    }
    // The rulers follow the view's changes as they happen rather than
    // every picture; a new style brings its own through UpdateRulers.
    connect(m_pView, &CDesignView::viewTransformChanged, this, [this](double scale, QPoint origin) {
        m_pRulers[0]->SetScaleAndOrigin(scale, origin.x());
        m_pRulers[1]->SetScaleAndOrigin(scale, origin.y());
    });
    connect(m_pView, &CDesignView::rulerZeroChanged, this, [this](QPoint zero) {
        m_pRulers[0]->SetZero(zero.x());
        m_pRulers[1]->SetZero(zero.y());
    });
    connect(m_pView, &CDesignView::cursorMoved, this, [this](QPoint p) {
        m_pRulers[0]->SetCursorPos(p.x());
        m_pRulers[1]->SetCursorPos(p.y());
    });
}

void CMainFrame::FollowPatternSelection() {
    CPatternListBox* list = m_pPatternList->GetListBox();
    list->FollowSelection(&PatternSelection());
    PatternSelection().SetChangedCallback([this, list] {
        list->ShowSelection();
        m_pView->InvalidateView();   // the selected pieces are filled in their colour
    });
}

CRulerBar* CMainFrame::GetRuler(Qt::Orientation orientation) const {
    return m_pRulers[orientation == Qt::Horizontal ? 0 : 1];
}

CGradingBar* CMainFrame::GetGradingBar(int id) const {
    for (CGradingBar* bar : m_gradingBars) {
        if (bar->GetId() == id) return bar;
    }
    return nullptr;
}

void CMainFrame::ShowRulers(bool show) {
    for (QDockWidget* dock : m_pRulerDocks) dock->setVisible(show);
    if (QAction* a = GetAction(ID_SHOW_RULERS)) a->setChecked(show);
}

void CMainFrame::ShowPatternList(bool show) {
    m_pPatternList->setVisible(show);
    if (QAction* a = GetAction(ID_SHOW_PATTERN_LIST)) a->setChecked(show);
}

void CMainFrame::UpdateRulers() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pRulers[0]) return;
    double scale = 1.0;
    CPoint origin;
    style->GetViewTransform(scale, origin);
    const CPoint zero = style->GetRulerOrigin();
    const int coordinates[2][2] = {{origin.x, zero.x}, {origin.y, zero.y}};
    for (int i = 0; i < 2; ++i) {
        m_pRulers[i]->SetUnits(style->GetUnitsPerMM(), Config().Display.DisplayUnit);
        m_pRulers[i]->SetZero(coordinates[i][1]);
        m_pRulers[i]->SetScaleAndOrigin(scale, coordinates[i][0]);
    }
}

void CMainFrame::RefreshRulersAndList() {
    if (m_pPatternList) m_pPatternList->GetListBox()->viewport()->update();
    UpdateRulers();
    for (CRulerBar* ruler : m_pRulers) {
        if (ruler) {
            ruler->Recalc();
            ruler->update();
        }
    }
    m_pView->InvalidateView();
}

void CMainFrame::ShowLineControls(bool show) {
    CVideoToolBar* quick = GetToolBar(ID_QUICK_BAR);
    QAction* before = GetAction(ID_HELP_VIDEO);
    if (!quick || !before) return;
    if (show && !m_pCurveShape) {
        m_pCurveShape = new CCurveShapeCombo(quick);
        m_pCurveShape->setFixedWidth(62);
        m_pCurveShapeAction = quick->insertWidget(before, m_pCurveShape);
        m_pAuxLineOutput = new CToolbarBitmapCombo(quick);
        m_pAuxLineOutput->setFixedWidth(68);
        m_pAuxLineOutputAction = quick->insertWidget(before, m_pAuxLineOutput);
        quick->insertAction(before, GetAction(ID_ADAPTIVE_STRETCH));
    } else if (!show && m_pCurveShape) {
        quick->removeAction(m_pCurveShapeAction);
        quick->removeAction(m_pAuxLineOutputAction);
        quick->removeAction(GetAction(ID_ADAPTIVE_STRETCH));
        delete m_pCurveShape;
        delete m_pAuxLineOutput;
        m_pCurveShape = nullptr;
        m_pAuxLineOutput = nullptr;
        m_pCurveShapeAction = m_pAuxLineOutputAction = nullptr;
    }
}

void CMainFrame::InstallMatchOneSizePane() {
    m_pStatusBar->AddPane(ID_MATCH_ONE_SIZE_PANE, 1);
    m_pStatusBar->SetPaneWidth(1, 12);
    m_pMatchPicture = new QLabel;
    m_pMatchPicture->setObjectName("MatchOneSize");
    m_pMatchPicture->setPixmap(MatchOneSizePicture(Config().MatchOneSize != 0));
    m_pMatchPicture->setAlignment(Qt::AlignCenter);
    m_pStatusBar->AddControl(ID_MATCH_ONE_SIZE_PANE, m_pMatchPicture);
}

void CMainFrame::OnMatchOneSize() {
    Config().MatchOneSize = Config().MatchOneSize ? 0 : 1;
    m_pStatusBar->RemovePane(ID_MATCH_ONE_SIZE_PANE);   // takes the picture with it
    m_pMatchPicture = nullptr;
    InstallMatchOneSizePane();
}

void CMainFrame::UpdateIndicatorPanes() {
    const std::pair<int, EKeyLock> panes[] = {{ID_INDICATOR_CAPS, EKeyLock::Caps}, {ID_INDICATOR_NUM, EKeyLock::Num}};
    for (auto [id, lock] : panes) {
        int index = m_pStatusBar->CommandToIndex(id);
        QString text = IsKeyLockOn(lock) ? StringText(id) : QString();
        if (index > 0 && m_pStatusBar->GetPaneText(index) != text) m_pStatusBar->SetPaneTextEx(index, text);
    }
}

void CMainFrame::SetRecentFiles(const CRecentFileList* list, std::function<bool(int)> open) {
    m_pRecent = list;
    m_openRecent = std::move(open);
    UpdateRecentFileMenu();
}

void CMainFrame::UpdateRecentFileMenu() {
    if (!m_pFileMenu) return;
    for (QAction* a : m_recentActions) delete a;
    m_recentActions.clear();
    delete m_pRecentSeparator;
    m_pRecentSeparator = nullptr;
    if (!m_pRecent || m_pRecent->Entries().empty()) return;
    QAction* exit = GetAction(ID_APP_EXIT);
    const std::vector<std::string>& entries = m_pRecent->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QString text = QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(entries[i]));
        auto* action = new QAction(text, m_pFileMenu);
        const int index = static_cast<int>(i);
        connect(action, &QAction::triggered, this, [this, index] {
            if (m_openRecent) m_openRecent(index);
            UpdateRecentFileMenu();
        });
        m_pFileMenu->insertAction(exit, action);
        m_recentActions.push_back(action);
    }
    m_pRecentSeparator = m_pFileMenu->insertSeparator(exit);
}
