// Parallel grading of whole spans of piece outlines and assistant lines:
// in every size but the base size a chosen span becomes the parallel
// offset of its base-size shape by that size's distance (positive to the
// side of the preview arrow), neighbouring spans of the same line are
// joined again (trimmed at their crossing or extended to meet), and the
// control points of the affected spans move onto the new polylines.
#pragma once

#include <vector>

#include "model/curves/pattern_curve.h"
#include "model/structure/design_curve.h"
#include "platform/types.h"

class CGPPrimitive;

// One span of a graded line: its control points (outline or structure
// curve), its polyline in every size, its per-size offsets and whether it
// takes them.
struct CParallelGradeSpan {
    CGPCurve* outline = nullptr;
    CCtrlPointPtrs outlineCtrl;
    CGPPrimitive* line = nullptr;   // an assistant line
    CGDCurve* lineCurve = nullptr;
    CtrlPointList lineCtrl;
    std::vector<CPointList> polylines;
    std::vector<int> offsets;
    int kind = -1;
    int selected = 0;
    // The span's design points in order.
    std::vector<CGDPoint*> Points() const;
};

// The spans of an outline or of an assistant line's structure curve, each
// with its polyline in every size and zero offsets, none selected.
std::vector<CParallelGradeSpan> OutlineGradeSpans(CGPCurve* outline);
std::vector<CParallelGradeSpan> LineGradeSpans(CGPPrimitive* line);
// The span polyline of a size, closed for the closed kinds.
CPointList BuildGradeSpanPolyline(const CParallelGradeSpan& span, int size);

// The base polyline moved by offset: positive to side 1, negative to side
// 0, zero the polyline itself.
CPointList ParallelSpanPolyline(const CPointList& base, int offset, int unitsPerMM);
// Joins span a's end to span b's start; 1 when it changed them.
int JoinParallelSpans(CPointList& a, CPointList& b, int unitsPerMM);
// Moves the span's points onto its new polylines in every size but the base.
void FitParallelSpanPoints(const CParallelGradeSpan& span, int baseSize, int unitsPerMM);

// The whole grading of one outline or assistant line from its spans (the
// chosen ones selected, with their offsets).
void GradeParallelOutline(CGPCurve* outline, std::vector<CParallelGradeSpan>& spans,
                          const std::vector<CGPPrimitive*>& gradedLines);
void GradeParallelLine(CGPPrimitive* line, std::vector<CParallelGradeSpan>& spans);
