// Model elements from a parallel offset, for the parallel line tools. Two
// ways:
// - refit: a new curve whose control points are fitted to the offset
//   segment by segment (a smooth run for a curved segment, a corner at every
//   vertex of a straight or polyline segment, three points for an arc). On a
//   piece the new curve is graded (each size's offset is computed from that
//   size's source and every point follows its place on it) and shown by a
//   new internal line.
// - copy: a hidden copy of the source with copies of its design points,
//   each control point then moved onto the offset, so that the parallel
//   keeps the source's control points and kinds.
// The new curves hold plain positions and no reference to the source. A
// negative distance means the other side; a zero distance makes nothing.
#pragma once

#include <vector>

#include "model/curves/pattern_curve.h"
#include "model/structure/design_curve.h"
#include "platform/types.h"
#include "tools/base/pick_records.h"

class CGPattern;
class CGStyle;

// A span of a piece outline picked as a whole: its curve, its control
// points in order and the span kind (the segment kinds of a curve).
struct CParallelSpan {
    CGPCurve* curve = nullptr;
    CCtrlPointPtrs ctrlPoints;
    int spanKind = 0;
};

// The span a pick item holds when it names a piece curve (empty otherwise).
CParallelSpan SpanFromPickItem(const CPickItem& item);

class CParallelCurveBuilder {
public:
    explicit CParallelCurveBuilder(CGStyle* style) : m_pStyle(style) {}

    // ---- The source cut into segments for a size ----
    void PrepareCurveSegments(int size, CGDCurve* curve, std::vector<CPointList>& segments,
                              std::vector<int>& kinds) const;
    void PrepareSpanSegment(int size, const CParallelSpan& span, std::vector<CPointList>& segments,
                            std::vector<int>& kinds) const;
    // CParallelOffset::OffsetSegments in the style's units.
    void OffsetSegments(int side, double distance, const std::vector<CPointList>& segments,
                        std::vector<CPointList>& result) const;

    // ---- Refit: control points of the new curve ----
    void BuildCtrlPoints(int size, CGPattern* pattern, const std::vector<CPointList>& offset,
                         const std::vector<int>& kinds, CtrlPointOwnedList& out) const;
    // Key points of one segment's offset and the kind of run they make.
    void ChooseKeyPoints(CPointList offset, int sourceKind, CPointList& keys, int& kind) const;
    void AppendCtrlPoints(int size, CGPattern* pattern, const CPointList& keys, int kind, CtrlPointOwnedList& out,
                          std::vector<CGDPoint*>& made) const;
    // A design point made for this curve within 0.1 mm, else a new hidden one.
    CGDPoint* FindOrMakeDesignPoint(int size, CGPattern* pattern, CPoint position,
                                    std::vector<CGDPoint*>& made) const;
    // Of two neighbours closer than 0.1 mm one goes (tangent point first,
    // then corner or arc point, then grade flag, else the earlier stays).
    void MergeCloseCtrlPoints(int size, CtrlPointOwnedList& points) const;

    // The new curve in the source's owner (hidden on a piece), or null.
    CGDCurve* MakeParallelCurve(CGDCurve* source, const std::vector<CPointList>& segments,
                                const std::vector<int>& kinds, double distance, int side) const;
    CGDCurve* MakeParallelCurveFromSpan(const CParallelSpan& span, const std::vector<CPointList>& segments,
                                        const std::vector<int>& kinds, double distance, int side) const;

    // ---- Grading on pieces ----
    std::vector<int> GetCurveSizes(CGDCurve* curve) const;
    std::vector<int> GetSpanSizes(const CParallelSpan& span) const;
    void GradeFromCurve(int base, int size, CGDCurve* source, const std::vector<CPointList>& baseSegments,
                        double distance, int side, const CtrlPointList& points) const;
    void GradeFromSpan(int base, int size, const CParallelSpan& span, const std::vector<CPointList>& baseSegments,
                       double distance, int side, const CtrlPointList& points) const;
    void GradeCtrlPoint(int base, int size, CGDPoint* point, const std::vector<CPointList>& baseOffset,
                        const std::vector<CPointList>& sizeOffset) const;
    // A new internal line of the pattern over the curve, in the listed sizes.
    CGPPrimitive* WrapAsInternalLine(CGPattern* pattern, CGDCurve* curve, const std::vector<int>& sizes) const;

    // The whole refit operation on a structure line or a piece span, in the
    // size of the pick: the new curve, graded and wrapped on a piece; null
    // when nothing is made.
    CGDCurve* CommitParallel(int size, CGDCurve* source, double distance, int side) const;
    CGDCurve* CommitParallelFromSpan(int size, const CParallelSpan& span, double distance, int side) const;

    // ---- Copy mode ----
    CGDCurve* MakeSourceCopy(CGDCurve* source) const;
    CGDCurve* MakeSpanCopy(const CParallelSpan& span) const;
    // The copy's points back at the source's positions in the size.
    void ResetCopy(int size, CGDCurve* source, CGDCurve* copy) const;
    void ResetSpanCopy(int size, const CParallelSpan& span, CGDCurve* copy) const;
    void MoveCopyToOffset(int size, CGDCurve* copy, double distance, int side) const;
    // Removes a copy that was not kept, with the design points made for it.
    void DiscardCopy(CGDCurve* copy) const;

private:
    int UnitsPerMM() const;
    void GradeFromSegments(int base, int size, const std::vector<CPointList>& baseSegments,
                           const std::vector<CPointList>& sizeSegments, double distance, int side,
                           const CtrlPointList& points) const;
    CGDCurve* FinishParallelCurve(CGDCurve* made, const std::vector<CPointList>& segments,
                                  const std::vector<int>& kinds, double distance, int side) const;

    CGStyle* m_pStyle;
};
