#include "grading/point_grade_edits.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "geometry/units.h"

namespace {

void SetUsedAxes(CPoint& target, CPoint value, int which) {
    if (which == kGradeAxisX || which == kGradeAxisXY) target.x = value.x;
    if (which == kGradeAxisY || which == kGradeAxisXY) target.y = value.y;
}

CPoint ScaledStep(CPoint r, int h) {
    return {static_cast<int>(static_cast<long long>(r.x) * h), static_cast<int>(static_cast<long long>(r.y) * h)};
}

}  // namespace

void NegateOrZeroSteps(std::vector<CPoint>& steps, int operation, int group, const CGradeSizeLayout& layout) {
    if (!layout.Valid() || static_cast<int>(steps.size()) != layout.SizeCount()) return;
    for (int g = 0; g < layout.GroupCount(); ++g) {
        if (group >= 0 && g != group) continue;
        const CGradeSizeGroup& grp = layout.Group(g);
        for (int k = 0; k < grp.count; ++k) {
            CPoint& p = steps[grp.first + k];
            switch (operation) {
            case kNegateX: p.x = -p.x; break;
            case kNegateY: p.y = -p.y; break;
            case kNegateXY: p = -p; break;
            case kZeroX: p.x = 0; break;
            case kZeroY: p.y = 0; break;
            default: break;
            }
        }
    }
}

void EqualizeSteps(std::vector<CPoint>& steps, int mode, int g, int l, int which, CPoint r, int allGroups,
                   const CGradeSizeLayout& layout, const std::function<CPoint(CPoint)>& chooseSign) {
    if (!layout.Valid() || static_cast<int>(steps.size()) != layout.SizeCount()) return;
    if (g < 0 || l < 0 || g >= layout.GroupCount() || l >= layout.Group(g).count) return;
    const CGradeSizeGroup& ref = layout.Group(g);
    const int bg = layout.BaseGroup();
    const bool atGroupBase = l == ref.basePos;
    if (mode == 1) {
        const int d = std::abs(atGroupBase ? g - bg : l - ref.basePos);
        if (d == 0) return;   // the base size is never a reference
        r = CPoint(RoundToInt(static_cast<double>(r.x) / d), RoundToInt(static_cast<double>(r.y) / d));
    }
    if (chooseSign) {
        r = chooseSign(r);
    } else if ((mode == 0 || mode == 1) && ((atGroupBase && g > bg) || (!atGroupBase && l > ref.basePos))) {
        r = -r;
    }
    auto edited = [&](int h) { return allGroups || h == g; };
    if (mode == 0 || mode == 1) {
        if (atGroupBase) {
            for (int h = 0; h < layout.GroupCount(); ++h) {
                if (h == bg) continue;
                const int dist = mode == 1 ? std::abs(h - bg) : 1;
                SetUsedAxes(steps[layout.Group(h).GroupBase()], h < bg ? ScaledStep(r, dist) : ScaledStep(-r, dist),
                            which);
            }
            return;
        }
        for (int h = 0; h < layout.GroupCount(); ++h) {
            if (!edited(h)) continue;
            const CGradeSizeGroup& grp = layout.Group(h);
            for (int k = 0; k < grp.count; ++k) {
                if (k == grp.basePos) continue;
                const int dist = mode == 1 ? std::abs(k - grp.basePos) : 1;
                SetUsedAxes(steps[grp.first + k], k < grp.basePos ? ScaledStep(r, dist) : ScaledStep(-r, dist), which);
            }
        }
    } else if (mode == 2) {
        for (int h = 0; h < layout.GroupCount(); ++h) {
            if (!edited(h)) continue;
            const CGradeSizeGroup& grp = layout.Group(h);
            for (int k = 0; k < grp.count; ++k)
                SetUsedAxes(steps[grp.first + k], k + 1 < grp.count ? r : CPoint(), which);
        }
    }
}

void TakeTypedSteps(std::vector<CPoint>& steps, const std::vector<CPoint>& table, int which) {
    if (steps.size() != table.size()) return;
    for (std::size_t i = 0; i < steps.size(); ++i) SetUsedAxes(steps[i], table[i], which);
}

CPoint ChooseStepSign(CPoint r, int which, CPoint p0, CPoint centre, int angleFlag, double angle) {
    const int ax = std::abs(r.x), ay = std::abs(r.y);
    std::vector<CPoint> candidates;
    if (which == kGradeAxisX) candidates = {{ax, r.y}, {-ax, r.y}};
    else if (which == kGradeAxisY) candidates = {{r.x, ay}, {r.x, -ay}};
    else candidates = {{ax, ay}, {-ax, ay}, {ax, -ay}, {-ax, -ay}};
    // Along a turned axis the step is shown with y up: back to the piece's
    // own axes before it is measured.
    const double t = -angle * 3.14159265359 / 180.0;
    auto placed = [&](CPoint c) {
        if (!angleFlag) return std::pair<double, double>(p0.x + c.x, p0.y + c.y);
        const double vx = c.x, vy = -c.y;
        return std::pair<double, double>(p0.x + vx * std::cos(t) - vy * std::sin(t), p0.y + vx * std::sin(t) + vy * std::cos(t));
    };
    std::size_t best = 0;
    double bestDistance = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const auto [qx, qy] = placed(candidates[k]);
        const double d = std::hypot(qx - centre.x, qy - centre.y);
        if (k == 0 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return candidates[best];
}

void TakeTypedMagnitudes(std::vector<CPoint>& steps, const std::vector<CPoint>& table, int which, int g, int l,
                         const CGradeSizeLayout& layout) {
    if (steps.size() != table.size() || static_cast<int>(steps.size()) != layout.SizeCount() || g < 0 ||
        g >= layout.GroupCount())
        return;
    const bool atGroupBase = l == layout.Group(g).basePos;
    auto magnitude = [](int signedValue, int typed) { return signedValue < 0 ? -std::abs(typed) : std::abs(typed); };
    for (int i = 0; i < layout.SizeCount(); ++i) {
        const bool groupBase = layout.IsGroupBase(i);
        if (atGroupBase ? (!groupBase || i == layout.BaseSize()) : groupBase) continue;
        if (which == kGradeAxisX || which == kGradeAxisXY) steps[i].x = magnitude(steps[i].x, table[i].x);
        if (which == kGradeAxisY || which == kGradeAxisXY) steps[i].y = magnitude(steps[i].y, table[i].y);
    }
}

CPoint TypedSignReference(const std::vector<CPoint>& table, int which, int g, int l, const CGradeSizeLayout& layout) {
    if (static_cast<int>(table.size()) != layout.SizeCount() || g < 0 || g >= layout.GroupCount()) return {};
    const CGradeSizeGroup& grp = layout.Group(g);
    auto used = [which](CPoint v) {
        if (which == kGradeAxisX) return v.x != 0;
        if (which == kGradeAxisY) return v.y != 0;
        return v != CPoint();
    };
    if (l < 0 || l >= grp.count) return {};
    if (used(table[grp.first + l])) return table[grp.first + l];
    for (int d = 1; d < grp.count; ++d)
        for (int k : {l + d, l - d})
            if (k >= 0 && k < grp.count && used(table[grp.first + k])) return table[grp.first + k];
    return table[grp.first + l];
}
