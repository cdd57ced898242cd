// The per-size values of one grade point as the point grading bar shows
// them, in one of three step modes, optionally along a turned X axis, and
// the way edited values go back into the point's positions.
//
//   mode 0 relative       each size from its neighbour toward its group base;
//                         group bases from the next group base toward the
//                         base size's group ("相对档差")
//   mode 1 absolute       each size from its group base; group bases from the
//                         base size ("绝对档差")
//   mode 2 small to large each size from the next size of its group; the
//                         group's last size (0, 0) ("从小到大")
//
// The absolute form is mode 1's meaning; converted from mode 2 its group
// bases hold (0, 0) and applying it leaves group bases where they are.
// With the angle flag the values are taken along the axis turned by the
// angle (degrees) and shown with y up (negated).
#pragma once

#include <vector>

#include "grading/size_layout.h"
#include "platform/types.h"

class CGDPoint;

enum : int { kStepRelative = 0, kStepAbsolute = 1, kStepSmallToLarge = 2 };

// Values of mode from per-size positions; empty when pos does not fit.
std::vector<CPoint> ComputeStepsFromPositions(const std::vector<CPoint>& pos, int mode, int angleFlag,
                                              double angle, const CGradeSizeLayout& layout);
// Step form of mode to absolute form, in place (nothing for mode 1, a
// single size or an array that does not fit).
void ValuesToAbsolute(int mode, std::vector<CPoint>& values, const CGradeSizeLayout& layout);
// New per-size positions from absolute values; the base size keeps its
// position. Group bases are placed only for modes 0 and 1. Empty when the
// arrays do not fit.
std::vector<CPoint> PositionsFromAbsolute(const std::vector<CPoint>& pos, std::vector<CPoint> values, int mode,
                                          int angleFlag, double angle, const CGradeSizeLayout& layout);

// The point forms: positions are the point's own per-size positions.
std::vector<CPoint> GetPointPositions(const CGDPoint& point, int sizeCount);
// 0 with an empty array for a null point.
int ComputeSteps(const CGDPoint* point, int mode, int angleFlag, double angle, const CGradeSizeLayout& layout,
                 std::vector<CPoint>& out);
// Moves the point in every size but the base size; with the angle flag the
// angle is stored with the point. Returns the sizes whose position changed.
std::vector<int> ApplyAbsoluteValues(CGDPoint* point, const std::vector<CPoint>& values, int mode, int angleFlag,
                                     double angle, const CGradeSizeLayout& layout);
// Each size's offset from the base size, turned by the point's own angle
// when the angle flag is set.
std::vector<CPoint> GetOffsetsFromBase(const CGDPoint& point, int angleFlag, const CGradeSizeLayout& layout);
// 1 when both axes agree within the tolerance everywhere.
int CompareOffsets(const std::vector<CPoint>& a, const std::vector<CPoint>& b, int tolerance, int& sameX,
                   int& sameY);
