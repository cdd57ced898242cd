// The graded cutting outline of a piece whose outline carries a seam
// allowance: one closed structure curve along the seam-allowance line of
// every size, with the same control points in all sizes (the corners of the
// seam-allowance line, matched size by size to the base size's), and in the
// base size further points where the line curves, so that its spline follows
// the seam-allowance line. The writer cuts along it and grades it by rules.
#include <algorithm>
#include <cmath>

#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/curve_fitting.h"
#include "geometry/locate.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// The seam-allowance line of the size without its closing point.
CPointList AamaOpenSeamLine(CGPCurve* outline, int size) {
    CPointList line;
    outline->GetSeamLinePoints(size, line);
    if (line.size() > 1 && line.front() == line.back()) line.pop_back();
    return line;
}

// The kind of the cutting curve's control point made from a corner of the
// outline's control point: corners stay corners, and so does a curve point
// whose seam width changes by more than 2 mm there.
int AamaCutPointKind(const CGPCtrlPoint* c, int upm) {
    if (!c) return CPK_CORNER;
    switch (c->m_nKind) {
    case CPK_CURVE:
        if (c->m_pSeamRec && std::abs(c->m_pSeamRec->m_nWidthIn - c->m_pSeamRec->m_nWidthOut) > 2 * upm)
            return CPK_CORNER;
        return CPK_CURVE;
    case CPK_CURVE_OLD: return CPK_CURVE_OLD;
    default: return CPK_CORNER;
    }
}

// The length of the polyline (0 for fewer than two points).
double AamaPartLength(const CPointList& part) {
    double length = 0;
    if (part.size() >= 2) PolylineLengthD(part, length);
    return length;
}

}  // namespace

void CAamaWriter::PlaceOnSeamLines(const std::vector<CPointList>& seamLines, CGDPoint* point, const CGDPoint* a,
                                   const CGDPoint* b) {
    const int base = m_nBaseSize;
    CPointList part, head;
    if (!GetClosedOutlinePartFwd(m_nUnitsPerMM, seamLines[base], a->GetPosition(base), b->GetPosition(base), part) ||
        !GetClosedOutlinePartFwd(m_nUnitsPerMM, part, part.front(), point->GetPosition(base), head))
        return;
    const double whole = AamaPartLength(part);
    if (whole < 1.0) return;
    const double share = AamaPartLength(head) / whole;
    for (int s = 0; s < static_cast<int>(seamLines.size()); ++s) {
        if (s == base) continue;
        CPointList sizePart;
        if (!GetClosedOutlinePartFwd(m_nUnitsPerMM, seamLines[s], a->GetPosition(s), b->GetPosition(s), sizePart) ||
            sizePart.size() < 2)
            continue;
        CPoint at;
        if (PointAtDistanceOnPolyline(m_nUnitsPerMM, sizePart, sizePart.front(), AamaPartLength(sizePart) * share, &at))
            point->SetPosition(s, at);
    }
}

void CAamaWriter::ThinPointList(CPointList& points) const {
    if (points.size() < 3) return;
    const double limit = m_nUnitsPerMM * 0.1;
    CPointList kept{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CPoint r = kept.back(), p = points[i];
        if (std::hypot(double(p.x) - r.x, double(p.y) - r.y) >= limit) kept.push_back(p);
    }
    points = std::move(kept);
}

CGDCurve* CAamaWriter::BuildCutOutline(CGPattern* piece, CGPCurve* outline) {
    const int sizes = m_pStyle->GetSizeCount();
    m_sizeOutlines.assign(sizes, {});
    CollectSizeOutline(m_nBaseSize, outline, m_sizeOutlines[m_nBaseSize]);
    const COutlinePointRecs& base = m_sizeOutlines[m_nBaseSize];
    if (base.size() < 3) return nullptr;
    // Every size collected before the piece gets new elements, so that each
    // size's seam-allowance line is computed once.
    for (int s = 0; s < sizes; ++s)
        if (s != m_nBaseSize) CollectSizeOutline(s, outline, m_sizeOutlines[s]);
    std::vector<CGDPoint*> points;
    CGDCurve* curve = CreateCutCurve(piece, base, points);
    if (!curve) return nullptr;
    for (int s = 0; s < sizes; ++s) {
        if (s == m_nBaseSize || m_sizeOutlines[s].empty()) continue;   // no line there: the base positions stay
        MatchSizeOutline(s, base, m_sizeOutlines[s], AamaOpenSeamLine(outline, s));
        SetCutCurveSize(s, points, m_sizeOutlines[s]);
        curve->SetModified(s);
    }
    FitCutCurve(outline, curve);
    return curve;
}

