// A closed curve of a pattern piece: the outline, an inner cut-out and their
// paired kinds. It owns a ring of control points and keeps, per size, the
// polylines computed from them: the outline, the seam-allowance line, the
// tagged outline, the stitch-line records, the whole outline and seam line
// of a symmetric piece and the rectangles. A change only marks sizes stale;
// every getter recomputes a stale size first (the base size before others).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/curves/ctrl_point.h"
#include "model/piece_element.h"
#include "model/seam/seam_vertex.h"
#include "platform/drawing_context.h"

class CGStyle;
namespace seam_steps {
class VertexIndex;
}
class CPlotDC;
struct CViewMap;

// Span types of GetNextSpan.
enum : int {
    kSpanNone = 0,
    kSpanSpline = 1,
    kSpanSplineOld = 2,
    kSpanClosedSpline = 4,
    kSpanPolyline = 8,
    kSpanClosedPolyline = 16,
    kSpanArc = 32,
    kSpanClosedArc = 64,
};

// The inputs every corner rule shares: the previous vertex P with the width
// of the incoming edge there, the corner Q with its two widths, the corner
// parameter e and the next vertex R with the width of the outgoing edge.
struct CCornerArgs {
    CPoint P;
    int wP = 0;
    CPoint Q;
    int wQ1 = 0;
    int wQ2 = 0;
    int e = 0;
    CPoint R;
    int wR = 0;
};

using CCtrlPointPtrs = std::vector<CGPCtrlPoint*>;

// What a curve sends to the plot output in a pass.
enum : int {
    PF_CUT_SEAMLINE = 1,        // the knife cuts the seam-allowance line (cutting pass)
    PF_PEN_SEAMLINE_CUT = 2,    // the pen draws the seam-allowance line as the cut line
    PF_PEN_SEAMLINE_NET = 4,    // the pen draws the seam-allowance line as the net line
    PF_CUT_OUTLINE = 8,         // the knife cuts the outline (cutting pass)
    PF_PEN_OUTLINE_CUT = 16,    // the pen draws the outline as the cut line
    PF_PEN_OUTLINE_NET = 32,    // the pen draws the outline as the net line
    PF_SEAMAMOUNT = 64,         // the seam-allowance amounts as texts
    PF_STITCH = 128,            // the stitch lines
};

class CGPCurve : public CGPPrimitive {
public:
    CGPCurve(CGPattern* pattern, int type);
    ~CGPCurve() override;

    // ---- Control points (positions are list indices, -1 for none) ----
    void SetCtrlPoints(std::vector<std::unique_ptr<CGPCtrlPoint>> points, bool notify);
    int GetCtrlPoints(CCtrlPointPtrs& out) const;
    int GetCtrlPointCount() const { return static_cast<int>(m_listCtrlPoints.size()); }
    CGPCtrlPoint* AddCtrlPointTail(std::unique_ptr<CGPCtrlPoint> point, bool notify = false);
    CGPCtrlPoint* AddCtrlPointHead(std::unique_ptr<CGPCtrlPoint> point, bool notify = false);
    int InsertCtrlPointAfter(int position, std::unique_ptr<CGPCtrlPoint> point, bool notify = false);
    int InsertCtrlPointBefore(int position, std::unique_ptr<CGPCtrlPoint> point, bool notify = false);
    void RemoveCtrlPoint(CGPCtrlPoint* point);
    int GetCtrlPointIndex(const CGPCtrlPoint* point) const;
    CGPCtrlPoint* GetCtrlPointByIndex(int index) const;
    CGPCtrlPoint* FindCtrlPointByPoint(const CGDPPrimitive* point) const;
    bool GetPrevCtrlPointCyclic(const CGPCtrlPoint* point, CGPCtrlPoint*& out) const;
    bool GetNextCtrlPointCyclic(const CGPCtrlPoint* point, CGPCtrlPoint*& out) const;
    void ConvertKind4To2();
    void CalcBasePoints() override;
    const CPointList& GetBasePoints() const { return m_listBasePoints; }

