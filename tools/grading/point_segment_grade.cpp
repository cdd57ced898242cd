#include "tools/grading/point_segment_grade.h"

#include <cmath>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/document/grade_spans.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

bool SegmentFootRatio(CPoint a, CPoint b, CPoint p, double minLength, double& ratio) {
    double length = 0;
    DistanceD(a, b, length);
    if (RoundToInt(length) < minLength) return false;
    CPoint foot;
    ProjectPointOnLine(a, b, p, foot);
    ratio = GetSegmentRatio(foot, a, b);
    return true;
}

bool PointAlongSegment(CPoint aSize, CPoint bSize, CPoint pSize, double ratio, double minLength, CPoint& out) {
    double length = 0;
    DistanceD(aSize, bSize, length);
    if (RoundToInt(length) < minLength) return false;
    CPoint foot, target;
    ProjectPointOnLine(aSize, bSize, pSize, foot);
    PointAtRatio(target, aSize, bSize, ratio);
    out = pSize + (target - foot);
    return true;
}

int GradePointAlongSegment(const CGDPoint* a, const CGDPoint* b, CGDPoint* p, int workingSize) {
    CGStyle* style = p ? p->GetStyle() : nullptr;
    if (!a || !b || !style || a == b || a == p || b == p) return 0;
    const double u = style->GetUnitsPerMM();
    double ratio = 0;
    if (!SegmentFootRatio(a->GetPosition(workingSize), b->GetPosition(workingSize), p->GetPosition(workingSize), u,
                          ratio))
        return 0;
    int moved = 0;
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        if (s == workingSize) continue;
        CPoint at;
        if (!PointAlongSegment(a->GetPosition(s), b->GetPosition(s), p->GetPosition(s), ratio, u, at)) continue;
        if (at != p->GetPosition(s)) ++moved;
        p->SetPosition(s, at);
    }
    return moved;
}

void DetachPlainOutlineUsers(CGPattern* pattern, CGDPoint* p) {
    if (!pattern || !p) return;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        auto* curve = e && (e->GetType() & kAnyOutline) ? dynamic_cast<CGPCurve*>(e) : nullptr;
        CGPCtrlPoint* cp = curve ? curve->FindCtrlPointByPoint(p) : nullptr;
        if (!cp || cp->m_bGraded) continue;
        CGDPoint* copy = CopyDesignPoint(pattern, p);
        if (!copy) return;
        for (int k = 0; k < pattern->GetElementCount(); ++k) {
            CGPPrimitive* other = pattern->GetElementAt(k);
            if (other && other != curve && other->RefersToPattern(curve) && other->RefersToDesign(p))
                other->ReplaceDesignRef(p, copy);
        }
        curve->ReplaceDesignRef(p, copy);
    }
}

CPoint ChooseSegmentAxis(CPoint a, CPoint spot, CPoint horizontal, CPoint vertical) {
    CPoint footH, footV;
    ProjectPointOnLine(a, a + horizontal, spot, footH);
    ProjectPointOnLine(a, a + vertical, spot, footV);
    double toH = 0, toV = 0;
    DistanceD(spot, footH, toH);
    DistanceD(spot, footV, toV);
    return toH >= toV ? vertical : horizontal;
}

CPoint AxisCrossingOnLine(CPoint a, CPoint axis, const CPointList& line, CPoint spot) {
    CPointList crossings;
    if (axis == CPoint() || line.size() < 2 || !IntersectLineThroughPolyline(a, a + axis, line, crossings) ||
        crossings.empty())
        return a;
    int dist = 0;
    return NearestListPoint(spot, crossings, dist);
}
