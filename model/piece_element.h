// Piece elements: everything a pattern piece consists of (outlines, marks,
// darts, pleats, assistant lines, ...). The kinds derive from CGPPrimitive;
// the pattern keeps them and asks them through the slots below.
#pragma once

#include <functional>
#include <vector>

#include "model/draw_forward.h"
#include "model/element_ref_slots.h"
#include "model/mtm_primitive.h"
#include "model/per_size.h"
#include "model/placement.h"
#include "platform/types.h"

class CGPattern;
class CGStyle;
class CGDPPrimitive;
class CGPCtrlPoint;   // control point of a piece curve
class CGDCtrlPoint;   // control point of a structure curve
class CGradeLabel;    // grade-difference label hung on a control point
class CGPPrimitive;

// What a clone within the pattern refers to instead of each structure
// element of the original (the structure elements' copies of the operation).
using CDesignMap = std::function<CGDPPrimitive*(CGDPPrimitive*)>;

// Type codes (bit values) of piece elements.
enum : int {
    kOutline = 1,
    kInnerOutline = 2,
    kGrainLine = 4,
    kDrill = 8,
    kText = 16,
    kNotch = 32,
    kDart = 64,
    kPleat = 128,
    kPiecePoint = 256,
    kAssistantLine = 512,
    kButtonHole = 1024,
    kGroupWare = 2048,
    kQuilt = 4096,
    kOutlineEx = 8192,
    kInnerOutlineEx = 0x4000,
    kLinkedNotch = 0x8000,
    kLinkedDart = 0x10000,
    kLinkedPleat = 0x20000,
    kLaserTemplate = 0x40000,
    kPicture = 0x80000,
};

// Masks the pattern tests.
constexpr int kOutlineOrInner = kOutline | kInnerOutline;                  // 3
constexpr int kOutlineOrEx = kOutline | kOutlineEx;                        // 0x2001
constexpr int kAnyOutline = kOutline | kInnerOutline | kOutlineEx | kInnerOutlineEx;   // 0x6003
constexpr int kCurveOrAssistant = kOutline | kInnerOutline | kAssistantLine;          // 0x203

// One end of an assistant line. Kinds 2, 4 and 8 attach the end to the
// piece curve in element; 4 and 8 also name structure points of it; 1 is free.
struct CLineEnd {
    int kind = 1;
    CGPPrimitive* element = nullptr;
    CGDPPrimitive* refA = nullptr;
    CGDPPrimitive* refB = nullptr;
    friend bool operator==(const CLineEnd&, const CLineEnd&) = default;
};

// The slots every piece-element kind with a record of its own overrides
// together: drawing and plotting, the stored record, copies and scaling.
// A kind declares them with this one line and defines each in its files.
#define QMKVT_PIECE_KIND_SLOTS                                                                \
    void Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) override; \
    void Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) override;    \
    CGPPrimitive* Clone(const CDesignMap& mapDesign) override;                                \
    QMKVT_PIECE_STORED_SLOTS

// The stored record of a kind, its copy and its scaling; a kind that
// inherits its drawing and cloning declares only these.
#define QMKVT_PIECE_STORED_SLOTS                                    \
    int Read(CArchive& ar) override;                                \
    int WriteRecord(int size, CArchive& ar, int mirrored) override; \
    int Write(CArchive& ar) override;                               \
    void CopyFrom(const CGPPrimitive& source) override;             \
    void Scale(double factor) override

// The slots of a mark kind: the piece-element kind's, with recomputing a
// size and hitting a point of it.
#define QMKVT_MARK_KIND_SLOTS                                                                        \
    void Recalc(int size) override;                                                                  \
    bool HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) override; \
    QMKVT_PIECE_KIND_SLOTS

class CGPPrimitive {
public:
    CGPPrimitive(CGPattern* pattern, int type);
    virtual ~CGPPrimitive() = default;
    CGPPrimitive(const CGPPrimitive&) = delete;
    CGPPrimitive& operator=(const CGPPrimitive&) = delete;