    // ---- Per-size caches (recomputed first when stale) ----
    bool GetPoints(int size, CPointList& out) override;
    bool GetSeamLinePoints(int size, CPointList& out) override;
    bool GetUnfoldedPoints(int size, CPointList& out);
    bool GetUnfoldedSeamLinePoints(int size, CPointList& out);
    bool GetVertexTags(int size, CTaggedPointList& out);
    bool GetLineRecs(int size, CCurveLineList& out);
    bool GetLineRecs2(int size, CCurveLineList& out);
    CRect GetSizeRect(int size) override;
    void EnsureSize(int size);
    int GetMaxSeamVersion() const;
    int GetSeamInfo() const { return m_bHasSeam; }
    bool HasSeamAllowance() const override { return m_bHasSeam != 0; }
    int GetSeamOutside() const { return m_bSeamOutside; }
    void SetSeamOutside(int outside) { m_bSeamOutside = outside; }

    // ---- Seam-record housekeeping across curves ----
    void DeleteSeamRec(CGPCtrlPoint* point);
    void UnlinkSeamRecsTo(const CGPSeamRec* rec, int type);
    void ModifyLinkedCurves(int size);
    void DeleteStitchRec(CGPCtrlPoint* point);
    // The seam tools' placements; the curve takes ownership of the records,
    // which name their control points (a == b aligns one record to the axis).
    void LinkSeamRecs(CGPSeamRec* a, CGPSeamRec* b);
    void AlignSeamRecToAxis(CGPSeamRec* rec);
    void SetSeamTypeAtAxis(CGPSeamRec* rec);
    // Every seam record goes when none has a width left.
    void DropSeamRecsWithoutWidth();
    // Calls fn for every curve of every pattern of the style.
    void ForEachStyleCurve(const std::function<void(CGPCurve*)>& fn) const;

