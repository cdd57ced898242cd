// Grading moves a structure point in every curve that holds it. Before a
// grade point is moved, each outline or structure curve of its piece that
// holds the same point as a plain (non-grade) control point is given a copy
// of the point, with the marks and length records along that curve, so
// that only the curves grading the point move and the others keep their
// shape.
#pragma once

#include <vector>

class CGStyle;
class CGDPoint;

// Returns the number of copies made. Points that no outline of their piece
// grades are left alone.
int SplitSharedGradePoints(CGStyle& style, const std::vector<CGDPoint*>& points);
