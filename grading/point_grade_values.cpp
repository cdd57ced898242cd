#include "grading/point_grade_values.h"

#include <cmath>
#include <cstdlib>

#include "geometry/units.h"
#include "model/design_element.h"

namespace {

constexpr double kGradePi = 3.14159265359;

struct CGradeTurn {
    double s = 0.0;
    double c = 1.0;
    bool flipY = false;
    CPoint operator()(CPoint v) const {
        CPoint r{RoundToInt(v.x * c - v.y * s), RoundToInt(v.x * s + v.y * c)};
        if (flipY) r.y = -r.y;
        return r;
    }
};

CGradeTurn GradeTurnFor(int angleFlag, double angle) {
    CGradeTurn t;
    if (angleFlag) {
        const double theta = angle * kGradePi / 180.0;
        t.s = std::sin(theta);
        t.c = std::cos(theta);
        t.flipY = true;
    }
    return t;
}

bool PointArrayFits(const std::vector<CPoint>& a, const CGradeSizeLayout& layout) {
    return layout.Valid() && static_cast<int>(a.size()) == layout.SizeCount();
}

}  // namespace

std::vector<CPoint> ComputeStepsFromPositions(const std::vector<CPoint>& pos, int mode, int angleFlag, double angle,
                                              const CGradeSizeLayout& layout) {
    if (!PointArrayFits(pos, layout)) return {};
    const CGradeTurn turn = GradeTurnFor(angleFlag, angle);
    std::vector<CPoint> out(pos.size());
    const int B = layout.BaseSize();
    const int bg = layout.BaseGroup();
    const int G = layout.GroupCount();
    if (mode == kStepAbsolute) {
        for (int g = 0; g < G; ++g) {
            const CGradeSizeGroup& grp = layout.Group(g);
            for (int k = 0; k < grp.count; ++k)
                if (k != grp.basePos) out[grp.first + k] = turn(pos[grp.first + k] - pos[grp.GroupBase()]);
        }
        for (int g = 0; g < G; ++g)
            if (g != bg) out[layout.Group(g).GroupBase()] = turn(pos[layout.Group(g).GroupBase()] - pos[B]);
        out[B] = CPoint();
    } else if (mode == kStepSmallToLarge) {
        for (int g = 0; g < G; ++g) {
            const CGradeSizeGroup& grp = layout.Group(g);
            for (int k = 0; k + 1 < grp.count; ++k) out[grp.first + k] = turn(pos[grp.first + k] - pos[grp.first + k + 1]);
            out[grp.first + grp.count - 1] = CPoint();
        }
    } else {
        for (int i = 0; i < layout.SizeCount(); ++i) {
            const int nb = layout.TowardBase(i);
            if (nb >= 0) out[i] = turn(pos[i] - pos[nb]);
        }
        out[B] = CPoint();
    }
    return out;
}

void ValuesToAbsolute(int mode, std::vector<CPoint>& values, const CGradeSizeLayout& layout) {
    if (mode == kStepAbsolute || layout.SizeCount() <= 1 || !PointArrayFits(values, layout)) return;
    const int G = layout.GroupCount();
    std::vector<CPoint> q(values.size());
    if (mode == kStepRelative) {
        const int bg = layout.BaseGroup();
        for (int g = bg - 1; g >= 0; --g) {
            const int u = layout.Group(g).GroupBase();
            q[u] = values[u] + q[layout.Group(g + 1).GroupBase()];
        }
        for (int g = bg + 1; g < G; ++g) {
            const int u = layout.Group(g).GroupBase();
            q[u] = values[u] + q[layout.Group(g - 1).GroupBase()];
        }
        for (int g = 0; g < G; ++g) {
            const CGradeSizeGroup& grp = layout.Group(g);
            for (int k = grp.basePos - 1; k >= 0; --k) q[grp.first + k] = values[grp.first + k] + q[grp.first + k + 1];
            for (int k = grp.basePos + 1; k < grp.count; ++k)
                q[grp.first + k] = values[grp.first + k] + q[grp.first + k - 1];
        }
        for (int g = 0; g < G; ++g) {
            const CGradeSizeGroup& grp = layout.Group(g);
            for (int k = 0; k < grp.count; ++k) values[grp.first + k] = q[grp.first + k] - q[grp.GroupBase()];
        }
        const int B = layout.BaseSize();
        for (int g = 0; g < G; ++g) {
            const int u = layout.Group(g).GroupBase();
            if (u != B) values[u] = q[u] - q[B];
        }
        values[B] = CPoint();
    } else if (mode == kStepSmallToLarge) {
        for (int g = 0; g < G; ++g) {
            const CGradeSizeGroup& grp = layout.Group(g);
            q[grp.first] = CPoint();
            for (int k = 1; k < grp.count; ++k) q[grp.first + k] = q[grp.first + k - 1] - values[grp.first + k - 1];
            for (int k = 0; k < grp.count; ++k) values[grp.first + k] = q[grp.first + k] - q[grp.GroupBase()];
        }
    }
}

