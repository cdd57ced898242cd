// The automatic arrangement of the work area's pieces beside the structure
// drawing, in a band as high as the usable plotter paper.
#include <cmath>

#include "app/auto_arrange_dialog.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "geometry/auto_arrange.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "settings/config_values.h"

namespace {

constexpr double kQuarterTurn = 1.570796326795;

CRect PieceExtent(CGPattern& p, const std::vector<int>& sizes) {
    CRect extent;
    extent.SetRectEmpty();
    for (int s : sizes) {
        p.InvalidateSizeViewRect(s);
        const CRect r = p.GetSizeViewRect(s);
        if (extent.IsRectEmpty()) extent = r;
        else extent |= r;
    }
    return extent;
}

// The placement that puts the piece's rectangle's top-left corner at `to`.
void MovePieceCorner(CGPattern& p, const CRect& from, CPoint to) {
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    p.GetPlacement(inWorkArea, offset, centre, angle);
    p.SetPlacement(inWorkArea, offset - (to - from.TopLeft()), centre, angle);
}

}  // namespace

std::optional<CArrangeChoice> CMainFrame::ChooseArrangement(const CGStyle& style) {
    if (m_arrangeChooser) return m_arrangeChooser();
    CAutoArrangeDlg dialog(style, Config().ArrangeAllowRotation != 0, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetChoice();
}

void CMainFrame::OnAutoArrange() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return;
    std::optional<CArrangeChoice> choice = ChooseArrangement(*style);
    if (!choice || choice->sizes.empty()) return;
    Config().ArrangeAllowRotation = choice->allowTurning ? 1 : 0;
    std::vector<CGPattern*> pieces = style->GetWorkAreaPatterns();
    if (!pieces.empty()) {
        std::vector<CRect> rects;
        for (CGPattern* p : pieces) rects.push_back(PieceExtent(*p, choice->sizes));
        const CPlotPaper& paper = m_pView->GetPlotPaper();
        const int band = (paper.width - paper.margin1 - paper.margin2) * style->GetUnitsPerMM();
        const std::vector<CArrangeItem> items = ArrangeRectangles(rects, band, choice->gap, choice->allowTurning);
        CPoint shift(0, 0);
        if (Config().ShowStructureLines) {
            const CRect structure = m_pView->GetStructureExtent();
            if (!structure.IsRectEmpty()) shift = CPoint(structure.right + 20 * style->GetUnitsPerMM(), structure.bottom);
        }
        for (std::size_t i = 0; i < pieces.size() && i < items.size(); ++i) {
            CGPattern& p = *pieces[i];
            CRect from = rects[i];
            if (items[i].turned) {
                int inWorkArea = 0;
                CPoint offset, centre;
                double angle = 0;
                p.GetPlacement(inWorkArea, offset, centre, angle);
                p.SetPlacement(inWorkArea, offset, from.CenterPoint(), angle + kQuarterTurn);
                from = PieceExtent(p, choice->sizes);
            }
            MovePieceCorner(p, from, items[i].rect.TopLeft() + shift);
        }
    }
    for (int s = 0; s < style->GetSizeCount(); ++s) style->GetSize(s)->SetShown(0);
    for (int s : choice->sizes) {
        if (CGSizeItem* size = style->GetSize(s)) size->SetShown(1);
    }
    m_pView->ZoomAll();
    m_pView->UpdateWorkAreaBounds();
    m_pView->SetWorkAreaLinesShown(true);
}
