#include "app/seam_border_swap.h"

#include <algorithm>

#include "app/design_view.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/grading/select_tool.h"
#include "tools/seam/seam_to_border.h"

namespace {
constexpr int kSeamToBorderToolNo = 115;

bool HasInnerOutline(const CGPattern& piece) {
    CGPPrimitive* e = nullptr;
    const CGStyle* style = piece.GetStyle();
    return style && piece.FindSizeElementByType(style->GetBaseSize(), kInnerOutline, e);
}

}  // namespace

std::vector<CGPCurve*> TakeSelectedSwapCurves(CTSelect& select, const CGPattern* piece) {
    std::vector<CGPCurve*> curves;
    for (const CGradeSelectedPoint& r : select.GetSelection()) {
        auto* curve = dynamic_cast<CGPCurve*>(r.pieceElement);
        const bool onPiece = r.patternCtrlPoint && r.patternCtrlPoint->m_pPoint &&
                             r.patternCtrlPoint->m_pPoint->GetOwnerPattern() == piece && curve;
        if (onPiece && std::find(curves.begin(), curves.end(), curve) == curves.end()) curves.push_back(curve);
    }
    if (curves.empty()) return curves;
    // A swapped curve's control points are made anew: every selected point
    // of a listed curve leaves the selection, not only the first.
    CGradeSelection kept;
    for (const CGradeSelectedPoint& r : select.GetSelection())
        if (std::find(curves.begin(), curves.end(), r.pieceElement) == curves.end()) kept.push_back(r);
    select.ClearSelection();
    for (const CGradeSelectedPoint& r : kept) select.AddSelected(r);
    return curves;
}

int SwapSeamAndBorderOfPieces(CDesignView& view, const std::vector<CGPattern*>& pieces) {
    auto* swap = dynamic_cast<CTSeamToBorder*>(view.FindTool(kSeamToBorderToolNo));
    if (!swap) return 0;
    // A piece with inner outlines swaps the curves of the grade points
    // selected on it, while the grade-point selection tool is in use.
    auto* select = dynamic_cast<CTSelect*>(view.GetCurrentTool());
    int changed = 0;
    for (CGPattern* piece : pieces) {
        if (!piece) continue;
        std::vector<CGPCurve*> chosen;
        if (select && HasInnerOutline(*piece)) chosen = TakeSelectedSwapCurves(*select, piece);
        if (swap->SwapSeamAndBorder(piece, chosen)) ++changed;
        piece->SetModified(-1);
    }
    if (CKRVTool* tool = view.GetCurrentTool()) {
        tool->Deactivate();
        tool->Activate();
    }
    view.InvalidateView();
    return changed;
}
