// The polyline steps with which the dispatchers of seam versions 101 to 103
// turn outline sections into seam sections: near points and zigzags, the
// constant and tapered offsets of an open polyline, loops, the extension
// point, the straight-corner mark of a record and the corner lines.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/seam/offset_span_index.h"
#include "model/seam/section_steps.h"

using namespace seam_steps;

namespace {
double SquaredDistance(CPoint a, CPoint b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}

bool BoxesMeet(CPoint a, CPoint b, CPoint c, CPoint d) {
    return std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
           std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
}

// The unit normal of q->r on the side (1 right, 0 left).
void SideNormal(CPoint q, CPoint r, int side, double& nx, double& ny) {
    const double dx = double(r.x) - q.x, dy = double(r.y) - q.y, len = std::hypot(dx, dy);
    nx = ny = 0;
    if (len <= 0) return;
    if (side == 1) {
        nx = dy / len;
        ny = -dx / len;
    } else {
        nx = -dy / len;
        ny = dx / len;
    }
}

CPoint OffsetAlongNormal(CPoint p, double nx, double ny, double w) {
    return CPoint(p.x + RoundToInt(nx * w), p.y + RoundToInt(ny * w));
}

// The start and end step of the constant offset: an end segment that crosses
// the rest of the offset is moved so that it ends at the crossing.
void TrimOffsetEnds(CPointList& w) {
    if (w.size() < 4) return;
    CPoint f0 = w[0];
    const CPoint f1 = w[1];
    for (size_t i = 2; i + 1 < w.size(); ++i) {
        if (!BoxesMeet(f0, f1, w[i], w[i + 1])) continue;
        CPoint x;
        if (IntersectSegments(f0, f1, w[i], w[i + 1], x) == kSegCross) {
            f0 = CPoint(f0.x + x.x - f1.x, f0.y + x.y - f1.y);
            break;
        }
    }
    w[0] = f0;
    const size_t n = w.size();
    CPoint l0 = w[n - 1];
    const CPoint l1 = w[n - 2];
    for (size_t i = n - 2; i-- > 1;) {
        if (!BoxesMeet(l1, l0, w[i - 1], w[i])) continue;
        CPoint x;
        if (IntersectSegments(l1, l0, w[i - 1], w[i], x) == kSegCross) {
            l0 = CPoint(l0.x + x.x - l1.x, l0.y + x.y - l1.y);
            break;
        }
    }
    w[n - 1] = l0;
}
}  // namespace

void CGPCurve::RemoveNearPointsV101(CPointList& list) const {
    if (list.size() <= 2) return;
    const double t = StyleUnitsPerMM() * 0.05;
    const double tol = t * t;
    size_t i = 0;
    while (i + 1 < list.size() && list.size() > 2) {
        if (SquaredDistance(list[i], list[i + 1]) < tol) {
            if (list[i] == list.front()) list.erase(list.begin() + i + 1);
            else list.erase(list.begin() + i);
        } else {
            ++i;
        }
    }
}

void CGPCurve::RemoveZigzagsV101(CPointList& list) const {
    const int upm = StyleUnitsPerMM();
    // Every change removes a point, so the restarts end.
    for (bool changed = true; changed;) {
        changed = false;
        RemoveDuplicatePoints(list);
        if (list.size() < 4) return;
        for (size_t i = 0; i + 3 < list.size(); ++i) {
            const CPoint p0 = list[i], p1 = list[i + 1], p2 = list[i + 2], p3 = list[i + 3];
            CPoint f1, f2;
            ProjectPointOnLine(p2, p0, p1, f1);
            ProjectPointOnLine(p1, p2, p3, f2);
            const double r1 = GetSegmentRatio(f1, p0, p1), r2 = GetSegmentRatio(f2, p2, p3);
            if (r1 > 0 && r1 < 1 && r2 > 0 && r2 < 1 && (Distance(p2, f1) < upm || Distance(p1, f2) < upm)) {
                CPoint mid;
                MidPoint(p1, p2, mid);
                list[i + 1] = mid;
                list.erase(list.begin() + i + 2);
                changed = true;
                break;
            }
        }
    }
}

