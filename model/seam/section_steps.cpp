#include "model/seam/section_steps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"

namespace seam_steps {

namespace {
thread_local const SectionEndsScope* t_sectionEnds = nullptr;
}  // namespace

SectionEndsScope::SectionEndsScope(const SectionList& sections) : m_sections(sections), m_outer(t_sectionEnds) {
    for (int k = 0; k < static_cast<int>(sections.size()); ++k) {
        const CPointList& s = sections[k];
        if (s.size() < 2) continue;
        m_lasts.push_back(s.back());
        m_lastSection.push_back(k);
        m_firsts.push_back(s.front());
        m_firstSection.push_back(k);
    }
    m_in = std::make_unique<VertexIndex>(m_lasts);
    m_out = std::make_unique<VertexIndex>(m_firsts);
    t_sectionEnds = this;
}

SectionEndsScope::~SectionEndsScope() { t_sectionEnds = m_outer; }

bool SectionEndsScope::Lookup(const SectionList& sections, CPoint q, int& in, int& out) const {
    if (&sections != &m_sections) return false;
    const int i = m_in->Find(q), o = m_out->Find(q);
    in = i < 0 ? -1 : m_lastSection[i];
    out = o < 0 ? -1 : m_firstSection[o];
    return true;
}

bool FindInOut(const SectionList& sections, CPoint q, int& in, int& out) {
    if (t_sectionEnds && t_sectionEnds->Lookup(sections, q, in, out)) return in >= 0 && out >= 0;
    in = out = -1;
    for (int k = 0; k < static_cast<int>(sections.size()) && (in < 0 || out < 0); ++k) {
        const CPointList& s = sections[k];
        if (s.size() < 2) continue;
        if (in < 0 && s.back() == q) in = k;
        if (out < 0 && s.front() == q) out = k;
    }
    return in >= 0 && out >= 0;
}

bool SectionsUsable(const SectionList& offsets, int in, int out) {
    return in >= 0 && out >= 0 && in < static_cast<int>(offsets.size()) && out < static_cast<int>(offsets.size()) &&
           offsets[in].size() >= 2 && offsets[out].size() >= 2;
}

CPointList HeadAt(int upm, const CPointList& list, CPoint x) {
    CPointList out;
    if (list.empty() || !GetPolylineHead(upm, list, x, out)) out.clear();
    return out;
}

CPointList TailFrom(int upm, const CPointList& list, CPoint x) {
    CPointList out;
    if (list.empty() || !GetPolylineTail(upm, list, x, out)) out.clear();
    return out;
}

void SetEnd(CPointList& list, CPoint x) {
    if (list.empty()) list.push_back(x);
    else list.back() = x;
}

void SetStart(CPointList& list, CPoint x) {
    if (list.empty()) list.push_back(x);
    else list.front() = x;
}

void Dedup(CPointList& list) { RemoveDuplicatePoints(list); }

CPointList ReversedList(CPointList list) {
    std::reverse(list.begin(), list.end());
    return list;
}

SectionList ReversedSections(const SectionList& s) {
    SectionList r(s.size());
    for (size_t k = 0; k < s.size(); ++k) r[s.size() - 1 - k] = ReversedList(s[k]);
    return r;
}

CPointList MirrorListAbout(const CPointList& list, CPoint a, CPoint b) {
    if (a == b) return list;
    CPointList out;
    MirrorPointListAboutLine(list, a, b, out);
    return out;
}

CPoint MirrorPointAbout(CPoint p, CPoint a, CPoint b) { return MirrorPointAboutLine(p.x, p.y, a, b); }

CPointList RayHits(CPoint p, CPoint r, const CPointList& list) {
    CPointList hits;
    if (p != r && list.size() >= 2) IntersectRayPolyline(p, r, list, hits);
    return hits;
}

bool RayCrossesSegment(double a, double b, double c, CPoint p, CPoint r, CPoint s, CPoint e, CPoint& x) {
    return IntersectLineSegment(a, b, c, s, e, x) == 1 && GetSegmentRatio(x, p, r) >= 0;
}

bool FirstHit(CPoint p, CPoint r, const CPointList& list, CPoint& out) {
    // The nearest of RayHits' crossings, found without building the list:
    // the same crossings of the line with each segment, those ahead of p.
    if (p == r || list.size() < 2) return false;
    double a, b, c;
    GetLineCoef(p, r, a, b, c);
    int best = std::numeric_limits<int>::max();
    bool found = false;
    for (std::size_t i = 1; i < list.size(); ++i) {
        CPoint x;
        if (!RayCrossesSegment(a, b, c, p, r, list[i - 1], list[i], x)) continue;
        found = true;
        const int d = Distance(x, p);
        if (d < best) {
            best = d;
            out = x;
        }
    }
    return found;
}

bool Ahead(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out) {
    if (p1 == p2 || p3 == p4) return false;
    CPoint x;
    if (IntersectLinesByPointsCheck(p1, p2, p3, p4, x) != 1) return false;
    out = x;
    return true;
}

bool ShortestCrossing(const CPointList& a, const CPointList& b, const std::function<double(CPoint)>& length,
                      CPoint& out) {
    if (a.size() < 2 || b.size() < 2) return false;
    CPointList hits;
    if (IntersectPolylines(a, b, hits) == 0) return false;
    double best = std::numeric_limits<double>::max();
    bool found = false;
    for (const CPoint& h : hits) {
        const double len = length(h);
        if (!found || len < best) {
            best = len;
            out = h;
            found = true;
        }
    }
    return found;
}

double LengthD(const CPointList& list) {
    double d = 0;
    if (list.size() >= 2) PolylineLengthD(list, d);
    return d;
}

bool Crosses(const CPointList& a, const CPointList& b) {
    if (a.size() < 2 || b.size() < 2) return false;
    CPointList hits;
    return IntersectPolylines(a, b, hits) > 0;
}

CPoint Lerp(CPoint a, CPoint b, double t) {
    return CPoint(RoundToInt(a.x + (double(b.x) - a.x) * t), RoundToInt(a.y + (double(b.y) - a.y) * t));
}

CPoint StepToward(CPoint p, CPoint q, double d) {
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y, len = std::hypot(dx, dy);
    if (len <= 0) return p;
    return CPoint(RoundToInt(p.x + dx / len * d), RoundToInt(p.y + dy / len * d));
}

double AngleDegrees(CPoint p, CPoint a, CPoint b) {
    return AngleBetweenLines(p, a, p, b) * 180.0 / 3.14159265359;
}

bool ClosedNeighbours(const CPointList& list, CPoint p, CPoint& prev, CPoint& next) {
    const auto it = std::find(list.begin(), list.end(), p);
    if (it == list.end() || list.size() < 3) return false;
    const size_t i = static_cast<size_t>(it - list.begin()), n = list.size();
    prev = list[(i + n - 1) % n];
    next = list[(i + 1) % n];
    return true;
}

namespace {
std::uint64_t VertexKey(CPoint p) { return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y); }
}  // namespace

