// Convex notches ("凸剪口(边线的一部分)"): each notch becomes a small outward
// bump of the outline itself, made of three control points: the two ends of
// its base on the outline, half the notch width either side of the notch,
// and its tip, the notch position moved out by the notch depth. Every size
// keeps the bump's shape and follows the notch position's grading.
#include <algorithm>
#include <cmath>

#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/locate.h"
#include "geometry/point_in_polygon.h"
#include "geometry/polyline_parts.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// a follows b from size s into every other size: a(i) = a(s) + b(i) - b(s).
void AamaCopyGradeOffsets(CGDPoint* a, const CGDPoint* b, int s, int sizes) {
    if (!a || !b) return;
    const CPoint as = a->GetPosition(s), bs = b->GetPosition(s);
    for (int i = 0; i < sizes; ++i) {
        if (i == s) continue;
        const CPoint bi = b->GetPosition(i);
        a->SetPosition(i, CPoint(as.x + bi.x - bs.x, as.y + bi.y - bs.y));
    }
}

// The tip of a notch without a shape of its own: out of the outline across
// the chord of the bump's base, turned by the notch's angle.
CPoint AamaBisectorTip(const CPointList& outline, CPoint p, CPoint a, CPoint b, int depth, double angleDeg) {
    double nx = -(double(b.y) - a.y), ny = double(b.x) - a.x;
    const double len = std::hypot(nx, ny);
    if (len < 1e-9) return p;
    nx /= len;
    ny /= len;
    const CPoint probe(static_cast<int>(std::lround(p.x + nx * depth)), static_cast<int>(std::lround(p.y + ny * depth)));
    if (PtInPolygonRgn(probe.x, probe.y, outline)) {
        nx = -nx;
        ny = -ny;
    }
    const double t = -angleDeg * 3.14159265359 / 180.0;
    const double rx = nx * std::cos(t) - ny * std::sin(t), ry = nx * std::sin(t) + ny * std::cos(t);
    return CPoint(static_cast<int>(std::lround(p.x + rx * depth)), static_cast<int>(std::lround(p.y + ry * depth)));
}

bool AamaListed(const std::vector<CGPCtrlPoint*>& list, const CGPCtrlPoint* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

CNotchShapeRec CAamaWriter::NotchShapeOf(CGPNotchBase* notch) const {
    CNotchShapeRec r;
    const CGPNotchBase::ShapeParams params = notch->GetShapeParams();
    r.dAngle = params.angle;
    r.nDepth = params.depth > 0 ? params.depth
                                : static_cast<int>(std::lround(m_options.notchDepth * m_nUnitsPerMM / 10000.0));
    r.nWidth = params.width > 0 ? params.width
                                : static_cast<int>(std::lround(m_options.notchWidth * m_nUnitsPerMM / 10000.0));
    CShapePointsList records;
    if (notch->GetOutline2(m_nBaseSize, records) && !records.empty() && records[0].m_ptTip != records[0].m_ptBase) {
        r.ptNotch = records[0].m_ptBase;
        r.ptShape = records[0].m_ptTip;
        r.bShaped = true;
    }
    return r;
}

void CAamaWriter::MakeConvexNotches(const std::vector<CGPCtrlPoint*>& points, const std::vector<CNotchShapeRec>& shapes) {
    const int base = m_nBaseSize;
    const int sizes = m_pStyle->GetSizeCount();
    std::vector<std::pair<CPoint, const CGPCurve*>> seen;
    std::vector<CGPCtrlPoint*> done, removal;
    for (std::size_t k = 0; k < points.size(); ++k) {
        CGPCtrlPoint* c = points[k];
        CGPCurve* curve = c->m_pCurve;
        const CNotchShapeRec r = k < shapes.size() ? shapes[k] : CNotchShapeRec();
        const CPoint p = c->GetPos(base);
        if (std::find(seen.begin(), seen.end(), std::make_pair(p, static_cast<const CGPCurve*>(curve))) != seen.end()) {
            // A second notch at the same place: its control point goes.
            if (!AamaListed(done, c) && !AamaListed(removal, c)) removal.push_back(c);
            continue;
        }
        seen.emplace_back(p, curve);
        if (AamaListed(done, c)) continue;
        done.push_back(c);
        if (!curve || !c->m_pPoint || curve->GetCtrlPointIndex(c) < 0) continue;
        CGPattern* piece = curve->GetPattern();
        curve->SetModified(base);
        CPointList outline;
        curve->GetPoints(base, outline);
        if (outline.size() < 3) continue;
        const double h = r.nWidth / 2;
        CPoint a = p, b = p;
        if (!PointAtDistanceOnClosedPolyline(outline, p, h, &a) || !PointAtDistanceOnClosedPolyline(outline, p, -h, &b))
            continue;
        CGDPoint* pa = AddPiecePoint(piece, a);
        CGDPoint* pb = AddPiecePoint(piece, b);
        AamaCopyGradeOffsets(pa, c->m_pPoint, base, sizes);
        AamaCopyGradeOffsets(pb, c->m_pPoint, base, sizes);
        // The neighbours the bump's base may cover, before the bump is in.
        CCtrlPointPtrs ctrl;
        curve->GetCtrlPoints(ctrl);
        const int n = static_cast<int>(ctrl.size());
        const int at = curve->GetCtrlPointIndex(c);
        CGPCtrlPoint* before = ctrl[(at + n - 1) % n];
        CGPCtrlPoint* after = ctrl[(at + 1) % n];
        auto corner = [&](CGDPoint* point) {
            auto made = std::make_unique<CGPCtrlPoint>(curve);
            made->m_nKind = CPK_SEGMENT_END;
            made->m_bGraded = 1;
            made->m_pPoint = point;
            return made;
        };
        curve->InsertCtrlPointAfter(curve->GetCtrlPointIndex(c), corner(pa), false);
        curve->InsertCtrlPointBefore(curve->GetCtrlPointIndex(c), corner(pb), false);
        const CPoint tip = r.bShaped && p == r.ptNotch
                               ? CPoint(2 * p.x - r.ptShape.x, 2 * p.y - r.ptShape.y)
                               : AamaBisectorTip(outline, p, a, b, r.nDepth, r.dAngle);
        c->m_pPoint->SetPosition(base, tip);
        AamaCopyGradeOffsets(c->m_pPoint, pb, base, sizes);
        c->m_bGraded = 1;
        c->m_nKind = CPK_SEGMENT_END;
        // A control point that lies on the bump's base has no place left.
        CPointList covered;
        if (!GetClosedOutlinePartVia(m_nUnitsPerMM, outline, b, p, a, covered)) continue;
        for (CGPCtrlPoint* neighbour : {before, after}) {
            if (neighbour == c || AamaListed(points, neighbour) || AamaListed(removal, neighbour)) continue;
            if (std::find(covered.begin(), covered.end(), neighbour->GetPos(base)) != covered.end())
                removal.push_back(neighbour);
        }
    }
    for (CGPCtrlPoint* c : removal)
        if (CGPCurve* curve = c->m_pCurve; curve && curve->GetCtrlPointIndex(c) >= 0) {
            curve->RemoveCtrlPoint(c);
            curve->SetModified(-1);
        }
    for (CGPCtrlPoint* c : done)
        if (c->m_pCurve) c->m_pCurve->SetModified(-1);
}
