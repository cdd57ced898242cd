// Cutting self-intersection loops out of a closed seam line. The scan pairs
// each segment with the first later segment it meets; the ring is a linked
// list whose segments sit in a grid, so that a cut costs about the length of
// the loop it removes and a query only the segments near it.
//
// A segment parallel to the query meets it only where the two share an end
// (parallel segments on two lines never meet, and collinear ones are cut only
// when touching or sharing an end). Each cell's list therefore lets a query
// pass over a run of segments parallel to it at once, and those sharing an
// end with it are found through an index of the ring's points instead: a
// line running back and forth over itself no longer pairs every segment
// with every other.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "model/curves/pattern_curve.h"

namespace {

double Cross(CPoint a, CPoint b) { return double(a.x) * b.y - double(b.x) * a.y; }

class LoopRing {
public:
    explicit LoopRing(const CPointList& list) { Build(list); }

    void Build(const CPointList& list) {
        m_nodes.clear();
        m_entries.clear();
        m_wide.clear();
        m_pointsIndexed = false;
        const int n = static_cast<int>(list.size());
        CRect box(list[0], list[0]);
        for (const CPoint& p : list) {
            box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
        }
        // Within this range a segment's sides and their products are exact in
        // double, so IntersectSegments finds parallel segments on two lines
        // apart; beyond it every segment is tried as before.
        m_skipParallel = std::max({std::abs(std::int64_t(box.left)), std::abs(std::int64_t(box.right)),
                                   std::abs(std::int64_t(box.top)), std::abs(std::int64_t(box.bottom))}) <
                         kParallelRange;
        m_x0 = box.left, m_y0 = box.top;
        const double w = double(box.right) - box.left + 1, h = double(box.bottom) - box.top + 1;
        // A seam line is a thin ring, not points spread over its box: square
        // cells about twice its mean segment long keep a few segments each
        // however long the ring is. Only the cells that hold segments exist
        // (a hash of cell coordinates), so the cells no longer follow the box.
        double length = 0;
        // Only sizes the cells, so the plain root does (std::hypot costs several times more).
        for (int i = 0; i < n; ++i) {
            const double dx = double(list[(i + 1) % n].x) - list[i].x, dy = double(list[(i + 1) % n].y) - list[i].y;
            length += std::sqrt(dx * dx + dy * dy);
        }
        // At most 2^30 cells a side, so that a cell's coordinates fit its key.
        m_cell = std::max({1.0, 2 * length / std::max(1, n), w / 1073741824.0, h / 1073741824.0});
        m_maxCol = static_cast<std::int64_t>(w / m_cell);
        m_maxRow = static_cast<std::int64_t>(h / m_cell);
        m_cells.Reset(std::size_t(n));
        m_entries.reserve(std::size_t(4) * n);
        m_area2 = 0;
        m_nodes.reserve(std::size_t(n) + 16);
        for (int i = 0; i < n; ++i) m_nodes.push_back(Node{list[i], (i + n - 1) % n, (i + 1) % n, double(i), true, -1});
        m_head = 0;
        m_count = n;
        for (int i = 0; i < n; ++i) {
            m_area2 += Cross(list[i], list[(i + 1) % n]);
            Register(i);
        }
        m_stamp.assign(m_nodes.size(), 0);
    }

    int Count() const { return m_count; }
    int Head() const { return m_head; }
    int Next(int id) const { return m_nodes[id].next; }
    int Prev(int id) const { return m_nodes[id].prev; }
    CPoint At(int id) const { return m_nodes[id].pt; }
    bool IsTail(int id) const { return m_nodes[id].next == m_head; }
    double Area() const { return std::fabs(m_area2) / 2; }

