// Assistant lines whose ends lie on the piece's outline follow the outline
// when it is graded: an end within 5 mm of an outline curve is placed in
// every other size at the same relative length of the curve's span, and is
// attached to the curve so that later regrading carries it along.
#pragma once

#include <vector>

class CGDPoint;
class CGPattern;
class CGPCurve;

// The index of the first curve the point lies on within the tolerance in
// the base size, which then grades the point; -1 when none.
int SnapPointToBorder(CGDPoint* point, const std::vector<CGPCurve*>& outlines, double tolerance);
// Grades the ends of every assistant line of the piece along its outline
// curves; the number of ends graded.
int GradeAssistantLines(CGPattern* pattern);
