#include "grading/grade_arithmetic.h"

#include <cstdlib>

#include "model/style.h"

namespace {

template <class T>
bool GradeArrayFits(const std::vector<T>& a, const CGradeSizeLayout& layout) {
    return layout.Valid() && static_cast<int>(a.size()) == layout.SizeCount();
}

// Walks every size but the base size so that the size a size is counted
// from comes first: group bases outward from the base group, then each
// group outward from its group base.
template <class F>
void WalkTowardBaseOrder(const CGradeSizeLayout& layout, F visit) {
    const int bg = layout.BaseGroup();
    for (int g = bg - 1; g >= 0; --g) visit(layout.Group(g).GroupBase());
    for (int g = bg + 1; g < layout.GroupCount(); ++g) visit(layout.Group(g).GroupBase());
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        for (int k = grp.basePos - 1; k >= 0; --k) visit(grp.first + k);
        for (int k = grp.basePos + 1; k < grp.count; ++k) visit(grp.first + k);
    }
}

template <class T>
void StepsToValuesT(const std::vector<T>& steps, std::vector<T>& values, const CGradeSizeLayout& layout) {
    if (!GradeArrayFits(steps, layout)) {
        values.clear();
        return;
    }
    std::vector<T> out(steps.size(), T{});
    out[layout.BaseSize()] = steps[layout.BaseSize()];
    WalkTowardBaseOrder(layout, [&](int i) { out[i] = steps[i] + out[layout.TowardBase(i)]; });
    values = std::move(out);
}

template <class T>
void ValuesToStepsT(const std::vector<T>& values, std::vector<T>& steps, const CGradeSizeLayout& layout) {
    if (!GradeArrayFits(values, layout)) {
        steps.clear();
        return;
    }
    std::vector<T> out(values.size(), T{});
    out[layout.BaseSize()] = values[layout.BaseSize()];
    WalkTowardBaseOrder(layout, [&](int i) { out[i] = values[i] - values[layout.TowardBase(i)]; });
    steps = std::move(out);
}

bool GradePickValid(const CGradeSizeLayout& layout, int g, int k) {
    return g >= 0 && k >= 0 && g < layout.GroupCount() && k < layout.Group(g).count;
}

}  // namespace

void GradeStepsToValues(const std::vector<int>& steps, std::vector<int>& values, const CGradeSizeLayout& layout) {
    StepsToValuesT(steps, values, layout);
}
void GradeValuesToSteps(const std::vector<int>& values, std::vector<int>& steps, const CGradeSizeLayout& layout) {
    ValuesToStepsT(values, steps, layout);
}
void GradePointStepsToValues(const std::vector<CPoint>& steps, std::vector<CPoint>& values,
                             const CGradeSizeLayout& layout) {
    StepsToValuesT(steps, values, layout);
}
void GradePointValuesToSteps(const std::vector<CPoint>& values, std::vector<CPoint>& steps,
                             const CGradeSizeLayout& layout) {
    ValuesToStepsT(values, steps, layout);
}

void GradePointGroupOffsetsToValues(const std::vector<CPoint>& offsets, std::vector<CPoint>& values,
                                    const CGradeSizeLayout& layout) {
    if (!GradeArrayFits(offsets, layout)) {
        values.clear();
        return;
    }
    std::vector<CPoint> out(offsets.size());
    out[layout.BaseSize()] = offsets[layout.BaseSize()];
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const int gb = layout.Group(g).GroupBase();
        if (gb != layout.BaseSize()) out[gb] = offsets[gb];
    }
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        for (int k = 0; k < grp.count; ++k)
            if (k != grp.basePos) out[grp.first + k] = offsets[grp.first + k] + out[grp.GroupBase()];
    }
    values = std::move(out);
}

void GradePointValuesToGroupOffsets(const std::vector<CPoint>& values, std::vector<CPoint>& offsets,
                                    const CGradeSizeLayout& layout) {
    if (!GradeArrayFits(values, layout)) {
        offsets.clear();
        return;
    }
    std::vector<CPoint> out(values);
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        for (int k = 0; k < grp.count; ++k)
            if (k != grp.basePos) out[grp.first + k] = values[grp.first + k] - values[grp.GroupBase()];
    }
    offsets = std::move(out);
}

