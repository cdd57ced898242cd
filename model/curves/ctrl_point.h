// Control points of piece curves and the records they own: the seam record
// (widths and corner shape), the stitch record (topstitching), the grading
// annotation and the attachment record; and the small per-size line records
// the curve keeps.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/types.h"

class CArchive;
class CDrawContext;
class CPlotDC;
class CGDPoint;
struct CPlacementTurn;
class CGPCurve;
class CGPCtrlPoint;

// Control-point kinds; single bits so that sets of them are masks.
enum : int {
    CPK_CORNER = 1,
    CPK_CURVE = 2,
    CPK_CURVE_OLD = 4,          // spline span with the other end condition
    CPK_ARC = 8,
    CPK_SEGMENT_END = 16,       // a corner at which every span ends
    CPK_OPENING_START = 32,     // first end of a dart or pleat opening
    CPK_OPENING_END = 64,       // second end of the opening
};
constexpr int kCurveLikeKinds = CPK_CURVE | CPK_CURVE_OLD | CPK_ARC;                                  // 0xE
constexpr int kCornerLikeKinds = CPK_CORNER | CPK_SEGMENT_END | CPK_OPENING_START | CPK_OPENING_END;   // 0x71

// Version new seam records get; older documents keep the version they carry.
constexpr int kNewestSeamVersion = 103;

class CGPSeamRec {
public:
    CGPSeamRec() = default;
    // A copy becomes a record of the newest version without override.
    CGPSeamRec(const CGPSeamRec& other);
    CGPSeamRec& operator=(const CGPSeamRec&) = delete;
    CGPSeamRec(CGPCtrlPoint* point, int widthIn, int widthOut, int type, int extend, int length1, int length2,
               CGPSeamRec* linked);

    // Type the builders use: the override when set.
    int GetEffectiveType() const { return m_nTypeOverride != -1 ? m_nTypeOverride : m_nType; }
    // Recomputes m_nExtend of a type 6..9 record from its linked curve; 0 otherwise.
    int UpdateLinkedWidth(int size);

    CGPCtrlPoint* m_pCtrlPoint = nullptr;
    int m_nWidthIn = 0;
    int m_nWidthOut = 0;
    int m_nType = 0;
    int m_nExtend = 0;
    int m_nLength1 = 0;
    int m_nLength2 = 0;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    CGPSeamRec* m_pLinkedRec = nullptr;   // not owned
    int m_nVersion = kNewestSeamVersion;
    int m_nTypeOverride = -1;             // memory only
    // The cut distance the base size chose with an override of type 12;
    // memory only, so that computing a seam line never changes the document.
    int m_nExtendOverride = -1;
    int m_nLinkPattern = -1;              // link indices while reading or copying
    int m_nLinkElement = -1;
    int m_nLinkCtrlPoint = -1;
};

// One half of a stitch record. The in half describes a stitch that ends at
// the point, the out half one that starts there.
struct CStitchHalf {
    int use = 0;
    int mode = 0;        // 0: ends inside the piece are extended to the outline
    int lineType = 0;    // line set code, see the stitch builder
    int decor = 0;       // decoration curve 0, 1, 2, 4, 8
    int offset = 0;      // A: outline to line 1; the sign picks the side
    int spacing1 = 0;    // B: line 1 to line 2
    int spacing2 = 0;    // C: line 2 to line 3
    int decor1 = 0;      // decoration period
    int decor2 = 0;      // decoration height
    int length = 0;      // stitch length along the curve
    int dashOn = 0;
    int dash = 0;
    int gap = 0;
    friend bool operator==(const CStitchHalf&, const CStitchHalf&) = default;
};

class CGPStitchRec {
public:
    CGPStitchRec() = default;
    CGPStitchRec(const CGPStitchRec&) = default;
    CGPStitchRec& operator=(const CGPStitchRec&) = default;
    // The first ten values of each half in field order; dash values 0.
    CGPStitchRec(CGPCtrlPoint* point, const std::array<int, 20>& values);

    CStitchHalf& Half(int out) { return out ? m_out : m_in; }
    const CStitchHalf& Half(int out) const { return out ? m_out : m_in; }

    CGPCtrlPoint* m_pCtrlPoint = nullptr;
    CStitchHalf m_in;
    CStitchHalf m_out;
};

