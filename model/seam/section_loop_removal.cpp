// Cutting the loops out of an open offset section. The rule: take the first
// segment that meets a later, not adjacent segment, cut from it to the latest
// such partner (keeping the crossing point), and start again from the front.
//
// Starting again from the front only repeats work: a segment before the cut
// had no partner among the segments it met before, and the cut changes only
// the two segments at its ends. So the list is linked by index (the order of
// the indices is the order of the list), the segments' boxes sit in a grid
// that takes the changed segments as they come, and after a cut the scan
// goes back only as far as the first earlier segment that meets one of the
// two changed segments. The cuts are those of the plain rule.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/segment_grid.h"
#include "model/curves/pattern_curve.h"

namespace {

using geometry_detail::SegmentBox;

// Below this many points a section is cut by the plain rule.
constexpr size_t kShortSection = 48;

// The cut for segment p0-p1 and a later segment q0-q1 as the plain rule makes it.
bool SectionSegmentsCut(CPoint p0, CPoint p1, CPoint q0, CPoint q1, CPoint& x) {
    if (q0 == q1 || !SegmentBox::Of(p0, p1).Meets(SegmentBox::Of(q0, q1))) return false;
    if (p1 == q0) {
        x = p1;
        return true;
    }
    const int r = IntersectSegments(p0, p1, q0, q1, x);
    // Overlapping collinear segments: cut where the earlier one ends.
    if (r == kSegOverlap) x = p1;
    return r == kSegCross || r == kSegTouchEnds || r == kSegShareEnd || r == kSegOverlap;
}

class SectionLoopList {
public:
    explicit SectionLoopList(const CPointList& list) : pt_(list) {
        const int n = static_cast<int>(pt_.size());
        next_.resize(n);
        prev_.resize(n);
        alive_.assign(n, 1);
        for (int i = 0; i < n; ++i) {
            next_[i] = i + 1 < n ? i + 1 : -1;
            prev_[i] = i - 1;
        }
        stamp_.assign(n, 0);
        int minX = pt_[0].x, minY = pt_[0].y, maxX = minX, maxY = minY;
        for (const CPoint& p : pt_) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        side_ = std::clamp(static_cast<int>(std::sqrt(double(n))), 1, 1024);
        x0_ = minX, y0_ = minY;
        cellW_ = std::max(1.0, (double(maxX) - minX + 1) / side_);
        cellH_ = std::max(1.0, (double(maxY) - minY + 1) / side_);
        cells_.resize(static_cast<size_t>(side_) * side_);
        for (int i = 0; i + 1 < n; ++i) File(i);
    }

    int First() const { return 0; }
    int Next(int id) const { return next_[id]; }
    CPoint At(int id) const { return pt_[id]; }

    // The latest segment after id (not the next one) that segment id meets; -1 when none.
    int LatestPartner(int id, CPoint& x) {
        const int after = next_[id];
        if (after < 0) return -1;
        Collect(SegmentBox::Of(pt_[id], pt_[after]));
        for (auto s = found_.rbegin(); s != found_.rend() && *s > after; ++s)
            if (next_[*s] >= 0 && SectionSegmentsCut(pt_[id], pt_[after], pt_[*s], pt_[next_[*s]], x)) return *s;
        return -1;
    }

    // Cuts from segment id to segment partner at x: the points between them
    // go, the partner's start moves to x. Returns the first segment from which
    // the scan must go on.
    int Cut(int id, int partner, CPoint x) {
        for (int k = next_[id]; k != partner; k = next_[k]) alive_[k] = 0;
        Link(id, partner);
        pt_[partner] = x;
        // The list holds no repeated points: the first of a run stays.
        int changed[2] = {id, partner};
        if (pt_[partner] == pt_[id]) Drop(partner), changed[1] = -1;
        while (next_[id] >= 0 && pt_[next_[id]] == pt_[id]) Drop(next_[id]);
        if (changed[1] >= 0)
            while (next_[partner] >= 0 && pt_[next_[partner]] == pt_[partner]) Drop(next_[partner]);
        int resume = id;
        for (int c : changed) {
            if (c < 0 || next_[c] < 0) continue;
            File(c);
            Collect(SegmentBox::Of(pt_[c], pt_[next_[c]]));
            CPoint unused;
            for (int k : found_) {
                if (k >= resume) break;
                if (next_[k] >= 0 && next_[k] != c && SectionSegmentsCut(pt_[k], pt_[next_[k]], pt_[c], pt_[next_[c]], unused)) {
                    resume = k;
                    break;
                }
            }
        }
        return resume;
    }