CGDCurve* CAamaWriter::CreateCutCurve(CGPattern* piece, const COutlinePointRecs& base,
                                      std::vector<CGDPoint*>& points) {
    points.clear();
    CtrlPointOwnedList list;
    for (const COutlinePointRec& r : base) {
        auto c = std::make_unique<CGDCtrlPoint>();
        c->kind = AamaCutPointKind(r.pCtrlPoint, m_nUnitsPerMM);
        c->isGradePoint = r.pCtrlPoint && (r.pCtrlPoint->m_pSeamRec || r.pCtrlPoint->m_bGraded) ? 1 : 0;
        c->designPoint = AddPiecePoint(piece, r.pt);
        points.push_back(c->designPoint);
        list.push_back(std::move(c));
    }
    auto owned = std::make_unique<CGDCurve>(piece, RGB(255, 255, 255), 1);
    CGDCurve* curve = owned.get();
    piece->AddDesignElement(std::move(owned));
    if (!curve->SetCtrlPoints(std::move(list))) return nullptr;
    curve->SetClosed(1);
    // Shown on the piece as an internal line of its own, outside the sizes'
    // element lists: the blocks write it as the cut line, not twice.
    piece->AddElement(std::make_unique<CGPAssistantLine>(piece, curve));
    return curve;
}

void CAamaWriter::SetCutCurveSize(int size, const std::vector<CGDPoint*>& points, const COutlinePointRecs& recs) {
    // Record i is the corner of the design point made from base record i.
    for (std::size_t i = 0; i < points.size() && i < recs.size(); ++i) points[i]->SetPosition(size, recs[i].pt);
}

void CAamaWriter::FitCutCurve(CGPCurve* outline, CGDCurve* curve) {
    const int base = m_nBaseSize;
    CPointList L = AamaOpenSeamLine(outline, base);
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    if (L.size() < 3 || ctrl.size() < 2) return;
    std::vector<CPoint> pos;
    for (CGDCtrlPoint* c : ctrl) pos.push_back(c->designPoint->GetPosition(base));

    // Every control point a vertex of the line.
    for (CPoint p : pos) {
        if (std::find(L.begin(), L.end(), p) != L.end()) continue;
        CPoint foot;
        double d = 0;
        int start = -1, vertex = -1, end = -1;
        const double tol = std::hypot(double(p.x) - L[0].x, double(p.y) - L[0].y) + 1;
        if (!FindPointOnClosedPolyline(L, tol, p, &foot, &d, &start, &vertex, &end)) continue;
        if (vertex >= 0) L[vertex] = p;
        else L.insert(L.begin() + start + 1, p);
    }

    // The line reduced to curve points between its corners.
    CPointList F;
    auto fitSection = [&](CPoint from, CPoint to, CPointList keys) {
        CPointList part;
        if (!GetClosedOutlinePartFwd(m_nUnitsPerMM, L, from, to, part) || part.size() < 2) {
            keys.pop_back();
            F.insert(F.end(), keys.begin(), keys.end());
            return;
        }
        if (!FitCurveToPoints(m_nUnitsPerMM, part, keys, m_dFineTolerance, m_dTolerance, false, CPoint(), false,
                              CPoint(), false, true))
            keys = part;
        if (!keys.empty()) keys.pop_back();
        F.insert(F.end(), keys.begin(), keys.end());
    };
    CPoint start = pos[0];
    CPointList keys{start};
    for (std::size_t i = 1; i < ctrl.size(); ++i) {
        const CPoint p = pos[i];
        if (p == start) continue;
        keys.push_back(p);
        if (ctrl[i]->kind != CPK_CORNER) continue;
        fitSection(start, p, keys);
        start = p;
        keys = {p};
    }
    if (pos.back() != pos[0] && start != pos[0]) {
        keys.push_back(pos[0]);
        fitSection(start, pos[0], keys);
    } else if (F.empty()) {
        CPointList whole = L;
        whole.push_back(L.front());
        if (!FitCurveToPoints(m_nUnitsPerMM, whole, keys, m_dFineTolerance, m_dTolerance, false, CPoint(), false,
                              CPoint(), false, true))
            keys = whole;
        F = keys;
    }
    if (F.size() < 2) return;

    // The fitted points between each pair of control points join the curve.
    std::vector<CPointList> seamLines(m_pStyle->GetSizeCount());
    for (int s = 0; s < static_cast<int>(seamLines.size()); ++s) seamLines[s] = AamaOpenSeamLine(outline, s);
    bool earlierTight = false, earlierPart = false;
    const std::size_t n = ctrl.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool closing = i + 1 == n;
        CGDCtrlPoint* a = ctrl[i];
        const CPoint A = pos[i], B = pos[closing ? 0 : i + 1];
        if (A == B) continue;
        CPointList partF, partL;
        GetClosedOutlinePartFwd(m_nUnitsPerMM, F, A, B, partF);
        GetClosedOutlinePartFwd(m_nUnitsPerMM, L, A, B, partL);
        const bool tight = partF.size() == partL.size() && partF.size() >= 3 && partF.size() <= 10;
        if (partF.empty()) {
            earlierTight = earlierTight || tight;
            continue;
        }
        if (!closing) ThinPointList(partF);
        int inserted = 0;
        for (std::size_t k = partF.size() >= 2 ? partF.size() - 2 : 0; k >= 1 && k + 1 < partF.size(); --k) {
            CGDPoint* point = AddPiecePoint(outline->GetPattern(), partF[k]);
            PlaceOnSeamLines(seamLines, point, a->designPoint, ctrl[closing ? 0 : i + 1]->designPoint);
            auto c = std::make_unique<CGDCtrlPoint>();
            c->kind = tight ? CPK_CORNER : CPK_CURVE;
            // Placed in every size along that size's curve: a rule of its
            // own keeps it there for the reader, who would otherwise carry
            // it along with the corners around it.
            c->isGradePoint = 1;
            c->designPoint = point;
            curve->InsertCtrlPointAfter(curve->FindCtrlPoint(a), std::move(c));
            ++inserted;
        }
        if (inserted > 0 && tight && earlierTight && earlierPart) a->kind = CPK_CORNER;
        earlierTight = earlierTight || tight;
        earlierPart = true;
    }
    curve->SetModified(-1);
}

