// Commands of the main frame on pieces and their assistant lines: the Z
// key's quick size alignment, showing one piece only, assistant lines that
// follow the border's grading or have all their points made grade points
// (or none), the stitch, quilting and datum line switches, and the lengths
// between grade points shown along the borders (F3).
#include <QAction>

#include "app/design_view.h"
#include "app/display_sync.h"
#include "app/main_frame.h"
#include "app/pattern_list_bar.h"
#include "dialogs/grading/point_grade_bar.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/document/assistant_line_border.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/grading/select_tool.h"

namespace {

enum : int {
    IDS_SCOPE_FOLLOW_BORDER = 20284,
    IDS_SCOPE_ASSISTANT_GRADED = 21077,
    IDS_SCOPE_ASSISTANT_UNGRADED = 21078,
};

// Every control point of the curves the piece's assistant lines show gets
// (or loses) its grade-point mark.
void MarkAssistantLinePoints(CGPattern* pattern, int graded) {
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        CGDPPrimitive* shown = e && e->GetType() == kAssistantLine ? e->GetDesignElement() : nullptr;
        if (!shown || shown->GetType() != kDesignCurve) continue;
        CtrlPointList cps;
        static_cast<CGDCurve*>(shown)->GetCtrlPoints(cps);
        for (CGDCtrlPoint* cp : cps) cp->isGradePoint = graded;
        shown->SetModified(-1);
        e->SetModified(-1);
    }
}

void ToggleDisplaySwitch(int& value) { value = value ? 0 : 1; }

}  // namespace

bool CMainFrame::OnPieceCommand(int command) {
    switch (command) {
    case ID_QUICK_SIZE_ALIGNMENT: OnQuickSizeAlignment(); return true;
    case ID_OPTIONS_DEFAULT_SETTINGS: OnDefaultSettings(); return true;
    case ID_OPTIONS_SYSTEM_SETTINGS: OnSystemSettings(); return true;
    case ID_PATTERN_INFO: OnPatternInfo(); return true;
    case ID_SHOW_SEGMENT_LENGTHS:
        ToggleDisplaySwitch(CurveSettings().showSegmentLengths);
        m_pView->InvalidateView();
        return true;
    case ID_SHOW_ONE_PATTERN: ToggleShowOnePattern(); return true;
    case ID_PATTERN_ASSISTANT_FOLLOW_BORDER:
        RunScopeCommand(IDS_SCOPE_FOLLOW_BORDER, false, [](CGPattern* p) { GradeAssistantLines(p); });
        return true;
    case ID_EDIT_ASSISTANT_POINTS_GRADED:
        RunScopeCommand(IDS_SCOPE_ASSISTANT_GRADED, true, [](CGPattern* p) { MarkAssistantLinePoints(p, 1); });
        return true;
    case ID_EDIT_ASSISTANT_POINTS_UNGRADED:
        RunScopeCommand(IDS_SCOPE_ASSISTANT_UNGRADED, true, [](CGPattern* p) { MarkAssistantLinePoints(p, 0); });
        return true;
    case ID_SHOW_STITCH_LINES: ToggleDisplaySwitch(Config().Display.ShowStitchLines); break;
    case ID_SHOW_QUILT_LINES: ToggleDisplaySwitch(Config().Display.ShowQuiltingLines); break;
    case ID_SHOW_DATUM_LINES: ToggleDisplaySwitch(Config().Display.ShowDatumLines); break;
    // The grading annotations are switched on by the settings; this only turns them off.
    case ID_SHOW_GRADING_ANNOTATIONS: Config().Display.ShowGradingAnnotations = 0; break;
    default: return false;
    }
    ApplyDisplaySettingsToModel(Config().Display);
    RefreshRulersAndList();
    return true;
}

void CMainFrame::UpdatePieceCommandChecks() {
    const std::pair<int, bool> checks[] = {
        {ID_SHOW_ONE_PATTERN, Config().ShowOnePattern != 0},
        {ID_SHOW_STITCH_LINES, Config().Display.ShowStitchLines != 0},
        {ID_SHOW_QUILT_LINES, Config().Display.ShowQuiltingLines != 0},
        {ID_SHOW_DATUM_LINES, Config().Display.ShowDatumLines != 0},
        {ID_SHOW_GRADING_ANNOTATIONS, Config().Display.ShowGradingAnnotations != 0},
    };
    for (auto [command, on] : checks)
        if (QAction* action = GetAction(command)) action->setChecked(on);
}

void CMainFrame::ToggleShowOnePattern() {
    ToggleDisplaySwitch(Config().ShowOnePattern);
    CGStyle* style = m_pView->GetStyle();
    if (!Config().ShowOnePattern || !style) return;
    m_pView->RestartCurrentTool();
    CGPattern* current = m_pPatternList->GetCurrentPattern();
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (p != current) p->SetInWorkArea(0);
    }
    m_pView->ZoomAll();
    m_pView->InvalidateView();
}

void CMainFrame::OnQuickSizeAlignment() {
    CTSelect* select = GradeSelectTool();
    if (!select || !m_pDocument || !m_pView->GetStyle()) return;
    const bool changed = m_quickAlignment.Press(select->SelectedDesignPoints(), Config().CurrentLineColor,
                                                [this] { m_pDocument->SaveUndoStep(); });
    if (!changed) return;
    if (m_pPointGrade) m_pPointGrade->UpdateGradeData(0);
    m_pView->InvalidateView();
}