    // The first segment after `from` (in ring order, before the closing one
    // when from is the head) that the segment from-next meets; -1 when none.
    int FirstCut(int from, CPoint& x) {
        const CPoint q = At(from), r = At(Next(from));
        const double after = m_nodes[Next(from)].key;
        const int tail = Prev(m_head);
        int best = -1;
        CPoint bestX;
        Candidates(from, [&](int j) {
            if (!m_nodes[j].alive || m_nodes[j].key <= after || (from == m_head && j == tail)) return;
            if (best >= 0 && m_nodes[j].key >= m_nodes[best].key) return;
            const CPoint s = At(j), p2 = At(Next(j));
            if (s == p2) return;
            CPoint cross;
            const int res = IntersectSegments(q, r, s, p2, cross);
            if (res == kSegCross) bestX = cross;
            else if (res == kSegTouchEnds || res == kSegShareEnd) bestX = p2;
            else return;
            best = j;
            x = bestX;
        });
        if (best >= 0) x = bestX;
        return best;
    }

    // Takes the points after `from` up to and including `to` out of the ring
    // into loop (which starts with x); returns the signed double area of the loop.
    double TakeOut(int from, int to, CPoint x, CPointList& loop) {
        loop.assign(1, x);
        double loopArea2 = 0;
        CPoint last = x;
        m_area2 -= Cross(At(from), At(Next(from)));
        for (int k = Next(from);; k = Next(k)) {
            loop.push_back(At(k));
            loopArea2 += Cross(last, At(k));
            last = At(k);
            m_area2 -= Cross(At(k), At(Next(k)));
            m_nodes[k].alive = false;
            --m_count;
            if (k == to) break;
        }
        loopArea2 += Cross(last, x);
        const int after = Next(to);
        Link(from, after);
        return loopArea2;
    }

    // Puts a new point between from and its successor.
    int InsertAfter(int from, CPoint p) {
        const int next = Next(from);
        double key = (m_nodes[from].key + m_nodes[next].key) / 2;
        if (next == m_head) key = m_nodes[from].key + 1;
        m_area2 -= Cross(At(from), At(next));
        m_nodes.push_back(Node{p, from, next, key, true, -1});
        m_stamp.push_back(0);
        const int id = static_cast<int>(m_nodes.size()) - 1;
        if (m_pointsIndexed) IndexPoint(id);
        m_nodes[from].next = id;
        m_nodes[next].prev = id;
        m_area2 += Cross(At(from), p) + Cross(p, At(next));
        ++m_count;
        Register(from);
        Register(id);
        return id;
    }

    void Remove(int id) {
        const int prev = Prev(id), next = Next(id);
        m_area2 -= Cross(At(prev), At(id)) + Cross(At(id), At(next));
        m_nodes[id].alive = false;
        --m_count;
        if (id == m_head) m_head = next;
        m_nodes[prev].next = next;
        m_nodes[next].prev = prev;
        m_area2 += Cross(At(prev), At(next));
        Register(prev);
    }

    CPointList Points() const {
        CPointList out;
        int k = m_head;
        for (int i = 0; i < m_count; ++i, k = Next(k)) out.push_back(At(k));
        return out;
    }

    // Keys must keep growing along the ring; renumber when halving ran out.
    bool KeysTight(int a, int b) const { return std::fabs(m_nodes[b].key - m_nodes[a].key) < 1e-9; }

private:
    struct Node {
        CPoint pt;
        int prev, next;
        double key;   // grows along the ring from the head
        bool alive;
        int samePoint;   // the next node at the same place (point index)
    };

    void Link(int a, int b) {
        m_nodes[a].next = b;
        m_nodes[b].prev = a;
        m_area2 += Cross(At(a), At(b));
        Register(a);
    }

    std::int64_t Col(double x) const { return std::clamp(static_cast<std::int64_t>((x - m_x0) / m_cell), std::int64_t(0), m_maxCol); }
    std::int64_t Row(double y) const { return std::clamp(static_cast<std::int64_t>((y - m_y0) / m_cell), std::int64_t(0), m_maxRow); }

    static std::uint64_t CellKey(std::int64_t c, std::int64_t r) { return (std::uint64_t(c) << 32) | std::uint64_t(r); }
    static std::uint64_t PointKey(CPoint p) { return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y); }