namespace {

// An int array divides truncating toward zero, a double array exactly.
template <class T>
void GradeMakeEvenT(std::vector<T>& v, int mode, int g, int k, int allGroups, const CGradeSizeLayout& layout) {
    if (!GradeArrayFits(v, layout) || !GradePickValid(layout, g, k)) return;
    const CGradeSizeGroup& picked = layout.Group(g);
    if (picked.first + k == layout.BaseSize()) return;
    const int base = layout.BaseSize();
    const int bg = layout.BaseGroup();
    const bool pickedGroupBase = k == picked.basePos;
    auto groupsToEdit = [&](auto edit) {
        for (int h = 0; h < layout.GroupCount(); ++h)
            if (allGroups || h == g) edit(layout.Group(h));
    };
    if (mode == kGradeArrayValues) {
        if (pickedGroupBase) {
            // The picked group base is never the base size, so g != bg here.
            T d = g < bg ? v[picked.GroupBase()] - v[base] : v[base] - v[picked.GroupBase()];
            d /= std::abs(g - bg);
            for (int h = bg - 1; h >= 0; --h) v[layout.Group(h).GroupBase()] = v[layout.Group(h + 1).GroupBase()] + d;
            for (int h = bg + 1; h < layout.GroupCount(); ++h)
                v[layout.Group(h).GroupBase()] = v[layout.Group(h - 1).GroupBase()] - d;
            return;
        }
        T d = k < picked.basePos ? v[picked.first + k] - v[picked.GroupBase()]
                                 : v[picked.GroupBase()] - v[picked.first + k];
        d /= std::abs(k - picked.basePos);
        groupsToEdit([&](const CGradeSizeGroup& grp) {
            for (int m = grp.basePos - 1; m >= 0; --m) v[grp.first + m] = v[grp.first + m + 1] + d;
            for (int m = grp.basePos + 1; m < grp.count; ++m) v[grp.first + m] = v[grp.first + m - 1] - d;
        });
    } else if (mode == kGradeArraySteps) {
        if (pickedGroupBase) {
            const T t = g < bg ? v[picked.GroupBase()] : -v[picked.GroupBase()];
            for (int h = 0; h < layout.GroupCount(); ++h)
                if (h != bg) v[layout.Group(h).GroupBase()] = h < bg ? t : -t;
            return;
        }
        const T t = k < picked.basePos ? v[picked.first + k] : -v[picked.first + k];
        groupsToEdit([&](const CGradeSizeGroup& grp) {
            for (int m = 0; m < grp.count; ++m)
                if (m != grp.basePos) v[grp.first + m] = m < grp.basePos ? t : -t;
        });
    }
}

template <class T>
void GradeMakeEqualT(std::vector<T>& v, int mode, int g, int k, int allGroups, const CGradeSizeLayout& layout) {
    if (!GradeArrayFits(v, layout) || !GradePickValid(layout, g, k)) return;
    if (mode == kGradeArrayValues) {
        const CGradeSizeGroup& grp = layout.Group(g);
        const T picked = v[grp.first + k];
        for (int m = 0; m < grp.count; ++m) v[grp.first + m] = picked;
    } else if (mode == kGradeArraySteps) {
        for (int h = 0; h < layout.GroupCount(); ++h) {
            if (!allGroups && h != g) continue;
            const CGradeSizeGroup& grp = layout.Group(h);
            for (int m = 0; m < grp.count; ++m)
                if (m != grp.basePos) v[grp.first + m] = T{};
        }
    }
}

}  // namespace

void GradeMakeEven(std::vector<int>& v, int mode, int g, int k, int allGroups, const CGradeSizeLayout& layout) {
    GradeMakeEvenT(v, mode, g, k, allGroups, layout);
}
void GradeMakeEqual(std::vector<int>& v, int mode, int g, int k, int allGroups, const CGradeSizeLayout& layout) {
    GradeMakeEqualT(v, mode, g, k, allGroups, layout);
}
void GradeStepsToValuesD(const std::vector<double>& steps, std::vector<double>& values,
                         const CGradeSizeLayout& layout) {
    StepsToValuesT(steps, values, layout);
}
void GradeValuesToStepsD(const std::vector<double>& values, std::vector<double>& steps,
                         const CGradeSizeLayout& layout) {
    ValuesToStepsT(values, steps, layout);
}
void GradeMakeEvenD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                    const CGradeSizeLayout& layout) {
    if (array) GradeMakeEvenT(*array, mode, group, position, allGroups, layout);
}
void GradeMakeEqualD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                     const CGradeSizeLayout& layout) {
    if (array) GradeMakeEqualT(*array, mode, group, position, allGroups, layout);
}
void GradeStepsToValuesD(const std::vector<double>& steps, std::vector<double>& values, const CGStyle* style) {
    GradeStepsToValuesD(steps, values, CGradeSizeLayout(style));
}
void GradeValuesToStepsD(const std::vector<double>& values, std::vector<double>& steps, const CGStyle* style) {
    GradeValuesToStepsD(values, steps, CGradeSizeLayout(style));
}
void GradeMakeEvenD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                    const CGStyle* style) {
    GradeMakeEvenD(array, mode, group, position, allGroups, CGradeSizeLayout(style));
}
void GradeMakeEqualD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                     const CGStyle* style) {
    GradeMakeEqualD(array, mode, group, position, allGroups, CGradeSizeLayout(style));
}

void GradeStepsToValues(const std::vector<int>& steps, std::vector<int>& values, const CGStyle* style) {
    GradeStepsToValues(steps, values, CGradeSizeLayout(style));
}
void GradeValuesToSteps(const std::vector<int>& values, std::vector<int>& steps, const CGStyle* style) {
    GradeValuesToSteps(values, steps, CGradeSizeLayout(style));
}
void GradeMakeEven(std::vector<int>& array, int mode, int group, int position, int allGroups, const CGStyle* style) {
    GradeMakeEven(array, mode, group, position, allGroups, CGradeSizeLayout(style));
}
void GradeMakeEqual(std::vector<int>& array, int mode, int group, int position, int allGroups,
                    const CGStyle* style) {
    GradeMakeEqual(array, mode, group, position, allGroups, CGradeSizeLayout(style));
}
void GradePointStepsToValues(const std::vector<CPoint>& steps, std::vector<CPoint>& values, const CGStyle* style) {
    GradePointStepsToValues(steps, values, CGradeSizeLayout(style));
}
void GradePointValuesToSteps(const std::vector<CPoint>& values, std::vector<CPoint>& steps, const CGStyle* style) {
    GradePointValuesToSteps(values, steps, CGradeSizeLayout(style));
}
void GradePointGroupOffsetsToValues(const std::vector<CPoint>& offsets, std::vector<CPoint>& values,
                                    const CGStyle* style) {
    GradePointGroupOffsetsToValues(offsets, values, CGradeSizeLayout(style));
}
