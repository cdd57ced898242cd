#include "dialogs/rulegrade/grade_dialog_layout.h"

#include <numeric>

#include "tools/grading/grading_dialog_requests.h"

CGradeSizeLayout GradeDialogLayout(const CGradeDialogGroups& groups, int sizeCount, int baseSize) {
    const int listed = std::accumulate(groups.sizeCounts.begin(), groups.sizeCounts.end(), 0);
    if (sizeCount <= 0 || listed != sizeCount || groups.basePositions.size() != groups.sizeCounts.size())
        return CGradeSizeLayout({sizeCount}, {baseSize}, baseSize);
    return CGradeSizeLayout(groups.sizeCounts, groups.basePositions, baseSize);
}

bool GradeDialogRowPlace(const CGradeSizeLayout& layout, int row, int& group, int& position) {
    group = layout.GroupOf(row);
    if (group < 0) return false;
    position = row - layout.Group(group).first;
    return true;
}
