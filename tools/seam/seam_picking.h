// What the seam and stitch tools pick under the cursor: an outline or inner
// outline control point, else a span between two control points, on the
// work-area pieces in the shown sizes (the base size first). Control points
// win over spans.
#pragma once

#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGPCurve;
class CGPCtrlPoint;

struct CSeamPick {
    int kind = 0;                  // 0 nothing, 1 control point, 2 span
    CGPattern* pattern = nullptr;
    CGPCurve* curve = nullptr;
    CGPCtrlPoint* point = nullptr; // the control point (kind 1)
    CGPCtrlPoint* first = nullptr; // the span's ends in curve order (kind 2)
    CGPCtrlPoint* last = nullptr;
    int size = 0;
    CPointList polyline;           // the span in pattern coordinates
};

// The pick at a client point; onlyPattern and onlySize (when set) restrict it.
CSeamPick PickSeamTarget(const CGStyle* style, CPoint view, bool points, bool spans,
                         const CGPattern* onlyPattern = nullptr, int onlySize = -1);