    // ---- Element slots ----
    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void SetModified(int size) override;
    void Recalc(int size) override;
    void OnElementChanged(int size, CGPPrimitive* changed) override;
    // Grade points when gradePoints and their view switch are on, the others
    // when otherPoints and theirs are.
    bool FindNearestCtrlPointEx(int size, CPoint p, double tolerance, CGPCtrlPoint*& pieceCtrl,
                                CGDCtrlPoint*& designCtrl, double& distance, int gradePoints,
                                int otherPoints) override;
    CRect CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) override;
    // A point on the curve within tolerance: the nearest point and the
    // indices of the control points before and after it (the locate slot).
    bool HitTest(int size, CPoint p, double tolerance, int& before, int& after, CPoint& hit, double& distance) override;
    // The control point nearer than tolerance (the best distance so far);
    // detail gets its structure point (a CGDPoint).
    bool HitTestDistance(int size, CPoint p, double tolerance, void*& detail, double& distance) override;
    bool HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) override;
    void ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) override;
    bool RefersToDesign(const CGDPPrimitive* element) const override;
    void Scale(double factor) override;
    void MarkRefsUsed() override;
    void RegisterWithRefs() override;
    void SetPlacedModified(int size) override;
    bool FindNearestCtrlPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point, double& distance) override;
    // Each control point's structure point with its grade flag and its tag,
    // the made-to-measure mark.
    bool GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& out) const override;
    // A pattern copied out of its style: attachment records lose their
    // stored structure-element indices (the first three ints become -1).
    void DetachFromStyleStructure() override;
    void DrawDefault(CDrawContext* dc, const CPlacement& place, int size) override;

    // ---- Spans ----
    int FindFirstSpanPosition(int& firstSpan) const;
    int GetNextSpan(int firstSpan, int& position, CCtrlPointPtrs& out) const;
    void BuildSpanPoints(int type, int size, const CCtrlPointPtrs& span, CPointList& out) const;
    bool GetSingleSpanType(int& type) const;
    void NormalizeDirection();
    // The size's polyline of every span in order (no caches touched).
    void BuildSpanOutline(int size, CPointList& out) const;

    // ---- Locating ----
    bool FindPointSpan(int size, CPoint pt, double tol, CGPCtrlPoint*& before, CGPCtrlPoint*& after,
                       CPoint& nearest, double& dist, int& spanType, CCtrlPointPtrs& spanCtrls);
    bool FindPointSpanCtrl(int size, double tol, CPoint pt, CPoint& nearest, double& dist, CGPCtrlPoint*& before,
                           CGPCtrlPoint*& at, CGPCtrlPoint*& after);
    int GetSpanLengthAt(int size, CPoint pt, const CGPCtrlPoint* a, const CGPCtrlPoint* b, int& spanLength);
    void GradePointProportionally(int size, CGDPoint* point);
    bool FindLineRecsAt(int size, double tol, CPoint pt, double& dist, CCurveLineList& out) const;
    CGDPoint* FindPrevSpanEnd(const CGDPoint* point, CGPCtrlPoint*& ctrl) const;
    CGDPoint* FindNextSpanEnd(const CGDPoint* point, CGPCtrlPoint*& ctrl) const;

    // ---- Seam widths ----
    struct SeamValues {
        int widthIn = 0, widthOut = 0, type = 1, extend = 0, length1 = 0, length2 = 0;
    };
    bool GetSeamAtPoint(const CGDPoint* point, SeamValues& out) const;
    bool GetSeamWidthAt(int size, CPoint p, SeamValues& out);
    int CalcLinkedSeamWidth(int size, const CGPSeamRec* linked);
    bool HasOnlyNegativeSeam() const override;
    bool HasMixedSeamSides() const;

    // ---- Seam line ----
    // The one place that picks the builder by the seam version.
    void CalcSeamLine(int size, CPointList& seam);
    void CalcSeamLineV100(int size, CPointList& seam);
    void BuildSeamLineV100(int size, const CSeamVertexList& vertices, CPointList& seam);
    void BuildPlainSeamLine(int size, const CSeamVertexList& vertices, CPointList& seam);
    void CalcPlainLines(int size, CPointList& outline, CPointList& seam) const;
    bool DependsOnCurve(const CGPCurve* other) const;
    void GetSymMarkRecs(int size, CCurveLineList& out) const;
    const CCurveLineList& GetCornerLines(int size) const;
    // The outline cache as it stands, without recomputing a stale size.
    const CPointList& GetCachedPoints(int size) const;

    // Corner rules of version 100: each appends its points to out.
    void CalcCornerV100(int size, const CCornerArgs& c, int type, int length1, int length2, const CPointList& raw,
                        CPointList& out);
    void CornerIntersectV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerStraightV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerCrossCutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerBisectorCutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerPointedV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerMirrorInV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerMirrorOutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerExtendInV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerExtendOutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerExtendInByV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerExtendOutByV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerExtendInBluntV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);
    void CornerExtendOutBluntV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out);

    // ---- Seam lines of versions 101 to 103 ----
    // Builders and their corner dispatchers.
    void CalcSeamLineV101(int size, CPointList& seam);
    void CalcSeamLineV102(int size, CPointList& seam);
    void CalcSeamLineV103(int size, CPointList& seam);
    void DispatchCornersV101(int size, const CPointList& outline, CPointList& seam);
    void DispatchCornersV102(int size, const CPointList& outline, CPointList& seam);
    void DispatchCornersV103(int size, const CPointList& outline, CPointList& seam);

    // Corner-dispatch helpers and their per-version forms.
    void RemoveNearPointsV101(CPointList& list) const;
    void RemoveNearPointsV102(CPointList& list) const { RemoveNearPointsV101(list); }
    void RemoveNearPointsV103(CPointList& list) const { RemoveNearPointsV102(list); }
    void RemoveZigzagsV101(CPointList& list) const;
    void RemoveZigzagsV102(CPointList& list) const { RemoveZigzagsV101(list); }
    void RemoveZigzagsV103(CPointList& list) const { RemoveZigzagsV102(list); }
    static CPoint GetExtensionPointV101(const CPointList& list, bool atStart);
    static CPoint GetExtensionPointV102(const CPointList& list, bool atStart) { return GetExtensionPointV101(list, atStart); }
    static CPoint GetExtensionPointV103(const CPointList& list, bool atStart) { return GetExtensionPointV102(list, atStart); }
    void OffsetPolylineV101(const CPointList& in, int width, int side, CPointList& out) const;
    void OffsetPolylineV102(const CPointList& in, int width, int side, CPointList& out) const;
    void OffsetPolylineV103(const CPointList& in, int width, int side, CPointList& out) const { OffsetPolylineV102(in, width, side, out); }
    void OffsetPolylineTaperedV101(const CPointList& in, int w1, int w2, int side, CPointList& out) const;
    void OffsetPolylineTaperedV102(const CPointList& in, int w1, int w2, int side, CPointList& out) const;
    void OffsetPolylineTaperedV103(const CPointList& in, int w1, int w2, int side, CPointList& out) const { OffsetPolylineTaperedV102(in, w1, w2, side, out); }
    static void RemoveLoopsV101(CPointList& list);
    static void RemoveLoopsV102(CPointList& list) { RemoveLoopsV101(list); }
    static void RemoveLoopsV103(CPointList& list) { RemoveLoopsV102(list); }
    int MarkStraightCornerV101(int size, CGPSeamRec* rec, const CPointList& outline) const;
    int MarkStraightCornerV102(int size, CGPSeamRec* rec, const CPointList& outline) const;
    int MarkStraightCornerV103(int size, CGPSeamRec* rec, const CPointList& outline) const { return MarkStraightCornerV102(size, rec, outline); }
    void BuildCornerLinesV101(int size, const CPointList& outline, CPointList& offset, CCurveLineList& lines) const;
    void BuildCornerLinesV102(int size, const CPointList& outline, CPointList& offset, CCurveLineList& lines) const { BuildCornerLinesV101(size, outline, offset, lines); }
    void BuildCornerLinesV103(int size, const CPointList& outline, CPointList& offset, CCurveLineList& lines) const;

    // Corner rules of versions 101 to 103: the corner context, the outline
    // sections P, the offset sections D (trimmed in place), the closed
    // outline m, the raw seam polygon o and the corner points L. Nonzero when
    // the corner was built.
    using Sections = std::vector<CPointList>;
    int CornerIntersectV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, CPointList& L);
    int CornerMirrorInV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerMirrorOutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendInV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendOutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendInByV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendOutByV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendInBluntV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendOutBluntV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerStraightV101(CSeamVertex& v, const Sections& P, Sections& D, CPointList& L);
    int CornerCrossCutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerBisectorCutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerPointedV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);

    int CornerIntersectV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, CPointList& L) { return CornerIntersectV101(v, P, D, m, L); }
    int CornerMirrorInV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerMirrorOutV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendInV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendInV101(v, P, D, m, o, L); }
    int CornerExtendOutV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendOutV101(v, P, D, m, o, L); }
    int CornerExtendInByV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendInByV101(v, P, D, m, o, L); }
    int CornerExtendOutByV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendOutByV101(v, P, D, m, o, L); }
    int CornerExtendInBluntV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendInBluntV101(v, P, D, m, o, L); }
    int CornerExtendOutBluntV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendOutBluntV101(v, P, D, m, o, L); }
    int CornerStraightV102(CSeamVertex& v, const Sections& P, Sections& D, CPointList& L) { return CornerStraightV101(v, P, D, L); }
    int CornerCrossCutV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerCrossCutV101(v, P, D, m, o, L); }
    int CornerBisectorCutV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerBisectorCutV101(v, P, D, m, o, L); }
    int CornerPointedV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerPointedV101(v, P, D, m, o, L); }
    int CalcWidthStepV102(CSeamVertex v, const CPointList& m, CPointList& A, CPointList& B, CPoint& X1, CPoint& X2) const;
    int CornerWidthStepV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerWidthStepSmoothV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerWidthStepRoundV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int JoinPiecesV102(CPointList& first, CPointList& second) const;
    int CornerMirrorRegionV102(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L1, CPointList& L2);
    int CornerFoldRegionV102(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L1, CPointList& L2);
    int CornerExtendRegionV102(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L1, CPointList& L2);

    int CornerIntersectV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, CPointList& L) { return CornerIntersectV102(v, P, D, m, L); }
    int CornerMirrorInV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerMirrorOutV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerExtendInV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendInV102(v, P, D, m, o, L); }
    int CornerExtendOutV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendOutV102(v, P, D, m, o, L); }
    int CornerExtendInByV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendInByV102(v, P, D, m, o, L); }
    int CornerExtendOutByV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendOutByV102(v, P, D, m, o, L); }
    int CornerExtendInBluntV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendInBluntV102(v, P, D, m, o, L); }
    int CornerExtendOutBluntV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerExtendOutBluntV102(v, P, D, m, o, L); }
    int CornerStraightV103(CSeamVertex& v, const Sections& P, Sections& D, CPointList& L) { return CornerStraightV102(v, P, D, L); }
    int CornerCrossCutV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerCrossCutV102(v, P, D, m, o, L); }
    int CornerBisectorCutV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerPointedV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L) { return CornerPointedV102(v, P, D, m, o, L); }
    int CalcWidthStepV103(CSeamVertex v, const CPointList& m, CPointList& A, CPointList& B, CPoint& X1, CPoint& X2) const;
    int CornerWidthStepV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerWidthStepSmoothV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int CornerWidthStepRoundV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L);
    int JoinPiecesV103(CPointList& first, CPointList& second) const { return JoinPiecesV102(first, second); }
    int CornerMirrorRegionV103(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L1, CPointList& L2) { return CornerMirrorRegionV102(J, I, P, D, m, o, L1, L2); }
    int CornerFoldRegionV103(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L1, CPointList& L2) { return CornerFoldRegionV102(J, I, P, D, m, o, L1, L2); }
    int CornerExtendRegionV103(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D, const CPointList& m, const CPointList& o, CPointList& L1, CPointList& L2) { return CornerExtendRegionV102(J, I, P, D, m, o, L1, L2); }

    // Linked corners of versions 102 and 103: they also give the corner line.
    bool CalcLinkedCornerInV102(int size, CGPCtrlPoint* corner, CPointList& seam, CPointList& J);
    bool CalcLinkedCornerOutV102(int size, CGPCtrlPoint* corner, CPointList& seam, CPointList& J);
    bool CalcLinkedCornerInV103(int size, CGPCtrlPoint* corner, CPointList& seam, CPointList& J) { return CalcLinkedCornerInV102(size, corner, seam, J); }
    bool CalcLinkedCornerOutV103(int size, CGPCtrlPoint* corner, CPointList& seam, CPointList& J) { return CalcLinkedCornerOutV102(size, corner, seam, J); }

    // Linked corners.
    bool CalcLinkedCornerInV100(int size, CGPCtrlPoint* corner, CPointList& seam);
    bool CalcLinkedCornerOutV100(int size, CGPCtrlPoint* corner, CPointList& seam);
    bool FindSeamNeighbours(const CGPCtrlPoint* point, CGPCtrlPoint*& prev, CGPCtrlPoint*& next) const;
    bool SplitSeamAtCorner(int size, CPoint s, CPoint p1, CPoint p2, CPointList& outline, const CPointList& seam,
                           CPointList& head, CPointList& tail);

    // Builder helpers.
    void RemoveClosedLoops(CPointList& list) const;
    void RemoveSpikes(CPointList& list) const;
    static void OffsetSegmentPair(CPoint p1, CPoint p2, CPoint p3, int a, int b, int c, int d, CPoint& out1,
                                  CPoint& out2, CPoint& out3, CPoint& out4);
    static void MirrorLine(CPoint p1, CPoint p2, double a, double b, double c, double& outA, double& outB,
                           double& outC);
    bool CheckPairedSeamTypes();

    // ---- Stitch lines ----
    void CalcStitchLines(int size);
    void BuildStitchHalf(int size, CGPCtrlPoint* point, CGPCtrlPoint* next, int half, CCurveLineList& out);
    void BuildClosedStitch(int size, CGPCtrlPoint* point, CCurveLineList& out);
    bool BuildStitchBetween(const CPointList& outline, CPoint p0, CPoint p1, int d0, int d1, int inside, int mode,
                            CPointList& out) const;
    bool BuildStitchByLength(int size, const CPointList& outline, CGPCtrlPoint* p, CGPCtrlPoint* e, int d,
                             int inside, int length, int mode, CPointList& out) const;
    void BuildDecorationLine(int size, int decor, int mode, double period, double height, const CPointList& base,
                             CPointList& out) const;
    void BuildDecorationUnit(int decor, int mode, CPoint s, CPoint e, double h, double p, CPointList& out) const;

    // ---- Symmetric pieces ----
    void CalcSymmetricParts(int size);
    void CleanAxisJoint(CPointList& list, CPoint joint, int maxDist) const;
    void CalcSymmetryMark(int size);
    // The pattern's symmetry-mark settings changed: the mark of the size is rebuilt.
    void CalcUnfolded(int size) override;

    // ---- Design document ----
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    int WriteRecord(int size, CArchive& ar, int flag) override;
    static int SkipArchive(CArchive& ar, int version);
    void CopyFrom(const CGPPrimitive& source) override;
    void ResolveReferences() override;
    // A duplicate in the same pattern; mapPoint gives the copy of a design point.
    CGPCurve* Clone(CGDPoint* (*mapPoint)(CGDPoint*, void*), void* context) const;

    // ---- Plotting ----
    // Which of the two lines of the pair is the cut line, from the base size:
    // sets the seam-outside flag of this curve and of its partner (kinds 1 and 2).
    void CalcCutAndSeamLines();
    // A paired curve (kinds 8192 and 0x4000 always).
    int HasPartner() const;
    // This curve plays the seam line of its pair.
    int IsPartnerFlagClear() const;
    int CalcPlotFlagsRaw() const;
    // The flags of the running pass (the cutting pass keeps only the knife).
    int GetPlotFlags() const;
    // A curve that a sewing template of the size refers to plots with the
    // templates (PlotWithTemplates).
    void Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour);
    // Plot, with the outline left out where the templates of the size that
    // refer to this curve cut it.
    void PlotWithTemplates(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour);
    // The sewing templates of the size whose template records refer to this curve.
    std::vector<CGPPrimitive*> GetReferringTemplates(int size) const;
    void PlotDefault(CPlotDC* plot, const CPlacement& place, int size) override;

    // ---- Drawing ----
    void Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) override;
    // The drawing caches of one size, or of all (-1), are stale.
    void InvalidateDrawCache(int size);

    int StyleUnitsPerMM() const;
    CGStyle* GetCurveStyle() const;

