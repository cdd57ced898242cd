// The main frame's line grading bar and what it does for all four grading
// bars: showing a bar makes its tool current, and a size's colour or shown
// mark changed in one bar's grid shows in the others.
#include <QAction>
#include <QPointer>

#include "app/design_view.h"
#include "app/grading_bars.h"
#include "app/grain_line_labels.h"
#include "app/main_frame.h"
#include "controls/grid/grid_ctrl.h"
#include "dialogs/grading/arrow_grade_bar.h"
#include "dialogs/grading/line_grade_bar.h"
#include "dialogs/grading/line_grade_options_dialog.h"
#include "dialogs/grading/point_grade_bar.h"
#include "dialogs/grading/size_group_grid.h"
#include "grading/size_layout.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/rulegrade/line_grade_tool.h"
#include "tools/rulegrade/rule_grade_tool_factory.h"

namespace {

// The bar's tool bar, in its order.
constexpr int kLineGradeBarCommands[] = {
    ID_LINE_GRADE_COPY,          ID_LINE_GRADE_PASTE,          ID_LINE_GRADE_EQUAL_Q,
    ID_LINE_GRADE_ALL_LINES,     ID_LINE_GRADE_EVEN,           ID_LINE_GRADE_ALL_GROUPS,
    ID_LINE_GRADE_ALL_PATTERNS,  ID_LINE_GRADE_SHOW_LINES,     ID_LINE_GRADE_CLEAR_LINES,
    ID_LINE_GRADE_OPTIONS,       ID_LINE_GRADE_MODE_VERTICAL,  ID_LINE_GRADE_MODE_HORIZONTAL,
    ID_LINE_GRADE_MODE_ANY,      ID_LINE_GRADE_MODE_SELECT,    ID_LINE_GRADE_MODE_MIDDLE_POINT,
    ID_LINE_GRADE_MODE_REFERENCE_POINT,
};

// Each setting switch with the setting it shows.
struct CLineGradeSwitch {
    int command;
    int CConfigValues::*setting;
};
constexpr CLineGradeSwitch kLineGradeSwitches[] = {
    {ID_LINE_GRADE_EQUAL_Q, &CConfigValues::LineGradeEqualQ},
    {ID_LINE_GRADE_ALL_LINES, &CConfigValues::LineGradeAllLines},
    {ID_LINE_GRADE_EVEN, &CConfigValues::LineGradeEvenSizes},
    {ID_LINE_GRADE_ALL_PATTERNS, &CConfigValues::LineGradeAllPatterns},
    {ID_LINE_GRADE_SHOW_LINES, &CConfigValues::ShowGradingLines},
};

// The tool's six modes, in mode order.
constexpr int kLineGradeModeCommands[] = {
    ID_LINE_GRADE_MODE_VERTICAL, ID_LINE_GRADE_MODE_HORIZONTAL,   ID_LINE_GRADE_MODE_ANY,
    ID_LINE_GRADE_MODE_SELECT,   ID_LINE_GRADE_MODE_MIDDLE_POINT, ID_LINE_GRADE_MODE_REFERENCE_POINT,
};

CLineGradeOptions LineGradeOptionsFromConfig() {
    const CLineGradeFilters filters = LineGradeFiltersFromConfig();
    CLineGradeOptions options;
    options.openAssistantLines = filters.openAssistantLines;
    options.closedAssistantLines = filters.closedAssistantLines;
    options.outlines = filters.outlines;
    options.buttonholes = filters.buttonholes;
    options.drillHoles = filters.drillHoles;
    options.allPatterns = Config().LineGradeAllPatterns;
    return options;
}

}  // namespace

// The hooks pass on the size's place in its group: a folded row's one
// line stands for its group base.
std::function<void(int, int)> CMainFrame::SizeColourHook(std::function<const CGridCtrl*()> sender) {
    return [this, sender](int row, int line) {
        const CGridCtrl* grid = sender();
        if (!grid) return;
        PropagateSizeColor(row, SizeLineOfShownLine(*grid, row, line),
                           static_cast<COLORREF>(grid->GetLineData(row, line)), grid);
    };
}

std::function<void(int, int)> CMainFrame::SizeShownHook(std::function<const CGridCtrl*()> sender) {
    return [this, sender](int row, int line) {
        const CGridCtrl* grid = sender();
        if (grid) PropagateSizeShown(row, SizeLineOfShownLine(*grid, row, line), grid->GetCheckValue(row, line), grid);
    };
}

