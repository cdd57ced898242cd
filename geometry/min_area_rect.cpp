#include "geometry/min_area_rect.h"

#include <cmath>

#include "geometry/bounds.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"

namespace {

constexpr double kRotationStep = 0.08726646259972222;  // 5 degrees
constexpr double kFullTurn = 6.28318530718;

double Area(const CRect& r) {
    return static_cast<double>(r.Width()) * static_cast<double>(r.Height());
}

}  // namespace

void GetMinAreaRotation(CRect& rect, CPointList& outline) {
    RemoveDuplicatePointsClosed(outline);
    if (outline.size() < 2) {
        rect = CRect();
        return;
    }
    CRect best = GetPointListRect(outline);
    double bestArea = Area(best);
    const CPoint centre = outline.front();
    CPointList turned;
    for (double angle = kRotationStep; angle < kFullTurn; angle += kRotationStep) {
        RotatePointList(outline, centre.x, centre.y, std::sin(angle), std::cos(angle), turned);
        const CRect r = GetPointListRect(turned);
        if (Area(r) < bestArea) {
            best = r;
            bestArea = Area(r);
        }
    }
    rect = best;
}
