#include "geometry/dashing.h"

#include <cmath>
#include <cstdlib>

#include "geometry/arcs.h"
#include "geometry/forward_walk.h"
#include "geometry/kernel_math.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_grid.h"
#include "geometry/units.h"

using geometry_detail::PointDistance;

namespace {

// The part of the polyline not cut off yet: the last cut point followed by
// the line's points from `next` on. A cut looks only at the stretch it walks
// (and the segments right after it that pass near the cut point), so cutting
// a line of n points into k pieces costs about n + k, not n times k.
class CRemainder {
public:
    CRemainder(int unitsPerMM, const CPointList& line)
        : line_(line), tol_(unitsPerMM * 0.05), front_(line.front()) {}

    bool HasSegment() const { return next_ < line_.size(); }

    CPointList Whole() const {
        CPointList all{front_};
        all.insert(all.end(), line_.begin() + static_cast<std::ptrdiff_t>(next_), line_.end());
        return all;
    }

    // Cuts the remainder at its point `length` from the front, as the head
    // and tail parts of the polyline parts do: the head goes to `head` (when
    // wanted), the tail stays. False when the remainder is shorter.
    bool Cut(double length, CPointList* head) {
        CForwardWalk walk(line_, front_, next_);
        CPoint at;
        if (!walk.At(length, at)) return false;
        const CPointList near = NearStretch(walk.StepEnd(), at);
        CPoint p;
        int start = kNoPos, vertex = kNoPos, end = kNoPos;
        if (!FindPointOnPolyline(near, tol_, at, &p, nullptr, &start, &vertex, &end)) {
            if (head) head->clear();
            next_ = line_.size();
            return true;
        }
        if (head) TakeHead(near, p, end, *head);
        MoveFront(p, start);
        return true;
    }

private:
    // The remainder up to the end of the step reaching the cut point, and on
    // while the following segments come near enough to be located on.
    CPointList NearStretch(std::size_t last, CPoint at) const {
        const int r = RoundToInt(tol_);
        while (last + 1 < line_.size() && geometry_detail::SegmentMeetsSquare(line_[last], line_[last + 1], at, r))
            ++last;
        CPointList near{front_};
        near.insert(near.end(), line_.begin() + static_cast<std::ptrdiff_t>(next_),
                    line_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        return near;
    }

    void TakeHead(const CPointList& near, CPoint p, int end, CPointList& head) const {
        // A remainder that closes on itself is whole up to its end.
        if (p == front_ && front_ == line_.back()) {
            head = Whole();
        } else {
            head.assign(near.begin(), near.begin() + end);
            head.push_back(p);
        }
        RemoveDuplicatePoints(head);
    }

    // The tail from p on becomes the remainder; a cut back at the front
    // would never end the walk, so it ends the remainder.
    void MoveFront(CPoint p, int start) {
        if (p == front_) {
            next_ = line_.size();
            return;
        }
        next_ += static_cast<std::size_t>(start);
        front_ = p;
        if (next_ < line_.size() && line_[next_] == p) ++next_;
    }

    const CPointList& line_;
    double tol_;
    CPoint front_;
    std::size_t next_ = 1;
};

}  // namespace

void DashPolyline(int unitsPerMM, const CPointList& polyline, int dash, int gap,
                  std::vector<CPointList>& out) {
    out.clear();
    const double dashLen = std::abs(static_cast<double>(dash));
    const double gapLen = std::abs(static_cast<double>(gap));
    if (gapLen == 0.0) {
        if (!polyline.empty()) out.push_back(polyline);
        return;
    }
    if (dashLen == 0.0) return;
    CPointList line(polyline);
    RemoveDuplicatePoints(line);
    if (line.size() < 2) return;

    // A line that closes on itself keeps its closing stretch as a gap.
    if (line.size() >= 3 && PointDistance(line.front(), line.back()) < unitsPerMM * 0.05 &&
        PolylineLength(line) > dashLen + gapLen) {
        CPoint end;
        PointAtDistanceFromPos(line, static_cast<int>(line.size()) - 1, -gapLen, &end);
        CPointList head;
        GetPolylineHead(unitsPerMM, line, end, head);
        line = std::move(head);
        if (line.size() < 2) return;
    }
    CRemainder rest(unitsPerMM, line);
    while (rest.HasSegment()) {
        CPointList piece;
        if (!rest.Cut(dashLen, &piece)) {
            out.push_back(rest.Whole());
            return;
        }
        out.push_back(std::move(piece));
        if (!rest.HasSegment() || !rest.Cut(gapLen, nullptr)) return;
    }
}

void CircleChainAlongPolyline(const CPointList& polyline, int radius, int spacing, double tol,
                              std::vector<CPointList>& out) {
    out.clear();
    const double r = std::abs(static_cast<double>(radius));
    const double step = std::abs(static_cast<double>(spacing));
    tol = std::fabs(tol);
    // A polyline of one point has no distance to walk.
    if (polyline.size() < 2 || r == 0.0 || step == 0.0 || tol == 0.0) return;
    CForwardWalk walk(polyline);
    for (long long k = 0;; ++k) {
        CPoint centre;
        if (!walk.At(static_cast<double>(k) * step, centre)) return;
        CPointList circle;
        const CPoint onCircle{RoundToInt(centre.x + r), centre.y};
        if (!CircleToPolyline(centre, onCircle, circle, tol) || circle.size() <= 2) return;
        out.push_back(std::move(circle));
    }
}
