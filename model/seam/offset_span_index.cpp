#include "model/seam/offset_span_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/segment_grid.h"
#include "geometry/units.h"
#include "geometry/polylines.h"
#include "model/seam/section_steps.h"

namespace seam_steps {

namespace {
constexpr int kSpanBlock = 16;
// A block that has grown past this many points by insertions is split again.
constexpr int kSpanBlockMost = 4 * kSpanBlock;
// A crossing counted by the ray test lies within one unit of its segment's
// box, and is rounded: a box widened by this much holds every one of them.
constexpr double kSpanBoxMargin = 3.0;

double SpanBoxDistance(CPoint p, double x0, double y0, double x1, double y1) {
    const double dx = std::max({x0 - p.x, 0.0, double(p.x) - x1});
    const double dy = std::max({y0 - p.y, 0.0, double(p.y) - y1});
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

OffsetSpanIndex::OffsetSpanIndex(const CPointList& list, const std::vector<int>* tags) : m_list(list), m_tags(tags) {
    Rebuild();
}

void OffsetSpanIndex::GrowTags(Block& b, int at) const {
    if (!m_tags) return;
    const int v = (*m_tags)[at];
    if (v < 0) return;
    if (b.tagLow > b.tagHigh) {
        b.tagLow = b.tagHigh = v;
    } else {
        b.tagLow = std::min(b.tagLow, v);
        b.tagHigh = std::max(b.tagHigh, v);
    }
}

void OffsetSpanIndex::Grow(Block& b, CPoint p) const {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
}

void OffsetSpanIndex::Rebuild() {
    m_blocks.clear();
    const int n = static_cast<int>(m_list.size());
    for (int s = 0; s < n; s += kSpanBlock) {
        Block b;
        b.start = s;
        b.x0 = b.x1 = m_list[s].x;
        b.y0 = b.y1 = m_list[s].y;
        const int last = std::min(s + kSpanBlock, n - 1);
        for (int i = s + 1; i <= last; ++i) Grow(b, m_list[i]);
        for (int i = s; i < std::min(s + kSpanBlock, n); ++i) GrowTags(b, i);
        m_blocks.push_back(b);
    }
}

int OffsetSpanIndex::BlockEnd(size_t k) const {
    return k + 1 < m_blocks.size() ? m_blocks[k + 1].start : static_cast<int>(m_list.size());
}

int OffsetSpanIndex::BlockOf(int index) const {
    const auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), index,
                                     [](int i, const Block& b) { return i < b.start; });
    return static_cast<int>(it - m_blocks.begin()) - 1;
}

void OffsetSpanIndex::Inserted(int at) {
    if (m_blocks.empty() || at <= 0) {
        Rebuild();
        return;
    }
    // The new point follows point at - 1, in that point's block.
    const int k = BlockOf(at - 1);
    for (size_t j = static_cast<size_t>(k) + 1; j < m_blocks.size(); ++j) ++m_blocks[j].start;
    Grow(m_blocks[k], m_list[at]);
    GrowTags(m_blocks[k], at);
    if (BlockEnd(k) - m_blocks[k].start > kSpanBlockMost) Rebuild();
}

void OffsetSpanIndex::Tagged(int at) {
    if (!m_blocks.empty() && at >= 0 && at < static_cast<int>(m_list.size())) GrowTags(m_blocks[BlockOf(at)], at);
}

int OffsetSpanIndex::LastTagged(int value) const {
    if (!m_tags) return -1;
    for (size_t k = m_blocks.size(); k-- > 0;) {
        if (!MayHoldTag(m_blocks[k], value)) continue;
        for (int i = BlockEnd(k); i-- > m_blocks[k].start;)
            if ((*m_tags)[i] == value) return i;
    }
    return -1;
}

int OffsetSpanIndex::FirstTagged(int value) const {
    if (!m_tags) return -1;
    for (size_t k = 0; k < m_blocks.size(); ++k) {
        if (!MayHoldTag(m_blocks[k], value)) continue;
        for (int i = m_blocks[k].start, e = BlockEnd(k); i < e; ++i)
            if ((*m_tags)[i] == value) return i;
    }
    return -1;
}

bool OffsetSpanIndex::FirstHit(CPoint p, CPoint r, int s0, int s1, CPoint& out, int& seg) const {
    if (p == r || s0 < 0 || s1 >= static_cast<int>(m_list.size()) || s1 - s0 < 1) return false;
    double a, b, c;
    GetLineCoef(p, r, a, b, c);
    int best = std::numeric_limits<int>::max();
    bool found = false;
    auto side = [&](double x, double y) { return a * x + b * y + c; };
    for (size_t k = static_cast<size_t>(BlockOf(s0)); k < m_blocks.size() && m_blocks[k].start < s1; ++k) {
        const Block& bl = m_blocks[k];
        const double x0 = bl.x0 - kSpanBoxMargin, y0 = bl.y0 - kSpanBoxMargin;
        const double x1 = bl.x1 + kSpanBoxMargin, y1 = bl.y1 + kSpanBoxMargin;
        const double v[4] = {side(x0, y0), side(x0, y1), side(x1, y0), side(x1, y1)};
        if (std::all_of(v, v + 4, [](double e) { return e > 0; }) || std::all_of(v, v + 4, [](double e) { return e < 0; }))
            continue;
        if (found && SpanBoxDistance(p, x0, y0, x1, y1) > best + 2.0) continue;
        // Segment i runs from point i to i + 1.
        const int from = std::max(bl.start, s0), to = std::min(BlockEnd(k), s1);
        for (int i = from; i < to; ++i) {
            CPoint x;
            if (!RayCrossesSegment(a, b, c, p, r, m_list[i], m_list[i + 1], x)) continue;
            found = true;
            const int d = Distance(x, p);
            if (d < best) {
                best = d;
                out = x;
                seg = i - s0;
            }
        }
    }
    return found;
}

CPoint OffsetSpanIndex::Nearest(CPoint p, int s0, int s1, int hint, int& dist, int& index) const {
    dist = std::numeric_limits<int>::max();
    index = -1;
    if (s0 < 0 || s1 >= static_cast<int>(m_list.size()) || s0 > s1) return CPoint(0, 0);
    auto consider = [&](int i) {
        const int d = Distance(p, m_list[i]);
        if (d < dist || (d == dist && i < index)) {
            dist = d;
            index = i;
        }
    };
    // The hint bounds the distance first; the scan in order then keeps the
    // first of equals.
    index = std::clamp(hint, s0, s1);
    dist = Distance(p, m_list[index]);
    for (size_t k = static_cast<size_t>(BlockOf(s0)); k < m_blocks.size() && m_blocks[k].start <= s1; ++k) {
        const Block& bl = m_blocks[k];
        if (SpanBoxDistance(p, bl.x0, bl.y0, bl.x1, bl.y1) > dist + 2.0) continue;
        const int from = std::max(bl.start, s0), to = std::min(BlockEnd(k) - 1, s1);
        for (int i = from; i <= to; ++i) consider(i);
    }
    if (dist == std::numeric_limits<int>::max()) {
        // Nothing nearer than the largest distance: the plain scan keeps none.
        index = -1;
        return CPoint(0, 0);
    }
    return m_list[index];
}

int OffsetSpanIndex::Find(CPoint p) const { return Find(p, 0, static_cast<int>(m_list.size()) - 1); }

int OffsetSpanIndex::Find(CPoint p, int s0, int s1) const {
    if (m_blocks.empty() || s0 < 0 || s1 >= static_cast<int>(m_list.size())) return -1;
    for (size_t k = static_cast<size_t>(BlockOf(s0)); k < m_blocks.size() && m_blocks[k].start <= s1; ++k) {
        const Block& bl = m_blocks[k];
        if (p.x < bl.x0 || p.x > bl.x1 || p.y < bl.y0 || p.y > bl.y1) continue;
        for (int i = std::max(bl.start, s0), e = std::min(BlockEnd(k) - 1, s1); i <= e; ++i)
            if (m_list[i] == p) return i;
    }
    return -1;
}

bool OffsetSpanIndex::Locate(double tol, CPoint p, int s0, int s1, CPoint& nearest, int& vertex, int& segStart) const {
    if (s0 < 0 || s1 >= static_cast<int>(m_list.size()) || s1 - s0 < 1) return false;
    vertex = Find(p, s0, s1);
    auto segmentOf = [&](int v) { return v < s1 ? v : v - 1; };
    if (vertex >= 0) {
        nearest = p;
        segStart = segmentOf(vertex);
        return true;
    }
    const int r = RoundToInt(tol);
    double best = std::numeric_limits<double>::max();
    int bestSeg = -1;
    CPoint bestPoint;
    for (size_t k = static_cast<size_t>(BlockOf(s0)); k < m_blocks.size() && m_blocks[k].start < s1; ++k) {
        const Block& bl = m_blocks[k];
        // A segment's box lies in its block's box.
        if (double(bl.x0) > double(p.x) + r || double(bl.x1) < double(p.x) - r || double(bl.y0) > double(p.y) + r ||
            double(bl.y1) < double(p.y) - r)
            continue;
        for (int i = std::max(bl.start, s0), e = std::min(BlockEnd(k), s1); i < e; ++i) {
            if (!geometry_detail::SegmentMeetsSquare(m_list[i], m_list[i + 1], p, r)) continue;
            CPoint cand;
            double d = 0.0;
            // The last of equals, as the plain scan.
            if (NearestPointOnSegment(m_list[i], m_list[i + 1], tol, p, &cand, &d) && d <= best) {
                best = d;
                bestSeg = i;
                bestPoint = cand;
            }
        }
    }
    if (bestSeg < 0 || best > tol) return false;
    nearest = bestPoint;
    vertex = Find(bestPoint, s0, s1);
    segStart = vertex >= 0 ? segmentOf(vertex) : bestSeg;
    return true;
}

}  // namespace seam_steps