void CAamaWriter::MoveFoldAxisToCutOutline(CGPattern* piece, CGPCurve* outline, CGDCurve* cut) {
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    piece->GetSymmetryAxis(a, b);
    CGPCtrlPoint* ca = a ? outline->FindCtrlPointByPoint(a) : nullptr;
    CGPCtrlPoint* cb = b ? outline->FindCtrlPointByPoint(b) : nullptr;
    CGDPoint* first = nullptr;
    CGDPoint* second = nullptr;
    if (ca && cb && ca != cb && cut) {
        const int base = m_nBaseSize;
        int before[2] = {kNoCtrlPos, kNoCtrlPos}, at[2] = {kNoCtrlPos, kNoCtrlPos}, after[2] = {kNoCtrlPos, kNoCtrlPos};
        bool located = true;
        const CPoint ends[2] = {a->GetPosition(base), b->GetPosition(base)};
        for (int k = 0; k < 2 && located; ++k) {
            CPoint foot;
            double d = 0;
            located = cut->FindCtrlPointsAround(base, m_dTolerance, ends[k], foot, d, before[k], at[k], after[k]);
        }
        auto pointAt = [&](int pos) {
            CGDCtrlPoint* c = cut->GetCtrlPointAt(pos);
            return c ? c->designPoint : nullptr;
        };
        const int n = cut->GetCtrlPointCount();
        auto next = [&](int pos) { return n > 0 ? (pos + 1) % n : pos; };
        if (located) {
            if (before[0] == before[1] && after[0] == after[1]) {
                // Both in one span: its ends.
                first = pointAt(before[0]);
                second = pointAt(after[0]);
            } else if (next(after[0]) == before[1] && after[0] != kNoCtrlPos) {
                // One whole span between the axis points' spans: the fold.
                first = pointAt(after[0]);
                second = pointAt(before[1]);
            } else if (next(after[1]) == before[0] && after[1] != kNoCtrlPos) {
                first = pointAt(before[0]);
                second = pointAt(after[1]);
            } else if (after[0] == before[1]) {
                // Spans that touch: the control point where they meet and its neighbour.
                if (at[0] == after[0]) {
                    first = pointAt(after[0]);
                    second = pointAt(after[1]);
                } else if (at[1] == before[1]) {
                    first = pointAt(before[0]);
                    second = pointAt(before[1]);
                }
            }
        }
    }
    if (!first || !second || first == second) first = second = nullptr;
    piece->SetSymmetryAxis(first, second);
}
