// The edits the point grading bar makes to one point's step values before
// they go back into the point: negating or zeroing an axis, making the
// steps equal from a reference size, and taking typed values. Values are
// in model orientation (y down); the bar negates y for display.
#pragma once

#include <functional>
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
// chooseSign, when given, signs the reference step (see ChooseStepSign)
// in place of the rule that negates it after the group base.
void EqualizeSteps(std::vector<CPoint>& steps, int mode, int group, int line, int which, CPoint reference,
                   int allGroups, const CGradeSizeLayout& layout,
                   const std::function<CPoint(CPoint)>& chooseSign = {});
// "自动判断放码量正负": of the reference step's sign variants on the used
// axes ((|x|, y) then (-|x|, y) for X; (x, |y|) then (x, -|y|) for Y; the
// four for both) the one that moves the point p0 nearest to the piece's
// centre wins (ties to the earlier), so the sizes before the group base
// move inward. With angle grading the step is along the axis turned by
// the angle (degrees) and shown with y up.
CPoint ChooseStepSign(CPoint reference, int which, CPoint p0, CPoint centre, int angleFlag, double angle);
// Typed values with automatic signs: every size other than the group base
// (every group base other than the base size's, when the reference line is
// a group base) keeps the sign the equal rule gave its step and takes the
// magnitude typed for it.
void TakeTypedMagnitudes(std::vector<CPoint>& steps, const std::vector<CPoint>& table, int which, int group,
                         int line, const CGradeSizeLayout& layout);
// The reference of typed values with automatic signs: the value typed for
// (group, line), or when it is 0 on the used axes the nearest line of the
// group (following line first) whose value is not.
CPoint TypedSignReference(const std::vector<CPoint>& table, int which, int group, int line,
                          const CGradeSizeLayout& layout);
// Typed values: the used axes of every size take the table's values.
void TakeTypedSteps(std::vector<CPoint>& steps, const std::vector<CPoint>& table, int which);
