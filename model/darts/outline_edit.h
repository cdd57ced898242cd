// Editing a closed outline polyline in place for the caps of darts and
// pleats: finding the opening's ends on it (put in as vertices where they
// lie inside a segment) and replacing the stretch between them.
#pragma once

#include "platform/types.h"

// The list with its first point repeated at the end (unless it is there).
CPointList ClosedCopy(const CPointList& list);

// The index of the vertex at p on the closed outline, within tol. A point
// inside a segment is put in as a vertex: right after the segment's start
// (afterStart) or right before its end. -1 when p is not on the outline.
int LocateOnOutline(CPointList& outline, CPoint p, double tol, bool afterStart);

// Removes the vertices strictly between the vertices at `from` and `to`,
// walking forward from `from` (past the end to the head), and puts the
// points of cap right after the vertex at `from`. Returns the index the
// vertex at `from` has afterwards (-1 for bad indices).
int ReplaceBetween(CPointList& outline, int from, int to, const CPointList& cap);

// The shortest stretch of the closed outline from `from` to one of the
// points (walking forward or backward); of equal lengths the first found.
// False when none can be taken.
bool ShortestPartTo(int upm, const CPointList& outline, CPoint from, const CPointList& ends, bool forward,
                    CPointList& part);

// The folded shape of an opening from one stretch of edge beside it: the
// stretch mirrored about the fold line a*x + b*y + c = 0 (it starts on that
// line), and the stretch moved to end where the mirror image ends and then
// turned and scaled about that end so that its head lands on `landing`.
// The cap runs from the stretch's head to `landing`: the mirror image, then
// the turned stretch backward; or, with fromLanding, the other way round
// (the turned stretch, then the mirror image backward).
CPointList FoldedCap(const CPointList& part, double a, double b, double c, CPoint landing, bool fromLanding);
