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
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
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

void CAamaWriter::AddCutNotchCtrlPoints(CGDCurve* cut, CGPCurve* outline, std::vector<CGDCtrlPoint*>& points,
                                        std::vector<CNotchShapeRec>& shapes) {
    const int base = m_nBaseSize;
    const int sizes = m_pStyle->GetSizeCount();
    const double snap = m_nUnitsPerMM * 0.5;
    const std::vector<CGPPrimitive*> elements = outline->GetPattern()->GetSizeElements(base);
    for (CGPPrimitive* e : elements) {
        auto* notch = e->GetType() == kNotch ? dynamic_cast<CGPNotchBase*>(e) : nullptr;
        if (!notch || notch->GetPlacement().curve != outline) continue;
        CShapePointsList records;
        if (!notch->GetOutline(base, records)) continue;
        // Each size's marks on its seam-allowance line, by record.
        std::vector<CShapePointsList> sizeRecords(sizes);
        for (int s = 0; s < sizes; ++s)
            if (!notch->GetOutline(s, sizeRecords[s])) sizeRecords[s].clear();
        const CGPNotchBase::ShapeParams params = notch->GetShapeParams();
        for (std::size_t k = 0; k < records.size(); ++k) {
            CPointList polyline;
            cut->CalcPoints(base, polyline);
            if (polyline.size() < 3) return;
            const CPoint n = ProjectOnPolyline(polyline, records[k].m_ptBase);
            CPoint foot;
            double distance = 0;
            int before = kNoCtrlPos, at = kNoCtrlPos, after = kNoCtrlPos;
            if (!cut->FindCtrlPointsAround(base, m_dTolerance, n, foot, distance, before, at, after)) continue;
            CNotchShapeRec shape = NotchShapeOf(notch);
            shape.dAngle = params.angle;
            shape.bShaped = records[k].m_ptTip != records[k].m_ptBase;
            shape.ptNotch = foot;
            shape.ptShape = records[k].m_ptTip + (foot - records[k].m_ptBase);
            CGDCtrlPoint* chosen = at != kNoCtrlPos ? cut->GetCtrlPointAt(at) : nullptr;
            if (!chosen) {
                CGDCtrlPoint* prev = cut->GetCtrlPointAt(before);
                CGDCtrlPoint* next = cut->GetCtrlPointAt(after);
                if (!prev || !next || !prev->designPoint || !next->designPoint) continue;
                const CPoint p = prev->designPoint->GetPosition(base), q = next->designPoint->GetPosition(base);
                const double d1 = std::hypot(double(foot.x) - p.x, double(foot.y) - p.y);
                const double d2 = std::hypot(double(foot.x) - q.x, double(foot.y) - q.y);
                if (d1 < snap || d2 < snap) {
                    // A control point this close moves onto the notch.
                    chosen = d1 < snap ? prev : next;
                } else {
                    auto made = std::make_unique<CGDCtrlPoint>();
                    made->kind = prev->kind == CPK_CURVE || next->kind == CPK_CURVE ? CPK_CURVE : CPK_CORNER;
                    made->isGradePoint = 1;
                    made->designPoint = AddPiecePoint(outline->GetPattern(), foot);
                    chosen = made.get();
                    cut->InsertCtrlPointAfter(before, std::move(made));
                }
                // The point follows the notch's mark in every size.
                chosen->designPoint->SetPosition(base, foot);
                for (int s = 0; s < sizes; ++s) {
                    if (s == base || k >= sizeRecords[s].size()) continue;
                    CPointList sizeLine;
                    cut->CalcPoints(s, sizeLine);
                    chosen->designPoint->SetPosition(s, ProjectOnPolyline(sizeLine, sizeRecords[s][k].m_ptBase));
                }
                chosen->isGradePoint = 1;
                cut->SetModified(-1);
            }
            points.push_back(chosen);
            shapes.push_back(shape);
        }
    }
}

