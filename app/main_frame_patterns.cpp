// The display switches of the quick bar and the hidden shortcut menu, and
// the commands of the Pattern menu: taking patterns in and out of the work
// area, deleting them, and the clean-ups that act on a chosen scope of
// patterns in one undo step.
#include <QAction>

#include <algorithm>

#include "app/design_view.h"
#include "app/pattern_error_window.h"
#include "app/display_sync.h"
#include "app/main_frame.h"
#include "app/pattern_list_bar.h"
#include "app/pattern_scope_dialog.h"
#include "app/seam_border_swap.h"
#include "app/view_pattern_selection.h"
#include "model/document/default_grain_line.h"
#include "model/document/pattern_cleanup.h"
#include "model/document/pattern_to_draft.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "platform/notifier.h"
#include "platform/string_table.h"
#include "settings/config_values.h"
#include "tools/base/dialog_switches.h"

namespace {

enum : int {
    IDS_CONFIRM_DELETE_SELECTED = 20131, IDS_CONFIRM_DELETE_WORK_AREA = 21074, IDS_SCOPE_CLEAR_TEXTS = 21076,
    IDS_SCOPE_CLEAR_GRADING = 21079, IDS_SCOPE_CORNER_NOTCHES = 21081, IDS_SCOPE_TO_STRUCTURE = 20281,
    IDS_SCOPE_DELETE_ASSISTANT = 20283, IDS_SCOPE_GRAIN_LINES = 21075, IDS_SCOPE_DELETE_TEMP_ASSISTANT = 21101,
    IDS_SCOPE_SEPARATE_BORDER = 22033, IDS_SCOPE_CLEAR_ASSISTANT_GRADING = 21080,
};

void ToggleSwitch(int& value) { value = value ? 0 : 1; }

CGrainLineDefaults GrainDefaults() {
    const CDisplaySettings& d = Config().Display;
    return {Config().GrainLineDirection, d.GrainLineMaximumMode ? d.GrainLineMaxLength : 0};
}

}  // namespace

std::optional<int> CMainFrame::ChooseScope(int titleId, int proposed) {
    if (m_scopeChooser) return m_scopeChooser(titleId, proposed);
    CSelectPatternDlg dialog(QString::fromStdString(qmkvt::LoadString(titleId)), proposed, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetScope();
}

bool CMainFrame::RunScopeCommand(int titleId, bool withTwins, const std::function<void(CGPattern*)>& operation) {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return false;
    const std::vector<CGPattern*>& selected = PatternSelection().GetList(CPatternSelection::kSelected);
    std::optional<int> scope = ChooseScope(titleId, ProposedPatternScope(*style, !selected.empty()));
    if (!scope) return false;
    // One undo step for the whole command, whatever it touches.
    m_pDocument->SaveUndoStep();
    for (CGPattern* p : PatternsInScope(*style, *scope, selected, withTwins)) operation(p);
    // The tool may hold elements the command took away (the smart pen's
    // selection): it starts again.
    m_pView->RestartCurrentTool();
    m_pView->InvalidateView();
    return true;
}

void CMainFrame::DeletePatterns(std::vector<CGPattern*> patterns) {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return;
    // A shadow goes with the pattern it shadows; it has no line in the list.
    for (std::size_t i = 0, n = patterns.size(); i < n; ++i) {
        int marker = 0;
        CGPattern* partner = nullptr;
        patterns[i]->GetLinkedTwin(marker, partner);
        if (marker == 0 && partner && std::find(patterns.begin(), patterns.end(), partner) == patterns.end())
            patterns.push_back(partner);
    }
    CPatternListBox* list = m_pPatternList->GetListBox();
    for (CGPattern* p : patterns) {
        const int line = list->FindLine(p);
        if (line >= 0) list->DeleteLine(line);
        PatternSelection().Forget(p);
    }
    for (CGPattern* p : patterns) style->DeletePattern(p);
    m_pView->RestartCurrentTool();
    PatternSelection().Clear();
    RefreshRulersAndList();
}

void CMainFrame::ToggleAllOrBaseSize() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return;
    const int base = style->GetBaseSize();
    bool otherShown = false;
    for (int s = 0; s < style->GetSizeCount(); ++s) otherShown = otherShown || (s != base && style->GetSize(s)->IsShown());
    for (int s = 0; s < style->GetSizeCount(); ++s) style->GetSize(s)->SetShown(otherShown ? s == base : 1);
    // Grain-line labels name the sizes shown.
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        for (int k = 0; k < p->GetElementCount(); ++k) {
            CGPPrimitive* e = p->GetElementAt(k);
            if (e->GetType() == kGrainLine) e->SetModified(-1);
        }
    }
    m_pView->InvalidateView();
}

