// The kind and the grade-point mark of control points as the point
// attribute window "点属性" shows and changes them. Kinds are those of the
// control points: 1 corner, 2 and 4 curve points, 8 arc point, 16 segment
// end point (piece outlines only); the window's radio index is 0 segment
// end point, 1 corner, 2 curve point, 3 arc point, -1 none.
#pragma once

#include "model/document/grade_spans.h"

class CGDCurve;
class CGDCtrlPoint;
class CGPCurve;
class CGPCtrlPoint;

// The modeless point attribute window, as a tool panel of the view.
inline constexpr int kPointAttrDialog = 129;

struct CPointAttrValues {
    int kindIndex = -1;
    int gradePoint = 0;
    // The segment end point choice only applies when a piece point is selected.
    bool segmentEndEnabled = false;
};

// What the window shows for a selection: the first record with a piece
// control point (else the first with a structure control point) decides.
CPointAttrValues LoadPointAttrValues(const CGradeSelection& selection);

// The kind for a radio index: piece points take 16 for the segment end
// point, structure points 1; -1 for no choice.
int PointKindOfIndex(int kindIndex, bool piecePoint);

// Change a control point's kind to the wanted one where its neighbours
// allow it: an arc point only between corner-like points, a curve point
// never beside an arc point. Returns whether the kind changed; the curve is
// then marked changed in every size. The ends of an open structure curve
// never change.
bool SetPieceCtrlKind(CGPCurve* curve, CGPCtrlPoint* point, int wanted);
bool SetDesignCtrlKind(CGDCurve* curve, CGDCtrlPoint* point, int wanted);