    void Write(CPointList& out) const {
        out.clear();
        for (int k = 0; k >= 0; k = next_[k]) out.push_back(pt_[k]);
    }

private:
    void Link(int a, int b) {
        next_[a] = b;
        if (b >= 0) prev_[b] = a;
    }
    void Drop(int id) {
        alive_[id] = 0;
        Link(prev_[id], next_[id]);
    }

    int CellX(double x) const { return std::clamp(static_cast<int>(std::floor((x - x0_) / cellW_)), 0, side_ - 1); }
    int CellY(double y) const { return std::clamp(static_cast<int>(std::floor((y - y0_) / cellH_)), 0, side_ - 1); }

    // Files segment id under the cells of its present box (an earlier entry
    // stays and is filtered when found).
    void File(int id) {
        const SegmentBox b = SegmentBox::Of(pt_[id], pt_[next_[id]]);
        const int cx0 = CellX(b.minX), cx1 = CellX(b.maxX), cy0 = CellY(b.minY), cy1 = CellY(b.maxY);
        if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kWideCells) {
            wide_.push_back(id);
            return;
        }
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x) cells_[static_cast<size_t>(y) * side_ + x].push_back(id);
    }

    // The living segments whose boxes meet the box, ascending.
    void Collect(const SegmentBox& box) {
        found_.clear();
        ++query_;
        auto take = [&](int id) {
            if (stamp_[id] == query_ || !alive_[id] || next_[id] < 0) return;
            stamp_[id] = query_;
            if (SegmentBox::Of(pt_[id], pt_[next_[id]]).Meets(box)) found_.push_back(id);
        };
        for (int id : wide_) take(id);
        const int cx0 = CellX(box.minX), cx1 = CellX(box.maxX), cy0 = CellY(box.minY), cy1 = CellY(box.maxY);
        if (static_cast<long long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > static_cast<long long>(pt_.size())) {
            for (int id = 0; id >= 0; id = next_[id]) take(id);
        } else {
            for (int y = cy0; y <= cy1; ++y)
                for (int x = cx0; x <= cx1; ++x)
                    for (int id : cells_[static_cast<size_t>(y) * side_ + x]) take(id);
        }
        std::sort(found_.begin(), found_.end());
    }

    static constexpr int kWideCells = 64;
    CPointList pt_;
    std::vector<int> next_, prev_;
    std::vector<char> alive_;
    std::vector<int> stamp_;
    int query_ = 0;
    std::vector<std::vector<int>> cells_;
    std::vector<int> wide_;
    std::vector<int> found_;
    int side_ = 1;
    double x0_ = 0, y0_ = 0, cellW_ = 1, cellH_ = 1;
};

// A short section: the plain rule, started again after every cut (cheaper
// than linking a few points).
void RemoveShortSectionLoops(CPointList& list) {
    for (bool cut = true; cut;) {
        cut = false;
        RemoveDuplicatePoints(list);
        const int n = static_cast<int>(list.size());
        if (n < 4) return;
        for (int i = 0; i + 1 < n && !cut; ++i)
            for (int j = n - 1; i + 1 < j - 1; --j) {
                CPoint x;
                if (!SectionSegmentsCut(list[i], list[i + 1], list[j - 1], list[j], x)) continue;
                list[i + 1] = x;
                list.erase(list.begin() + i + 2, list.begin() + j);
                cut = true;
                break;
            }
    }
}

}  // namespace

void CGPCurve::RemoveLoopsV101(CPointList& list) {
    RemoveDuplicatePoints(list);
    if (list.size() < 4) return;
    if (list.size() < kShortSection) {
        RemoveShortSectionLoops(list);
        return;
    }
    SectionLoopList ring(list);
    bool cut = false;
    for (int id = ring.First(); id >= 0 && ring.Next(id) >= 0;) {
        CPoint x;
        const int partner = ring.LatestPartner(id, x);
        if (partner < 0) {
            id = ring.Next(id);
            continue;
        }
        id = ring.Cut(id, partner, x);
        cut = true;
    }
    if (cut) ring.Write(list);
}
