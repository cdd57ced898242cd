#include "tools/notch/notch_line_ends.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

namespace {

double NotchLineEndGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The nearest control point when it is a grade point or sits exactly there,
// else the nearest grade point (the nearest control point when none is).
CGPCtrlPoint* NotchLineEndReference(const CGPCurve& outline, int size, CPoint at) {
    CCtrlPointPtrs points;
    outline.GetCtrlPoints(points);
    CGPCtrlPoint* nearest = nullptr;
    CGPCtrlPoint* nearestGraded = nullptr;
    for (CGPCtrlPoint* cp : points) {
        if (!cp->m_pPoint) continue;
        const double d = NotchLineEndGap(cp->GetPos(size), at);
        if (!nearest || d < NotchLineEndGap(nearest->GetPos(size), at)) nearest = cp;
        if (cp->m_bGraded && (!nearestGraded || d < NotchLineEndGap(nearestGraded->GetPos(size), at))) nearestGraded = cp;
    }
    if (!nearest || nearest->m_bGraded || nearest->GetPos(size) == at || !nearestGraded) return nearest;
    return nearestGraded;
}

}  // namespace

bool FindNotchLineEndAt(CGPattern* pattern, int size, CPoint q, double tol, CNotchLineTarget& out) {
    if (!pattern) return false;
    for (CGPPrimitive* e : pattern->GetSizeElements(size)) {
        if (!e || e->GetType() != kAssistantLine) continue;
        auto* line = static_cast<CGPAssistantLine*>(e);
        CGDPPrimitive* curve = line->GetDesignCurve();
        if (!curve || !line->IsVisible()) continue;
        CPointList points;
        curve->CalcPoints(size, points);
        if (points.size() < 2) continue;
        for (int end = 0; end < 2; ++end) {
            if (NotchLineEndGap(end ? points.back() : points.front(), q) <= tol) {
                out = {line, end};
                return true;
            }
        }
    }
    return false;
}

CGPNotch* AddNotchAtLineEnd(const CNotchLineTarget& target, const CToolNotchDefaults& defaults) {
    CGPAssistantLine* line = target.line;
    CGPattern* pattern = line ? line->GetPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style) return nullptr;
    const int base = style->GetBaseSize();
    const int sizes = style->GetSizeCount();
    const int upm = style->GetUnitsPerMM();
    const double tolerance = upm * 0.1;
    CGPPrimitive* found = nullptr;
    if (!pattern->FindSizeElementByType(base, kOutline, found)) return nullptr;
    auto* outline = static_cast<CGPCurve*>(found);

    // The line's own notch at that end gives where and which way it meets the border.
    int atStart = 0, atEnd = 0, command = 0, kind = 0, depth = 0, width = 0;
    line->GetEndNotches(atStart, atEnd, command, kind, depth, width);
    if (!atStart && !atEnd) {
        command = defaults.command;
        kind = defaults.kind;
        depth = UnitsFromTenThousandths(defaults.depth, upm);
        width = UnitsFromTenThousandths(defaults.width, upm);
    }
    line->SetEndNotches(target.end == 0 ? 1 : atStart, target.end == 1 ? 1 : atEnd, command, kind, depth, width);
    line->SetModified(-1);
    std::vector<CPoint> from(static_cast<std::size_t>(sizes)), toward(static_cast<std::size_t>(sizes));
    bool directed = true;
    for (int s = 0; s < sizes; ++s) {
        const CGPShapePoints shape = target.end == 0 ? line->GetStartNotchShape(s) : line->GetEndNotchShape(s);
        from[static_cast<std::size_t>(s)] = shape.m_ptBase;
        toward[static_cast<std::size_t>(s)] = shape.m_ptTip;
        directed = directed && shape.m_ptBase != shape.m_ptTip;
    }
    line->SetEndNotches(atStart, atEnd, command, kind, depth, width);
    line->SetModified(-1);
    if (!directed) return nullptr;

    // Each size's crossing of the line through those points with the outline.
    std::vector<CPoint> at(static_cast<std::size_t>(sizes));
    std::vector<CPointList> outlines(static_cast<std::size_t>(sizes));
    for (int s = 0; s < sizes; ++s) {
        CPointList& poly = outlines[static_cast<std::size_t>(s)];
        outline->GetPoints(s, poly);
        if (poly.size() < 3) return nullptr;
        CPointList closed = poly, crossings;
        closed.push_back(poly.front());
        if (IntersectLineThroughPolyline(from[static_cast<std::size_t>(s)], toward[static_cast<std::size_t>(s)], closed,
                                         crossings) <= 0 ||
            crossings.empty())
            return nullptr;
        int gap = 0;
        at[static_cast<std::size_t>(s)] = NearestListPoint(from[static_cast<std::size_t>(s)], crossings, gap);
    }
    // A notch already there in every size: nothing new.
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        auto* other = dynamic_cast<CGPNotchBase*>(pattern->GetElementAt(i));
        if (!other || other->GetType() != kNotch || other->GetCurve() != outline) continue;
        bool same = true;
        for (int s = 0; s < sizes && same; ++s)
            same = NotchLineEndGap(other->CalcPosition(s), at[static_cast<std::size_t>(s)]) <= tolerance;
        if (same) return nullptr;
    }
    CGPCtrlPoint* reference = NotchLineEndReference(*outline, base, at[static_cast<std::size_t>(base)]);
    if (!reference) return nullptr;
    // The shorter way along the outline, backwards as a negative distance.
    std::vector<int> values(static_cast<std::size_t>(sizes), 0);
    for (int s = 0; s < sizes; ++s) {
        const CPoint ref = reference->GetPos(s), pos = at[static_cast<std::size_t>(s)];
        if (ref == pos) continue;
        const CPointList& poly = outlines[static_cast<std::size_t>(s)];
        CPointList part;
        double d = 0, total = 0;
        if (GetClosedOutlinePartFwd(upm, poly, ref, pos, part) && part.size() >= 2) PolylineLengthD(part, d);
        ClosedPolylineLengthD(poly, total);
        values[static_cast<std::size_t>(s)] = RoundToInt(total - d < d ? -(total - d) : d);
    }
    auto notch = std::make_unique<CGPNotch>(pattern);
    notch->SetPlacement0List(outline, reference->m_pPoint, values, std::max(1, defaults.count),
                             UnitsFromTenThousandths(defaults.spacing, upm), defaults.oneWay);
    notch->SetShapeParams(defaults.kind, UnitsFromTenThousandths(defaults.depth, upm),
                          UnitsFromTenThousandths(defaults.width, upm), 0.0, defaults.command, 0, 0, 0);
    auto* raw = static_cast<CGPNotch*>(pattern->AddElement(std::move(notch)));
    for (int s = 0; s < sizes; ++s)
        if (pattern->IsSizeElement(s, line)) pattern->AddSizeElement(s, raw);
    raw->SetModified(-1);
    return raw;
}