CPoint CGPCurve::GetExtensionPointV101(const CPointList& list, bool atStart) {
    if (list.empty()) return CPoint(0, 0);
    if (list.size() == 1) return list.front();
    const CPoint e = atStart ? list.front() : list.back();
    CPoint q = e;
    if (atStart) {
        for (size_t i = 1; i < list.size(); ++i) {
            q = list[i];
            if (q != e) break;
        }
    } else {
        for (size_t i = list.size() - 1; i-- > 0;) {
            q = list[i];
            if (q != e) break;
        }
    }
    return CPoint(2 * e.x - q.x, 2 * e.y - q.y);
}

void CGPCurve::OffsetPolylineV101(const CPointList& in, int width, int side, CPointList& out) const {
    OffsetPolylineShared(false, in, width, side, out);
}

void CGPCurve::OffsetPolylineV102(const CPointList& in, int width, int side, CPointList& out) const {
    OffsetPolylineShared(true, in, width, side, out);
}

void CGPCurve::OffsetPolylineTaperedV101(const CPointList& in, int w1, int w2, int side, CPointList& out) const {
    OffsetPolylineTaperedShared(false, in, w1, w2, side, out);
}

void CGPCurve::OffsetPolylineTaperedV102(const CPointList& in, int w1, int w2, int side, CPointList& out) const {
    OffsetPolylineTaperedShared(true, in, w1, w2, side, out);
}

namespace {
// One join of the offsets: the previous offset segment A1-A2 (the last two
// points of w) meets the next one B1-B2 of the polyline's vertex q.
struct OffsetJoin {
    bool v102 = false;
    bool tapered = false;
    double bevelLimit = 0;   // beyond this distance from q the mitre is bevelled
    double bevelWidth = 0;   // ... at this distance
    CPoint k;                // tapered v102: the bisector point used when the lines do not meet ahead
};

void JoinOffsetSegment(CPointList& w, CPoint q, CPoint b1, CPoint b2, const OffsetJoin& j) {
    if (w.size() < 2) {
        w.push_back(b1);
        w.push_back(b2);
        return;
    }
    const CPoint a2 = w.back();
    w.pop_back();
    const CPoint a1 = w.back();
    w.pop_back();
    // What stays of w holds no repeated neighbours, so only the join is checked.
    const size_t kept = w.size();
    CPoint x;
    if (a2 == b1) {
        w.insert(w.end(), {a1, a2, b2});
    } else if (j.v102 && SquaredDistance(a2, b1) < 8.1) {
        CPoint mid;
        MidPoint(a2, b1, mid);
        w.insert(w.end(), {a1, mid, b2});
    } else if (IntersectLinesByPointsCheck(a1, a2, b2, b1, x) == 1) {
        if (SquaredDistance(q, x) > j.bevelLimit * j.bevelLimit) {
            const CPoint xp = StepToward(q, x, j.bevelWidth);
            CPoint fa, fb;
            FootOnLineThrough(xp.x, xp.y, a1, a2, fa);
            FootOnLineThrough(xp.x, xp.y, b1, b2, fb);
            w.insert(w.end(), {a1, fa, fb, b2});
        } else {
            w.insert(w.end(), {a1, x, b2});
        }
    } else if (j.v102 && j.tapered) {
        w.insert(w.end(), {a1, j.k, b2});
    } else {
        w.insert(w.end(), {a1, a2, b1, b2});
    }
    w.erase(std::unique(w.begin() + static_cast<std::ptrdiff_t>(kept > 0 ? kept - 1 : 0), w.end()), w.end());
}
}  // namespace

void CGPCurve::OffsetPolylineShared(bool v102, const CPointList& in, int width, int side, CPointList& out) const {
    if (in.size() <= 1 || width == 0) {
        out = in;
        return;
    }
    CPointList w;
    CPoint q = in.front();
    OffsetJoin j;
    j.v102 = v102;
    j.bevelLimit = 8.0 * width;
    j.bevelWidth = width;
    for (size_t i = 1; i < in.size(); ++i) {
        const CPoint r = in[i];
        if (r == q) continue;
        double nx, ny;
        SideNormal(q, r, side, nx, ny);
        const CPoint b1 = OffsetAlongNormal(q, nx, ny, width);
        const CPoint b2(r.x + b1.x - q.x, r.y + b1.y - q.y);
        JoinOffsetSegment(w, q, b1, b2, j);
        q = r;
    }
    TrimOffsetEnds(w);
    RemoveLoopsV101(w);
    out = std::move(w);
}