    // Open addressing from a 64-bit key to the head of a list (-1: none).
    class HeadTable {
    public:
        void Reset(std::size_t expected) {
            std::size_t slots = 64;
            while (slots < 2 * expected) slots *= 2;
            m_slots.assign(slots, Slot{0, -1});
            m_used = 0;
        }
        int Find(std::uint64_t key) const {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
                const Slot& slot = m_slots[s];
                if (slot.head < 0) return -1;
                if (slot.key == key) return slot.head;
            }
        }
        int& FindForInsert(std::uint64_t key) {
            if (2 * (m_used + 1) > m_slots.size()) Grow();
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
                Slot& slot = m_slots[s];
                if (slot.head < 0) {
                    slot.key = key;
                    ++m_used;
                    return slot.head;
                }
                if (slot.key == key) return slot.head;
            }
        }

    private:
        struct Slot {
            std::uint64_t key;
            int head;   // -1: empty slot
        };
        static std::size_t Hash(std::uint64_t key) {
            key ^= key >> 31;
            key *= 0x9e3779b97f4a7c15ULL;
            key ^= key >> 29;
            return static_cast<std::size_t>(key);
        }
        void Grow() {
            std::vector<Slot> old(m_slots.size() * 2, Slot{0, -1});
            old.swap(m_slots);
            const std::size_t mask = m_slots.size() - 1;
            for (const Slot& slot : old) {
                if (slot.head < 0) continue;
                std::size_t s = Hash(slot.key) & mask;
                while (m_slots[s].head >= 0) s = (s + 1) & mask;
                m_slots[s] = slot;
            }
        }
        std::vector<Slot> m_slots;   // a power of two long
        std::size_t m_used = 0;
    };

    // Side vector of the segment that starts at id; sides fit 32 bits while
    // parallel runs are skipped.
    void Side(int id, int& dx, int& dy) const {
        const CPoint a = At(id), b = At(Next(id));
        dx = m_skipParallel ? b.x - a.x : 0;
        dy = m_skipParallel ? b.y - a.y : 0;
    }
    // Parallel sides, both of some length (exact: sides below 2^26).
    static bool ParallelSides(int ax, int ay, int bx, int by) {
        return (ax != 0 || ay != 0) && (bx != 0 || by != 0) && std::int64_t(ax) * by == std::int64_t(ay) * bx;
    }

    void IndexPoint(int id) {
        int& head = m_points.FindForInsert(PointKey(m_nodes[id].pt));
        m_nodes[id].samePoint = head;
        head = id;
    }
    void IndexPoints() {
        m_pointsIndexed = true;
        m_points.Reset(m_nodes.size());
        for (int id = 0; id < static_cast<int>(m_nodes.size()); ++id) IndexPoint(id);
    }

    // Files the segment that starts at id under the cells its box meets; a
    // segment over more than kWideCells cells is listed apart and tried by every query.
    void Register(int id) {
        const CPoint a = At(id), b = At(Next(id));
        const std::int64_t c0 = Col(std::min(a.x, b.x) - 2), c1 = Col(std::max(a.x, b.x) + 2);
        const std::int64_t r0 = Row(std::min(a.y, b.y) - 2), r1 = Row(std::max(a.y, b.y) + 2);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kWideCells) {
            m_wide.push_back(id);
            return;
        }
        int dx, dy;
        Side(id, dx, dy);
        for (std::int64_t r = r0; r <= r1; ++r)
            for (std::int64_t c = c0; c <= c1; ++c) {
                int& head = m_cells.FindForInsert(CellKey(c, r));
                // The first later entry not parallel to this one.
                int skip = head;
                if (head >= 0) {
                    const CellEntry& h = m_entries[head];
                    if (ParallelSides(dx, dy, h.dx, h.dy)) skip = h.skip;
                }
                m_entries.push_back(CellEntry{id, head, skip, dx, dy});
                head = static_cast<int>(m_entries.size()) - 1;
            }
    }

    // Calls fn once for every segment that may meet the segment from `from`
    // (and perhaps others).
    template <class Fn> void Candidates(int from, Fn fn) {
        const CPoint a = At(from), b = At(Next(from));
        int qx, qy;
        Side(from, qx, qy);
        bool passedOver = false;
        ++m_query;
        auto visit = [&](int id) {
            if (m_stamp[id] == m_query) return;
            m_stamp[id] = m_query;
            fn(id);
        };
        const std::int64_t c0 = Col(std::min(a.x, b.x) - 2), c1 = Col(std::max(a.x, b.x) + 2);
        const std::int64_t r0 = Row(std::min(a.y, b.y) - 2), r1 = Row(std::max(a.y, b.y) + 2);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kWideCells) {
            // A long query segment: every filed segment rather than every cell of its box.
            for (const CellEntry& e : m_entries) visit(e.id);
        } else {
            for (std::int64_t r = r0; r <= r1; ++r)
                for (std::int64_t c = c0; c <= c1; ++c)
                    for (int e = m_cells.Find(CellKey(c, r)); e >= 0;) {
                        const CellEntry& entry = m_entries[e];
                        if (ParallelSides(qx, qy, entry.dx, entry.dy)) {
                            // A stale entry passed over here has a fresh one wherever its segment lies now.
                            passedOver = true;
                            e = entry.skip;
                            continue;
                        }
                        visit(entry.id);
                        e = entry.next;
                    }
        }
        for (int id : m_wide) visit(id);
        if (!passedOver) return;
        // The parallel segments that share an end with this one.
        if (!m_pointsIndexed) IndexPoints();
        for (const CPoint end : {a, b})
            for (int k = m_points.Find(PointKey(end)); k >= 0; k = m_nodes[k].samePoint)
                if (m_nodes[k].alive) {
                    visit(k);
                    visit(Prev(k));
                }
    }

    std::vector<Node> m_nodes;
    // Each cell's segments as a list threaded through one flat vector (the
    // newest first); the cut picks the lowest key, so order does not matter.
    struct CellEntry {
        int id, next;
        int skip;     // the first later entry whose side is not parallel to this one
        int dx, dy;   // the segment's side when it was filed
    };
    static constexpr std::int64_t kWideCells = 64;
    static constexpr std::int64_t kParallelRange = std::int64_t(1) << 24;
    HeadTable m_cells;    // cell -> its newest entry
    HeadTable m_points;   // place -> its newest node (built on first need)
    bool m_pointsIndexed = false;
    bool m_skipParallel = false;
    std::vector<CellEntry> m_entries;
    std::vector<int> m_wide;
    std::vector<int> m_stamp;
    int m_query = 0;
    int m_head = 0;
    int m_count = 0;
    std::int64_t m_maxCol = 0, m_maxRow = 0;
    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    double m_area2 = 0;
};

}  // namespace

