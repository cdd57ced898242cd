#include "tools/curve_edit/eraser_tool.h"

#include <algorithm>
#include <utility>

#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

void CTEraser::Reset() {
    CPartialTool::Reset();
    m_design.clear();
    m_pieces.clear();
    m_sizes.clear();
    m_nMode = 0;
}

void CTEraser::TakeSelection(const std::vector<CGDPPrimitive*>& design, const std::vector<CGPPrimitive*>& pieces,
                             const std::vector<int>& sizes) {
    m_design = design;
    m_pieces = pieces;
    m_sizes = sizes;
}

void CTEraser::EndOperation() {
    CGStyle* style = GetStyle();
    if (style && (!m_design.empty() || !m_pieces.empty())) {
        PushUndo();
        // Only hidden elements are deleted: one still used stays hidden. The
        // hidden points a deleted line passed through go with it when
        // nothing else uses them.
        for (CGDPPrimitive* e : m_design) e->SetVisible(0);
        std::vector<CGDPPrimitive*> candidates = m_design;
        for (CGDPPrimitive* e : m_design) {
            std::vector<CGDPPrimitive*> refs;
            e->GetRefs(refs);
            for (CGDPPrimitive* r : refs)
                if (std::find(candidates.begin(), candidates.end(), r) == candidates.end()) candidates.push_back(r);
        }
        style->DeleteDesignElements(candidates);
        // Each piece is asked by pointer: deleting one element may take
        // others lying on it along.
        std::vector<std::pair<CGPattern*, CGPPrimitive*>> owned;
        for (CGPPrimitive* e : m_pieces) owned.emplace_back(e->GetPattern(), e);
        for (auto [pattern, e] : owned)
            if (pattern) pattern->DeleteElement(-1, e);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}