void CGPCurve::OffsetPolylineTaperedShared(bool v102, const CPointList& in, int w1, int w2, int side,
                                           CPointList& out) const {
    if (w1 == w2) {
        OffsetPolylineShared(v102, in, w1, side, out);
        return;
    }
    if (in.size() <= 1) {
        out = in;
        return;
    }
    double total = 0;
    for (size_t i = 1; i < in.size(); ++i) total += std::sqrt(SquaredDistance(in[i - 1], in[i]));
    CPointList w;
    CPoint q = in.front();
    CPoint before = q;   // the point before q; none yet
    bool haveBefore = false;
    double wq = w1;
    OffsetJoin j;
    j.v102 = v102;
    j.tapered = true;
    j.bevelLimit = (double(w1) + w2) * 4;
    for (size_t i = 1; i < in.size(); ++i) {
        const CPoint r = in[i];
        if (r == q) continue;
        const double seg = std::sqrt(SquaredDistance(q, r));
        const double wr = total > 0 ? wq + (double(w2) - w1) * seg / total : wq;
        double nx, ny;
        SideNormal(q, r, side, nx, ny);
        const CPoint b1 = OffsetAlongNormal(q, nx, ny, wq);
        const CPoint b2 = OffsetAlongNormal(r, nx, ny, wr);
        j.bevelWidth = std::max(wq, wr);
        if (v102) {
            const CPoint p = haveBefore ? before : CPoint(2 * q.x - r.x, 2 * q.y - r.y);
            const double half = AngleBetweenLines(q, r, q, p) / 2;
            const double dx = double(r.x) - q.x, dy = double(r.y) - q.y, len = std::hypot(dx, dy);
            const double ux = dx / len, uy = dy / len;
            const double kx = ux * std::cos(half) - uy * std::sin(half), ky = ux * std::sin(half) + uy * std::cos(half);
            CPoint k(q.x + RoundToInt(kx * wq), q.y + RoundToInt(ky * wq));
            if (side == 1) k = CPoint(2 * q.x - k.x, 2 * q.y - k.y);
            j.k = k;
        }
        JoinOffsetSegment(w, q, b1, b2, j);
        before = q;
        haveBefore = true;
        q = r;
        wq = wr;
    }
    if (v102) RemoveLoopsV102(w);
    else RemoveLoopsV101(w);
    out = std::move(w);
}

int CGPCurve::MarkStraightCornerV101(int size, CGPSeamRec* rec, const CPointList& outline) const {
    if (!rec || outline.size() < 3) return 0;
    rec->m_nTypeOverride = -1;
    rec->m_nExtendOverride = -1;
    if (!rec->m_pCtrlPoint) return 0;
    const CPoint p = rec->m_pCtrlPoint->GetPos(size);
    CPoint prev, next;
    const bool indexed = m_straightIndex && &m_straightIndex->List() == &outline;
    if (indexed ? !m_straightIndex->Neighbours(p, prev, next) : !ClosedNeighbours(outline, p, prev, next)) return 0;
    const int win = rec->m_nWidthIn, wout = rec->m_nWidthOut;
    bool straight = false;
    switch (rec->m_nType) {
    case 1:
        if (win >= 0 && wout >= 0) {
            const double e = AngleDegrees(p, prev, next);
            straight = win != wout ? (e > 165 && e < 195) : (e > 175 && e < 185);
        }
        break;
    case 2: case 3: case 4: case 5: {
        const double e = AngleDegrees(p, next, prev);
        if (win >= 0 && wout >= 0 && win != wout) straight = e > 165;
        else if (win == wout) straight = e > 175 && e < 185;
        break;
    }
    case 12:
        straight = AngleDegrees(p, next, prev) > 165;
        break;
    default:
        break;
    }
    if (!straight) return 0;
    rec->m_nTypeOverride = 10;
    return 1;
}