void CMainFrame::PutAllPatternsInWorkArea(CGStyle& style) {
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (!p->IsLinkedTwin() && !p->IsInWorkArea()) m_pView->PutPatternInWorkArea(*p);
    }
}

bool CMainFrame::OnPatternCommand(int command) {
    CGStyle* style = m_pView->GetStyle();
    const std::vector<CGPattern*> selected = PatternSelection().GetList(CPatternSelection::kSelected);
    switch (command) {
    // ---- display switches ----
    case ID_SHOW_STRUCTURE_LINES:
        ToggleSwitch(Config().ShowStructureLines);
        m_pView->InvalidateView();
        return true;
    case ID_SHOW_PIECES:
        ToggleSwitch(Config().ShowPatternPieces);
        RefreshRulersAndList();
        return true;
    case ID_SHOW_VARIABLE_NOTES:
        ToggleSwitch(Config().ShowVariableAnnotations);
        RefreshRulersAndList();
        return true;
    case ID_FILL_PATTERNS: ToggleSwitch(Config().FillPatterns); break;
    case ID_SHOW_CHORD_HEIGHTS: ToggleSwitch(Config().ShowChordHeights); break;
    case ID_SHOW_GRADE_POINTS: ToggleSwitch(Config().Display.ShowGradePoints); break;
    case ID_SHOW_NON_GRADE_POINTS: ToggleSwitch(Config().Display.ShowNonGradePoints); break;
    case ID_SHOW_SEAM_LINES: ToggleSwitch(Config().Display.ShowSeamLines); break;
    case ID_SHOW_GRAIN_LINES: ToggleSwitch(Config().Display.ShowGrainLines); break;
    case ID_SHOW_ASSISTANT_LINES: ToggleSwitch(Config().Display.ShowAssistantLines); break;
    case ID_SHOW_TEMP_ASSISTANT_LINES:
        if (m_pView->GetCurrentCommand() == ID_TOOL_SET_TEMP_ASSISTANT_CURVE) return true;
        ToggleSwitch(Config().Display.ShowTempAssistantLines);
        break;
    case ID_DELETE_BASE_LINES:
        if (style && m_pDocument) {
            m_pDocument->SaveUndoStep();
            m_pView->DeleteAllBaseLines();
        }
        return true;
    case ID_OPTIONS_SIZE_DIALOGS: SizeDialogsEnabled() = !SizeDialogsEnabled(); return true;
    case ID_OPTIONS_POINT_OFFSET_DIALOGS: PointOffsetDialogsEnabled() = !PointOffsetDialogsEnabled(); return true;
    case ID_SHOW_ALL_OR_BASE_SIZE: ToggleAllOrBaseSize(); return true;
    // ---- the work area ----
    case ID_PATTERN_ALL_TO_WORK_AREA:
        if (!style || !m_pDocument) return true;
        m_pDocument->SaveUndoStep();
        Config().ShowOnePattern = 0;
        PutAllPatternsInWorkArea(*style);
        m_pView->ZoomAll();
        return true;
    case ID_PATTERN_CLEAR_SELECTED:
    case ID_STOW_SELECTED_PATTERNS:
        if (selected.empty() || !m_pDocument) return true;
        m_pDocument->SaveUndoStep();
        for (CGPattern* p : selected) p->SetInWorkArea(0);
        if (command == ID_STOW_SELECTED_PATTERNS) {
            PatternSelection().Clear();
            if (CKRVTool* tool = m_pView->GetCurrentTool()) tool->Reset();
        }
        m_pView->InvalidateView();
        return true;
    case ID_PATTERN_ALL_OUT_OF_WORK_AREA:
        // No undo step of its own: the patterns stay listed.
        if (!style) return true;
        for (CGPattern* p : style->GetWorkAreaPatterns()) p->SetInWorkArea(0);
        m_pView->InvalidateView();
        return true;
    // ---- deleting ----
    case ID_PATTERN_DELETE_SELECTED:
        if (selected.empty() || !m_pDocument) return true;
        if (NotifyUser(qmkvt::LoadString(IDS_CONFIRM_DELETE_SELECTED), MB_YESNO | MB_ICONQUESTION) != IDYES) return true;
        m_pDocument->SaveUndoStep();
        DeletePatterns(selected);
        return true;
    case ID_PATTERN_DELETE_WORK_AREA:
        if (!style || !m_pDocument || style->GetWorkAreaPatternCount() == 0) return true;
        if (NotifyUser(qmkvt::LoadString(IDS_CONFIRM_DELETE_WORK_AREA), MB_YESNO | MB_ICONWARNING) != IDYES) return true;
        m_pDocument->SaveUndoStep();
        DeletePatterns(style->GetWorkAreaPatterns());
        return true;
    // ---- clean-ups on a scope of patterns ----
    case ID_PATTERN_CLEAR_GRADING:
        RunScopeCommand(IDS_SCOPE_CLEAR_GRADING, true, [](CGPattern* p) { ClearPatternGrading(p); });
        return true;
    case ID_PATTERN_CLEAR_TEXTS:
        RunScopeCommand(IDS_SCOPE_CLEAR_TEXTS, true, [](CGPattern* p) { DeleteElementsOfType(p, -1, kText); });
        return true;
    case ID_PATTERN_CLEAR_CORNER_NOTCHES:
        RunScopeCommand(IDS_SCOPE_CORNER_NOTCHES, true, [](CGPattern* p) { DeleteCornerNotches(p, -1); });
        return true;
    case ID_PATTERN_CLEAR_ASSISTANT_GRADING:
        RunScopeCommand(IDS_SCOPE_CLEAR_ASSISTANT_GRADING, true, [](CGPattern* p) { ClearAssistantLineGrading(p); });
        return true;
    case ID_PATTERN_SEPARATE_BORDER:
        RunScopeCommand(IDS_SCOPE_SEPARATE_BORDER, true, [](CGPattern* p) { SeparateBorderAndAssistantLines(p); });
        return true;
    case ID_PATTERN_TO_DRAFT: PatternsToDraft(); return true;
    case ID_PATTERN_REGENERATE_GRAIN:
        // Proposed for every piece, whatever is selected.
        if (style && m_pDocument) {
            if (std::optional<int> scope = ChooseScope(IDS_SCOPE_GRAIN_LINES, kScopeAll)) {
                m_pDocument->SaveUndoStep();
                for (CGPattern* p : PatternsInScope(*style, *scope, selected, false)) CreateDefaultGrainLine(p, GrainDefaults());
                m_pView->InvalidateView();
            }
        }
        return true;
    case ID_PATTERN_REDEFINE_SELECTED_GRAIN:
        if (selected.empty() || !m_pDocument) return true;
        m_pDocument->SaveUndoStep();
        for (CGPattern* p : selected) CreateDefaultGrainLine(p, GrainDefaults());
        m_pView->InvalidateView();
        return true;
    case ID_PATTERN_DELETE_ASSISTANT_LINES:
        RunScopeCommand(IDS_SCOPE_DELETE_ASSISTANT, true, [](CGPattern* p) { DeleteAssistantLines(p, false); });
        return true;
    case ID_PATTERN_DELETE_TEMP_ASSISTANT_LINES:
        RunScopeCommand(IDS_SCOPE_DELETE_TEMP_ASSISTANT, true, [](CGPattern* p) { DeleteAssistantLines(p, true); });
        return true;
    case ID_PATTERN_TO_STRUCTURE_POSITION: MovePatternsToStructure(); return true;
    case ID_PATTERN_SWAP_SEAM_BORDER:
        SwapSeamAndBorderOfPieces(*m_pView, selected);
        RefreshRulersAndList();
        return true;
    default: return false;
    }
    // The switches the model's drawing reads.
    ApplyDisplaySettingsToModel(Config().Display);
    m_pView->InvalidateView();
    return true;
}