void CAamaWriter::MakeCutConvexNotches(const std::vector<CGDCtrlPoint*>& points, CGDCurve* cut,
                                       const std::vector<CNotchShapeRec>& shapes) {
    const int base = m_nBaseSize;
    const int sizes = m_pStyle->GetSizeCount();
    std::vector<CPoint> seen;
    std::vector<CGDCtrlPoint*> removal;
    auto listed = [](const std::vector<CGDCtrlPoint*>& list, const CGDCtrlPoint* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    for (std::size_t k = 0; k < points.size(); ++k) {
        CGDCtrlPoint* c = points[k];
        if (!c || !c->designPoint) continue;
        const CNotchShapeRec r = k < shapes.size() ? shapes[k] : CNotchShapeRec();
        const CPoint p = c->designPoint->GetPosition(base);
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) {
            // A second notch at the same place: its control point goes.
            if (!listed(removal, c) && std::find(points.begin(), points.begin() + k, c) == points.begin() + k)
                removal.push_back(c);
            continue;
        }
        seen.push_back(p);
        if (cut->FindCtrlPoint(c) < 0) continue;
        CPointList outline;
        cut->CalcPoints(base, outline);
        if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
        if (outline.size() < 3) continue;
        const double h = r.nWidth / 2;
        CPoint a = p, b = p;
        if (!PointAtDistanceOnClosedPolyline(outline, p, h, &a) || !PointAtDistanceOnClosedPolyline(outline, p, -h, &b))
            continue;
        CGPattern* piece = cut->GetOwnerPattern();
        if (!piece) continue;
        CGDPoint* pa = AddPiecePoint(piece, a);
        CGDPoint* pb = AddPiecePoint(piece, b);
        AamaCopyGradeOffsets(pa, c->designPoint, base, sizes);
        AamaCopyGradeOffsets(pb, c->designPoint, base, sizes);
        // The neighbours the bump's base may cover, before the bump is in.
        const int n = cut->GetCtrlPointCount();
        const int at = cut->FindCtrlPoint(c);
        CGDCtrlPoint* before = cut->GetCtrlPointAt((at + n - 1) % n);
        CGDCtrlPoint* after = cut->GetCtrlPointAt((at + 1) % n);
        auto corner = [&](CGDPoint* point) {
            auto made = std::make_unique<CGDCtrlPoint>();
            made->kind = CPK_CORNER;
            made->isGradePoint = 1;
            made->designPoint = point;
            return made;
        };
        cut->InsertCtrlPointAfter(at, corner(pa));
        // Before C: after its predecessor, or at the end of the closed list.
        cut->InsertCtrlPointAfter(at > 0 ? at - 1 : cut->GetCtrlPointCount() - 1, corner(pb));
        const CPoint tip = r.bShaped && p == r.ptNotch ? CPoint(2 * p.x - r.ptShape.x, 2 * p.y - r.ptShape.y)
                                                       : AamaBisectorTip(outline, p, a, b, r.nDepth, r.dAngle);
        c->designPoint->SetPosition(base, tip);
        AamaCopyGradeOffsets(c->designPoint, pb, base, sizes);
        c->isGradePoint = 1;
        c->kind = CPK_CORNER;
        // A control point that lies on the bump's base has no place left.
        CPointList covered;
        if (!GetClosedOutlinePartVia(m_nUnitsPerMM, outline, b, p, a, covered)) continue;
        for (CGDCtrlPoint* neighbour : {before, after}) {
            if (!neighbour || neighbour == c || !neighbour->designPoint || listed(points, neighbour) ||
                listed(removal, neighbour))
                continue;
            if (std::find(covered.begin(), covered.end(), neighbour->designPoint->GetPosition(base)) != covered.end())
                removal.push_back(neighbour);
        }
    }
    // The cutting outline gives up control points only to as many bumps.
    if (!removal.empty() && points.size() >= removal.size()) {
        CtrlPointOwnedList all = cut->ReleaseCtrlPoints();
        CtrlPointOwnedList kept;
        for (auto& c : all)
            if (!listed(removal, c.get())) kept.push_back(std::move(c));
        cut->SetCtrlPoints(std::move(kept));
    }
    cut->SetModified(-1);
}
