#include "grading/step_names.h"

#include "grading/point_grade_values.h"

std::vector<std::string> GradeStepNames(const CGradeSizeLayout& layout, const std::vector<std::string>& names,
                                        int mode) {
    if (static_cast<int>(names.size()) != layout.SizeCount() || !layout.Valid()) return names;
    std::vector<std::string> out(names);
    auto pair = [&](int own, int other) { return names[own] + " - " + names[other]; };
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        for (int k = 0; k < grp.count; ++k) {
            const int i = grp.first + k;
            if (mode == kStepSmallToLarge) {
                if (k + 1 < grp.count) out[i] = pair(i, i + 1);
            } else if (mode == kStepAbsolute) {
                if (k != grp.basePos) out[i] = pair(i, grp.GroupBase());
                else if (g != layout.BaseGroup()) out[i] = pair(i, layout.BaseSize());
            } else {
                const int toward = layout.TowardBase(i);
                if (toward >= 0) out[i] = pair(i, toward);
            }
        }
    }
    return out;
}
