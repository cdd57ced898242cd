// Bulk clean-ups of pieces that the pattern commands run for each piece the
// user chose: taking the grading out of a piece, removing elements of some
// types, removing the notches that sit at corners. None records an undo
// step; the caller does.
#pragma once

class CGPattern;

// Every structure point of the piece and every plain notch placed by
// per-size values takes its base-size value in every size.
void ClearPatternGrading(CGPattern* pattern);
// Removes from the size's element list (every size for -1) each element
// whose type shares a bit with the mask; one no size keeps is deleted.
void DeleteElementsOfType(CGPattern* pattern, int size, int typeMask);
// Removes every plain notch placed at a control point, wherever it is.
void DeleteCornerNotches(CGPattern* pattern, int size);
// Deletes the piece's assistant lines from every size, or only the
// temporary ones, and marks the piece changed.
void DeleteAssistantLines(CGPattern* pattern, bool temporaryOnly);
