// Cutting a plot line at the pattern's laser templates: a cutter leaves out
// the parts of lines that lie inside a template's cut-outs.
#include <algorithm>

#include "geometry/point_in_outline.h"
#include "geometry/polyline_intersections.h"
#include "geometry/transforms.h"
#include "model/curves/ctrl_point.h"
#include "model/pattern.h"

namespace {

// Where a segment's ends lie with respect to one outline of a template.
struct SideTest {
    int a = -1, b = -1;      // 1 inside, -1 outside, 0 on the outline (-1 without an outline)
    CPointList crossings;
    int Sum() const { return a + b; }
    bool Mixed() const { return (a == 1 && b == -1) || (a == -1 && b == 1); }
};

SideTest Classify(CPoint a, CPoint b, const CPointList& path, const CPointList& array) {
    SideTest t;
    if (array.empty()) return t;
    const int n = static_cast<int>(array.size());
    t.a = PointInPolygonArray(a, array.data(), n);
    t.b = PointInPolygonArray(b, array.data(), n);
    IntersectPolylines({a, b}, path, t.crossings);
    return t;
}

CPoint NearestLaserPoint(CPoint p, const CPointList& list) {
    int dist = 0;
    return NearestListPoint(p, list, dist);
}

// The piece of A->B that survives the template; false when nothing does.
bool KeptPiece(CPoint a, CPoint b, const SideTest& first, const SideTest& second, CPoint& s, CPoint& e) {
    auto across = [&](const SideTest& t) {
        s = NearestLaserPoint(a, t.crossings);
        e = NearestLaserPoint(b, t.crossings);
    };
    auto half = [&](const SideTest& t) {
        if (t.a == 1) {
            s = NearestLaserPoint(b, t.crossings);
            e = b;
        } else {
            s = a;
            e = NearestLaserPoint(a, t.crossings);
        }
    };
    if (first.Sum() == 1 || second.Sum() == 1) return false;
    if (first.Sum() == 2 && first.crossings.size() >= 2) return across(first), true;
    if (second.Sum() == 2 && second.crossings.size() >= 2) return across(second), true;
    if (first.Mixed() && !first.crossings.empty()) return half(first), true;
    if (second.Sum() != 0 || second.a == second.b) {
        s = a;
        e = b;
        return true;
    }
    if (second.Mixed() && !second.crossings.empty()) return half(second), true;
    return false;
}

// Adds S->E to a record it continues, or as a record of its own.
void JoinPiece(CCurveLineList& out, const CCurveLineRec& from, CPoint s, CPoint e) {
    using Rule = bool (*)(CCurveLineRec&, CPoint, CPoint);
    static const Rule rules[] = {
        [](CCurveLineRec& r, CPoint s, CPoint e) { return r.points.back() == s && (r.points.push_back(e), true); },
        [](CCurveLineRec& r, CPoint s, CPoint e) { return r.points.front() == s && (r.points.insert(r.points.begin(), e), true); },
        [](CCurveLineRec& r, CPoint s, CPoint e) { return r.points.back() == e && (r.points.push_back(s), true); },
        [](CCurveLineRec& r, CPoint s, CPoint e) { return r.points.front() == e && (r.points.insert(r.points.begin(), s), true); },
    };
    for (Rule rule : rules)
        for (CCurveLineRec& r : out)
            if (r.points.size() > 1 && rule(r, s, e)) return;
    CCurveLineRec piece = from;
    piece.points = {s, e};
    out.push_back(std::move(piece));
}

}  // namespace

void CGPattern::CutLinesAtLaserTemplates(int size, const CPointList& line, const std::vector<CGPPrimitive*>& templates,
                                         std::vector<CCurveLineRec>& out) {
    out.assign(1, CCurveLineRec{});
    out[0].points = line;
    if (!ValidSize(size)) return;
    for (CGPPrimitive* t : templates) {
        const auto& records = m_laserRecords[size];
        auto rec = std::find_if(records.begin(), records.end(), [&](const CGLaserPathRec& r) { return r.element == t; });
        if (rec == records.end()) continue;
        CCurveLineList next;
        for (const CCurveLineRec& r : out) {
            for (size_t i = 0; i + 1 < r.points.size(); ++i) {
                const CPoint a = r.points[i], b = r.points[i + 1];
                if (a == b) continue;
                CPoint s, e;
                if (KeptPiece(a, b, Classify(a, b, rec->firstPath, rec->firstPoints),
                              Classify(a, b, rec->secondPath, rec->secondPoints), s, e) && s != e)
                    JoinPiece(next, r, s, e);
            }
        }
        out = std::move(next);
    }
}