// Grading annotation: a label offset kept with a control point. On paper it
// is the grade data label of the point's design point: the arrows of the
// point's grade steps, anchored at its base-size position plus the offset.
struct CGGradeNote {
    void Plot(CPlotDC* plot, CGDPoint* point, const CPlacementTurn& turn, double scale, CPoint origin) const;

    CPoint pt;
};

// Attachment record of kinds 1 to 4; the body layout depends on the kind.
struct CGCtrlPointRec {
    int kind = 1;
    std::vector<int> ints;    // kind 1: six, kind 2: two, kind 3: one, kind 4: two
    double value = 0.0;       // kind 3 only
    // Ints of the body of a kind, -1 for a kind outside 1..4.
    static int IntCount(int kind);
    friend bool operator==(const CGCtrlPointRec&, const CGCtrlPointRec&) = default;
};

class CGPCtrlPoint {
public:
    explicit CGPCtrlPoint(CGPCurve* curve = nullptr) : m_pCurve(curve) {}
    ~CGPCtrlPoint() = default;
    CGPCtrlPoint(const CGPCtrlPoint&) = delete;
    CGPCtrlPoint& operator=(const CGPCtrlPoint&) = delete;

    int GetTag() const { return m_nTag; }
    void SetTag(int tag) { m_nTag = tag; }
    // Copies the record; a kind outside 1..4 (or null) leaves the point without one.
    void SetAttachRecord(const CGCtrlPointRec* record);
    CGPSeamRec* SetSeamRec(std::unique_ptr<CGPSeamRec> rec);
    CGPStitchRec* SetStitchRec(std::unique_ptr<CGPStitchRec> rec);
    // Position of the design point in the size; (0, 0) without one.
    CPoint GetPos(int size) const;

    int Read(CArchive& ar, int version);
    int Write(CArchive& ar) const;
    static int SkipArchive(CArchive& ar, int version);
    // Copy into a curve of another pattern; references become indices.
    void CopyFrom(const CGPCtrlPoint& source);
    // Point of a duplicated piece whose design points are already mapped.
    std::unique_ptr<CGPCtrlPoint> Clone(CGPCurve* curve, CGDPoint* point, CGDPoint* tangentOut,
                                        CGDPoint* tangentIn) const;
    // Turns the index fields into pointers in the owning pattern.
    void ResolveReferences();
    // The marker of the point in the size: a square for a grade point, a dot
    // otherwise; the highlight is the enlarged hollow form of a picked point.
    void DrawMarker(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale, int ox,
                    int oy) const;
    void DrawHighlight(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
                       int ox, int oy) const;
    // The marker as a plotted point mark in the size's colour, with the
    // grading annotation in the base size while annotations are shown.
    void PlotMarker(CPlotDC* plot, int size, const CPlacementTurn& turn, double scale, int ox, int oy) const;
    // The point's grading annotation goes on paper: it has one, annotations
    // are shown and the size is the base size of the point's style.
    bool GradeNotePlotted(int size) const;

    CGPCurve* m_pCurve = nullptr;
    int m_nKind = 0;
    CGDPoint* m_pPoint = nullptr;
    CGDPoint* m_pTangentOut = nullptr;
    CGDPoint* m_pTangentIn = nullptr;
    int m_bGraded = 0;
    // Stored and copied with the point; 1 in a new point. Of two coincident
    // points the clean-up after a read keeps the one whose word is not 0.
    int m_nAttr1 = 1;
    int m_nAttr2 = 0;
    std::unique_ptr<CGPSeamRec> m_pSeamRec;
    std::unique_ptr<CGPStitchRec> m_pStitchRec;
    std::unique_ptr<CGGradeNote> m_pGradeNote;
    int m_nAttr3 = -1;
    std::unique_ptr<CGCtrlPointRec> m_pAttachRec;
    int m_nTag = 0;
    int m_nPointIndex = 0;
    int m_nTangentOutIndex = 0;
    int m_nTangentInIndex = 0;
};

// One polyline piece with the control points where it starts and ends.
struct CCurveLineRec {
    int kind = 0;
    CPointList points;
    CGPCtrlPoint* from = nullptr;
    CGPCtrlPoint* to = nullptr;
};
using CCurveLineList = std::vector<CCurveLineRec>;

// An outline vertex with its opening tag (1 opening start, 2 opening end).
struct CTaggedPoint {
    CPoint pt;
    int tag = 0;
    friend bool operator==(const CTaggedPoint&, const CTaggedPoint&) = default;
};
using CTaggedPointList = std::vector<CTaggedPoint>;
