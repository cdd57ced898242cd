// The corner dispatchers of seam versions 101, 102 and 103: which control
// points act as corners (decided at the base size), the outline sections
// between them and their offsets, the raw seam polygon, one corner rule per
// corner, the paired regions, the gap closing of version 103, the corner
// lines, and the seam line joined from the offset sections.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "geometry/circles.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/seam/section_steps.h"
#include "model/style.h"

using namespace seam_steps;

namespace {
bool PairedOpening(int code) { return code == 15 || code == 17 || code == 19; }
bool PairedClosing(int code) { return code == 14 || code == 16 || code == 18; }

// The corner codes that have a rule of their own in the version's table;
// every other code is built as an intersecting corner.
bool HasOwnRule(int version, int code) {
    if (code >= 2 && code <= 13) return true;
    return version >= 102 && code >= 20 && code <= 22;
}

CSeamVertex VertexOf(const CGPSeamRec& r, CPoint at, int code, bool withParameters) {
    CSeamVertex v;
    v.m_pt = at;
    v.m_nType = code;
    v.m_nWidthIn = r.m_nWidthIn;
    v.m_nWidthOut = r.m_nWidthOut;
    // The base size's cut distance belongs to its override.
    v.m_nExtend = r.m_nExtendOverride != -1 && r.m_nTypeOverride == code ? r.m_nExtendOverride : r.m_nExtend;
    if (withParameters) {
        v.m_nLength1 = r.m_nLength1;
        v.m_nLength2 = r.m_nLength2;
        v.m_nReserved1 = r.m_nReserved1;
        v.m_nReserved2 = r.m_nReserved2;
    }
    return v;
}

CPointList JoinSections(const std::vector<CPointList>& s) {
    CPointList out;
    for (const CPointList& l : s)
        if (l.size() >= 2) out.insert(out.end(), l.begin(), l.end());
    return out;
}

// The temporary records of one dispatcher call; those attached to a control
// point are taken off again when the call ends, on every path.
class TemporaryRecords {
public:
    ~TemporaryRecords() {
        for (CGPCtrlPoint* p : m_attached) p->SetSeamRec(nullptr);
    }
    CGPSeamRec* Attach(CGPCtrlPoint* point, int in, int out) {
        m_attached.push_back(point);
        return point->SetSeamRec(std::make_unique<CGPSeamRec>(point, in, out, 1, 0, 0, 0, nullptr));
    }
    CGPSeamRec* Loose(CGPCtrlPoint* point, int in, int out) {
        m_loose.push_back(std::make_unique<CGPSeamRec>(point, in, out, 1, 0, 0, 0, nullptr));
        return m_loose.back().get();
    }

private:
    std::vector<CGPCtrlPoint*> m_attached;
    std::vector<std::unique_ptr<CGPSeamRec>> m_loose;
};
}  // namespace

void CGPCurve::DispatchCornersV101(int size, const CPointList& outline, CPointList& seam) {
    DispatchCornersShared(101, size, outline, seam);
}
void CGPCurve::DispatchCornersV102(int size, const CPointList& outline, CPointList& seam) {
    DispatchCornersShared(102, size, outline, seam);
}
void CGPCurve::DispatchCornersV103(int size, const CPointList& outline, CPointList& seam) {
    DispatchCornersShared(103, size, outline, seam);
}

