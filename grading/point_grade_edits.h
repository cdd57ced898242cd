// The edits the point grading bar makes to one point's step values before
// they go back into the point: negating or zeroing an axis, making the
// steps equal from a reference size, and taking typed values. Values are
// in model orientation (y down); the bar negates y for display.
#pragma once

#include <vector>

#include "grading/size_layout.h"
#include "platform/types.h"

// Negate or zero operations.
enum : int { kNegateX = 1, kNegateY = 2, kNegateXY = 3, kZeroX = 4, kZeroY = 5 };
// Axes an equal or uneven edit uses.
enum : int { kGradeAxisX = 1, kGradeAxisY = 2, kGradeAxisXY = 4 };

// Changes every step of group (or of all groups when group is -1).
void NegateOrZeroSteps(std::vector<CPoint>& steps, int operation, int group, const CGradeSizeLayout& layout);
// The equal rule without automatic signs: reference is the value typed for
// size (group, line) in the step form of mode.
void EqualizeSteps(std::vector<CPoint>& steps, int mode, int group, int line, int which, CPoint reference,
                   int allGroups, const CGradeSizeLayout& layout);
// Typed values: the used axes of every size take the table's values.
void TakeTypedSteps(std::vector<CPoint>& steps, const std::vector<CPoint>& table, int which);
