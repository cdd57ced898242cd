// Proportional grading of whole pieces: per size, how much wider (dX) and
// higher (dY) the piece's bounding rectangle is than in the base size. Each
// size other than the base size gets one horizontal and one vertical factor,
// and the grade points of the piece are moved, in that size, to their
// base-size places scaled about the centre of the piece's base-size
// rectangle (in its work-area placement).
//
// Table values: the base size 0; another group's base size its difference
// from the base size; every other size its difference from its group's base.
#pragma once

#include <vector>

#include "grading/size_layout.h"

class CGPattern;
class CGStyle;

// Pieces the command acts on.
enum : int { kPropScopeSelected = 0, kPropScopeWorkArea = 1, kPropScopeAll = 2 };

// The pieces of the scope: the selected ones, the work area's or all, never
// linked twins (the selected list is taken as it is).
std::vector<CGPattern*> PropGradeScopePieces(const CGStyle& style, int scope, const std::vector<CGPattern*>& selected);

// The table of the piece as it is graded now (every value 0 without a
// piece). Both arrays get one entry per size.
void PropGradeMeasure(const CGStyle& style, CGPattern* pattern, std::vector<int>& dX, std::vector<int>& dY);

// "均 码": the differences made even from the picked size (group, position
// in the group). Nothing changes for an array of another length, a picked
// size outside the layout or the base size itself.
void PropGradeMakeEven(std::vector<int>& values, int group, int position, const CGradeSizeLayout& layout);

// Grades the piece from the table. Outlines, darts of subtypes 1 and 4 and
// pleats move only with border grading; holes, texts, points, assistant
// lines and the other darts always. Each point moves once per size. A piece
// whose base-size rectangle has no width or no height is left as it is
// (false); so is a table that does not fit the style.
bool PropGradePattern(CGPattern& pattern, const std::vector<int>& dX, const std::vector<int>& dY, bool border);
