// Bulk clean-ups of pieces that the pattern commands run for each piece the
// user chose: taking the grading out of a piece, removing elements of some
// types, removing the notches that sit at corners. None records an undo
// step; the caller does.
#pragma once

class CGPattern;
class CGPCurve;
class CGPPrimitive;

// Every structure point of the piece and every plain notch placed by
// per-size values takes its base-size value in every size.
void ClearPatternGrading(CGPattern* pattern);
// The points of the piece's assistant lines take their base-size places in
// every size; outline and structure curves that shared them get copies that
// keep their grading, and the lines' ends are set free of the border.
void ClearAssistantLineGrading(CGPattern* pattern);
// Removes from the size's element list (every size for -1) each element
// whose type shares a bit with the mask; one no size keeps is deleted.
void DeleteElementsOfType(CGPattern* pattern, int size, int typeMask);
// Removes every plain notch placed at a control point, wherever it is.
void DeleteCornerNotches(CGPattern* pattern, int size);
// Deletes the piece's assistant lines from every size, or only the
// temporary ones, and marks the piece changed.
void DeleteAssistantLines(CGPattern* pattern, bool temporaryOnly);
// Outline curves get points of their own where they shared structure points
// with the piece's assistant lines, and the assistant lines let go of the
// outline curves, so that grading the border no longer moves them.
void SeparateBorderAndAssistantLines(CGPattern* pattern);
// Whether the element is in the element list of every size.
bool IsElementInAllSizes(const CGPattern* pattern, const CGPPrimitive* element);
// The curve runs the other way: its control points in reverse order, each
// with its incoming and outgoing tangent points swapped.
void ReverseCurveDirection(CGPCurve* curve);
