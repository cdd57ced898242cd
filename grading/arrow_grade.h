// One press of an arrow of the arrow-key grading bar on one grade point:
// every size's step toward the base size changes by one step length, the
// sizes below the base size one way and those above it the other, so the
// grading opens or closes by one step per size. With "均码" the pressed
// axis is made even from the step next to the base size.
#pragma once

#include <vector>

#include "grading/size_layout.h"
#include "platform/types.h"

enum EArrowDirection : int { kArrowUp = 0, kArrowDown = 1, kArrowLeft = 2, kArrowRight = 3 };

// The signed step of a press: the step length, negated when the base size
// is the first size, and again when the larger sizes are graded.
int ArrowSignedStep(int stepLength, const CGradeSizeLayout& layout, int largerSizes);
// New per-size positions after a press; the base size keeps its position.
// Empty when the positions do not fit the layout or there is one size.
std::vector<CPoint> ArrowGradePositions(const std::vector<CPoint>& positions, int direction, int signedStep,
                                        int even, const CGradeSizeLayout& layout);
// The model step of the boxes' typed X and Y (shown for the neighbour size
// of the base size, y up) applied with the group rule to the positions.
std::vector<CPoint> TypedStepPositions(const std::vector<CPoint>& positions, CPoint typed, int neighbour,
                                       bool useX, bool useY, const CGradeSizeLayout& layout);
// The size whose values the X and Y boxes show.
int ArrowNeighbourSize(const CGradeSizeLayout& layout, int largerSizes);

// The table the bar shows for a point's positions, in model orientation:
// relative steps, or with absolute set each size from its group base and
// each group base from the base size; the base size (0, 0).
std::vector<CPoint> ArrowTableOfPositions(const std::vector<CPoint>& positions, int absolute,
                                          const CGradeSizeLayout& layout);
// A table of that form applied on the chosen axes to a point's positions:
// every size takes the table's grading there, the base size stays.
std::vector<CPoint> ArrowTablePositions(const std::vector<CPoint>& positions, const std::vector<CPoint>& table,
                                        int absolute, bool useX, bool useY, const CGradeSizeLayout& layout);
// Ctrl with an arrow mirrors the shown grading: up and down negate every
// y of the table, left and right every x.
void MirrorArrowTable(std::vector<CPoint>& table, int direction);
