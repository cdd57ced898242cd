#include "geometry/forward_walk.h"

#include <cfloat>

#include "geometry/kernel_math.h"
#include "geometry/units.h"

using geometry_detail::WalkDistance;

bool CForwardWalk::At(double d, CPoint& out) {
    if (d <= DBL_MIN) {
        out = start_;
        return true;
    }
    const std::size_t n = list_.size();
    while (next_ < n && walked_ < d) {
        p0_ = p1_;
        p1_ = list_[next_++];
        len_ = WalkDistance(p0_, p1_);
        walked_ += len_;
    }
    if (walked_ < d) {
        out = p1_;
        return false;
    }
    // The step that reaches d has a positive length: walked_ grew past 0.
    out = geometry_detail::BackFrom(p1_, p0_, walked_ - d, len_);
    return true;
}
