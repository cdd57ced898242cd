// The main frame's grading: the point grading table in its bar, the bar's
// commands, the grade-point selection tool that drives the bars, and the
// size table editor.
#include <QFileDialog>

#include "app/design_view.h"
#include "app/dictionary_editor.h"
#include "app/grade_bar_bridge.h"
#include "app/grading_bars.h"
#include "app/main_frame.h"
#include "app/pattern_info_dialog.h"
#include "app/main_status_bar.h"
#include "app/ui_helpers.h"
#include "dialogs/grading/arrow_grade_bar.h"
#include "dialogs/grading/line_grade_bar.h"
#include "dialogs/grading/point_grade_bar.h"
#include "dialogs/grading/size_table_dialog.h"
#include "geometry/units.h"
#include "grading/piece_spread.h"
#include "grading/point_grade_values.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "platform/data_root.h"
#include "tools/base/tool_table.h"
#include "tools/grading/select_tool.h"

namespace {

// The bar's tool bar, in its order; commands not built show disabled.
constexpr int kPointGradeBarCommands[] = {
    ID_GRADE_COPY_VALUES, ID_GRADE_PASTE_XY,  ID_GRADE_PASTE_X,    ID_GRADE_PASTE_Y,    ID_GRADE_NEGATE_X,
    ID_GRADE_NEGATE_Y,    ID_GRADE_NEGATE_XY, ID_GRADE_STEP_NAMES, ID_GRADE_ALL_GROUPS, ID_GRADE_BASE_ONLY,
    ID_GRADE_ANGLE,       ID_GRADE_PREV_POINT, ID_GRADE_NEXT_POINT, ID_GRADE_EQUAL_X,   ID_GRADE_EQUAL_Y,
    ID_GRADE_EQUAL_XY,    ID_GRADE_UNEVEN_X,  ID_GRADE_UNEVEN_Y,   ID_GRADE_UNEVEN_XY,  ID_GRADE_ZERO_X,
    ID_GRADE_ZERO_Y,      ID_GRADE_AUTO_SIGN,
    // the span grading methods of the selected grade points
    ID_GRADE_SPAN_EQUAL_HEIGHT, ID_GRADE_SPAN_FIXED_SHAPE,
};

}  // namespace

void CMainFrame::CreatePointGradeBar() {
    CGradingBar* bar = GetGradingBar(kPointGradingBarId);
    if (!bar) return;
    m_pPointGrade = new CGradeDialog(bar);
    CGradeBarHost host;
    host.style = [this] { return m_pDocument ? m_pDocument->GetStyle() : nullptr; };
    host.saveUndo = [this] {
        if (m_pDocument) m_pDocument->SaveUndoStep();
    };
    host.changed = [this] {
        // The pieces of the selected points follow their new values.
        if (CTSelect* select = GradeSelectTool()) select->RegroupSelection();
        if (m_pArrowGrade) m_pArrowGrade->UpdateGradeData(0);
        RefreshRulersAndList();
        UpdateToolButtons();
    };
    host.selectionChanged = [this] {
        if (m_pArrowGrade) m_pArrowGrade->UpdateGradeData(0);
        UpdateToolButtons();
    };
    host.modeChanged = [this] {
        if (m_pArrowGrade) m_pArrowGrade->UpdateGradeData(0);
        if (m_pLineGrade) m_pLineGrade->SetStepMode(GradeStepMode() == kStepAbsolute ? 1 : 0);
    };
    host.sizeColourChanged = SizeColourHook([this] { return m_pPointGrade ? m_pPointGrade->Grid() : nullptr; });
    host.sizeShownChanged = SizeShownHook([this] { return m_pPointGrade ? m_pPointGrade->Grid() : nullptr; });
    m_pPointGrade->SetHost(std::move(host));
    for (int command : kPointGradeBarCommands) m_pPointGrade->AddCommandAction(MakeAction(command));
    bar->SetBody(m_pPointGrade);
}