int CGPCurve::ApplyCornerRule(int version, int code, bool linked, CSeamVertex& v, const Sections& P, Sections& D,
                              const CPointList& m, const CPointList& o, CPointList& L) {
    const bool v102 = version == 102, v103 = version >= 103;
    switch (code) {
    case 2:
        if (linked) return CornerIntersectV101(v, P, D, m, L);
        return v103 ? CornerMirrorInV103(v, P, D, m, o, L) : v102 ? CornerMirrorInV102(v, P, D, m, o, L)
                                                                 : CornerMirrorInV101(v, P, D, m, o, L);
    case 3:
        if (linked) return CornerIntersectV101(v, P, D, m, L);
        return v103 ? CornerMirrorOutV103(v, P, D, m, o, L) : v102 ? CornerMirrorOutV102(v, P, D, m, o, L)
                                                                  : CornerMirrorOutV101(v, P, D, m, o, L);
    case 4: return v103 ? CornerExtendInV103(v, P, D, m, o, L) : CornerExtendInV102(v, P, D, m, o, L);
    case 5: return v103 ? CornerExtendOutV103(v, P, D, m, o, L) : CornerExtendOutV102(v, P, D, m, o, L);
    case 6: return v103 ? CornerExtendInByV103(v, P, D, m, o, L) : CornerExtendInByV102(v, P, D, m, o, L);
    case 7: return v103 ? CornerExtendOutByV103(v, P, D, m, o, L) : CornerExtendOutByV102(v, P, D, m, o, L);
    case 8: return v103 ? CornerExtendInBluntV103(v, P, D, m, o, L) : CornerExtendInBluntV102(v, P, D, m, o, L);
    case 9: return v103 ? CornerExtendOutBluntV103(v, P, D, m, o, L) : CornerExtendOutBluntV102(v, P, D, m, o, L);
    case 10: return v103 ? CornerStraightV103(v, P, D, L) : CornerStraightV102(v, P, D, L);
    case 11: return v103 ? CornerCrossCutV103(v, P, D, m, o, L) : CornerCrossCutV102(v, P, D, m, o, L);
    case 12: return v103 ? CornerBisectorCutV103(v, P, D, m, o, L) : CornerBisectorCutV102(v, P, D, m, o, L);
    case 13: return v103 ? CornerPointedV103(v, P, D, m, o, L) : CornerPointedV102(v, P, D, m, o, L);
    case 20: return v103 ? CornerWidthStepV103(v, P, D, m, o, L) : CornerWidthStepV102(v, P, D, m, o, L);
    case 21: return v103 ? CornerWidthStepSmoothV103(v, P, D, m, o, L) : CornerWidthStepSmoothV102(v, P, D, m, o, L);
    case 22: return v103 ? CornerWidthStepRoundV103(v, P, D, m, o, L) : CornerWidthStepRoundV102(v, P, D, m, o, L);
    default:
        v.m_nType = 1;
        return v103 ? CornerIntersectV103(v, P, D, m, L) : CornerIntersectV102(v, P, D, m, L);
    }
}

