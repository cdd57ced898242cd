// The size groups of a grading dialog's table as the step arithmetic walks
// them, and where a table row lies in them.
#pragma once

#include "grading/size_layout.h"

struct CGradeDialogGroups;

// The tool's groups; one group of every size when the tool gave none or
// groups that do not add up to the table's rows.
CGradeSizeLayout GradeDialogLayout(const CGradeDialogGroups& groups, int sizeCount, int baseSize);

// The group of a table row and the row's position in it; false outside.
bool GradeDialogRowPlace(const CGradeSizeLayout& layout, int row, int& group, int& position);