    // ---- Slots, in the order the kinds override them ----
    virtual int GetType() const { return m_type; }
    // Rectangle of the size's geometry turned about (cx, cy) by (sin, cos)
    // and moved by -shift; cached in the placed-rectangle cache.
    virtual CRect CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY);
    virtual void InsertSize(int index);
    virtual void RemoveSize(int index);
    virtual void SetModified(int size);
    virtual void Recalc(int size);
    virtual void OnElementChanged(int size, CGPPrimitive* changed);
    virtual bool HitTest(int size, CPoint p, double tolerance, int& detail1, int& detail2, CPoint& hit, double& distance);
    virtual bool HitTestDistance(int size, CPoint p, double tolerance, void*& detail, double& distance);
    virtual bool HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance);
    virtual bool FindNearestPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point, CGPPrimitive*& element, double& distance);
    // The structure-reference slots (ReplaceDesignRef, RefersToDesign,
    // GetDesignRefs, ResolveReferences, MarkRefsUsed, RegisterWithRefs)
    // answer from the references ListDesignRefs names; a kind overrides one
    // only where its answer differs.
    virtual void ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b);
    virtual bool RefersToDesign(const CGDPPrimitive* element) const;
    virtual bool RefersToPattern(const CGPPrimitive* element) const;
    virtual void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement);
    // The structure elements (GetDesignRefs replaces the list; the base
    // leaves it as it is) and the pattern elements (the base empties the
    // list) this element refers to.
    virtual void GetDesignRefs(std::vector<CGDPPrimitive*>& out) const;
    virtual void GetPatternRefs(std::vector<CGPPrimitive*>& out) const;
    // Draws (plots) the size in the colour: each model point turned by the
    // placement's turn, then mapped with its scale and origin.
    virtual void Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour);
    virtual void Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour);
    // Draw and Plot in the element's default colour (DefaultColour).
    virtual void DrawDefault(CDrawContext* dc, const CPlacement& place, int size);
    virtual void PlotDefault(CPlotDC* plot, const CPlacement& place, int size);
    // A copy within the same pattern, added to its element list; its
    // structure references are mapped. Null for a kind that has no clone.
    virtual CGPPrimitive* Clone(const CDesignMap& mapDesign);
    // The record body after the leading codes; the base has none (1).
    virtual int Read(CArchive& ar);
    // The record of the size in the per-size output section. It starts with
    // the type code that WriteRecordTypeCode writes; the base writes nothing
    // (kinds without a record of their own leave their presence flag alone).
    virtual int WriteRecord(int size, CArchive& ar, int mirrored);
    // The base writes the exact type code.
    virtual int Write(CArchive& ar);
    virtual void CopyFrom(const CGPPrimitive& source);
    virtual void Scale(double factor);
    virtual void ResolveReferences();
    virtual void MarkRefsUsed();
    // Adds this element to the pattern dependants of every structure element it refers to.
    virtual void RegisterWithRefs();
    virtual void SetPlacedModified(int size);
    virtual void CompleteAfterRead();
    // Outline kinds: every control point's attachment to structure elements
    // of the style is dropped (its stored numbers become -1); a pattern
    // copied out of its style does this.
    virtual void DetachFromStyleStructure() {}
    // Bounding rectangle in pattern coordinates, recomputed when stale.
    virtual CRect GetBoundRect(int size);

    // ---- What the pattern asks of particular kinds (neutral in the base) ----
    // Notches, darts of subtype 1 or 4 and pleats of subtype 1 or 2: the
    // piece curves the element lies on.
    virtual void GetHostCurves(std::vector<CGPPrimitive*>& out) const;
    // Darts and pleats: put their shape (opening legs, tip or folds) into the
    // size's outline polyline of a host curve, in place.
    virtual void ApplyToOutline(int /*size*/, CPointList& /*outline*/) {}
    // Darts and pleats: the two structure points that end their opening on
    // the given curve, in order; false when the element opens nothing there.
    virtual bool GetOpeningEnds(const CGPPrimitive* /*curve*/, CGDPPrimitive*& /*first*/,
                                CGDPPrimitive*& /*second*/) const {
        return false;
    }
    // Outline-ex and inner-outline-ex: the curve they follow.
    virtual CGPPrimitive* GetSource() const { return nullptr; }
    // Outline and inner outline: the following curve.
    virtual CGPPrimitive* GetPartner() const { return nullptr; }
    virtual void SetPartner(CGPPrimitive* /*partner*/) {}
    // Piece curves: the polyline, seam line and boundary lines in the size.
    virtual bool GetPoints(int size, CPointList& out);
    virtual bool GetSeamLinePoints(int size, CPointList& out);
    virtual bool HasSeamAllowance() const { return false; }
    virtual bool HasOnlyNegativeSeam() const { return false; }
    // Net and cut line; an outline unfolds them for a symmetric piece.
    virtual bool GetBoundaryLines(int size, CPointList& net, CPointList& cut);
    virtual CRect GetSizeRect(int size) { return GetBoundRect(size); }
    virtual void CalcBasePoints() {}
    virtual void CalcUnfolded(int /*size*/) {}
    // Nearest control point's structure point; see FindNearestCtrlPointEx for the flags.
    virtual bool FindNearestCtrlPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point, double& distance);
    // Piece curves report a CGPCtrlPoint, assistant lines a CGDCtrlPoint.
    virtual bool FindNearestCtrlPointEx(int size, CPoint p, double tolerance, CGPCtrlPoint*& pieceCtrl,
                                        CGDCtrlPoint*& designCtrl, double& distance, int gradePoints, int otherPoints);
    virtual bool FindNearestGradeLabel(CPoint p, double tolerance, CGradeLabel*& label, double& distance);
    // Grain line: its two end structure elements.
    virtual bool GetEndElements(CGDPPrimitive*& e1, CGDPPrimitive*& e2) const;
    // Piece point: the structure element it is anchored to.
    virtual CGDPPrimitive* GetAnchor() const { return nullptr; }
    // Assistant line.
    virtual bool IsTemporary() const { return false; }
    virtual bool HasEndRefs() const { return false; }
    virtual bool GetLineParams(CLineEnd& start, CLineEnd& end) const;
    virtual void SetLineParams(const CLineEnd& start, const CLineEnd& end);
    virtual CGDPPrimitive* GetDesignElement() const { return nullptr; }
    virtual bool GetDesignPoints(int size, CPointList& out);
    // Outlines and inner outlines: their control points for made-to-measure placement.
    virtual bool GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& /*out*/) const { return false; }
    // Laser template.
    virtual int GetLinkIndex() const { return -1; }
    virtual void SetLinkIndex(int /*index*/) {}
    virtual bool GetSizeFirstPath(int size, CPointList& out);
    virtual bool GetSizeSecondPath(int size, CPointList& out);

    CGPattern* GetPattern() const { return m_pattern; }
    // Hands the element to another pattern; the per-size arrays stay.
    void SetPattern(CGPattern* pattern) { m_pattern = pattern; }
    // The owning pattern's style (null without one).
    CGStyle* GetStyle() const;
    // The rectangle in the owner's work-area placement, less the style's
    // view origin; computed through CalcPlacedRect when stale.
    CRect GetPlacedRect(int size);
    // The colour Draw and Plot get from DrawDefault and PlotDefault: the
    // shadow colour in a shadow copy, the size's colour otherwise.
    COLORREF DefaultColour(int size) const;
    // The code the per-size output section stores for a type code: the
    // linked and following kinds as their plain kind (8192 as 1, 0x4000 as
    // 2, 0x8000 as 32, 0x10000 as 64, 0x20000 as 128), others unchanged.
    static int RecordTypeCode(int type);
    // The first field of a kind's per-size record: RecordTypeCode of its type.
    void WriteRecordTypeCode(CArchive& ar) const;
    // Passes over the base part of a stored record: it has none (1).
    static int SkipRead(CArchive& ar);
    int GetSizeCount() const { return static_cast<int>(m_modified.size()); }
    bool IsModified(int size) const;
    bool IsPlacedModified(int size) const;
    void SetExportNumbers(int number, int mirrorNumber) { m_exportNumber = number; m_mirrorExportNumber = mirrorNumber; }
    int GetExportNumber() const { return m_exportNumber; }
    int GetMirrorExportNumber() const { return m_mirrorExportNumber; }

protected:
    // Geometry of the size for the caches; kinds override to give their rectangle.
    virtual CRect CalcBoundRect(int size);
    // The members that hold the kind's structure references, with the
    // numbers they are resolved from; the base has none.
    virtual void ListDesignRefs(CDesignRefSlots& /*slots*/) {}
    CDesignRefSlots DesignRefSlots() const;
    bool ValidSize(int size) const { return size >= 0 && size < GetSizeCount(); }

    CPerSize<int> m_modified;
    CPerSize<CRect> m_rects;
    CPerSize<int> m_placedModified;
    CPerSize<CRect> m_placedRects;

private:
    CGPattern* m_pattern;
    int m_type;
    int m_exportNumber = 0;
    int m_mirrorExportNumber = 0;
};
