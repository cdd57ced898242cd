// A line or curve of the structure drawing through design points. It stores
// no coordinates of its own: its control points name the design points it
// runs through, and its polyline for a size is computed when first read
// after a change (CalcPoints, cached per size). Beside the shape it carries
// how it is drawn: a plain line type, dashes, a chain of circles, a
// repeated motif, or a decorated stitch line.
#pragma once

#include <memory>
#include <vector>

#include "model/design_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/motif_params.h"

// Pen styles computed as separate pieces.
enum : int { kPenDashes = 128, kPenCircles = 129, kPenMotif = 130 };
// Decoration kinds; 1 draws the plain line.
enum : int { kDecorNone = 1, kDecorWave = 2, kDecorZigzag = 4, kDecorSquareWave = 8, kDecorScallops = 16 };
// Segment types of the polyline computation.
enum : int {
    kSegSpline = 1,         // open spline, first end condition
    kSegSplineB = 2,        // open spline, second end condition (holds a kind-4 point)
    kSegClosedSpline = 4,   // closed curve of curve points only
    kSegStraight = 8,
    kSegClosedStraight = 16,
    kSegArc = 32,           // through the first three points
    kSegCircle = 64,        // closed curve of arc points only
};
// "No position" in the control-point list.
constexpr int kNoCtrlPos = -1;

using CtrlPointList = std::vector<CGDCtrlPoint*>;
using CtrlPointOwnedList = std::vector<std::unique_ptr<CGDCtrlPoint>>;

class CGDCurve : public CGDPPrimitive {
public:
    CGDCurve(CGStyle* owner, COLORREF colour, int shown);
    CGDCurve(CGPattern* owner, COLORREF colour, int shown);
    ~CGDCurve() override;

    // ---- Attributes; the shape-relevant setters mark every size stale ----
    void SetClosed(int closed);
    int IsClosed() const { return m_closed; }
    void SetLineStyle(int style) { m_penStyle = style; }
    int GetLineStyle() const override { return m_penStyle; }
    void SetLineWidth(int width) { m_penWidth = width; }
    int GetLineWidth() const { return m_penWidth; }
    void SetDecoration(int kind, int variant, int amplitude, int pitch);
    void GetDecoration(int& kind, int& variant, int& amplitude, int& pitch) const;
    // The decoration values as the offset settings of the line: the first
    // is 1 while the curve is its own plain polyline, computed afresh.
    void GetOffsetParams(int& mode, int& variant, int& amplitude, int& pitch) const {
        GetDecoration(mode, variant, amplitude, pitch);
    }
    void SetPieceParams(int length, int spacing);
    void GetPieceParams(int& length, int& spacing) const;
    void SetParamRecord(const CGDCurveParam& param);
    const CGDCurveParam& GetParamRecord() const { return m_param; }
    const CPointList& GetStoredPolyline() const { return m_storedPolyline; }
    // Keeps the base-size polyline with the curve (drawn grey behind it).
    void StoreBasePolyline();
    void ClearStoredPolyline();
    CRect GetBaseBoundRect();
    // True for an open curve; a closed one whose base polyline runs
    // counter-clockwise in model terms (positive signed area).
    bool HasPositiveArea();
    void GetDecoratedPoints(int size, CPointList& out);
    // The cached plain polyline of the size, brought up to date when stale;
    // a decorated line still runs along it.
    void GetPoints(int size, CPointList& out) { CalcPoints(size, out); }
    // The separate pieces of pen styles 128 to 130, recomputed when stale.
    void GetPieces(int size, std::vector<CPointList>& out);
    void GetCachedPieces(int size, std::vector<CPointList>& out) const;

    // ---- Control points (positions are indices, kNoCtrlPos for none) ----
    void GetCtrlPoints(CtrlPointList& out) const;
    // Stores the list, rotated to begin at its first corner point unless it
    // is all curve points or all arc points; a list that is neither and has
    // no corner is refused and its points deleted. Returns whether stored.
    bool SetCtrlPoints(CtrlPointOwnedList list);
    // Hands the control points to the caller, leaving the curve empty.
    CtrlPointOwnedList ReleaseCtrlPoints();
    void NormalizeCtrlPointKinds();
    int GetCtrlPointCount() const { return static_cast<int>(m_ctrlPoints.size()); }
    CGDCtrlPoint* GetCtrlPointAt(int pos) const;
    void InsertCtrlPointAfter(int pos, std::unique_ptr<CGDCtrlPoint> point);
    int FindCtrlPoint(const CGDCtrlPoint* point) const;
    CGDCtrlPoint* FindCtrlPointAt(const CGDPPrimitive* point) const;
    bool UsesPoint(const CGDPPrimitive* point) const;
    // The neighbour (wrapping on a closed curve); true when it is a curve point.
    bool GetNextCtrlPointOf(const CGDCtrlPoint* cp, CGDCtrlPoint*& out) const;
    bool GetPrevCtrlPointOf(const CGDCtrlPoint* cp, CGDCtrlPoint*& out) const;

    // ---- Polyline computation ----
    // The polyline of the size; a stale size is computed first.
    bool CalcPoints(int size, CPointList& out) override;
    void CalcBasePoints() override;
    // Segment iteration: start once, then next until it returns 0.
    int GetSegmentStart(int& start) const;
    int GetNextSegment(int start, int& pos, CtrlPointList& out) const;
    void CalcSegmentPoints(int type, int size, const CtrlPointList& segment, CPointList& out) const;
    bool IsSingleSegment(int& type) const;
    // One record per placed copy of the motif, its shapes moved and scaled.
    void PlaceMotifCopies(const CPointList& polyline, bool closed, std::vector<CGDCurveParam>& copies) const;
    // The decorated stitch line of the size, from its polyline.
    void CalcDecoratedPoints(int size);
    // The decoration's shape over one chunk from p0 towards p1.
    void CalcDecorationChunk(CPoint p0, CPoint p1, double amplitude, double pitch, CPointList& out) const;