protected:
    CRect CalcBoundRect(int size) override;
    // Kinds 1 and 2 write their partner, the derived kinds their source.
    virtual void WriteKindFields(CArchive& ar) const;
    virtual int ReadKindFields(CArchive& ar, int version);
    virtual CGPCurve* NewSameKind() const;
    // The plot of a size; with templates the outline is cut at them.
    void PlotSizeLines(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour,
                       const std::vector<CGPPrimitive*>* templates);

    struct SizeCache {
        CPointList points;          // outline
        CPointList seamPoints;      // seam line (the outline without seam)
        CTaggedPointList vertexTags;
        CCurveLineList lineRecs;
        CPointList unfoldedPoints;
        CPointList unfoldedSeamPoints;
        CCurveLineList symLineRecs;
        CCurveLineList cornerLines;
        CCurveLineList symMarkRecs;
        // The smallest of the turned rectangles of the cut line, made when
        // first asked for: which list is the cut line (0 outline, 1 seam line,
        // 2 and 3 their unfolded forms) is settled when the size is computed.
        CRect minRect;
        int minRectList = 0;
        int minRectValid = 0;
        int drawValid = 0;
        // The polylines above already turned by the placement and mapped to
        // view pixels with the stored view transform (valid with drawValid).
        CDPointList viewPoints, viewSeamPoints, viewUnfoldedPoints, viewUnfoldedSeamPoints;
        std::vector<std::pair<int, CDPointList>> viewLineRecs, viewSymLineRecs;
    };
    // The view transform the view caches were made with.
    struct ViewTransform {
        double scale = 0;
        CPoint origin, centre;
        double sinA = 0, cosA = 1;
        friend bool operator==(const ViewTransform&, const ViewTransform&) = default;
    };
    ViewTransform m_viewTransform;
    bool ValidCacheSize(int size) const { return size >= 0 && size < static_cast<int>(m_cache.size()); }
    // Recomputes the size when stale; false for an index outside the sizes.
    bool Fresh(int size);
    SizeCache& Cache(int size) { return m_cache[size]; }

    std::vector<std::unique_ptr<CGPCtrlPoint>> m_listCtrlPoints;
    std::vector<SizeCache> m_cache;
    int m_bHasSeam = 0;
    int m_bSeamOutside = 0;
    int m_bBasePointsValid = 0;
    CPointList m_listBasePoints;
    int m_recalcDepth = 0;
    bool m_tearingDown = false;
    // While a dispatcher of version 101 on builds the corner lines of a size:
    // the control points' positions there and the negative-seam flag.
    mutable std::vector<CPoint> m_cornerLineCtrlPositions;
    mutable int m_cornerLineSize = -1;
    mutable int m_cornerLineNegative = 0;
    // ... and where the first line of each corner point lies in the size's list.
    mutable struct CCornerLineLookup* m_cornerLineLookup = nullptr;
    // While straight corners are marked on an outline: its vertex index.
    mutable const seam_steps::VertexIndex* m_straightIndex = nullptr;