void CMainFrame::UpdatePatternCommandChecks() {
    const std::pair<int, bool> checks[] = {
        {ID_SHOW_STRUCTURE_LINES, Config().ShowStructureLines != 0},
        {ID_SHOW_PIECES, Config().ShowPatternPieces != 0},
        {ID_SHOW_VARIABLE_NOTES, Config().ShowVariableAnnotations != 0},
        {ID_FILL_PATTERNS, Config().FillPatterns != 0},
        {ID_SHOW_CHORD_HEIGHTS, Config().ShowChordHeights != 0},
        {ID_SHOW_GRADE_POINTS, Config().Display.ShowGradePoints != 0},
        {ID_SHOW_NON_GRADE_POINTS, Config().Display.ShowNonGradePoints != 0},
        {ID_SHOW_SEAM_LINES, Config().Display.ShowSeamLines != 0},
        {ID_SHOW_GRAIN_LINES, Config().Display.ShowGrainLines != 0},
        {ID_SHOW_ASSISTANT_LINES, Config().Display.ShowAssistantLines != 0},
        {ID_SHOW_TEMP_ASSISTANT_LINES, Config().Display.ShowTempAssistantLines != 0},
        {ID_SHOW_ERROR_WINDOW, m_pErrorDlg && m_pErrorDlg->isVisible()},
        {ID_OPTIONS_SIZE_DIALOGS, SizeDialogsEnabled()},
        {ID_OPTIONS_POINT_OFFSET_DIALOGS, PointOffsetDialogsEnabled()},
        {ID_ADAPTIVE_STRETCH, Config().CustomCurveStretch != 0},
    };
    for (auto [command, on] : checks) {
        if (QAction* action = GetAction(command)) action->setChecked(on);
    }
}

