#include "app/seam_border_swap.h"

#include "app/design_view.h"
#include "model/pattern.h"
#include "tools/seam/seam_to_border.h"

namespace {
constexpr int kSeamToBorderToolNo = 115;
}

int SwapSeamAndBorderOfPieces(CDesignView& view, const std::vector<CGPattern*>& pieces) {
    auto* swap = dynamic_cast<CTSeamToBorder*>(view.FindTool(kSeamToBorderToolNo));
    if (!swap) return 0;
    int changed = 0;
    for (CGPattern* piece : pieces) {
        if (!piece) continue;
        if (swap->SwapSeamAndBorder(piece)) ++changed;
        piece->SetModified(-1);
    }
    if (CKRVTool* tool = view.GetCurrentTool()) {
        tool->Deactivate();
        tool->Activate();
    }
    view.InvalidateView();
    return changed;
}
