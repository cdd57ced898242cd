#include "model/seam/size_outline_points.h"

#include <algorithm>
#include <cmath>

#include "geometry/locate.h"
#include "geometry/polyline_distances.h"
#include "model/curves/pattern_curve.h"

namespace {

double OutlineRecGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

bool OutlineRecOnCurvePoint(const CGPCtrlPoint* c) { return c && c->m_nKind == CPK_CURVE; }

// The nearest point of the closed seam line to p.
CPoint OutlineNearestOnClosedLine(const CPointList& line, CPoint p) {
    CPointList closed = line;
    if (!closed.empty() && closed.back() != closed.front()) closed.push_back(closed.front());
    CPoint nearest = p;
    double d = 0;
    if (!NearestPointOnPolyline(closed, p, nearest, d)) return p;
    return nearest;
}

bool OutlineOnClosedLine(const CPointList& line, CPoint p, double tol) {
    return FindPointOnClosedPolyline(line, tol, p, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int FindCtrlPointRecord(const CGPCtrlPoint* point, const COutlinePointRecs& recs) {
    for (std::size_t i = 0; i < recs.size(); ++i)
        if (recs[i].pCtrlPoint == point) return static_cast<int>(i);
    return -1;
}

void RemoveNearOutlinePoints(int upm, COutlinePointRecs& recs) {
    const double tol = upm * 0.1;
    for (std::size_t i = 0; i + 1 < recs.size(); ++i) {
        if (OutlineRecGap(recs[i].pt, recs[i + 1].pt) >= tol) continue;
        if (recs[i].pCtrlPoint == recs[i + 1].pCtrlPoint || OutlineRecOnCurvePoint(recs[i].pCtrlPoint))
            recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i));
        else
            recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
}

void RemoveOutlineSpikes(int upm, COutlinePointRecs& recs) {
    const double cosLimit = std::cos(0.05235987755983333);   // 3 degrees
    const double widthLimit2 = double(upm) * upm;             // (1 mm)^2
    std::size_t i = 0;
    while (i < recs.size() && recs.size() > 3) {
        const std::size_t n = recs.size();
        const CPoint r = recs[(i + n - 1) % n].pt, p = recs[i].pt, s = recs[(i + 1) % n].pt;
        const double D = OutlineRecGap(p, r), E = OutlineRecGap(p, s);
        if (std::lround(D) == 0 || std::lround(E) == 0) {
            ++i;
            continue;
        }
        const double rs = OutlineRecGap(r, s);
        const double cosA = (D * D + E * E - rs * rs) / (2 * D * E);
        const double w2 = 2 * std::min(D * D, E * E) * (1 - cosA);
        if (!(cosA > cosLimit && w2 < widthLimit2)) {
            ++i;
            continue;
        }
        if (E < D) {
            const CPoint q(static_cast<int>(std::lround(p.x + (r.x - p.x) * E / D)),
                           static_cast<int>(std::lround(p.y + (r.y - p.y) * E / D)));
            const std::size_t si = (i + 1) % n;
            recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(si));
            if (si < i) --i;
            if (q != r) {
                recs[i].pt = q;   // visited again with the same predecessor
                continue;
            }
        } else if (r == s && recs.size() > 3) {
            const std::size_t si = (i + 1) % n;
            recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(si));
            if (si < i) --i;
        }
        // p goes; the visit goes on at r.
        recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == 0) {
            if (!recs.empty()) std::rotate(recs.rbegin(), recs.rbegin() + 1, recs.rend());
        } else {
            --i;
        }
    }
}

