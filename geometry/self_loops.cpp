// Loop removal of RemoveSelfLoops. The plain rule pairs every segment i with
// the segments j - 1 = n - 2 down to i + 2, cuts at the first crossing and
// starts again from the head: quadratic per pass and once more per loop.
// This version gives the same cuts in the same order, but finds partner
// candidates through a grid of segment boxes that follows the cuts, and
// after a cut only re-tests the segments before it against the one or two
// new segments (every other pair before the cut was tested already).
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/offset.h"
#include "geometry/point_lists.h"
#include "geometry/segment_grid.h"
#include "geometry/segment_primitives.h"

using geometry_detail::SegmentBox;

namespace {

using Wide = __int128;

Wide Cross(CPoint a, CPoint b) { return Wide(a.x) * b.y - Wide(b.x) * a.y; }
Wide Abs(Wide v) { return v < 0 ? -v : v; }

// A crossing point within the given one-unit rounding of both segments is
// also within this distance of both segment boxes.
constexpr int kBoxSlack = 3;

// The vertices as a linked list whose keys keep list order across cuts.
struct Node {
    CPoint p;
    int prev = -1, next = -1;
    int key = 0;
    int seg = -1;  // segment starting here
};

struct Seg {
    int from = -1;
    bool alive = false;
    SegmentBox box{};
};

class SegmentCells {
public:
    void Init(const std::vector<Node>& nodes, int count) {
        int minX = nodes[0].p.x, minY = nodes[0].p.y, maxX = minX, maxY = minY;
        for (int i = 0; i < count; ++i) {
            minX = std::min(minX, nodes[i].p.x);
            minY = std::min(minY, nodes[i].p.y);
            maxX = std::max(maxX, nodes[i].p.x);
            maxY = std::max(maxY, nodes[i].p.y);
        }
        size_ = std::clamp(static_cast<int>(std::sqrt(double(count))), 1, 1024);
        originX_ = minX;
        originY_ = minY;
        cellW_ = std::max(1.0, (double(maxX) - minX + 1) / size_);
        cellH_ = std::max(1.0, (double(maxY) - minY + 1) / size_);
        cells_.assign(static_cast<std::size_t>(size_) * size_, {});
    }
    void Add(int id, const SegmentBox& b) {
        const int x0 = CellX(b.minX), x1 = CellX(b.maxX), y0 = CellY(b.minY), y1 = CellY(b.maxY);
        if ((long long)(x1 - x0 + 1) * (y1 - y0 + 1) > 64) {
            wide_.push_back(id);
            return;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells_[static_cast<std::size_t>(y) * size_ + x].push_back(id);
    }
    // Ids whose cells meet the box; the caller filters by liveness and box.
    void Query(const SegmentBox& b, std::vector<int>& ids, std::vector<int>& stamp, int mark) const {
        auto take = [&](int id) {
            if (stamp[id] == mark) return;
            stamp[id] = mark;
            ids.push_back(id);
        };
        for (int id : wide_) take(id);
        const int x0 = CellX(b.minX), x1 = CellX(b.maxX), y0 = CellY(b.minY), y1 = CellY(b.maxY);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int id : cells_[static_cast<std::size_t>(y) * size_ + x]) take(id);
    }

private:
    int CellX(double x) const { return std::clamp(static_cast<int>(std::floor((x - originX_) / cellW_)), 0, size_ - 1); }
    int CellY(double y) const { return std::clamp(static_cast<int>(std::floor((y - originY_) / cellH_)), 0, size_ - 1); }
    std::vector<std::vector<int>> cells_;
    std::vector<int> wide_;
    int size_ = 1;
    double originX_ = 0, originY_ = 0, cellW_ = 1, cellH_ = 1;
};

class LoopRemover {
public:
    LoopRemover(const CPointList& list, bool closed) : closed_(closed) { Build(list); }

    // Runs until no crossing remains or the list gets too short. Returns
    // false when a closed list kept a loop; Restart() then holds it.
    bool Run();
    CPointList List() const;
    const CPointList& Restart() const { return restart_; }

private:
    void Build(const CPointList& list);
    void SetNext(int node, int next);
    void RemoveNode(int node);
    bool Test(int s, int t, CPoint& x) const;
    bool ScanFrom(int node, int& cutSeg, int& cutPartner, CPoint& x);
    bool Recheck(int cutNode, const std::vector<int>& fresh, int& cutSeg, int& cutPartner, CPoint& x);
    std::vector<int> Candidates(int seg);
    // Cuts at the crossing x of seg s with its later partner t; returns the
    // node where the cut starts, or -1 when a closed list kept the loop.
    int Cut(int s, int t, CPoint x, std::vector<int>& fresh);
    int End(int seg) const { return nodes_[segs_[seg].from].next; }
    int Key(int node) const { return nodes_[node].key; }