namespace {
std::uint64_t VertexSlotHash(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
}
}  // namespace

VertexIndex::VertexIndex(const CPointList& list) : m_list(list) {
    std::size_t capacity = 16;
    while (capacity < 2 * list.size()) capacity *= 2;
    m_slots.assign(capacity, {0, -1});
    m_mask = capacity - 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::uint64_t key = VertexKey(list[i]);
        for (std::uint64_t s = VertexSlotHash(key) & m_mask;; s = (s + 1) & m_mask) {
            auto& slot = m_slots[s];
            if (slot.second < 0) {
                slot = {key, static_cast<int>(i)};
                break;
            }
            // The first index of a point stays.
            if (slot.first == key) break;
        }
    }
}

int VertexIndex::Find(CPoint p) const {
    const std::uint64_t key = VertexKey(p);
    for (std::uint64_t s = VertexSlotHash(key) & m_mask;; s = (s + 1) & m_mask) {
        const auto& slot = m_slots[s];
        if (slot.second < 0) return -1;
        if (slot.first == key) return slot.second;
    }
}

bool VertexIndex::Neighbours(CPoint p, CPoint& prev, CPoint& next) const {
    const int i = Find(p);
    const int n = static_cast<int>(m_list.size());
    if (i < 0 || n < 3) return false;
    prev = m_list[(i + n - 1) % n];
    next = m_list[(i + 1) % n];
    return true;
}

bool SectionOfOutline(int upm, const CPointList& ccw, const VertexIndex& index, CPoint p1, CPoint p2, CPointList& out) {
    const int n = static_cast<int>(ccw.size());
    const int a = index.Find(p1), b = index.Find(p2);
    if (a < 0 || b < 0 || a == b || n < 3) return GetClosedOutlinePart(upm, ccw, p1, p2, out);
    out.clear();
    out.reserve(static_cast<size_t>((b - a + n) % n + 1));
    for (int k = a;; k = (k + 1) % n) {
        out.push_back(ccw[k]);
        if (k == b) break;
    }
    return true;
}

}  // namespace seam_steps
