// Seam allowances from the cut line: with the option set, a piece read with
// both lines keeps its sew line as outline and the cut line as a temporary
// internal line; the distances between the two become seam widths on the
// outline's control points and the cut line goes.
#include <cmath>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "geometry/polyline_distances.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"

namespace {

CPointList ClosedCopy(CPointList l) {
    if (!l.empty() && l.front() != l.back()) l.push_back(l.front());
    return l;
}

// The width at the middle of the outline's polyline between two control
// points: its distance from the cut line.
int SpanMiddleWidth(const CPointList& outline, CPoint from, CPoint to, const CPointList& cut) {
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (outline[i] == from) a = i;
        if (outline[i] == to) b = i;
    }
    CPoint mid(RoundImport((double(from.x) + to.x) / 2.0), RoundImport((double(from.y) + to.y) / 2.0));
    if (b > a + 1) mid = outline[(a + b) / 2];
    return RoundImport(PointPolylineDistance(mid, cut));
}

}  // namespace

void CAamaReader::RecogniseSeam(CGPattern* pattern) {
    const int base = m_nBaseSize;
    CGPCurve* outline = nullptr;
    CGPAssistantLine* cutLine = nullptr;
    for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
        if (!outline && e->GetType() == kOutline) outline = dynamic_cast<CGPCurve*>(e);
        if (!cutLine && e->GetType() == kAssistantLine) {
            auto* line = dynamic_cast<CGPAssistantLine*>(e);
            if (line && line->IsTemporary()) cutLine = line;
        }
    }
    if (!outline || !cutLine) return;
    auto* design = dynamic_cast<CGDCurve*>(cutLine->GetDesignCurve());
    CPointList cut, sew;
    if (design) design->CalcPoints(base, cut);
    outline->GetPoints(base, sew);
    cut = ClosedCopy(cut);
    sew = ClosedCopy(sew);
    const bool apart = cut.size() >= 2 && sew.size() >= 2 && DirectedDistance(sew, cut) >= m_nUnitsPerMM;
    if (apart) {
        // The cut line stays in the shadow as an ordinary internal line.
        cutLine->SetTemporary(0);
        MakeShadowCopy(pattern);
        CCtrlPointPtrs ctrl;
        outline->GetCtrlPoints(ctrl);
        const int n = static_cast<int>(ctrl.size());
        std::vector<int> widths(n, 0);   // width of the span leaving point i
        for (int i = 0; i < n; ++i)
            widths[i] = SpanMiddleWidth(sew, ctrl[i]->GetPos(base), ctrl[(i + 1) % n]->GetPos(base), cut);
        bool uniform = true;
        for (int w : widths) uniform = uniform && std::abs(w - widths[0]) < m_nUnitsPerMM;
        if (uniform && n > 0) {
            outline->AlignSeamRecToAxis(new CGPSeamRec(ctrl[0], widths[0], widths[0], 1, 0, 0, 0, nullptr));
        } else {
            for (int i = 0; i < n; ++i)
                ctrl[i]->SetSeamRec(
                    std::make_unique<CGPSeamRec>(ctrl[i], widths[(i + n - 1) % n], widths[i], 1, 0, 0, 0, nullptr));
            outline->SetModified(-1);
            DropEqualSeamRecs(outline);
            ZeroFoldSeam(pattern, outline);
        }
    }
    pattern->DeleteElement(-1, cutLine);
}