    bool closed_;
    std::vector<Node> nodes_;
    std::vector<Seg> segs_;
    SegmentCells cells_;
    std::vector<int> stamp_;
    int mark_ = 0;
    int head_ = -1, tail_ = -1, count_ = 0;
    Wide area2_ = 0;  // twice the signed area over the cyclic list
    CPointList restart_;
};

void LoopRemover::Build(const CPointList& list) {
    count_ = static_cast<int>(list.size());
    nodes_.resize(list.size());
    for (int i = 0; i < count_; ++i) {
        nodes_[i].p = list[i];
        nodes_[i].key = i;
        nodes_[i].prev = i - 1;
        nodes_[i].next = i + 1 < count_ ? i + 1 : -1;
    }
    head_ = 0;
    tail_ = count_ - 1;
    cells_.Init(nodes_, count_);
    for (int i = 0; i + 1 < count_; ++i) SetNext(i, i + 1);
    for (int i = 0; i < count_; ++i) area2_ += Cross(list[i], list[(i + 1) % count_]);
}

// Links node to next and gives it a new segment; the old one dies.
void LoopRemover::SetNext(int node, int next) {
    Node& n = nodes_[node];
    if (n.seg >= 0) segs_[n.seg].alive = false;
    n.next = next;
    n.seg = -1;
    if (next < 0) return;
    nodes_[next].prev = node;
    const int id = static_cast<int>(segs_.size());
    segs_.push_back({node, true, SegmentBox::Of(n.p, nodes_[next].p)});
    stamp_.push_back(-1);
    n.seg = id;
    cells_.Add(id, segs_[id].box);
}

void LoopRemover::RemoveNode(int node) {
    Node& n = nodes_[node];
    if (n.seg >= 0) segs_[n.seg].alive = false;
    n.seg = -1;
    if (node == tail_) tail_ = n.prev;
    if (n.prev >= 0) SetNext(n.prev, n.next);
    --count_;
}

bool LoopRemover::Test(int s, int t, CPoint& x) const {
    const CPoint a0 = nodes_[segs_[s].from].p, a1 = nodes_[End(s)].p;
    const CPoint b0 = nodes_[segs_[t].from].p, b1 = nodes_[End(t)].p;
    if (AreSegmentsParallel(a0, a1, b0, b1)) return false;
    if (!IntersectLinesPP(a0, a1, b0, b1, x)) return false;
    // The closing point of a closed list is no crossing.
    const CPoint first = nodes_[head_].p, last = nodes_[tail_].p;
    if (segs_[s].from == head_ && End(t) == tail_ && x == first && x == last) return false;
    auto on = [&x](CPoint p, CPoint q) {
        if (x == p || x == q) return true;
        const double r = GetSegmentRatio(x, p, q);
        return r >= 0.0 && r <= 1.0;
    };
    return on(a0, a1) && on(b0, b1);
}

// Live segments that may cross seg and start after its end node, the
// farthest first.
std::vector<int> LoopRemover::Candidates(int seg) {
    SegmentBox box = segs_[seg].box;
    box = {box.minX - kBoxSlack, box.minY - kBoxSlack, box.maxX + kBoxSlack, box.maxY + kBoxSlack};
    std::vector<int> ids;
    cells_.Query(box, ids, stamp_, ++mark_);
    const int endKey = Key(End(seg));
    std::vector<int> out;
    for (int id : ids)
        if (segs_[id].alive && Key(segs_[id].from) > endKey && segs_[id].box.Meets(box)) out.push_back(id);
    std::sort(out.begin(), out.end(), [this](int a, int b) { return Key(segs_[a].from) > Key(segs_[b].from); });
    return out;
}

bool LoopRemover::ScanFrom(int node, int& cutSeg, int& cutPartner, CPoint& x) {
    for (int n = node; n >= 0 && nodes_[n].next >= 0; n = nodes_[n].next) {
        const int s = nodes_[n].seg;
        for (int t : Candidates(s)) {
            if (Test(s, t, x)) {
                cutSeg = s;
                cutPartner = t;
                return true;
            }
        }
    }
    return false;
}

// Segments before cutNode against the new segments: the earliest segment
// with a crossing wins, its later partner first.
bool LoopRemover::Recheck(int cutNode, const std::vector<int>& fresh, int& cutSeg, int& cutPartner, CPoint& x) {
    std::vector<int> earlier;
    for (int f : fresh) {
        SegmentBox box = segs_[f].box;
        box = {box.minX - kBoxSlack, box.minY - kBoxSlack, box.maxX + kBoxSlack, box.maxY + kBoxSlack};
        std::vector<int> ids;
        cells_.Query(box, ids, stamp_, ++mark_);
        for (int id : ids)
            if (segs_[id].alive && Key(segs_[id].from) < Key(cutNode) && segs_[id].box.Meets(box))
                earlier.push_back(id);
    }
    std::sort(earlier.begin(), earlier.end(), [this](int a, int b) { return Key(segs_[a].from) < Key(segs_[b].from); });
    earlier.erase(std::unique(earlier.begin(), earlier.end()), earlier.end());
    for (int s : earlier) {
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
            if (Key(segs_[*it].from) <= Key(End(s))) continue;  // a neighbour
            if (Test(s, *it, x)) {
                cutSeg = s;
                cutPartner = *it;
                return true;
            }
        }
    }
    return false;
}