std::vector<CPoint> PositionsFromAbsolute(const std::vector<CPoint>& pos, std::vector<CPoint> values, int mode,
                                          int angleFlag, double angle, const CGradeSizeLayout& layout) {
    if (!PointArrayFits(pos, layout) || !PointArrayFits(values, layout)) return {};
    const int B = layout.BaseSize();
    values[B] = CPoint();
    if (angleFlag)
        for (CPoint& v : values) v.y = -v.y;
    std::vector<CPoint> r(pos);
    if (mode == kStepRelative || mode == kStepAbsolute)
        for (int g = 0; g < layout.GroupCount(); ++g) {
            const int u = layout.Group(g).GroupBase();
            if (u != B) r[u] = r[B] + values[u];
        }
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        for (int k = 0; k < grp.count; ++k)
            if (k != grp.basePos) r[grp.first + k] = r[grp.GroupBase()] + values[grp.first + k];
    }
    if (angleFlag) {
        const double theta = -angle * kGradePi / 180.0;
        const double s = std::sin(theta), c = std::cos(theta);
        for (int i = 0; i < static_cast<int>(r.size()); ++i) {
            if (i == B) continue;
            const CPoint v = r[i] - r[B];
            r[i] = r[B] + CPoint(RoundToInt(v.x * c - v.y * s), RoundToInt(v.x * s + v.y * c));
        }
    }
    r[B] = pos[B];
    return r;
}

std::vector<CPoint> GetPointPositions(const CGDPoint& point, int sizeCount) {
    std::vector<CPoint> pos(static_cast<std::size_t>(std::max(sizeCount, 0)));
    for (int i = 0; i < sizeCount; ++i) pos[i] = point.GetPosition(i);
    return pos;
}

int ComputeSteps(const CGDPoint* point, int mode, int angleFlag, double angle, const CGradeSizeLayout& layout,
                 std::vector<CPoint>& out) {
    out.clear();
    if (!point) return 0;
    out = ComputeStepsFromPositions(GetPointPositions(*point, layout.SizeCount()), mode, angleFlag, angle, layout);
    return out.empty() ? 0 : 1;
}

std::vector<int> ApplyAbsoluteValues(CGDPoint* point, const std::vector<CPoint>& values, int mode, int angleFlag,
                                     double angle, const CGradeSizeLayout& layout) {
    std::vector<int> changed;
    if (!point) return changed;
    const std::vector<CPoint> pos = GetPointPositions(*point, layout.SizeCount());
    const std::vector<CPoint> r = PositionsFromAbsolute(pos, values, mode, angleFlag, angle, layout);
    if (r.empty()) return changed;
    if (angleFlag) point->SetParam(angle);
    for (int i = 0; i < layout.SizeCount(); ++i) {
        if (i == layout.BaseSize() || r[i] == pos[i]) continue;
        point->SetPosition(i, r[i]);
        changed.push_back(i);
    }
    return changed;
}

std::vector<CPoint> GetOffsetsFromBase(const CGDPoint& point, int angleFlag, const CGradeSizeLayout& layout) {
    std::vector<CPoint> pos = GetPointPositions(point, layout.SizeCount());
    if (!layout.Valid()) return {};
    const int B = layout.BaseSize();
    const double theta = point.GetParam() * kGradePi / 180.0;
    const double s = std::sin(theta), c = std::cos(theta);
    std::vector<CPoint> out(pos.size());
    for (int i = 0; i < static_cast<int>(pos.size()); ++i) {
        CPoint v = pos[i] - pos[B];
        if (angleFlag && i != B) v = CPoint(RoundToInt(v.x * c - v.y * s), RoundToInt(v.x * s + v.y * c));
        out[i] = v;
    }
    return out;
}

int CompareOffsets(const std::vector<CPoint>& a, const std::vector<CPoint>& b, int tolerance, int& sameX,
                   int& sameY) {
    sameX = 1;
    sameY = 1;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n && (sameX || sameY); ++i) {
        if (std::llabs(static_cast<long long>(a[i].x) - b[i].x) > tolerance) sameX = 0;
        if (std::llabs(static_cast<long long>(a[i].y) - b[i].y) > tolerance) sameY = 0;
    }
    return sameX && sameY ? 1 : 0;
}
