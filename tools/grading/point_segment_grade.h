// Grading a point along a segment A-B: in every size the point slides
// parallel to the segment so that its foot on the segment keeps the ratio
// it has in the working size, and its own distance from the segment in
// that size stays. Sizes whose segment is shorter than one millimetre keep
// the point where it is.
#pragma once

#include "platform/types.h"

class CGDPoint;
class CGPattern;

// The point's new position in one size; false when the segment of that
// size is shorter than minLength.
bool PointAlongSegment(CPoint aSize, CPoint bSize, CPoint pSize, double ratio, double minLength, CPoint& out);
// The ratio of the point's foot along A-B in the size; false when the
// segment is shorter than minLength there.
bool SegmentFootRatio(CPoint a, CPoint b, CPoint p, double minLength, double& ratio);

// Moves p along a-b in every size but the working size; the sizes moved.
int GradePointAlongSegment(const CGDPoint* a, const CGDPoint* b, CGDPoint* p, int workingSize);

// The segment's second end picked on a line of the piece at spot (base
// size, piece units): the axis of the screen (in the piece's orientation,
// one millimetre long) through A that lies nearer the spot, vertical on a
// tie; and where the line of size s crosses that axis through A(s), the
// crossing nearest the spot, A(s) itself when there is none.
CPoint ChooseSegmentAxis(CPoint a, CPoint spot, CPoint horizontal, CPoint vertical);
CPoint AxisCrossingOnLine(CPoint a, CPoint axis, const CPointList& line, CPoint spot);

// Gives every outline of the piece that uses p as a plain (non-grade)
// control point its own copy of p, so that grading p leaves it alone.
void DetachPlainOutlineUsers(CGPattern* pattern, CGDPoint* p);