int CGPCurve::MarkStraightCornerV102(int size, CGPSeamRec* rec, const CPointList& outline) const {
    if (!rec || outline.size() < 3) return 0;
    rec->m_nTypeOverride = -1;
    rec->m_nExtendOverride = -1;
    MarkStraightCornerV101(size, rec, outline);
    const int t = rec->m_nType;
    if ((t == 16 || t == 17) && rec->m_nExtend == 0) {
        rec->m_nTypeOverride = 14;
        return 1;
    }
    if (t >= 20 && t <= 22 && (rec->m_nWidthIn == rec->m_nWidthOut || (rec->m_nLength1 == 0 && rec->m_nLength2 == 0))) {
        rec->m_nTypeOverride = 10;
        return 1;
    }
    return 0;
}

void CGPCurve::BuildCornerLinesV103(int size, const CPointList& outline, CPointList& offset,
                                    CCurveLineList& lines) const {
    BuildCornerLinesV101(size, outline, offset, lines);
}

void CGPCurve::BuildCornerLinesV101(int size, const CPointList& A, CPointList& B, CCurveLineList& lines) const {
    if (A.size() < 2 || B.size() < 2) return;
    const int upm = StyleUnitsPerMM();
    const double tol = upm * 0.05;
    auto byXY = [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    const bool cached = m_cornerLineSize == size;
    std::vector<CPoint> positions;
    if (!cached) {
        for (const auto& cp : m_listCtrlPoints) positions.push_back(cp->GetPos(size));
        std::sort(positions.begin(), positions.end(), byXY);
    }
    const std::vector<CPoint>& sorted = positions;
    const bool neg = cached ? m_cornerLineNegative != 0 : HasOnlyNegativeSeam();
    CCornerLineLookup* lookup = cached ? m_cornerLineLookup : nullptr;
    // The sections of one size share their working lists.
    CCornerLineScratch own;
    CCornerLineScratch& work = lookup ? lookup->scratch : own;
    CPointList& C = work.corners;
    C.clear();
    const VertexIndex* controls = lookup ? lookup->controls : nullptr;
    for (const CPoint& a : A)
        if (controls ? controls->Find(a) >= 0 : std::binary_search(sorted.begin(), sorted.end(), a, byXY)) C.push_back(a);
    const int t = static_cast<int>(C.size());
    if (t == 0) return;
    std::vector<CPointList>& L = work.lines;
    if (L.size() < C.size()) L.resize(C.size());
    for (int u = 0; u < t; ++u) L[u].clear();
    auto storedAt = [&](CPoint c) -> CCurveLineRec* {
        if (lookup) {
            const auto it = lookup->first.find(CCornerLineLookup::Key(c));
            if (it != lookup->first.end() && it->second < lines.size() && lines[it->second].points.size() >= 2 &&
                lines[it->second].points.front() == c)
                return &lines[it->second];
            if (it == lookup->first.end()) return nullptr;
        }
        for (CCurveLineRec& r : lines)
            if (r.points.size() >= 2 && r.points.front() == c) return &r;
        return nullptr;
    };
    for (int u = 0; u < t; ++u)
        if (const CCurveLineRec* r = storedAt(C[u])) L[u] = r->points;
    // A short section is searched directly; a long one through an index.
    std::optional<VertexIndex> aIndex;
    if (A.size() > 32) aIndex.emplace(A);
    auto neighbours = [&](CPoint p, CPoint& prev, CPoint& next) {
        return aIndex ? aIndex->Neighbours(p, prev, next) : ClosedNeighbours(A, p, prev, next);
    };
    std::vector<double>& dev = work.deviation;
    dev.assign(C.size(), 0.0);
    for (int u = 1; u + 1 < t; ++u) {
        CPoint prev, next;
        if (neighbours(C[u], prev, next)) dev[u] = std::fabs(180 - AngleDegrees(C[u], prev, next));
    }
    std::vector<int>& tag = work.tags;
    tag.assign(B.size(), -1);
    {
        // The first line (by index) that holds each point after its start.
        auto key = [](CPoint p) { return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y); };
        std::vector<std::pair<std::uint64_t, int>>& owner = work.owners;
        owner.clear();
        for (int u = 0; u < t; ++u)
            if (L[u].size() >= 2)
                for (size_t k = 1; k < L[u].size(); ++k) owner.push_back({key(L[u][k]), u});
        std::sort(owner.begin(), owner.end());
        owner.erase(std::unique(owner.begin(), owner.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                    owner.end());
        if (!owner.empty())
            for (size_t i = 0; i < B.size(); ++i) {
                const std::uint64_t k = key(B[i]);
                const auto it = std::lower_bound(owner.begin(), owner.end(), k,
                                                 [](const std::pair<std::uint64_t, int>& e, std::uint64_t v) { return e.first < v; });
                if (it != owner.end() && it->first == k) tag[i] = it->second;
            }
    }
    // An end without a line gets the straight line to the offset's end; a
    // line a corner rule stored there is kept.
    if (tag.front() == -1) {
        tag.front() = 0;
        if (L[0].size() < 2) L[0] = {A.front(), B.front()};
    }
    if (tag.back() == -1) {
        tag.back() = t - 1;
        if (L[t - 1].size() < 2) L[t - 1] = {A.back(), B.back()};
    }
    // Sharpest corners first (the first of equals), then the rest in order.
    std::vector<int>& order = work.order;
    order.clear();
    for (int u = 0; u < t; ++u)
        if (dev[u] > 0) order.push_back(u);
    auto sharper = [&](int a, int b) { return dev[a] > dev[b]; };
    if (order.size() <= 32) {
        // Few corners: a stable insertion sort, without the merge sort's buffer.
        for (size_t i = 1; i < order.size(); ++i)
            for (size_t j = i; j > 0 && sharper(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    } else {
        std::stable_sort(order.begin(), order.end(), sharper);
    }
    for (int u = 1; u + 1 < t; ++u)
        if (!(dev[u] > 0)) order.push_back(u);
    // Many control points search the offset through blocks of it, each with
    // its box and the range of its tags, kept while points are inserted.
    std::optional<OffsetSpanIndex> spans;
    if (t > 16 && B.size() > 64) spans.emplace(B, &tag);
    // ... and the indices that have a line, ascending.
    std::vector<int> lined;
    if (spans)
        for (int u = 0; u < t; ++u)
            if (L[u].size() >= 2) lined.push_back(u);
    auto markLined = [&](int u) {
        if (spans) lined.insert(std::lower_bound(lined.begin(), lined.end(), u), u);
    };
    // Neighbouring indices that already have a line.
    auto below = [&](int u) {
        if (spans) {
            const auto it = std::lower_bound(lined.begin(), lined.end(), u);
            return it == lined.begin() ? -1 : *std::prev(it);
        }
        for (int k = u - 1; k >= 0; --k)
            if (L[k].size() >= 2) return k;
        return -1;
    };
    auto above = [&](int u) {
        if (spans) {
            const auto it = std::upper_bound(lined.begin(), lined.end(), u);
            return it == lined.end() ? -1 : *it;
        }
        for (int k = u + 1; k < t; ++k)
            if (L[k].size() >= 2) return k;
        return -1;
    };
    auto lastTagged = [&](int q) {
        if (spans) return spans->LastTagged(q);
        for (size_t i = tag.size(); i-- > 0;)
            if (tag[i] == q) return static_cast<int>(i);
        return -1;
    };
    auto firstTagged = [&](int f) {
        if (spans) return spans->FirstTagged(f);
        for (size_t i = 0; i < tag.size(); ++i)
            if (tag[i] == f) return static_cast<int>(i);
        return -1;
    };
    auto insertAfter = [&](int i, CPoint p, int u) {
        B.insert(B.begin() + i + 1, p);
        tag.insert(tag.begin() + i + 1, u);
        if (spans) spans->Inserted(i + 1);
    };
    CPointList& S = work.span;
    for (int u : order) {
        if (L[u].size() >= 2) continue;
        const int q = below(u), f = above(u);
        if (q < 0 || f < 0) continue;
        const int s0 = lastTagged(q), s1 = firstTagged(f);
        if (s0 < 0 || s1 < 0 || s0 > s1) continue;
        if (!spans) S.assign(B.begin() + s0, B.begin() + s1 + 1);
        CPoint prev, next;
        if (!neighbours(C[u], prev, next)) continue;
        const double V = AngleBetweenLines(C[u], prev, C[u], next);
        CPoint K = prev;
        RotatePoint(K, C[u].x, C[u].y, std::sin(V / 2), std::cos(V / 2));
        if (neg) K = CPoint(2 * C[u].x - K.x, 2 * C[u].y - K.y);
        CPoint X;
        int d = 0, hitSeg = 0, nearest = 0;
        if (spans ? !spans->FirstHit(C[u], K, s0, s1, X, hitSeg) : !FirstHit(C[u], K, S, X)) continue;
        const CPoint Y = spans ? spans->Nearest(X, s0, s1, s0 + hitSeg, d, nearest) : NearestListPoint(X, S, d);
        if (d >= tol) {
            // The hit is inside a segment of the stretch: the line ends there.
            CPoint located;
            int vertex = kNoPos, at = kNoPos;
            bool inside = false;
            if (spans) {
                int seg = kNoPos;
                inside = spans->Locate(tol, X, s0, s1, located, vertex, seg) && vertex == kNoPos;
                if (inside) at = spans->Find(B[seg]);
            } else {
                int segStart = kNoPos, segEnd = kNoPos;
                inside = FindPointOnPolyline(S, tol, X, &located, nullptr, &segStart, &vertex, &segEnd) &&
                         vertex == kNoPos && segStart != kNoPos && segEnd != kNoPos;
                if (inside) at = FindVertex(B, S[segStart]);
            }
            if (inside) {
                if (at < 0) continue;
                L[u] = {C[u], located};
                markLined(u);
                insertAfter(at, located, u);
            }
        } else if (Y != B[s0] && Y != B[s1]) {
            L[u] = {C[u], Y};
            markLined(u);
            const int i = spans ? spans->Find(Y) : FindVertex(B, Y);
            if (i >= 0) {
                tag[i] = u;
                if (spans) spans->Tagged(i);
            }
        }
    }
    spans.reset();
    for (int u = 0; u < t; ++u) {
        if (L[u].size() >= 2) continue;
        const int q = below(u), f = above(u);
        if (q < 0 || f < 0) continue;
        CPointList partU, partF, G;
        if (!GetPolylinePart(upm, A, C[q], C[u], partU) || !GetPolylinePart(upm, A, C[q], C[f], partF)) continue;
        const double whole = LengthD(partF);
        if (whole <= 0) continue;
        const double ratio = LengthD(partU) / whole;
        const int s0 = lastTagged(q), s1 = firstTagged(f);
        if (s0 < 0 || s1 < 0) continue;
        if (!GetPolylinePart(upm, B, B[s0], B[s1], G) || G.size() < 2) continue;
        CPoint Z;
        PointAtDistanceFromPos(G, 0, ratio * LengthD(G), &Z);
        CPoint located;
        int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
        if (!FindPointOnPolyline(B, tol, Z, &located, nullptr, &segStart, &vertex, &segEnd)) continue;
        if (vertex != kNoPos) {
            L[u] = {C[u], B[vertex]};
            tag[vertex] = u;
        } else if (segStart != kNoPos && segEnd != kNoPos) {
            L[u] = {C[u], located};
            insertAfter(segStart, located, u);
        }
    }
    for (int u = 0; u < t; ++u) {
        if (CCurveLineRec* r = storedAt(C[u])) {
            r->points = L[u];
        } else {
            CCurveLineRec rec;
            rec.points = L[u];
            lines.push_back(std::move(rec));
            if (lookup && L[u].size() >= 2) lookup->first.emplace(CCornerLineLookup::Key(C[u]), lines.size() - 1);
        }
    }
}
