// Copying grade values from one point to another: each size's offset of the
// source from its base-size position, seen in the work area (so that values
// copied between pieces laid at different angles keep their direction on
// screen), optionally one component only and negated, becomes the offset
// of the target. The target's base position never moves.
#pragma once

#include <vector>

#include "platform/types.h"

class CGDPoint;

enum : int { kCopyGradeXY = 0, kCopyGradeX = 1, kCopyGradeY = 2 };

// The choices of the dialog "拷贝放码量".
struct CCopyGradeChoices {
    int component = kCopyGradeXY;
    int negateX = 0;
    int negateY = 0;
};

// The source's per-size step vectors in work-area orientation, the choices
// applied; the base size's entry is (0, 0).
std::vector<CPoint> CopyGradeStepVectors(const CGDPoint* source, const CCopyGradeChoices& choices);
// Gives the target the step vectors (the chosen components); the sizes moved.
int ApplyCopiedGrade(CGDPoint* target, const std::vector<CPoint>& steps, const CCopyGradeChoices& choices);
