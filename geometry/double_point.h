// A point with double coordinates, for mirrored and view-space points that
// must not be rounded yet.
#pragma once

#include <vector>

struct CRectRec {
    double x = 0.0;
    double y = 0.0;

    constexpr CRectRec() = default;
    constexpr CRectRec(double x_, double y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const CRectRec&, const CRectRec&) = default;
};

using CRectRecList = std::vector<CRectRec>;