void CMainFrame::PatternsToDraft() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return;
    const std::vector<CGPattern*> selected = PatternSelection().GetList(CPatternSelection::kSelected);
    const int proposed = ProposedPatternScope(*style, !selected.empty());
    std::optional<int> scope;
    bool withMarks = m_draftMarks;
    if (m_scopeChooser) {
        scope = m_scopeChooser(ID_PATTERN_TO_DRAFT, proposed);
    } else {
        CSelectPatternDlg dialog(QString::fromStdString(qmkvt::LoadString(ID_PATTERN_TO_DRAFT)), proposed, this);
        dialog.AddOption(QString::fromUtf8("生成内部图元标记(剪口,扣眼,钻孔,省,褶和字符串)"), withMarks);
        if (dialog.exec() == QDialog::Accepted) {
            scope = dialog.GetScope();
            withMarks = dialog.IsOptionChecked();
        }
    }
    if (!scope) return;
    m_draftMarks = withMarks;
    m_pDocument->SaveUndoStep();
    Config().ShowStructureLines = 1;
    if (*scope == kScopeAll) PutAllPatternsInWorkArea(*style);
    const CSketchLines lines{Config().CurrentLineColor, Config().CurrentLineStyle, Config().CurrentLineWidth};
    for (CGPattern* p : PatternsInScope(*style, *scope, selected, false)) PatternToDraftSketch(*p, lines, withMarks);
    m_pView->InvalidateView();
}

void CMainFrame::MovePatternsToStructure() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return;
    const std::vector<CGPattern*> selected = PatternSelection().GetList(CPatternSelection::kSelected);
    std::optional<int> scope = ChooseScope(IDS_SCOPE_TO_STRUCTURE, ProposedPatternScope(*style, !selected.empty()));
    if (!scope) return;
    m_pDocument->SaveUndoStep();
    Config().ShowStructureLines = 1;
    const CPoint origin = style->GetViewOrigin();
    for (CGPattern* p : PatternsInScope(*style, *scope, selected, false)) {
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0;
        p->GetPlacement(inWorkArea, offset, centre, angle);
        // Selected pieces keep their rotation centre.
        p->SetPlacement(inWorkArea, origin, *scope == kScopeSelected ? centre : CPoint(0, 0), 0.0);
    }
    if (*scope == kScopeAll) PutAllPatternsInWorkArea(*style);
    m_pView->InvalidateView();
}
