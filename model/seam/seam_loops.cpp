// Cutting self-intersection loops out of a closed seam line. The scan pairs
// each segment with the first later segment it meets; the ring is a linked
// list whose segments sit in a grid, so that a cut costs about the length of
// the loop it removes and a query only the segments near it.
//
// Where a query's cells hold many segments (long segments over one another,
// as on a line running back and forth over itself, where each meets most
// others), the first cut is looked for along the ring instead: the ring is
// cut into blocks of consecutive segments, each with the box of its
// segments, and the walk passes over a block whose box the query misses.
// Both searches give the first cut in ring order.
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
        const int n = static_cast<int>(list.size());
        CRect box(list[0], list[0]);
        for (const CPoint& p : list) {
            box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
        }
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
        m_blockSize = std::max(32, static_cast<int>(std::sqrt(double(n))));
        m_blocks.assign(static_cast<std::size_t>((n + m_blockSize - 1) / m_blockSize), Block{});
        for (std::size_t b = 0; b < m_blocks.size(); ++b)
            m_blocks[b].last = std::min(n, static_cast<int>(b + 1) * m_blockSize) - 1;
        m_walkAbove = 2 * static_cast<int>(m_blocks.size()) + 64;
        m_entries.reserve(std::size_t(4) * n);
        m_area2 = 0;
        m_nodes.reserve(std::size_t(n) + 16);
        for (int i = 0; i < n; ++i)
            m_nodes.push_back(Node{list[i], (i + n - 1) % n, (i + 1) % n, double(i), true, i / m_blockSize});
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
        // Whether the segment from j cuts q-r, and where.
        auto cuts = [&](int j, CPoint& at) {
            const CPoint s = At(j), p2 = At(Next(j));
            if (s == p2) return false;
            CPoint cross;
            const int res = IntersectSegments(q, r, s, p2, cross);
            if (res == kSegCross) at = cross;
            else if (res == kSegTouchEnds || res == kSegShareEnd) at = p2;
            else return false;
            return true;
        };
        int best = -1;
        CPoint bestX;
        const bool near = Candidates(from, [&](int j) {
            if (!m_nodes[j].alive || m_nodes[j].key <= after || (from == m_head && j == tail)) return;
            if (best >= 0 && m_nodes[j].key >= m_nodes[best].key) return;
            CPoint at;
            if (!cuts(j, at)) return;
            best = j;
            bestX = at;
        });
        if (near) {
            if (best >= 0) x = bestX;
            return best;
        }
        // Crowded cells: the first cut along the ring, a block at a time.
        const std::int64_t x0 = std::int64_t(std::min(q.x, r.x)) - 2, x1 = std::int64_t(std::max(q.x, r.x)) + 2;
        const std::int64_t y0 = std::int64_t(std::min(q.y, r.y)) - 2, y1 = std::int64_t(std::max(q.y, r.y)) + 2;
        for (int j = Next(Next(from)); j != m_head;) {
            const Block& b = m_blocks[m_nodes[j].block];
            if ((b.maxX < x0 || b.minX > x1 || b.maxY < y0 || b.minY > y1) && b.last >= 0 && m_nodes[b.last].alive) {
                j = Next(b.last);   // no segment of this block comes near
                continue;
            }
            if (!(from == m_head && j == tail) && cuts(j, x)) return j;
            j = Next(j);
        }
        return -1;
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
            // The nodes of a block stay consecutive: its last node before the cut is from, or none is left.
            Block& block = m_blocks[m_nodes[k].block];
            if (block.last == k) block.last = m_nodes[from].block == m_nodes[k].block ? from : -1;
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
        m_nodes.push_back(Node{p, from, next, key, true, m_nodes[from].block});
        m_stamp.push_back(0);
        const int id = static_cast<int>(m_nodes.size()) - 1;
        if (m_blocks[m_nodes[from].block].last == from) m_blocks[m_nodes[from].block].last = id;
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
        Block& block = m_blocks[m_nodes[id].block];
        if (block.last == id) block.last = prev != id && m_nodes[prev].block == m_nodes[id].block ? prev : -1;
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
        int block;       // the block of consecutive nodes it belongs to
    };
    // Consecutive nodes of the ring: the box of their segments (as filed, so
    // perhaps larger than now) and the last of them still in the ring (-1: none).
    struct Block {
        std::int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
        int last = -1;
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

    // Open addressing from a 64-bit key to the head of a list (-1: none)
    // and the number of entries filed under it.
    class HeadTable {
    public:
        struct Slot {
            std::uint64_t key;
            int head;   // -1: empty slot
            int count;
        };
        void Reset(std::size_t expected) {
            std::size_t slots = 64;
            while (slots < 2 * expected) slots *= 2;
            m_slots.assign(slots, Slot{0, -1, 0});
            m_used = 0;
        }
        const Slot* Find(std::uint64_t key) const {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
                const Slot& slot = m_slots[s];
                if (slot.head < 0) return nullptr;
                if (slot.key == key) return &slot;
            }
        }
        int Head(std::uint64_t key) const {
            const Slot* slot = Find(key);
            return slot ? slot->head : -1;
        }
        Slot& FindForInsert(std::uint64_t key) {
            if (2 * (m_used + 1) > m_slots.size()) Grow();
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
                Slot& slot = m_slots[s];
                if (slot.head < 0) {
                    slot.key = key;
                    ++m_used;
                    return slot;
                }
                if (slot.key == key) return slot;
            }
        }

    private:
        static std::size_t Hash(std::uint64_t key) {
            key ^= key >> 31;
            key *= 0x9e3779b97f4a7c15ULL;
            key ^= key >> 29;
            return static_cast<std::size_t>(key);
        }
        void Grow() {
            std::vector<Slot> old(m_slots.size() * 2, Slot{0, -1, 0});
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

    // Files the segment that starts at id under the cells its box meets; a
    // segment over more than kWideCells cells is listed apart and tried by every query.
    void Register(int id) {
        const CPoint a = At(id), b = At(Next(id));
        Block& block = m_blocks[m_nodes[id].block];
        block.minX = std::min(block.minX, std::int64_t(std::min(a.x, b.x)) - 2);
        block.maxX = std::max(block.maxX, std::int64_t(std::max(a.x, b.x)) + 2);
        block.minY = std::min(block.minY, std::int64_t(std::min(a.y, b.y)) - 2);
        block.maxY = std::max(block.maxY, std::int64_t(std::max(a.y, b.y)) + 2);
        const std::int64_t c0 = Col(std::min(a.x, b.x) - 2), c1 = Col(std::max(a.x, b.x) + 2);
        const std::int64_t r0 = Row(std::min(a.y, b.y) - 2), r1 = Row(std::max(a.y, b.y) + 2);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kWideCells) {
            m_wide.push_back(id);
            return;
        }
        for (std::int64_t r = r0; r <= r1; ++r)
            for (std::int64_t c = c0; c <= c1; ++c) {
                HeadTable::Slot& slot = m_cells.FindForInsert(CellKey(c, r));
                ++slot.count;
                m_entries.push_back(CellEntry{id, slot.head});
                slot.head = static_cast<int>(m_entries.size()) - 1;
            }
    }

    // Calls fn once for every segment that may meet the segment from `from`
    // (and perhaps others); false without a call when the query spans more
    // than kWideCells cells or its cells hold more than m_walkAbove entries.
    template <class Fn> bool Candidates(int from, Fn fn) {
        const CPoint a = At(from), b = At(Next(from));
        const std::int64_t c0 = Col(std::min(a.x, b.x) - 2), c1 = Col(std::max(a.x, b.x) + 2);
        const std::int64_t r0 = Row(std::min(a.y, b.y) - 2), r1 = Row(std::max(a.y, b.y) + 2);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kWideCells) return false;
        int heads[kWideCells];
        int cells = 0;
        std::int64_t filed = static_cast<std::int64_t>(m_wide.size());
        for (std::int64_t r = r0; r <= r1; ++r)
            for (std::int64_t c = c0; c <= c1; ++c)
                if (const HeadTable::Slot* slot = m_cells.Find(CellKey(c, r))) {
                    heads[cells++] = slot->head;
                    filed += slot->count;
                }
        if (filed > m_walkAbove) return false;
        ++m_query;
        auto visit = [&](int id) {
            if (m_stamp[id] == m_query) return;
            m_stamp[id] = m_query;
            fn(id);
        };
        for (int k = 0; k < cells; ++k)
            for (int e = heads[k]; e >= 0; e = m_entries[e].next) visit(m_entries[e].id);
        for (int id : m_wide) visit(id);
        return true;
    }

    std::vector<Node> m_nodes;
    // Each cell's segments as a list threaded through one flat vector (the
    // newest first); the cut picks the lowest key, so order does not matter.
    struct CellEntry {
        int id, next;
    };
    static constexpr std::int64_t kWideCells = 64;
    HeadTable m_cells;    // cell -> its newest entry
    std::vector<Block> m_blocks;
    int m_blockSize = 32;
    int m_walkAbove = 64;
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