void CGPCurve::RemoveClosedLoops(CPointList& list) const {
    if (list.size() <= 3) return;
    LoopRing ring(list);
    int scan = ring.Head();
    CPointList loop;
    // Every cut takes at least one point out for good, and every other step moves on.
    for (size_t guard = 8 * list.size() + 16; guard > 0 && !ring.IsTail(scan) && ring.Count() > 3; --guard) {
        const CPoint q = ring.At(scan), r = ring.At(ring.Next(scan));
        CPoint x;
        const int j = q == r ? -1 : ring.FirstCut(scan, x);
        if (j < 0) {
            scan = ring.Next(scan);
            continue;
        }
        const int p2 = ring.Next(j);
        const CPoint p2pt = ring.At(p2);
        const double loopArea = std::fabs(ring.TakeOut(scan, j, x, loop)) / 2;
        if (x != q && x != p2pt) {
            if (ring.KeysTight(scan, p2)) {
                // Rare: halved keys ran out. Renumber by rebuilding at the same place.
                CPointList now = ring.Points();
                const int at = static_cast<int>(std::find(now.begin(), now.end(), q) - now.begin());
                ring.Build(now);
                scan = at;
                ring.InsertAfter(scan, x);
            } else {
                ring.InsertAfter(scan, x);
            }
        } else if (p2pt == q && ring.Count() > 1) {
            ring.Remove(ring.Prev(p2));
        }
        if (ring.Area() < loopArea) {
            RemoveDuplicatePointsClosed(loop);
            if (loop.size() <= 3) {
                list = loop;
                return;
            }
            ring.Build(loop);
            scan = ring.Head();
            continue;
        }
        // Two points back from p2, not beyond the head.
        scan = p2;
        for (int k = 0; k < 2 && scan != ring.Head(); ++k) scan = ring.Prev(scan);
    }
    list = ring.Points();
}
