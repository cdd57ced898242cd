// Helpers every seam builder shares: the vertex list with its interpolated
// widths, loop and spike removal on closed seam lines, the offset points of
// two joined segments, mirrored lines and the check of paired corner types.
#include <algorithm>
#include <cmath>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"

CSeamVertexList MakeSeamVertices(const CPointList& points) {
    CSeamVertexList list(points.size());
    for (size_t i = 0; i < points.size(); ++i) list[i].m_pt = points[i];
    return list;
}

namespace {
double Dist(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
}  // namespace

int InterpolateSeamWidths(CSeamVertexList& v) {
    const int n = static_cast<int>(v.size());
    int s0 = -1;
    for (int i = 0; i < n && s0 < 0; ++i)
        if (v[i].m_nType != -1) s0 = i;
    if (s0 < 0) return -1;
    int s = s0;
    do {
        // Next seamed vertex t (s0 itself after a full turn) and the length to it.
        int t = (s + 1) % n;
        double total = Dist(v[s].m_pt, v[t].m_pt);
        while (t != s0 && v[t].m_nType == -1) {
            const int u = (t + 1) % n;
            total += Dist(v[t].m_pt, v[u].m_pt);
            t = u;
        }
        const int wS = v[s].m_nWidthOut;
        const int wT = v[t].m_nWidthIn;
        double along = 0.0;
        for (int k = (s + 1) % n, prev = s; k != t; prev = k, k = (k + 1) % n) {
            along += Dist(v[prev].m_pt, v[k].m_pt);
            // A section of no length keeps its start width rather than divide by zero.
            const int w = (wT == wS || total <= 0.0) ? wS : RoundToInt(wS + (wT - wS) * along / total);
            v[k].m_nType = 1;
            v[k].m_nWidthIn = v[k].m_nWidthOut = w;
        }
        s = t;
    } while (s != s0);
    return s0;
}

// ---- Spikes ---------------------------------------------------------------

void CGPCurve::RemoveSpikes(CPointList& list) const {
    if (list.size() < 4) return;
    const double limit = std::cos(0.05235987755983333);
    const double u2 = double(StyleUnitsPerMM()) * StyleUnitsPerMM();
    size_t k = 0;
    // Every spike removes a point and every other step moves on, so the
    // walk ends after at most about three times the list's length.
    for (size_t guard = 4 * list.size() + 8; k < list.size() && list.size() > 3 && guard > 0; --guard) {
        const size_t n = list.size();
        const CPoint s = list[(k + n - 1) % n], q = list[k], r = list[(k + 1) % n];
        const double a2 = double(s.x - q.x) * (s.x - q.x) + double(s.y - q.y) * (s.y - q.y);
        const double b2 = double(r.x - q.x) * (r.x - q.x) + double(r.y - q.y) * (r.y - q.y);
        const double c2 = double(s.x - r.x) * (s.x - r.x) + double(s.y - r.y) * (s.y - r.y);
        const double a = std::sqrt(a2), b = std::sqrt(b2);
        if (RoundToInt(a) == 0 || RoundToInt(b) == 0) {
            ++k;
            continue;
        }
        const double cosQ = (a2 + b2 - c2) / (2 * a * b);
        const double m2 = 2 * std::min(a2, b2);
        if (!(cosQ > limit && m2 - cosQ * m2 < u2)) {
            ++k;
            continue;
        }
        const size_t ri = (k + 1) % n;
        if (a > b) {
            const CPoint rr(q.x + RoundToInt(b * (s.x - q.x) / a), q.y + RoundToInt(b * (s.y - q.y) / a));
            list.erase(list.begin() + ri);
            if (ri < k) --k;
            if (rr != s) {
                list[k] = rr;   // examined again with the same S
                continue;
            }
        }
        // Remove Q (and R when the spike folds back onto S).
        list.erase(list.begin() + k);
        if (s == r && list.size() > 3) {
            const size_t r2 = k % list.size();
            list.erase(list.begin() + r2);
            if (r2 < k) --k;
        }
        if (k == 0) {
            std::rotate(list.begin(), list.end() - 1, list.end());
        } else {
            --k;
        }
    }
}

// ---- Offsets and mirrored lines ---------------------------------------------

namespace {
// from + the vector of length w toward to, turned a quarter (sign -1: to the right).
CPoint TurnedOffset(CPoint from, CPoint to, int w, int sign) {
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0.0) return from;
    const int vx = RoundToInt(w * dx / len), vy = RoundToInt(w * dy / len);
    return sign < 0 ? CPoint(from.x + vy, from.y - vx) : CPoint(from.x - vy, from.y + vx);
}
}  // namespace

void CGPCurve::OffsetSegmentPair(CPoint p1, CPoint p2, CPoint p3, int a, int b, int c, int d, CPoint& out1,
                                 CPoint& out2, CPoint& out3, CPoint& out4) {
    out1 = TurnedOffset(p1, p2, a, -1);
    out2 = TurnedOffset(p2, p1, b, +1);
    out3 = TurnedOffset(p2, p3, c, -1);
    out4 = TurnedOffset(p3, p2, d, +1);
}

void CGPCurve::MirrorLine(CPoint p1, CPoint p2, double a, double b, double c, double& outA, double& outB,
                          double& outC) {
    GetLineCoef(MirrorPoint(p1.x, p1.y, a, b, c), MirrorPoint(p2.x, p2.y, a, b, c), outA, outB, outC);
}

// ---- Paired corner types ----------------------------------------------------

bool CGPCurve::CheckPairedSeamTypes() {
    std::vector<CGPSeamRec*> recs;
    for (auto& p : m_listCtrlPoints)
        if (p->m_pSeamRec) recs.push_back(p->m_pSeamRec.get());
    auto paired = [](int t) { return t >= 14 && t <= 19; };
    bool changed = false;
    const int n = static_cast<int>(recs.size());
    for (int i = 0; i < n; ++i) {
        const int t = recs[i]->m_nType;
        if (!paired(t)) continue;
        // Even types end a region and look back for its start; odd types look ahead.
        const int step = t % 2 == 0 ? -1 : 1;
        const int need = t % 2 == 0 ? t + 1 : t - 1;
        int found = -1;
        for (int k = 1; k < n && found < 0; ++k) {
            const int j = ((i + step * k) % n + n) % n;
            if (paired(recs[j]->m_nType)) found = j;
        }
        if (found < 0 || recs[found]->m_nType != need) {
            recs[i]->m_nType = 1;
            changed = true;
        }
    }
    return changed;
}
