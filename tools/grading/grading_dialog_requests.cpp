#include "tools/grading/grading_dialog_requests.h"

#include "model/style.h"

void CGradeDialogGroups::ReadFrom(const CGStyle* style) {
    sizeCounts.clear();
    basePositions.clear();
    if (!style) return;
    for (int g = 0; g < style->GetSizeGroupCount(); ++g) {
        sizeCounts.push_back(style->GetGroupSizeCount(g));
        basePositions.push_back(style->GetGroupBaseSize(g));
    }
}
