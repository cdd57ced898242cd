// The mirror line of a symmetric piece shown folded: the elements that draw
// a second, mirrored copy of themselves on such a piece ask for it here.
#pragma once

#include "platform/types.h"

class CGPattern;

struct CSymmetryAxisLine {
    CPoint p1, p2;
};

// The symmetry axis at the size when the pattern is symmetric and not
// unfolded, each end turned by the placement (sin, cos about centre) when
// turned is set. False when there is none, or when both axis points lie on
// one spot: such an axis has no direction to mirror about.
bool GetFoldMirrorLine(const CGPattern* pattern, int size, bool turned, CPoint centre, double sinA, double cosA,
                       CSymmetryAxisLine& line);
// The symmetry axis at the size, folded or not (the export's mirrored
// records): false without one or when its ends coincide.
bool GetSymmetryAxisLine(const CGPattern* pattern, int size, CSymmetryAxisLine& line);
// The list mirrored about the line.
CPointList MirroredAbout(const CPointList& points, const CSymmetryAxisLine& line);
