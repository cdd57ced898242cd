#include "tools/seam/swap_notches.h"

#include <memory>

#include "geometry/circles.h"
#include "geometry/normals.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// The notch of a group whose position stands for the group: the first of a
// one-way group, else the middle one (of an even count, the pair around
// the middle, whose halfway point is taken).
int SwapNotchReferenceIndex(int count, bool oneWay) {
    const int n = std::max(1, count);
    return oneWay ? 0 : (n % 2 == 1 ? n / 2 : n / 2 - 1);
}

bool SwapNotchReference(const CShapePointsList& marks, int count, bool oneWay, CPoint& out) {
    if (marks.empty()) return false;
    const int n = std::max(1, count);
    const int t = SwapNotchReferenceIndex(count, oneWay);
    if (t >= static_cast<int>(marks.size())) return false;
    out = marks[t].m_ptBase;
    if (!oneWay && n % 2 == 0 && t + 1 < static_cast<int>(marks.size())) {
        const CPoint q = marks[t + 1].m_ptBase;
        out = CPoint((out.x + q.x) / 2, (out.y + q.y) / 2);
    }
    return true;
}

// The notch angle that points a mark at `at` on the closed outline the way
// the captured mark pointed: measured from the outline's bisector there, in
// degrees within (-180, 180].
std::optional<double> SwapNotchAngle(const CPointList& outline, CPoint at, std::pair<CPoint, CPoint> direction,
                                     int upm) {
    CPoint bisector;
    if (!BisectorPointOnClosedPolyline(outline, at, upm * 0.5, upm * 0.1, 10 * upm, bisector) || bisector == at)
        return std::nullopt;
    const CPoint along = at + (direction.second - direction.first);
    double degrees = AngleBetweenLines(at, bisector, at, along) * 180.0 / 3.14159265359;
    if (degrees > 180.0) degrees -= 360.0;
    return degrees;
}

CGPNotchBase* SwapAddNotchToPattern(CGPattern* pattern, std::unique_ptr<CGPNotchBase> notch) {
    auto* raw = static_cast<CGPNotchBase*>(pattern->AddElement(std::move(notch)));
    pattern->AddSizeElement(-1, raw);
    raw->SetModified(-1);
    return raw;
}

}  // namespace

std::vector<CSwapNotch> CaptureSwapNotches(CGPattern* pattern, CGPCurve* curve) {
    std::vector<CSwapNotch> out;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || !curve) return out;
    const int sizes = style->GetSizeCount();
    for (CGPPrimitive* e : pattern->GetSizeElements(style->GetBaseSize())) {
        if (e->GetType() != kNotch) continue;
        auto* notch = static_cast<CGPNotchBase*>(e);
        if (notch->GetCurve() != curve) continue;
        CSwapNotch c{notch, notch->GetPlacement(), notch->GetShapeParams(), {}};
        c.onCutLine.resize(sizes);
        for (int s = 0; s < sizes; ++s) {
            CShapePointsList marks;
            CPoint at;
            if (notch->GetOutline(s, marks) && SwapNotchReference(marks, c.placement.count, c.placement.oneWay != 0, at)) {
                c.onCutLine[s] = at;
                const auto& mark = marks[static_cast<std::size_t>(SwapNotchReferenceIndex(c.placement.count, c.placement.oneWay != 0))];
                if (s == style->GetBaseSize() && mark.m_ptBase != mark.m_ptTip)
                    c.baseDirection = std::make_pair(mark.m_ptBase, mark.m_ptTip);
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

CGPNotch* PlaceNotchOnNewOutline(CGPattern* pattern, const CSwapNotch& captured, CGPCurve* outline) {
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || !outline) return nullptr;
    const int base = style->GetBaseSize(), sizes = style->GetSizeCount(), upm = style->GetUnitsPerMM();
    if (base < 0 || base >= static_cast<int>(captured.onCutLine.size()) || !captured.onCutLine[base]) return nullptr;
    // The control point that starts the span the notch now lies in (or the
    // one it lies on) is the new reference point.
    CGPCtrlPoint *before = nullptr, *at = nullptr, *after = nullptr;
    CPoint nearest;
    double dist = 0;
    if (!outline->FindPointSpanCtrl(base, upm * 0.1, *captured.onCutLine[base], nearest, dist, before, at, after))
        return nullptr;
    CGPCtrlPoint* ref = at ? at : before;
    if (!ref || !ref->m_pPoint) return nullptr;
    std::vector<int> distances(sizes, 0);
    std::vector<bool> measured(sizes, false);
    for (int s = 0; s < sizes; ++s) {
        if (!captured.onCutLine[s]) continue;
        const CPoint from = ref->GetPos(s), to = *captured.onCutLine[s];
        if (from == to) {
            measured[s] = true;
            continue;
        }
        CPointList line, part;
        outline->GetPoints(s, line);
        if (!GetClosedOutlinePartFwd(upm, line, from, to, part)) continue;
        distances[s] = PolylineLength(part);
        measured[s] = true;
    }
    if (!measured[base]) return nullptr;
    for (int s = 0; s < sizes; ++s)
        if (!measured[s]) distances[s] = distances[base];
    auto notch = std::make_unique<CGPNotch>(pattern);
    notch->SetPlacement0List(outline, ref->m_pPoint, distances, captured.placement.count, captured.placement.spacing,
                             captured.placement.oneWay);
    CGPNotchBase::ShapeParams shape = captured.shape;
    if (captured.baseDirection) {
        CPointList line;
        outline->GetPoints(base, line);
        if (auto angle = SwapNotchAngle(line, *captured.onCutLine[base], *captured.baseDirection, upm)) shape.angle = *angle;
    }
    notch->SetShapeParams(shape);
    return static_cast<CGPNotch*>(SwapAddNotchToPattern(pattern, std::move(notch)));
}

CGPNotchBase* CopyNotchOnto(CGPattern* pattern, const CGPNotchBase& source, CGPCurve* curve, bool linked) {
    if (!pattern || !curve) return nullptr;
    std::unique_ptr<CGPNotchBase> notch;
    if (linked) notch = std::make_unique<CGPLinkedNotch>(pattern);
    else notch = std::make_unique<CGPNotch>(pattern);
    const CGPNotchBase::Placement p = source.GetPlacement();
    switch (p.mode) {
    case kNotchAtRatio:
        notch->SetPlacement1(curve, p.point1, p.point2, p.ratios, p.count, p.spacing, p.oneWay);
        break;
    case kNotchAtCorner:
        notch->SetPlacement2(curve, p.reverse, p.point1);
        break;
    default:
        notch->SetPlacement0List(curve, p.point1, p.distances, p.count, p.spacing, p.oneWay);
        break;
    }
    notch->SetShapeParams(source.GetShapeParams());
    if (source.IsOnAltLine()) notch->SetOnAltLine();
    return SwapAddNotchToPattern(pattern, std::move(notch));
}

void PairNotches(CGPNotchBase* plain, CGPNotchBase* linked, int value) {
    if (auto* p = dynamic_cast<CGPNotch*>(plain)) p->SetLinkedElement(linked);
    if (auto* l = dynamic_cast<CGPLinkedNotch*>(linked)) l->SetLinkedElement(plain, value);
}