void CMainFrame::CreateArrowGradeBar() {
    CGradingBar* bar = GetGradingBar(kArrowGradingBarId);
    if (!bar || !m_pPointGrade) return;
    m_pArrowGrade = new CArrowGradeDlg(bar);
    CArrowBarHost host;
    host.style = [this] { return m_pDocument ? m_pDocument->GetStyle() : nullptr; };
    host.saveUndo = [this] {
        if (m_pDocument) m_pDocument->SaveUndoStep();
    };
    host.changed = [this] {
        if (CTSelect* select = GradeSelectTool()) select->RegroupSelection();
        if (m_pPointGrade) m_pPointGrade->UpdateGradeData(0);
        RefreshRulersAndList();
        UpdateToolButtons();
    };
    host.selection = [this] { return m_pPointGrade->LiveSelectedPoints(); };
    host.runDialog = [this](QDialog& dialog) { return RunServiceDialog(dialog); };
    host.modeChanged = [this] {
        m_pPointGrade->UpdateGradeData(0);
        if (m_pLineGrade) m_pLineGrade->SetStepMode(GradeStepMode() == kStepAbsolute ? 1 : 0);
    };
    host.sizeColourChanged = SizeColourHook([this] { return m_pArrowGrade ? m_pArrowGrade->Grid() : nullptr; });
    host.sizeShownChanged = SizeShownHook([this] { return m_pArrowGrade ? m_pArrowGrade->Grid() : nullptr; });
    m_pArrowGrade->SetHost(std::move(host));
    bar->SetBody(m_pArrowGrade);
    connect(bar, &CGradingBar::buttonCommand, m_pArrowGrade, &CArrowGradeDlg::OnButtonCommand);
    LinkGradeSelectTool();
}

CTSelect* CMainFrame::GradeSelectTool() const {
    return m_pView ? dynamic_cast<CTSelect*>(m_pView->GetTool(kToolSelect)) : nullptr;
}

void CMainFrame::LinkGradeSelectTool() {
    if (!m_pPointGrade) return;
    if (!m_pGradeLink) {
        CGradingBar* pointBar = GetGradingBar(kPointGradingBarId);
        m_pGradeLink = std::make_unique<CGradeBarBridge>(
            m_pPointGrade, [this] { RefreshGradingBars(0); }, [pointBar] { return pointBar && pointBar->isVisible(); });
    }
    if (CTSelect* select = GradeSelectTool()) select->SetBarLink(m_pGradeLink.get());
}

void CMainFrame::RefreshGradingBars(int rebuild) {
    if (m_pPointGrade) m_pPointGrade->UpdateGradeData(rebuild);
    if (m_pArrowGrade) m_pArrowGrade->UpdateGradeData(rebuild);
    // The piece information window measures the piece again.
    if (m_pPatternInfo && m_pPatternInfo->isVisible()) {
        m_pPatternInfo->DisableApply();
        m_pPatternInfo->ShowPattern();
    }
    if (m_pLineGrade) rebuild ? m_pLineGrade->RebuildGrid() : m_pLineGrade->UpdateGradeData();
    RecalculateCompareLength();
}

void CMainFrame::ForgetGradeSelection() {
    if (m_pArrowGrade) m_pArrowGrade->ForgetMoves();
    if (m_pPointGrade && !m_pPointGrade->GetSelectedPoints().empty()) m_pPointGrade->SetSelectedPoints({});
}

bool CMainFrame::RunGradeBarCommand(int command) {
    if (RunLineGradeBarCommand(command)) return true;
    if (command == ID_GRADE_SPAN_EQUAL_HEIGHT || command == ID_GRADE_SPAN_FIXED_SHAPE) {
        CTSelect* select = GradeSelectTool();
        if (select && m_pView->GetCurrentTool() == select && select->GetSelectedCount() > 0 &&
            select->SpanGradingCheck(command == ID_GRADE_SPAN_EQUAL_HEIGHT ? 0 : 1) >= 0) {
            m_pDocument->SaveUndoStep();
            select->SetSpanGrading(command == ID_GRADE_SPAN_EQUAL_HEIGHT ? 0 : 1);
            select->RegroupSelection();
            RefreshRulersAndList();
        }
        return true;
    }
    if (command == ID_GRADE_PREV_POINT || command == ID_GRADE_NEXT_POINT) {
        CTSelect* select = GradeSelectTool();
        if (select && m_pView->GetCurrentTool() == select) select->StepSelection(command == ID_GRADE_PREV_POINT);
        return true;
    }
    if (!m_pPointGrade || !m_pPointGrade->RunCommand(command)) return false;
    if (QAction* all = GetAction(ID_GRADE_ALL_GROUPS)) all->setChecked(GradeAllGroups() != 0);
    if (QAction* names = GetAction(ID_GRADE_STEP_NAMES)) names->setChecked(GradeShowStepNames() != 0);
    if (QAction* angle = GetAction(ID_GRADE_ANGLE)) angle->setChecked(AngleGrading() != 0);
    return true;
}

