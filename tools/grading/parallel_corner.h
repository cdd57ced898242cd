// Where a corner point B lies in a graded size when both sides that meet at
// it keep their base-size directions: the line through A(s) parallel to the
// base side A-B meets the line through C(s) parallel to the base side C-B.
// Sides within 3 degrees of each other give no crossing worth taking; B
// then lies on A(s)-C(s) at the base-size length ratio.
#pragma once

#include "platform/types.h"

class CGDPoint;

// False when a side of size s is a point or A(s) == C(s): B keeps that size.
bool ParallelCornerPosition(CPoint aBase, CPoint bBase, CPoint cBase, CPoint aSize, CPoint cSize, CPoint& out);

// Places B in every size but the base size; the sizes changed.
int GradeParallelCorner(CGDPoint* a, CGDPoint* b, CGDPoint* c);