private:
    // A leaving control point drops its records, links and what lies on it.
    void ReleaseCtrlPoint(CGPCtrlPoint* point);
    void RecalcSize(int size);
    void RepairOpenings();
    void RunErrorCheck(int size);
    void BuildTaggedOutline(int size, CTaggedPointList& tags) const;
    // Every dart and pleat of the size that sits on this curve shapes the outline.
    void ApplyDartsAndPleats(int size, CPointList& outline) const;
    // The shared steps of the builders of versions 101 to 103.
    bool BuildOutlineForSeam(int size, CPointList& outline);
    void DispatchCornersShared(int version, int size, const CPointList& outline, CPointList& seam);
    void BuildSeamLineSections(int version, int size, CPointList& seam);
    int ApplyCornerRule(int version, int code, bool linked, CSeamVertex& v, const Sections& P, Sections& D,
                        const CPointList& m, const CPointList& o, CPointList& L);
    int CalcWidthStepShared(bool lastAttempt, CSeamVertex v, const CPointList& m, CPointList& A, CPointList& B,
                            CPoint& X1, CPoint& X2) const;
    int CornerWidthStepShared(int version, int shape, CSeamVertex& v, const Sections& P, Sections& D,
                              const CPointList& m, const CPointList& o, CPointList& L);
    int CornerMirrorShared(bool in, bool v103, CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                           const CPointList& o, CPointList& L);
    int CornerBisectorCutShared(bool v103, CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                const CPointList& o, CPointList& L);
    void OffsetPolylineShared(bool v102, const CPointList& in, int width, int side, CPointList& out) const;
    void OffsetPolylineTaperedShared(bool v102, const CPointList& in, int w1, int w2, int side, CPointList& out) const;
    void AddAxisSeamRecords();
    void ApplyLinkedCorners(int size, CPointList& seam);
    void DrawSeamAmounts(CDrawContext* dc, int size, const CViewMap& map, COLORREF colour);
    // Each seam-amount text of the size: its point before the placement turn,
    // its font (height in model units, escapement set) and its text. A
    // pixelScale above 0 keeps screen texts at 12 pixels or more.
    void ForEachSeamAmount(int size, double pixelScale,
                           const std::function<void(CPoint, const LOGFONT&, const std::string&)>& fn) const;
    bool ShowsGradeLengths(int size) const;
    // Maps the size's polylines into its view caches (the half of a symmetric outline).
    void BuildViewCache(int size, const CViewMap& map);
    void DrawGradeLengths(CDrawContext* dc, int size, const CViewMap& map);
};

// Every curve of the piece decides its cut and seam lines, before the piece
// is plotted or exported.
void CalcPieceCutAndSeamLines(const CGPattern& pattern);