void CMainFrame::CreateLineGradeBar() {
    CGradingBar* bar = GetGradingBar(kGradingBarIds[1]);
    if (!bar) return;
    m_pLineGrade = new CLineGradeBar(bar);
    CLineGradeBarHost host;
    host.style = [this] { return m_pDocument ? m_pDocument->GetStyle() : nullptr; };
    host.saveUndo = [this] {
        if (m_pDocument) m_pDocument->SaveUndoStep();
    };
    host.changed = [this] {
        m_pView->InvalidateView();
        UpdateToolButtons();
    };
    host.selectedLines = [this] {
        const CTLineGrade* tool = LineGradeTool();
        return tool ? tool->GetSelectedLines() : std::vector<CGLineGrade*>();
    };
    host.gradePatterns = [this] {
        CTLineGrade* tool = LineGradeTool();
        if (!tool) return;
        tool->GradeSelected(LineGradeOptionsFromConfig());
        RefreshGradingBars(0);
        m_pView->InvalidateView();
        UpdateToolButtons();
    };
    host.modeChanged = [this] {
        if (m_pPointGrade) m_pPointGrade->UpdateGradeData(0);
        if (m_pArrowGrade) m_pArrowGrade->UpdateGradeData(0);
    };
    host.sizeColourChanged = SizeColourHook([this] { return m_pLineGrade ? m_pLineGrade->Grid() : nullptr; });
    host.sizeShownChanged = SizeShownHook([this] { return m_pLineGrade ? m_pLineGrade->Grid() : nullptr; });
    m_pLineGrade->SetHost(std::move(host));
    for (int command : kLineGradeBarCommands) m_pLineGrade->AddCommandAction(MakeAction(command));
    bar->SetBody(m_pLineGrade);
    LinkLineGradeTool();
}

CTLineGrade* CMainFrame::LineGradeTool() const {
    return m_pView ? dynamic_cast<CTLineGrade*>(m_pView->GetTool(kToolLineGrade)) : nullptr;
}

void CMainFrame::LinkLineGradeTool() {
    CTLineGrade* tool = LineGradeTool();
    if (!tool) return;
    // The tool outlives the bar: a reset after the bar went finds no bar.
    tool->SetBarRefresh([bar = QPointer<CLineGradeBar>(m_pLineGrade)] {
        if (bar) bar->UpdateGradeData();
    });
}

void CMainFrame::ConnectGradingBarToggles() {
    struct Toggle {
        int bar;
        int toolCommand;
    };
    for (const Toggle t : {Toggle{kGradingBarIds[1], ID_TOOL_LINE_GRADE}, Toggle{kArrowGradingBarId, ID_TOOL_SELECT}}) {
        CGradingBar* bar = GetGradingBar(t.bar);
        if (!bar) continue;
        // Hiding sends nothing; showing makes the bar's tool current (when it
        // is built) and fills the bar from the selection.
        connect(bar->toggleViewAction(), &QAction::triggered, this, [this, t](bool shown) {
            if (!shown) return;
            const CCommandRow* row = FindCommand(t.toolCommand);
            if (row && m_pView->IsToolBuilt(row->tool)) OnCommand(t.toolCommand);
            if (t.bar == kArrowGradingBarId && m_pArrowGrade) m_pArrowGrade->UpdateGradeData(0);
            if (t.bar != kArrowGradingBarId && m_pLineGrade) m_pLineGrade->UpdateGradeData();
        });
    }
}

void CMainFrame::PropagateSizeColor(int row, int line, COLORREF colour, const CGridCtrl* sender) {
    for (CGridCtrl* grid : {m_pPointGrade ? m_pPointGrade->Grid() : nullptr,
                            m_pLineGrade ? m_pLineGrade->Grid() : nullptr,
                            m_pArrowGrade ? m_pArrowGrade->Grid() : nullptr}) {
        if (!grid || grid == sender) continue;
        SetSizeLineColour(*grid, row, line, colour);
        grid->viewport()->update();
    }
    m_pView->InvalidateView();
}

void CMainFrame::PropagateSizeShown(int row, int line, int shown, const CGridCtrl* sender) {
    for (CGridCtrl* grid : {m_pPointGrade ? m_pPointGrade->Grid() : nullptr,
                            m_pLineGrade ? m_pLineGrade->Grid() : nullptr,
                            m_pArrowGrade ? m_pArrowGrade->Grid() : nullptr}) {
        if (!grid || grid == sender) continue;
        SetSizeLineShown(*grid, row, line, shown);
        grid->viewport()->update();
    }
    if (CGStyle* style = m_pView->GetStyle()) MarkGrainLinesStale(*style);
    m_pView->InvalidateView();
    RefreshRulersAndList();
}