    // ---- Queries ----
    bool FindCtrlPointNear(CPoint p, double tolerance, int size, CGDCtrlPoint*& point, double& distance) const;
    bool FindTangentPointNear(CPoint p, double tolerance, int size, CGDPPrimitive*& tangent, CGDCtrlPoint*& owner,
                              double& distance) const;
    // Length of the curve between two of its design points.
    int GetPartBetween(int size, const CGDPPrimitive* a, const CGDPPrimitive* b, bool forward);
    // The whole polyline's length with its closing segment, and the length
    // of the part from a to the point (x, y).
    void GetPartToPoint(int size, const CGDPPrimitive* a, int x, int y, bool forward, int& curveLength,
                        int& partLength);
    // Whether point 2 lies ahead of point 1 along the curve: on a closed curve
    // when the forward way is not the longer one. Points farther than 5 units
    // from the polyline give false.
    bool IsForwardOrder(int size, int x1, int y1, int x2, int y2);
    // Whether point 2 lies on the way from point 1 to point 3 (on a plain
    // open curve: whether point 1 comes before point 3).
    bool IsBetweenOrder(int size, int x1, int y1, int x2, int y2, int x3, int y3);
    // Where p lies on the polyline of the size within the tolerance: its
    // foot, and the positions of the control points before it, at it (or
    // kNoCtrlPos) and after it. The list is not changed.
    bool FindCtrlPointsAround(int size, double tolerance, CPoint p, CPoint& foot, double& distance, int& before,
                              int& at, int& after);
    // Keeps the point, in every other size, at the place it has on the
    // curve in this size: on the same control point, or the same fraction
    // of the way between the two control points around it.
    void PlacePointOnCurve(int size, CGDPoint* point);
    // The segment nearest to p within the tolerance, with the control points
    // before and after the foot inside it; ties keep the earlier segment.
    bool FindNearestSegment(int size, CPoint p, double tolerance, CGDCtrlPoint*& before, CGDCtrlPoint*& after,
                            CPoint& foot, double& distance, int& type, CtrlPointList& segment);

    // ---- Slots ----
    int RefersTo(const CGDPPrimitive* element) const override;
    void GetRefs(std::vector<CGDPPrimitive*>& out) const override;
    void ReplaceRef(CGDPPrimitive* a, CGDPPrimitive* b) override;
    void MarkRefsUsed() override;
    void LinkUsers() override;
    CRect GetBoundRect(int size) override;
    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void Recalc() override;
    int HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance) override;
    // part is the position of the nearest control point.
    int FindNearestPoint(CPoint p, double tolerance, int size, int& part, double& distance) override;
    void DrawAt(int size, CDrawContext* dc, double scale, CPoint origin) override;
    void PlotAt(int size, CPlotDC* plot, double scale, CPoint origin) override;
    void DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) override;
    void DrawPlacedFull(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) override;
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    void CopyFrom(const CGDPPrimitive& source) override;
    CGDPPrimitive* GetCopy(std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies,
                           bool copy) override;
    void ResolveNumbers() override;
    void OnViewChanged() override { m_viewCacheValid = 0; }
    void Scale(double factor) override;
    void AddPatternDependant(CGPPrimitive* element) override;
    bool GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& out, bool& closed) const override;

    // Reads past one curve record of the version (after its type code).
    static int SkipRecord(CArchive& ar, int version);
    // The file version the curve's records are read in.
    int GetStreamVersion() const;

private:
    int ReadBody(CArchive& ar, int version);
    CPoint PositionOf(const CGDPoint* point, int size) const;
    // The part of the size's polyline from p1 to p2 (the whole polyline when
    // whole is set on an open curve); the two points when none is found.
    CPointList PartTo(int size, CPoint p1, CPoint p2, bool forward, bool whole);
    // a is the design point that both ends of an open curve share.
    bool IsSharedEnd(const CGDPPrimitive* a) const;
    void ResizeCaches();
    void CalcPieces(int size, const CPointList& polyline);
    void MakeViewCache(int size, double scale, CPoint origin);
    float DrawWidth() const;

    int m_closed = 0;
    int m_penStyle = 0;
    int m_penWidth = 1;
    int m_decorKind = kDecorNone;
    int m_decorVariant = 0;
    int m_decorAmplitude = 0;
    int m_decorPitch = 0;
    int m_pieceLength = 0;
    int m_pieceSpacing = 0;
    CGDCurveParam m_param;
    CtrlPointOwnedList m_ctrlPoints;
    CPointList m_storedPolyline;
    std::vector<CPointList> m_points;                   // per size
    std::vector<CPointList> m_decorated;                // per size
    std::vector<std::vector<CPointList>> m_pieces;      // per size
    CRect m_baseRect;
    // View-space copies of the base size, kept while scale and origin stay.
    int m_viewCacheValid = 0;
    double m_viewScale = 0.0;
    CPoint m_viewOrigin;
    CDPointList m_viewPoints;
    CDPointList m_viewDecorated;
    CDPointList m_viewStored;
    std::vector<std::vector<CDPointList>> m_viewPieces;   // per size
};
