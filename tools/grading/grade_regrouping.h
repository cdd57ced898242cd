// Regrading a piece after some of its grade points moved: the outline spans
// next to the moved points, the assistant lines through them, the marks
// anchored on them, and the darts that sit in a neighbouring span, which are
// turned and shifted with their two leg ends so that their legs keep their
// shape. The base size never changes.
#pragma once

#include <vector>

#include "model/document/grade_spans.h"

class CGPattern;
class CGPPrimitive;

// The distinct live records of one piece, each point once, grouped by the
// piece that owns the point, pieces in order of first appearance. Records
// whose control point is no longer a grade point are dropped.
std::vector<std::pair<CGPattern*, CGradeSelection>> GroupSelectionByPattern(const CGradeSelection& records);

// The records of one element among the moved points: outline grade points,
// grade points of the structure curve of an assistant line, dart or pleat
// legs, a hole row's anchor curve, and the anchor points of marks.
CGradeSelection CollectElementGradePoints(CGPPrimitive* element, const std::vector<CGDPoint*>& points, int baseSize);

// The darts of the piece that lie inside an outline span starting or ending
// at a moved grade point, without the darts whose tip was moved itself.
std::vector<CGPPrimitive*> CollectSpanDarts(CGPattern* pattern, const CGradeSelection& records);

// Regrades every element of the piece that hangs on the moved points.
void UpdatePatternGrading(CGPattern* pattern, const CGradeSelection& records);

// The record's control point is (still) a grade point; a record without a
// control point counts when it has a point.
bool IsLiveGradeRecord(const CGradeSelectedPoint& record);
