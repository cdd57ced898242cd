#include "grading/point_grade_edits.h"

#include <cstdlib>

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
                   const CGradeSizeLayout& layout) {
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
    if ((mode == 0 || mode == 1) && ((atGroupBase && g > bg) || (!atGroupBase && l > ref.basePos))) r = -r;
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