void CMainFrame::OnSizeTable() {
    CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style) return;
    CSizeTableHost host;
    host.saveUndo = [this] { m_pDocument->SaveUndoStep(); };
    host.message = [](const std::string& text) { AppMessageBoxMain(text, MB_OK); };
    host.colourFile = (qmkvt::DataFolder("data") / "SizeColor.dat").string();
    host.stepFile = (qmkvt::ProgramFolder() / "Dict" / "SDValue" / "SDValue.d00").string();
    host.askFile = [this](bool save, const std::string& filter) {
        const QString f = QString::fromStdString(filter);
        const QString path = save ? QFileDialog::getSaveFileName(this, QString(), QString(), f)
                                  : QFileDialog::getOpenFileName(this, QString(), QString(), f);
        return path.toStdString();
    };
    host.runDialog = [this](QDialog& dialog) { return RunServiceDialog(dialog); };
    host.editDictionary = [this](const std::string& extension) {
        EditProgramDictionary(extension, this, [this](QDialog& dialog) { return RunServiceDialog(dialog); });
    };
    host.unitChanged = [this] {
        // Every length shown follows the new unit.
        RefreshGradingBars(0);
        if (m_pStatusBar)
            m_pStatusBar->SetPaneTextEx(4, QString::fromStdString(GetUnitName(Config().Display.DisplayUnit)));
    };
    CSizeTableDlg dialog(style, std::move(host), this);
    const int result = m_sizeTableRunner ? m_sizeTableRunner(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return;
    // The sizes changed under the selected grade points: none stays selected.
    ForgetGradeSelection();
    RefreshGradingBars(1);
    m_pDocument->CheckPieceCounts();
    m_pView->InvalidateView();
    RefreshRulersAndList();
    UpdateToolButtons();
}

namespace {

// Whether the work-area pieces stand at their own coordinates; not stored.
bool& PiecesAssociated() {
    static bool associated = false;
    return associated;
}

// The pieces the association command arranges: in the work area, no twins.
std::vector<CGPattern*> AssociationPieces(CGStyle& style) {
    std::vector<CGPattern*> pieces;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (p->IsInWorkArea() && !p->IsLinkedTwin()) pieces.push_back(p);
    }
    return pieces;
}

CRect AssociationPieceRect(const CGStyle& style, CGPattern& piece) {
    CRect r;
    for (int s = 0; s < style.GetSizeCount(); ++s)
        if (style.GetSize(s)->IsShown()) r.UnionRect(r, piece.GetSizeViewRect(s));
    return r;
}

CRect AssociationArea(const CGStyle& style, const std::vector<CGPattern*>& pieces) {
    CRect r;
    for (CGPattern* p : pieces) r.UnionRect(r, AssociationPieceRect(style, *p));
    return r;
}

// Moves a piece's placed rectangles by v.
void AssociationMove(CGPattern& piece, CPoint v) {
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    piece.GetPlacement(inWorkArea, offset, centre, angle);
    piece.SetPlacement(inWorkArea, offset - v, centre, angle);
}

}  // namespace

void CMainFrame::OnPieceAssociation() {
    CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style || !Config().ShowPatternPieces) return;
    PiecesAssociated() = !PiecesAssociated();
    const std::vector<CGPattern*> pieces = AssociationPieces(*style);
    const CRect before = AssociationArea(*style, pieces);
    if (PiecesAssociated()) {
        for (CGPattern* p : pieces) {
            int inWorkArea = 0;
            CPoint offset, centre;
            double angle = 0;
            p->GetPlacement(inWorkArea, offset, centre, angle);
            p->SetPlacement(inWorkArea, style->GetViewOrigin(), centre, angle);
        }
    } else {
        std::vector<CRect> rects;
        const int margin = kSpreadMarginMM * style->GetUnitsPerMM();
        for (CGPattern* p : pieces) {
            CRect r = AssociationPieceRect(*style, *p);
            r.InflateRect(margin, margin);
            rects.push_back(r);
        }
        std::vector<CPoint> shifts;
        SpreadRectangles(rects, shifts);
        for (std::size_t k = 0; k < pieces.size(); ++k)
            if (shifts[k] != CPoint()) AssociationMove(*pieces[k], shifts[k]);
    }
    const CRect after = AssociationArea(*style, pieces);
    if (!before.IsRectEmpty() && !after.IsRectEmpty() && before.CenterPoint() != after.CenterPoint())
        for (CGPattern* p : pieces) AssociationMove(*p, before.CenterPoint() - after.CenterPoint());
    m_pView->ZoomAll();
    m_pView->InvalidateView();
    RefreshRulersAndList();
}
