#include "grading/grain_line_parallel.h"

#include <algorithm>
#include <cmath>

#include "grading/point_grade_values.h"
#include "model/design_element.h"
#include "model/marks/grain_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

// Distance of p from the line through a and b (from a when they coincide).
double GrainLineDistance(CPoint p, CPoint a, CPoint b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0) return std::hypot(static_cast<double>(p.x) - a.x, static_cast<double>(p.y) - a.y);
    return std::abs(dx * (static_cast<double>(p.y) - a.y) - dy * (static_cast<double>(p.x) - a.x)) / length;
}

}  // namespace

std::vector<CPoint> ParallelGrainLineEnds(const std::vector<CPoint>& first, const std::vector<CPoint>& second,
                                          int base, int tolerance) {
    if (first.size() != second.size() || base < 0 || base >= static_cast<int>(first.size())) return {};
    std::vector<CPoint> out = second;
    for (int i = 0; i < static_cast<int>(first.size()); ++i) {
        if (i == base) continue;
        const CPoint wanted = second[base] + (first[i] - first[base]);
        if (GrainLineDistance(second[i], first[i], wanted) > tolerance) out[i] = wanted;
    }
    return out;
}

int KeepGrainLinesParallel(CGStyle& style, const std::vector<CGDPoint*>& points) {
    if (points.size() < 2) return 0;
    const int n = style.GetSizeCount();
    const int tolerance = std::max(1, style.GetUnitsPerMM() / 10);   // 0.1 mm
    int moved = 0;
    for (int p = 0; p < style.GetPatternCount(); ++p) {
        CGPattern* pattern = style.GetPatternAt(p);
        for (int k = 0; pattern && k < pattern->GetElementCount(); ++k) {
            auto* grain = dynamic_cast<CGPGrainLine*>(pattern->GetElementAt(k));
            CGDPPrimitive *a = nullptr, *b = nullptr;
            if (!grain || !grain->GetEndElements(a, b)) continue;
            auto* e1 = dynamic_cast<CGDPoint*>(a);
            auto* e2 = dynamic_cast<CGDPoint*>(b);
            if (!e1 || !e2 || std::find(points.begin(), points.end(), e1) == points.end() ||
                std::find(points.begin(), points.end(), e2) == points.end())
                continue;
            const std::vector<CPoint> before = GetPointPositions(*e2, n);
            const std::vector<CPoint> after =
                ParallelGrainLineEnds(GetPointPositions(*e1, n), before, style.GetBaseSize(), tolerance);
            for (int i = 0; i < static_cast<int>(after.size()); ++i) {
                if (after[i] == before[i]) continue;
                e2->SetPosition(i, after[i]);
                pattern->OnDesignElementChangedForSize(i, e2);
                ++moved;
            }
        }
    }
    return moved;
}
