#include "grading/arrow_grade.h"

#include <cstdlib>

#include "grading/grade_arithmetic.h"

int ArrowSignedStep(int stepLength, const CGradeSizeLayout& layout, int largerSizes) {
    int d = layout.BaseSize() != 0 ? std::abs(stepLength) : -std::abs(stepLength);
    return largerSizes ? -d : d;
}

int ArrowNeighbourSize(const CGradeSizeLayout& layout, int largerSizes) {
    const int base = layout.BaseSize();
    if (largerSizes) return base + 1 < layout.SizeCount() ? base + 1 : base - 1;
    return base > 0 ? base - 1 : base + 1;
}

std::vector<CPoint> ArrowGradePositions(const std::vector<CPoint>& positions, int direction, int d, int even,
                                        const CGradeSizeLayout& layout) {
    if (!layout.Valid() || layout.SizeCount() < 2 || static_cast<int>(positions.size()) != layout.SizeCount() ||
        direction < kArrowUp || direction > kArrowRight)
        return {};
    std::vector<CPoint> steps;
    GradePointValuesToSteps(positions, steps, layout);
    const int base = layout.BaseSize();
    const bool vertical = direction == kArrowUp || direction == kArrowDown;
    // The change of a size below the base size; sizes above take its opposite.
    CPoint below;
    switch (direction) {
    case kArrowUp: below = CPoint(0, -d); break;
    case kArrowDown: below = CPoint(0, d); break;
    case kArrowLeft: below = CPoint(-d, 0); break;
    default: below = CPoint(d, 0); break;
    }
    for (int i = 0; i < layout.SizeCount(); ++i) {
        if (i < base) steps[i] += below;
        else if (i > base) steps[i] -= below;
    }
    if (even) {
        auto axis = [vertical](CPoint& p) -> int& { return vertical ? p.y : p.x; };
        if (base > 0) {
            const int v = axis(steps[base - 1]);
            for (int i = 0; i < layout.SizeCount(); ++i)
                if (i != base) axis(steps[i]) = i < base ? v : -v;
        } else {
            const int v = axis(steps[1]);
            for (int i = 1; i < layout.SizeCount(); ++i) axis(steps[i]) = v;
        }
    }
    steps[base] = positions[base];
    std::vector<CPoint> out;
    GradePointStepsToValues(steps, out, layout);
    return out;
}

std::vector<CPoint> TypedStepPositions(const std::vector<CPoint>& positions, CPoint typed, int neighbour,
                                       bool useX, bool useY, const CGradeSizeLayout& layout) {
    if (!layout.Valid() || static_cast<int>(positions.size()) != layout.SizeCount() || (!useX && !useY)) return {};
    const int base = layout.BaseSize();
    // The boxes show y up; below the base size the shown value is the step.
    const CPoint model = neighbour < base ? CPoint(typed.x, -typed.y) : CPoint(-typed.x, typed.y);
    std::vector<CPoint> steps;
    GradePointValuesToSteps(positions, steps, layout);
    auto set = [&](CPoint& target, CPoint value) {
        if (useX) target.x = value.x;
        if (useY) target.y = value.y;
    };
    const int bg = layout.BaseGroup();
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        for (int k = 0; k < grp.count; ++k)
            if (k != grp.basePos) set(steps[grp.first + k], k < grp.basePos ? model : -model);
        if (g != bg) set(steps[grp.GroupBase()], g < bg ? model : -model);
    }
    steps[base] = positions[base];
    std::vector<CPoint> out;
    GradePointStepsToValues(steps, out, layout);
    return out;
}

std::vector<CPoint> ArrowTableOfPositions(const std::vector<CPoint>& pos, int absolute, const CGradeSizeLayout& layout) {
    std::vector<CPoint> table;
    if (!layout.Valid() || static_cast<int>(pos.size()) != layout.SizeCount()) return table;
    if (absolute) {
        std::vector<CPoint> values(pos.size());
        for (std::size_t i = 0; i < pos.size(); ++i) values[i] = pos[i] - pos[layout.BaseSize()];
        GradePointValuesToGroupOffsets(values, table, layout);
    } else {
        GradePointValuesToSteps(pos, table, layout);
    }
    if (!table.empty()) table[layout.BaseSize()] = CPoint();
    return table;
}

std::vector<CPoint> ArrowTablePositions(const std::vector<CPoint>& pos, const std::vector<CPoint>& table, int absolute,
                                        bool useX, bool useY, const CGradeSizeLayout& layout) {
    const int n = layout.SizeCount();
    if (!layout.Valid() || static_cast<int>(pos.size()) != n || static_cast<int>(table.size()) != n) return {};
    std::vector<CPoint> tableSteps = table;
    if (absolute) {
        std::vector<CPoint> values;
        GradePointGroupOffsetsToValues(table, values, layout);
        GradePointValuesToSteps(values, tableSteps, layout);
    }
    std::vector<CPoint> steps;
    GradePointValuesToSteps(pos, steps, layout);
    for (int i = 0; i < n; ++i) {
        if (i == layout.BaseSize()) continue;
        if (useX) steps[i].x = tableSteps[i].x;
        if (useY) steps[i].y = tableSteps[i].y;
    }
    steps[layout.BaseSize()] = pos[layout.BaseSize()];
    std::vector<CPoint> out;
    GradePointStepsToValues(steps, out, layout);
    return out;
}

void MirrorArrowTable(std::vector<CPoint>& table, int direction) {
    for (CPoint& v : table) {
        if (direction == kArrowUp || direction == kArrowDown) v.y = -v.y;
        if (direction == kArrowLeft || direction == kArrowRight) v.x = -v.x;
    }
}