void CollectSizeOutline(int size, CGPCurve* curve, COutlinePointRecs& out) {
    out.clear();
    if (!curve) return;
    curve->EnsureSize(size);
    CPointList seam;
    if (!curve->GetSeamInfo() || !curve->GetSeamLinePoints(size, seam) || seam.size() < 3) return;
    if (seam.back() == seam.front()) seam.pop_back();
    const int upm = curve->StyleUnitsPerMM();
    const double tol = upm * 0.1;
    const CCurveLineList& corners = curve->GetCornerLines(size);
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    // A vertex of the cutting line lies on it: found without a walk along it.
    std::vector<CPoint> vertices(seam.begin(), seam.end());
    const auto before = [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(vertices.begin(), vertices.end(), before);
    const auto onLine = [&](CPoint p) {
        return std::binary_search(vertices.begin(), vertices.end(), p, before) || OutlineOnClosedLine(seam, p, tol);
    };
    for (CGPCtrlPoint* c : points) {
        const CPoint at = c->GetPos(size);
        const std::size_t first = out.size();
        // The corner line the seam builder drew from this point: its points
        // on the cutting line are the corner's points there.
        for (const CCurveLineRec& line : corners) {
            if (line.points.size() < 2 || line.points.front() != at) continue;
            for (std::size_t k = 1; k < line.points.size(); ++k)
                if (onLine(line.points[k]))
                    out.push_back({line.points[k], line.points[k] == at ? 1 : 0, c});
            break;
        }
        if (out.size() == first) {
            const CPoint q = OutlineNearestOnClosedLine(seam, at);
            out.push_back({q, q == at ? 1 : 0, c});
        }
    }
    RemoveNearOutlinePoints(upm, out);
    RemoveOutlineSpikes(upm, out);
    RemoveNearOutlinePoints(upm, out);
    // Every point onto the cutting line; a curve point that is off it goes.
    for (std::size_t i = 0; i < out.size();) {
        if (onLine(out[i].pt)) {
            ++i;
            continue;
        }
        if (OutlineRecOnCurvePoint(out[i].pCtrlPoint)) {
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        out[i].pt = OutlineNearestOnClosedLine(seam, out[i].pt);
        out[i].bOnCtrlPoint = out[i].pCtrlPoint && out[i].pt == out[i].pCtrlPoint->GetPos(size) ? 1 : 0;
        ++i;
    }
}

void MatchSizeOutline(int size, const COutlinePointRecs& base, COutlinePointRecs& recs, const CPointList& seamLine) {
    if (recs.size() == base.size()) return;
    COutlinePointRecs B = base, S = recs;
    const COutlinePointRec firstCollected = recs.empty() ? COutlinePointRec() : recs.front();
    recs.clear();
    auto extract = [](const CGPCtrlPoint* point, COutlinePointRecs& from) {
        COutlinePointRecs taken;
        for (auto it = from.begin(); it != from.end();) {
            if (it->pCtrlPoint == point) {
                taken.push_back(*it);
                it = from.erase(it);
            } else {
                ++it;
            }
        }
        return taken;
    };
    while (!B.empty()) {
        const COutlinePointRec b = B.front();
        if (FindCtrlPointRecord(b.pCtrlPoint, S) < 0) {
            COutlinePointRec r{CPoint(), b.bOnCtrlPoint, b.pCtrlPoint};
            if (recs.empty()) r.pt = firstCollected.pt;
            else if (recs.back().pCtrlPoint == b.pCtrlPoint) r.pt = recs.back().pt;
            else if (b.pCtrlPoint) r.pt = OutlineNearestOnClosedLine(seamLine, b.pCtrlPoint->GetPos(size));
            recs.push_back(r);
            B.erase(B.begin());
            continue;
        }
        const COutlinePointRecs h = extract(b.pCtrlPoint, B), g = extract(b.pCtrlPoint, S);
        if (h.size() == 1) {
            recs.push_back(g.front());
        } else if (h.size() <= g.size()) {
            recs.insert(recs.end(), g.begin(), g.begin() + static_cast<std::ptrdiff_t>(h.size() - 1));
            recs.push_back(h.size() == g.size() ? g[h.size() - 1] : g.back());
        } else {
            recs.insert(recs.end(), g.begin(), g.end());
            for (std::size_t k = g.size(); k < h.size(); ++k) recs.push_back(g.back());
        }
    }
}