bool CMainFrame::RunLineGradeBarCommand(int command) {
    if (!m_pLineGrade) return false;
    if (command == ID_LINE_GRADE_OPTIONS) {
        CLineGradeOptionsDlg dialog(LineGradeFiltersFromConfig(), this);
        if (RunServiceDialog(dialog) == QDialog::Accepted) StoreLineGradeFilters(dialog.Filters());
        return true;
    }
    if (command == ID_LINE_GRADE_CLEAR_LINES) {
        if (CTLineGrade* tool = LineGradeTool()) tool->ClearWorkAreaGradeLines();
        m_pView->InvalidateView();
        UpdateToolButtons();
        return true;
    }
    for (int mode = 1; mode <= 6; ++mode) {
        if (command != kLineGradeModeCommands[mode - 1]) continue;
        CTLineGrade* tool = LineGradeTool();
        if (!tool) return true;
        tool->SetMode(mode);
        if (m_pView->GetCurrentTool() != tool) OnCommand(ID_TOOL_LINE_GRADE);
        UpdateToolButtons();
        return true;
    }
    if (!m_pLineGrade->RunCommand(command)) return false;
    if (command == ID_LINE_GRADE_ALL_GROUPS && m_pPointGrade) m_pPointGrade->UpdateGradeData(0);
    return true;
}

void CMainFrame::UpdateGradingBarButtons() {
    if (!m_pLineGrade) return;
    for (const CLineGradeSwitch& s : kLineGradeSwitches)
        if (QAction* a = GetAction(s.command)) a->setChecked(Config().*s.setting != 0);
    if (QAction* copy = GetAction(ID_LINE_GRADE_COPY)) copy->setEnabled(m_pLineGrade->CanCopy());
    if (QAction* paste = GetAction(ID_LINE_GRADE_PASTE)) paste->setEnabled(m_pLineGrade->CanPaste());
    const CTLineGrade* lineTool = LineGradeTool();
    const bool lineToolCurrent = lineTool && m_pView->GetCurrentTool() == lineTool;
    for (int mode = 1; mode <= 6; ++mode)
        if (QAction* a = GetAction(kLineGradeModeCommands[mode - 1]))
            a->setChecked(lineToolCurrent && lineTool->GetMode() == mode);
    // "所有组" means something only with more than one size group.
    const CGStyle* style = m_pView->GetStyle();
    const bool groups = style && CGradeSizeLayout(style).GroupCount() > 1;
    if (QAction* all = GetAction(ID_LINE_GRADE_ALL_GROUPS)) {
        all->setEnabled(groups);
        all->setChecked(groups && GradeAllGroups() != 0);
    }
    // The point grading table's commands need a selection, and all but
    // copy more than one size; paste needs something to paste.
    const bool selected = m_pPointGrade && m_pPointGrade->HasSelection();
    const bool sizes = style && style->GetSizeCount() > 1;
    for (int command : {ID_GRADE_NEGATE_X, ID_GRADE_NEGATE_Y, ID_GRADE_NEGATE_XY, ID_GRADE_ZERO_X, ID_GRADE_ZERO_Y,
                        ID_GRADE_EQUAL_X, ID_GRADE_EQUAL_Y, ID_GRADE_EQUAL_XY, ID_GRADE_UNEVEN_X, ID_GRADE_UNEVEN_Y,
                        ID_GRADE_UNEVEN_XY})
        if (QAction* a = GetAction(command)) a->setEnabled(selected && sizes);
    if (QAction* copy = GetAction(ID_GRADE_COPY_VALUES)) copy->setEnabled(selected);
    for (int command : {ID_GRADE_PASTE_XY, ID_GRADE_PASTE_X, ID_GRADE_PASTE_Y})
        if (QAction* a = GetAction(command)) a->setEnabled(selected && sizes && m_pPointGrade->CanPaste());
    if (QAction* all = GetAction(ID_GRADE_ALL_GROUPS)) all->setChecked(GradeAllGroups() != 0);
    if (QAction* sign = GetAction(ID_GRADE_AUTO_SIGN)) sign->setChecked(GradeAutoSign() != 0);
    if (QAction* folded = GetAction(ID_GRADE_BASE_ONLY)) folded->setChecked(GradeGroupBaseOnly() != 0);
}
