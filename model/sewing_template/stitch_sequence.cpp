// The needle positions of a template line for an automatic sewing machine:
// the stitch sequence, cut at the line's key points so that a stitch falls
// on every corner, with the stitch lengths fitted to each part, the speed
// levels and adjustments of the control points applied; and the back-tack
// passes that lock the seam at its start and at its end.
#include <algorithm>
#include <cmath>
#include <deque>

#include "geometry/circles.h"
#include "geometry/angle_constants.h"
#include "geometry/curve_fitting.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/sewing_template/template_path.h"

namespace {

constexpr double kReversalTolerance = 0.26179938779916667;   // 15 degrees
// A damaged path could ask for an endless sequence; a machine file never
// holds this many stitches.
constexpr double kMaxStitches = 5.0e6;

int RecField(const CGCtrlPointRec& r, size_t i) { return i < r.ints.size() ? r.ints[i] : 0; }

bool PointListHolds(const CPointList& list, CPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

double StitchDist(CPoint a, CPoint b) {
    double d = 0.0;
    DistanceD(a, b, d);
    return d;
}

double Dist2(CPoint a, CPoint b) {
    const double dx = a.x - static_cast<double>(b.x), dy = a.y - static_cast<double>(b.y);
    return dx * dx + dy * dy;
}

// The turn at k between the path's vertices around its first occurrence;
// false when k is no inner vertex.
bool TurnAt(const CPointList& path, CPoint k, double& turn, CPoint& prev, CPoint& next) {
    const auto it = std::find(path.begin(), path.end(), k);
    if (it == path.end() || it == path.begin() || it + 1 == path.end()) return false;
    prev = *(it - 1);
    next = *(it + 1);
    turn = AngleBetweenLines(prev, k, k, next);
    return true;
}

// Key points where the path turns back on itself close to a neighbour make
// no cut: the stitches would pile up there.
void FilterReversals(const CPointList& path, const CPointList& exempt, double l0, CPointList& keys) {
    CPointList kept;
    for (CPoint k : keys) {
        if (!PointListHolds(path, k)) continue;
        double turn = 0.0;
        CPoint p, n;
        if (PointListHolds(exempt, k) || !TurnAt(path, k, turn, p, n) || std::fabs(kPi - turn) > kReversalTolerance) {
            kept.push_back(k);
            continue;
        }
        const double near2 = 9.0 * l0 * l0;
        if (Dist2(k, p) >= near2 && Dist2(k, n) >= near2) kept.push_back(k);
    }
    keys = std::move(kept);
}

void DropAllReversals(const CPointList& path, CPointList& keys) {
    CPointList kept;
    for (CPoint k : keys) {
        if (!PointListHolds(path, k)) continue;
        double turn = 0.0;
        CPoint p, n;
        if (TurnAt(path, k, turn, p, n) && std::fabs(kPi - turn) < kReversalTolerance) continue;
        kept.push_back(k);
    }
    keys = std::move(kept);
}

// Spreads a residual X over the lengths one unit at a time, cycling from
// the first, until it is within one unit.
void TakeUpResidual(std::vector<int>& lengths, double x) {
    if (lengths.empty()) return;
    for (size_t i = 0; x > 1 || x < -1; i = (i + 1) % lengths.size()) {
        if (x > 0) {
            --lengths[i];
            x -= 1.0;
        } else {
            ++lengths[i];
            x += 1.0;
        }
    }
}

// The stitch-length adjustment of one side: up to count lengths from the
// front (or the back) change by d, while at least one other stays; the
// others take up the change.
void AdjustSide(std::vector<int>& lengths, int d, int count, bool fromBack) {
    std::vector<int> group;
    int x = 0;
    for (int i = 0; i < std::abs(count) && lengths.size() > 1; ++i) {
        int l = fromBack ? lengths.back() : lengths.front();
        if (fromBack) lengths.pop_back();
        else lengths.erase(lengths.begin());
        if (l + d >= 1) {
            l += d;
            x += d;
        }
        group.push_back(l);
    }
    TakeUpResidual(lengths, x);
    if (fromBack) {
        std::reverse(group.begin(), group.end());
        lengths.insert(lengths.end(), group.begin(), group.end());
    } else {
        lengths.insert(lengths.begin(), group.begin(), group.end());
    }
}

const CGCtrlPointRec* StitchAdjustAt(const CTemplateKeys& keys, CPoint p) {
    for (const auto& [at, record] : keys.attached)
        if (record->kind == 1 && at == p) return record;
    return nullptr;
}

// A pool of stitch lengths taken from the front in whole cycles.
class LengthPool {
public:
    LengthPool(const std::vector<int>& lengths, double total) : m_cycle(lengths) {
        double sum = 0.0;
        while (sum < 2.0 * total || m_pool.empty())
            for (int l : m_cycle) m_pool.push_back(l), sum += l;
    }
    int Take() {
        if (m_pool.empty()) m_pool.assign(m_cycle.begin(), m_cycle.end());
        const int l = m_pool.front();
        m_pool.pop_front();
        return l;
    }
    void GiveBack(int l) { m_pool.push_front(l); }

private:
    std::vector<int> m_cycle;
    std::deque<int> m_pool;
};

// The stitches of one part between two key points.
void StitchPart(const CPointList& part, LengthPool& pool, const CTemplateKeys& keys, int speed,
                CTaggedPointList& out) {
    double length = 0.0;
    PolylineLengthD(part, length);
    const CPoint f = part.front(), z = part.back();
    std::vector<int> taken;
    double s = 0.0;
    do {
        taken.push_back(pool.Take());
        s += taken.back();
    } while (s < length);
    if (taken.size() == 1) {
        out.push_back({f, speed});
        out.push_back({z, speed});
        return;
    }
    const int last = taken.back();
    const double r1 = (s - last) / length, r2 = s / length;
    if (std::fabs(r2 - 1.0) > std::fabs(r1 - 1.0)) {
        pool.GiveBack(last);
        taken.pop_back();
        for (int& l : taken) l = RoundToInt(l / r1);
    } else {
        for (int& l : taken) l = RoundToInt(l / r2);
    }
    int sum = 0;
    for (int l : taken) sum += l;
    TakeUpResidual(taken, sum - length);
    if (const CGCtrlPointRec* rs = StitchAdjustAt(keys, f); rs && RecField(*rs, 3) && RecField(*rs, 4) && RecField(*rs, 5))
        AdjustSide(taken, RecField(*rs, 4), RecField(*rs, 5), false);
    if (const CGCtrlPointRec* re = StitchAdjustAt(keys, z); re && RecField(*re, 0) && RecField(*re, 1) && RecField(*re, 2))
        AdjustSide(taken, RecField(*re, 1), RecField(*re, 2), true);
    out.push_back({f, speed});
    double walked = 0.0;
    for (size_t i = 0; i + 1 < taken.size(); ++i) {
        walked += taken[i];
        CPoint p;
        if (!PointAtDistanceFromPos(part, 0, walked, &p)) break;
        out.push_back({p, speed});
    }
    out.push_back({z, speed});
}

void MoveByLength(const CGCtrlPointRec& r, CPoint prev, CPoint next, CPoint& s) {
    const int side = RecField(r, 0);
    if (side != 0 && side != 1) return;
    const CPoint from = side == 0 ? prev : next;
    const double e = StitchDist(from, s) + RecField(r, 1);
    if (e > 0) PointAtDistanceToward(from, s, e, s);
}

void MoveByAngle(const CGCtrlPointRec& r, CPoint prev, CPoint next, CPoint& s) {
    const int variant = RecField(r, 0);
    CPoint x, y;
    double alpha = r.value;
    if (variant == 0) {
        x = prev, y = next;
    } else if (variant == 1) {
        x = next, y = prev;
    } else if (variant == 2) {
        const double dp = StitchDist(s, prev), dn = StitchDist(s, next);
        if (dp < dn) PointAtDistanceToward(s, prev, dn, prev);
        else if (dn < dp) PointAtDistanceToward(s, next, dp, next);
        CPoint m;
        MidPoint(prev, next, m);
        if (m == s) return;
        x = m, y = prev, alpha = r.value / 2.0;
    } else {
        return;
    }
    CPoint rPlus = x, rMinus = x;
    RotatePoint(rPlus, s.x, s.y, std::sin(alpha), std::cos(alpha));
    RotatePoint(rMinus, s.x, s.y, std::sin(-alpha), std::cos(-alpha));
    const CPoint rr = AreOnSameSide(rPlus, y, x, s) ? rPlus : rMinus;
    const CPoint rPrime = s + (y - rr);
    CPoint e;
    if (IntersectLinesByPointsCheck(x, s, y, rPrime, e) != 1 || e == x) return;
    const double xe = StitchDist(x, e);
    if (xe > 0) PointAtDistanceToward(x, s, Dist2(x, s) / xe, s);
}

void ApplyAttachments(const CTemplateKeys& keys, const CGPattern* pattern, CTaggedPointList& out) {
    for (const auto& [at, record] : keys.attached) {
        if (record->kind == 1) continue;
        const auto it = std::find_if(out.begin(), out.end(), [&](const CTaggedPoint& t) { return t.pt == at; });
        if (it == out.end() || it == out.begin() || it + 1 == out.end()) continue;
        const CPoint prev = (it - 1)->pt, next = (it + 1)->pt;
        CPoint& s = it->pt;
        if (record->kind == 2) MoveByLength(*record, prev, next, s);
        else if (record->kind == 3) MoveByAngle(*record, prev, next, s);
        else if (record->kind == 4 && pattern) s += pattern->ViewVectorToPatternPt(RecField(*record, 0), -RecField(*record, 1));
    }
}

// Too short steps dropped, too long ones halved; an inserted point takes
// the tag of the point after it.
CTaggedPointList SpaceTagged(const CTaggedPointList& in, double min2, double max2) {
    CTaggedPointList out;
    std::vector<CTaggedPoint> pending(in.rbegin(), in.rend());
    while (!pending.empty()) {
        const CTaggedPoint p = pending.back();
        if (out.empty()) {
            out.push_back(p);
            pending.pop_back();
            continue;
        }
        const CPoint z = out.back().pt;
        const double d2 = Dist2(z, p.pt);
        if (d2 < min2) {
            pending.pop_back();
        } else if (d2 > max2) {
            pending.push_back({{RoundToInt(z.x + (p.pt.x - static_cast<double>(z.x)) / 2.0),
                                RoundToInt(z.y + (p.pt.y - static_cast<double>(z.y)) / 2.0)},
                               p.tag});
        } else {
            out.push_back(p);
            pending.pop_back();
        }
    }
    return out;
}

// Back-and-forth passes between the sequence end `from` and the turning
// point `turn` (indices into seq), starting toward the turning point.
CTaggedPointList Passes(const CTaggedPointList& seq, int from, int turn, int passes) {
    CTaggedPointList out;
    int a = from, b = turn;
    for (int k = 0; k < passes; ++k) {
        const int step = b >= a ? 1 : -1;
        for (int i = a;; i += step) {
            if (out.empty() || out.back().pt != seq[i].pt) out.push_back(seq[i]);
            if (i == b) break;
        }
        std::swap(a, b);
    }
    return out;
}

void TagAll(CTaggedPointList& list, int tag) {
    for (CTaggedPoint& t : list) t.tag = tag;
}

}  // namespace

void CGPLaserTemplate::CalcMachineStitches(int size, const std::vector<int>& lengths, CTaggedPointList& out,
                                           CTaggedPointList& mirrorOut) {
    out.clear();
    mirrorOut.clear();
    if (!Fresh(size)) return;
    const int upm = Upm();
    // At least one unit, or lengths of 0 would never cover a part.
    const int minStep = std::max(RoundToInt(upm * 0.1), 1), maxStep = RoundToInt(upm * 25.5);
    std::vector<int> valid;
    for (int l : lengths)
        if (std::abs(l) >= minStep && std::abs(l) <= maxStep) valid.push_back(std::abs(l));
    if (valid.empty()) return;

    CPoint a1, a2;
    const bool axis = SymmetryAxis(size, a1, a2);
    CPointList path, mirror;
    GetLinePoints(size, path);
    const bool closed = path.size() >= 4 && path.front() == path.back();
    CTemplateKeys keys;
    const bool unfolded = axis && UnfoldAcrossAxis(path, mirror, a1, a2, upm * 0.05, keys.keys);
    RemoveDuplicatePoints(path);
    RemoveDuplicatePoints(mirror);
    if (path.size() < 2) return;
    if (!closed)
        for (CPointList* list : {&path, &mirror}) {
            ExtendPathStart(upm, *list, GetStartExtend(size));
            ExtendPathEnd(upm, *list, GetEndExtend(size));
        }

    std::vector<const CGQuiltSegment*> records;
    for (const auto& r : m_segments) records.push_back(r.get());
    CollectTemplateKeys(records, size, true, keys);
    CPointList exempt;
    for (const auto& sp : keys.speeds) exempt.push_back(sp.first);
    for (const auto& at : keys.attached) exempt.push_back(at.first);
    const bool allKeys = keys.keys.size() == path.size();
    FilterReversals(path, exempt, std::abs(static_cast<double>(lengths.front())), keys.keys);
    if (allKeys && keys.keys.size() > 2) DropAllReversals(path, keys.keys);
    if (unfolded) {
        const CPointList own = keys.keys;
        for (auto it = own.rbegin(); it != own.rend(); ++it)
            keys.keys.push_back(MirrorPointAboutLine(it->x, it->y, a1, a2));
    }
    RemoveStraightKeys(path, keys.keys, exempt);
    RemoveDuplicatePoints(path);
    double total = 0.0;
    PolylineLengthD(path, total);
    if (total / *std::min_element(valid.begin(), valid.end()) > kMaxStitches) return;

    LengthPool pool(valid, total);
    std::vector<CPointList> parts;
    SplitPolylineAtPoints(path, keys.keys, parts);
    for (const CPointList& part : parts)
        if (part.size() >= 2) StitchPart(part, pool, keys, m_p.speed, out);
    out.erase(std::unique(out.begin(), out.end(), [](const CTaggedPoint& a, const CTaggedPoint& b) { return a.pt == b.pt; }),
              out.end());
    for (const auto& [at, level] : keys.speeds)
        for (CTaggedPoint& t : out)
            if (t.pt == at) t.tag = level;
    ApplyAttachments(keys, GetPattern(), out);
    const double min = RoundToInt(upm * 0.1), max = RoundToInt(upm * 25.5);
    out = SpaceTagged(out, min * min, max * max);
    if (axis && mirror.size() >= 2)
        for (const CTaggedPoint& t : out) mirrorOut.push_back({MirrorPointAboutLine(t.pt.x, t.pt.y, a1, a2), t.tag});
}

void CGPLaserTemplate::CalcStartBackTack(int size, int times, int stitches, const std::vector<int>& lengths,
                                         CTaggedPointList& out, CTaggedPointList& mirrorOut) {
    out.clear();
    mirrorOut.clear();
    if (times < 2 || stitches < 1) return;
    CTaggedPointList seq, mirrorSeq;
    CalcMachineStitches(size, lengths, seq, mirrorSeq);
    for (auto [s, o] : {std::pair{&seq, &out}, std::pair{&mirrorSeq, &mirrorOut}}) {
        if (s->size() < 2) continue;
        const int n = static_cast<int>(s->size()) - 1;
        if (s->front().pt == s->back().pt) *o = Passes(*s, n, stitches > n ? 0 : n - stitches, times);
        else *o = Passes(*s, 0, std::min(stitches, n), times - 1);
        std::reverse(o->begin(), o->end());
        TagAll(*o, m_p.speed);
    }
}

void CGPLaserTemplate::CalcEndBackTack(int size, int times, int stitches, const std::vector<int>& lengths,
                                       CTaggedPointList& out, CTaggedPointList& mirrorOut) {
    out.clear();
    mirrorOut.clear();
    if (times < 2 || stitches < 1) return;
    CTaggedPointList seq, mirrorSeq;
    CalcMachineStitches(size, lengths, seq, mirrorSeq);
    for (auto [s, o] : {std::pair{&seq, &out}, std::pair{&mirrorSeq, &mirrorOut}}) {
        if (s->size() < 2) continue;
        const int n = static_cast<int>(s->size()) - 1;
        if (s->front().pt == s->back().pt) *o = Passes(*s, 0, std::min(stitches, n), times);
        else *o = Passes(*s, n, stitches > n ? 0 : n - stitches, times - 1);
        if (!o->empty() && o->back().pt == s->back().pt) o->pop_back();
        TagAll(*o, m_p.speed);
    }
}
