// Walking forward along a polyline to points at growing distances, each step
// continuing where the previous one stopped.
#pragma once

#include <cstddef>

#include "platform/types.h"

// The points at growing distances along [from, list[next], list[next + 1], ...].
// Each is exactly the point PointAtDistanceFromPos gives from the start of
// that list: the lengths are summed in the same order, so the same step is
// reached with the same sum.
class CForwardWalk {
public:
    CForwardWalk(const CPointList& list, CPoint from, std::size_t next)
        : list_(list), next_(next), start_(from), p0_(from), p1_(from) {}
    // The walk from the first point of the list.
    explicit CForwardWalk(const CPointList& list)
        : CForwardWalk(list, list.empty() ? CPoint() : list.front(), 1) {}

    // The point at distance d from the start; false (out = the last point)
    // when the walk is shorter. d must not be smaller than in the previous
    // call; d <= 0 gives the start.
    bool At(double d, CPoint& out);
    // Index in the list of the point that ends the step of the last point
    // reached.
    std::size_t StepEnd() const { return next_ - 1; }

private:
    const CPointList& list_;
    std::size_t next_;
    double walked_ = 0.0, len_ = 0.0;
    CPoint start_, p0_, p1_;
};
