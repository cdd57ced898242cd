// Grade lines on pieces: making the lines of an input polyline on every
// piece it crosses, and grading a piece by its lines (its graded elements
// start again from the base size, each line spreads the grade points, the
// piece follows its moved points).
#pragma once

#include <vector>

#include "platform/types.h"

class CGLineGrade;
class CGPattern;
class CGPPrimitive;
class CGStyle;

// Which elements line grading moves ("线放码选项"), and the switch that
// grades every work-area piece.
struct CLineGradeOptions {
    int openAssistantLines = 1;
    int closedAssistantLines = 1;
    int outlines = 1;   // outlines, inner outlines, notches, darts, pleats
    int buttonholes = 1;
    int drillHoles = 1;   // drill holes, texts, points
    int allPatterns = 0;
    bool AnyElement() const {
        return openAssistantLines || closedAssistantLines || outlines || buttonholes || drillHoles;
    }
};

// One point of an input polyline: in the piece's coordinates, or in
// work-area coordinates without a piece; ctrlPoint: picked on an outline
// control point.
struct CLineGradeInputPoint {
    CGPattern* piece = nullptr;
    CPoint point;
    bool ctrlPoint = false;
    bool operator==(const CLineGradeInputPoint&) const = default;
};

// Input points 0.1 mm apart.
inline constexpr double kLineGradeMinInputMM = 0.1;
// An end picked on a control point moves this far outward.
inline constexpr int kLineGradeEndExtensionMM = 50;

// The element takes part in line grading under the options.
bool IsLineGradedElement(const CGPPrimitive* element, const CLineGradeOptions& options);

// The input point in work-area coordinates.
CPoint LineGradeInputToModel(const CLineGradeInputPoint& input);
// The input polyline in the piece's coordinates.
CPointList LineGradeInputToPattern(const CGPattern* piece, const std::vector<CLineGradeInputPoint>& input);
// A new line on the piece: zeros in every size, its ends flagged; null for
// fewer than two points.
CGLineGrade* CreatePatternGradeLine(CGPattern* piece, const CPointList& polyline, int mode);
// Moves the first (last) point of the line 50 mm outward along the line.
void ExtendGradeLineEnds(CGLineGrade* line, bool start, bool end);
// The pieces the input crosses at least twice in their base-size outline:
// the input's own pieces first, then (searchAll) every other work-area piece.
std::vector<CGPattern*> FindCrossedPatterns(CGStyle* style, const std::vector<CLineGradeInputPoint>& input,
                                            bool searchAll);

// The graded elements of the piece back at the base size in every size,
// then spread by each of its grade lines in turn and regraded.
void GradePatternByLines(CGPattern* piece, const CLineGradeOptions& options);