int LoopRemover::Cut(int s, int t, CPoint x, std::vector<int>& fresh) {
    const int ai = segs_[s].from, aj = End(t), after = End(s);
    // Twice the areas of the loop and of the rest, from the cyclic sums.
    Wide loop2 = Cross(x, nodes_[after].p);
    Wide inner = Cross(nodes_[ai].p, nodes_[after].p);
    for (int n = after; n != aj; n = nodes_[n].next) {
        const int m = nodes_[n].next;
        loop2 += Cross(nodes_[n].p, m == aj ? x : nodes_[m].p);
        inner += Cross(nodes_[n].p, nodes_[m].p);
    }
    const Wide rest2 = area2_ - inner + Cross(nodes_[ai].p, x) + Cross(x, nodes_[aj].p);
    if (closed_ && Abs(rest2) < Abs(loop2)) {
        restart_.assign({x});
        for (int n = after; n != aj; n = nodes_[n].next) restart_.push_back(nodes_[n].p);
        restart_.push_back(x);
        RemoveDuplicatePoints(restart_);
        return -1;
    }
    area2_ = rest2;
    // The removed nodes between ai and aj lend their first key to x.
    const int xKey = Key(after);
    for (int n = after; n != aj; n = nodes_[n].next) {
        if (nodes_[n].seg >= 0) segs_[nodes_[n].seg].alive = false;
        nodes_[n].seg = -1;
        --count_;
    }
    int xNode = -1;
    if (x != nodes_[ai].p && x != nodes_[aj].p) {
        xNode = static_cast<int>(nodes_.size());
        nodes_.push_back({x, ai, -1, xKey, -1});
        ++count_;
        SetNext(ai, xNode);
        SetNext(xNode, aj);
    } else {
        SetNext(ai, aj);
    }
    // Consecutive duplicates next to the cut (x equal to a kept neighbour).
    for (int steps = 0, n = ai; steps < 3 && nodes_[n].next >= 0; ++steps) {
        const int m = nodes_[n].next;
        if (nodes_[m].p == nodes_[n].p) {
            if (m == xNode) xNode = -1;
            RemoveNode(m);
        } else {
            n = m;
        }
    }
    fresh.clear();
    if (nodes_[ai].seg >= 0) fresh.push_back(nodes_[ai].seg);
    if (xNode >= 0 && nodes_[xNode].seg >= 0) fresh.push_back(nodes_[xNode].seg);
    return ai;
}

bool LoopRemover::Run() {
    int scan = head_;
    std::vector<int> fresh;
    int cutNode = -1;
    while (count_ > 3) {
        int s = -1, t = -1;
        CPoint x;
        bool found = false;
        if (cutNode >= 0 && Recheck(cutNode, fresh, s, t, x)) found = true;
        else found = ScanFrom(scan, s, t, x);
        if (!found) return true;
        cutNode = Cut(s, t, x, fresh);
        if (cutNode < 0) return false;
        scan = cutNode;
    }
    return true;
}

CPointList LoopRemover::List() const {
    CPointList out;
    out.reserve(count_);
    for (int n = head_; n >= 0; n = nodes_[n].next) out.push_back(nodes_[n].p);
    return out;
}

}  // namespace

void RemoveSelfLoops(CPointList& list, bool closed) {
    RemoveDuplicatePoints(list);
    while (list.size() > 3) {
        LoopRemover remover(list, closed);
        if (remover.Run()) {
            list = remover.List();
            return;
        }
        list = remover.Restart();
    }
}