void CGPCurve::DispatchCornersShared(int version, int size, const CPointList& outline, CPointList& seam) {
    seam.clear();
    if (outline.size() < 3 || !ValidCacheSize(size)) return;
    const int upm = StyleUnitsPerMM();
    const CGStyle* style = GetCurveStyle();
    int base = style ? style->GetBaseSize() : size;
    if (!ValidCacheSize(base)) base = size;
    // One index per distinct list: the base outline is this outline at the
    // base size, and a counter-clockwise outline is its own ccw form.
    const CPointList& baseOutline = base == size ? outline : m_cache[base].points;
    const VertexIndex outlineIndex(outline);
    std::optional<VertexIndex> otherBaseIndex;
    if (&baseOutline != &outline) otherBaseIndex.emplace(baseOutline);
    const VertexIndex& baseIndex = otherBaseIndex ? *otherBaseIndex : outlineIndex;
    const bool clockwise = SignedArea(outline) < 0;
    CPointList reversedOutline;
    std::optional<VertexIndex> reversedIndex;
    if (clockwise) {
        reversedOutline.assign(outline.rbegin(), outline.rend());
        reversedIndex.emplace(reversedOutline);
    }
    const CPointList& ccw = clockwise ? reversedOutline : outline;
    const VertexIndex& ccwIndex = clockwise ? *reversedIndex : outlineIndex;
    auto mark = [&](CGPSeamRec* r) {
        m_straightIndex = &baseIndex;
        if (version == 101) MarkStraightCornerV101(base, r, baseOutline);
        else MarkStraightCornerV102(base, r, baseOutline);
        m_straightIndex = nullptr;
    };
    // The angle of the base outline at the control point's base position in degrees; false off the outline.
    auto baseAngle = [&](const CGPCtrlPoint* c, double& a) {
        CPoint prev, next;
        const CPoint p = c->GetPos(base);
        if (!baseIndex.Neighbours(p, prev, next)) return false;
        a = AngleDegrees(p, prev, next);
        return true;
    };
    auto sharp = [](double a) { return a < 45.0 || 360.0 - a < 45.0; };
    auto baseLength = [&](CPoint from, CPoint to) {
        CPointList part;
        return GetClosedOutlinePart(upm, baseOutline, from, to, part) ? PolylineLength(part) : 0;
    };
    auto baseLengthD = [&](CPoint from, CPoint to) {
        CPointList part;
        return GetClosedOutlinePart(upm, baseOutline, from, to, part) ? LengthD(part) : 0.0;
    };
    // Both widths of a new record placed at c between the records from and to.
    auto interpolate = [&](CGPSeamRec* r, CPoint from, CPoint at, CPoint to, int w1, int w2, bool summed) {
        if (w1 == w2) return;
        double t = 0;
        if (summed) {
            const double d1 = baseLengthD(from, at), d2 = baseLength(at, to);
            t = d1 + d2 > 0 ? d1 / (d1 + d2) : 0;
        } else {
            const int whole = baseLength(from, to);
            t = whole > 0 ? double(baseLength(from, at)) / whole : 0;
        }
        r->m_nWidthIn = r->m_nWidthOut = w1 + RoundToInt((w2 - w1) * t);
    };

    TemporaryRecords temps;
    std::vector<CGPSeamRec*> R;
    const int nc = GetCtrlPointCount();
    for (int i = 0; i < nc; ++i) {
        CGPCtrlPoint* c = m_listCtrlPoints[i].get();
        if (c->m_pSeamRec) {
            R.push_back(c->m_pSeamRec.get());
            continue;
        }
        double a = 0;
        if (!(c->m_nKind & kCornerLikeKinds) || !baseAngle(c, a) || !sharp(a)) continue;
        CGPCtrlPoint *before = nullptr, *after = nullptr;
        for (int k = 1; k < nc && !before; ++k)
            if (m_listCtrlPoints[(i - k + nc) % nc]->m_pSeamRec) before = m_listCtrlPoints[(i - k + nc) % nc].get();
        for (int k = 1; k < nc && !after; ++k)
            if (m_listCtrlPoints[(i + k) % nc]->m_pSeamRec) after = m_listCtrlPoints[(i + k) % nc].get();
        if (!before || !after) continue;
        const int w1 = before->m_pSeamRec->m_nWidthOut, w2 = after->m_pSeamRec->m_nWidthIn;
        CGPSeamRec* r = temps.Attach(c, w1, w2);
        interpolate(r, before->GetPos(base), c->GetPos(base), after->GetPos(base), w1, w2, false);
        R.push_back(r);
        mark(r);
    }
    if (R.empty()) {
        seam = outline;
        return;
    }
    auto code = [](const CGPSeamRec* r) { return r->GetEffectiveType(); };
    if (version >= 102) {
        for (CGPSeamRec* r : R)
            if (r->m_nTypeOverride == -1) r->m_nTypeOverride = r->m_nType;
        std::vector<CGPSeamRec*> openings;
        for (CGPSeamRec* r : R)
            if (PairedOpening(code(r))) openings.push_back(r);
        for (CGPSeamRec* j : openings) {
            auto at = std::find(R.begin(), R.end(), j);
            if (at == R.end()) continue;
            size_t k = static_cast<size_t>(at - R.begin());
            const int closing = code(j) - 1;
            // Each step either removes a record or moves on, so the walk ends.
            for (size_t guard = 0; guard < 4 * R.size() + 8; ++guard) {
                k = (k + 1) % R.size();
                if (R[k] == j || code(R[k]) == closing) break;
                if (R.size() > 2) {
                    R.erase(R.begin() + k);
                    k = (k + R.size() - 1) % R.size();
                }
            }
        }
    }
    // Records that change nothing between records of the same widths go.
    const size_t keepAtLeast = version == 101 ? 3 : 4;
    if (R.size() >= keepAtLeast) {
        for (size_t k = 0; k < R.size() && R.size() >= keepAtLeast;) {
            CGPSeamRec* r = R[k];
            if (code(r) != 1 || r->m_nWidthIn != r->m_nWidthOut) {
                ++k;
                continue;
            }
            const CGPSeamRec* prev = R[(k + R.size() - 1) % R.size()];
            const CGPSeamRec* next = R[(k + 1) % R.size()];
            bool drop = false;
            if (prev->m_nWidthOut == r->m_nWidthIn && next->m_nWidthIn == r->m_nWidthOut && r->m_pCtrlPoint &&
                (r->m_pCtrlPoint->m_nKind & kCornerLikeKinds)) {
                double a = 0;
                drop = !baseAngle(r->m_pCtrlPoint, a) || !sharp(a);
            }
            if (drop) R.erase(R.begin() + k);
            else ++k;
            if (version >= 102 && R.size() <= 3) break;
        }
    }
    if (R.size() == 1) {
        CGPSeamRec* y = R[0];
        const CPoint py = y->m_pCtrlPoint->GetPos(base);
        CGPCtrlPoint* far = nullptr;
        double best = 0;
        for (auto& c : m_listCtrlPoints) {
            const CPoint p = c->GetPos(base);
            const double d = std::hypot(double(p.x) - py.x, double(p.y) - py.y);
            if (d > best) {
                best = d;
                far = c.get();
            }
        }
        if (!far) {
            // Every control point at the one record: nothing to offset against.
            seam = outline;
            return;
        }
        CGPSeamRec* r = temps.Attach(far, y->m_nWidthOut, y->m_nWidthIn);
        interpolate(r, py, far->GetPos(base), py, y->m_nWidthOut, y->m_nWidthIn, true);
        R.push_back(r);
        mark(r);
    } else if (R.size() == 2 && version >= 102) {
        CGPSeamRec* J = R[0];
        CGPSeamRec* I = R[1];
        // Candidates strictly between two records: span ends, else corners, else curve points, else arc points.
        auto candidates = [&](const CGPSeamRec* from, const CGPSeamRec* to) {
            std::vector<CGPCtrlPoint*> groups[4];
            if (PairedOpening(code(from))) return groups[0];
            const int a = GetCtrlPointIndex(from->m_pCtrlPoint), b = GetCtrlPointIndex(to->m_pCtrlPoint);
            if (a < 0 || b < 0) return groups[0];
            for (int k = (a + 1) % nc; k != b; k = (k + 1) % nc) {
                CGPCtrlPoint* c = m_listCtrlPoints[k].get();
                const int kind = c->m_nKind;
                const int g = kind == CPK_SEGMENT_END ? 0 : kind == CPK_CORNER ? 1
                              : (kind == CPK_CURVE || kind == CPK_CURVE_OLD) ? 2 : kind == CPK_ARC ? 3 : -1;
                if (g >= 0) groups[g].push_back(c);
            }
            for (auto& g : groups)
                if (!g.empty()) return g;
            return groups[0];
        };
        const CPoint pj = J->m_pCtrlPoint->GetPos(base), pi = I->m_pCtrlPoint->GetPos(base);
        CPointList F1, F2;
        GetClosedOutlinePart(upm, baseOutline, pj, pi, F1);
        GetClosedOutlinePart(upm, baseOutline, pi, pj, F2);
        CGPCtrlPoint* winner = nullptr;
        bool afterJ = true;
        double best = std::numeric_limits<double>::max();
        auto consider = [&](const std::vector<CGPCtrlPoint*>& cands, const CPointList& F, bool first) {
            for (CGPCtrlPoint* c : cands) {
                const CPoint p = c->GetPos(base);
                const double h = PolylineLength(HeadAt(upm, F, p)), g = PolylineLength(TailFrom(upm, F, p));
                if (h * h + g * g < best) {
                    best = h * h + g * g;
                    winner = c;
                    afterJ = first;
                }
            }
        };
        consider(candidates(J, I), F1, true);
        consider(candidates(I, J), F2, false);
        if (winner) {
            const CPoint pc = winner->GetPos(base);
            if (afterJ) {
                CGPSeamRec* r = temps.Loose(winner, J->m_nWidthOut, I->m_nWidthIn);
                interpolate(r, pj, pc, pi, J->m_nWidthOut, I->m_nWidthIn, true);
                R.insert(R.begin() + 1, r);
            } else {
                CGPSeamRec* r = temps.Loose(winner, I->m_nWidthOut, J->m_nWidthIn);
                interpolate(r, pi, pc, pj, I->m_nWidthOut, J->m_nWidthIn, true);
                R.push_back(r);
            }
        }
    }

    // Sections between the records and their offsets.
    const size_t S = R.size();
    Sections P(S), D(S);
    for (size_t k = 0; k < S; ++k) {
        const CGPSeamRec* I = R[k];
        const CGPSeamRec* H = R[(k + 1) % S];
        const CPoint pi = I->m_pCtrlPoint->GetPos(size), ph = H->m_pCtrlPoint->GetPos(size);
        if (pi == ph) P[k] = {pi};
        else SectionOfOutline(upm, ccw, ccwIndex, pi, ph, P[k]);
        D[k] = P[k];
        RemoveNearPointsV101(D[k]);
        const int M = I->m_nWidthOut, N = H->m_nWidthIn;
        if (M != 0 || N != 0) {
            const int side = ((M > 0 && N >= 0) || (N > 0 && M >= 0)) ? 1 : 0;
            const CPointList base0 = std::move(D[k]);
            if (version == 101) OffsetPolylineTaperedV101(base0, std::abs(M), std::abs(N), side, D[k]);
            else OffsetPolylineTaperedV102(base0, std::abs(M), std::abs(N), side, D[k]);
            RemoveDuplicatePoints(D[k]);
        }
        if (std::abs(M) >= 2 * std::abs(N) || std::abs(N) >= 2 * std::abs(M)) RemoveZigzagsV101(D[k]);
    }
    CPointList m = outline;
    if (m.size() >= 3 && m.back() != m.front()) m.push_back(m.front());
    // The outline sections stay as they are from here on: the rules find them by their ends.
    const SectionEndsScope sectionEnds(P);

    // The raw seam polygon: every corner built as an intersecting corner on a copy.
    Sections Q = D;
    for (size_t k = 0; k < S; ++k) {
        const CGPSeamRec* r = R[k];
        if (Q[(k + S - 1) % S].size() < 2 || Q[k].size() < 2) continue;
        const CPoint at = r->m_pCtrlPoint->GetPos(size);
        int c = code(r);
        if ((r->m_nWidthIn >= 0 || r->m_nWidthOut >= 0) && r->m_nWidthIn != r->m_nWidthOut) {
            CPoint prev, next;
            if (outlineIndex.Neighbours(at, prev, next)) {
                const double b = AngleBetweenLines(prev, at, at, next) * 180.0 / 3.14159265359;
                if (b > 0 && b < 15.0) c = 10;
            }
        }
        if (c == 10) continue;
        CSeamVertex v;
        v.m_pt = at;
        v.m_nType = 1;
        v.m_nWidthIn = r->m_nWidthIn;
        v.m_nWidthOut = r->m_nWidthOut;
        CPointList scratch;
        CornerIntersectV101(v, P, Q, m, scratch);
    }
    CPointList o = JoinSections(Q);
    RemoveDuplicatePointsClosed(o);
    RemoveClosedLoops(o);
    if (o.size() >= 3 && o.back() != o.front()) o.push_back(o.front());

    CCurveLineList& lines = m_cache[size].cornerLines;
    std::vector<size_t> deferred;
    for (size_t k = 0; k < S; ++k) {
        CGPSeamRec* r = R[k];
        const int c = code(r);
        const CPoint at = r->m_pCtrlPoint->GetPos(size);
        CSeamVertex v = VertexOf(*r, at, c, version >= 102);
        const bool linked = r->m_pLinkedRec != nullptr;
        if (c != 1 && linked) v.m_nExtend = r->UpdateLinkedWidth(size);
        CPointList L;
        if (version >= 102 && PairedClosing(c)) continue;
        if (version >= 102 && PairedOpening(c)) {
            deferred.push_back(k);
            continue;
        }
        if (HasOwnRule(version, c)) {
            ApplyCornerRule(version, c, linked, v, P, D, m, o, L);
        } else {
            v.m_nType = 1;
            const int built = ApplyCornerRule(version, 1, linked, v, P, D, m, o, L);
            // An over-long mitre at the base size turns the corner into a bisector cut for every size.
            if (built && size == base && v.m_nType > 1) {
                r->m_nTypeOverride = v.m_nType;
                r->m_nExtendOverride = v.m_nExtend;
            }
        }
        if (!L.empty()) {
            CCurveLineRec rec;
            rec.points.push_back(at);
            rec.points.insert(rec.points.end(), L.begin(), L.end());
            lines.push_back(std::move(rec));
        }
    }
    for (size_t k : deferred) {
        CGPSeamRec* j = R[k];
        CGPSeamRec* i = R[(k + 1) % S];
        const CPoint pj = j->m_pCtrlPoint->GetPos(size), pi = i->m_pCtrlPoint->GetPos(size);
        CSeamVertex vj = VertexOf(*j, pj, code(j), true), vi = VertexOf(*i, pi, code(i), true);
        CPointList L1, L2;
        const int c = code(j);
        if (c == 15) CornerMirrorRegionV102(vj, vi, P, D, m, o, L1, L2);
        else if (c == 17) CornerFoldRegionV102(vj, vi, P, D, m, o, L1, L2);
        else CornerExtendRegionV102(vj, vi, P, D, m, o, L1, L2);
        for (auto [at, l] : {std::pair<CPoint, const CPointList*>{pj, &L1}, {pi, &L2}}) {
            if (l->size() < 2) continue;
            CCurveLineRec rec;
            rec.points.push_back(at);
            rec.points.insert(rec.points.end(), l->begin(), l->end());
            lines.push_back(std::move(rec));
        }
    }
    // The first corner line of each point (the gap closing below changes
    // only the points after a line's start).
    CCornerLineLookup lookup;
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].points.size() >= 2) lookup.first[CCornerLineLookup::Key(lines[i].points.front())] = i;
    if (version >= 103) {
        // Offset ends at most 5 units apart at one control point meet in the middle.
        for (size_t i = 0; i < S; ++i) {
            const size_t j = (i + 1) % S;
            if (D[i].size() < 2 || D[j].size() < 2 || P[i].size() < 2 || P[j].size() < 2) continue;
            if (P[i].back() != P[j].front()) continue;
            const CPoint q = P[i].back(), a = D[i].back(), b = D[j].front();
            if (a == b || Distance(a, b) > 5) continue;
            CPoint mid;
            MidPoint(a, b, mid);
            if (const auto first = lookup.first.find(CCornerLineLookup::Key(q)); first != lookup.first.end()) {
                CCurveLineRec& rec = lines[first->second];
                for (size_t n = 1; n < rec.points.size(); ++n)
                    if (rec.points[n] == a || rec.points[n] == b) rec.points[n] = mid;
            }
            D[i].back() = mid;
            D[j].front() = mid;
        }
    }
    m_cornerLineCtrlPositions.clear();
    for (const auto& c : m_listCtrlPoints) m_cornerLineCtrlPositions.push_back(c->GetPos(size));
    const VertexIndex controls(m_cornerLineCtrlPositions);
    m_cornerLineNegative = HasOnlyNegativeSeam() ? 1 : 0;
    m_cornerLineSize = size;
    lookup.controls = &controls;
    m_cornerLineLookup = &lookup;
    for (size_t k = 0; k < S; ++k) {
        if (version >= 103) BuildCornerLinesV103(size, P[k], D[k], lines);
        else BuildCornerLinesV101(size, P[k], D[k], lines);
    }
    m_cornerLineSize = -1;
    m_cornerLineLookup = nullptr;
    seam = JoinSections(D);
    RemoveClosedLoops(seam);
    RemoveDuplicatePointsClosed(seam);
}
