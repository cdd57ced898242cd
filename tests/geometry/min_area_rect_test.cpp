#include "geometry/min_area_rect.h"

#include <gtest/gtest.h>

namespace {

TEST(GetMinAreaRotation, FindsTheTightestOfTheTurnedRectangles) {
    CPointList upright{{0, 0}, {400, 0}, {400, 100}, {0, 100}, {0, 0}};
    CRect rect;
    GetMinAreaRotation(rect, upright);
    EXPECT_EQ(rect, CRect(0, 0, 401, 101));
    EXPECT_EQ(upright.size(), 4u);  // the closing point is removed

    // The same rectangle turned by 45 degrees: its own box is far larger.
    CPointList diamond{{0, 0}, {283, 283}, {212, 354}, {-71, 71}};
    GetMinAreaRotation(rect, diamond);
    EXPECT_LT(double(rect.Width()) * rect.Height(), 401.0 * 101 * 1.05);

    CPointList point{{5, 5}, {5, 5}};
    GetMinAreaRotation(rect, point);
    EXPECT_EQ(rect, CRect());
}

}  // namespace

#include <cmath>

#include "geometry/bounds.h"
#include "geometry/point_transforms.h"

namespace {

// Every point turned, as the rectangle was found before the hull was used.
CRect MinAreaByEveryPoint(const CPointList& outline) {
    CRect best = GetPointListRect(outline);
    double bestArea = double(best.Width()) * best.Height();
    CPointList turned;
    for (double a = 0.08726646259972222; a < 6.28318530718; a += 0.08726646259972222) {
        RotatePointList(outline, outline.front().x, outline.front().y, std::sin(a), std::cos(a), turned);
        const CRect r = GetPointListRect(turned);
        if (double(r.Width()) * r.Height() < bestArea) {
            best = r;
            bestArea = double(r.Width()) * r.Height();
        }
    }
    return best;
}

TEST(GetMinAreaRotation, HullGivesTheRectangleOfEveryPoint) {
    for (int n : {3, 7, 100, 2000}) {
        for (int waves : {0, 5, 12}) {
            CPointList outline;
            for (int k = 0; k < n; ++k) {
                const double a = 2 * 3.14159265358979 * k / n;
                const double r = 150000.0 * (1.0 + 0.3 * std::sin(waves * a)) * (k % 3 == 0 ? 1.0 : 0.9);
                outline.push_back(CPoint(static_cast<int>(std::lround(r * std::cos(a) * 1.7 + 333)),
                                         static_cast<int>(std::lround(r * std::sin(a) - 91))));
            }
            CRect rect;
            CPointList copy = outline;
            GetMinAreaRotation(rect, copy);
            EXPECT_EQ(rect, MinAreaByEveryPoint(outline)) << n << " " << waves;
        }
    }
}

}  // namespace
