// Darts: wedges of cloth sewn away. Every dart is a piece element of code
// 64 (or 0x10000 for an edge dart paired with one on a partner curve) with a
// subtype fixed at construction: 1 V-dart and 4 tapered dart on an outline
// curve (edge darts, they fold their curve's outline into a dart cap and
// carry leg notches), 2 inner V-dart, 8 inner tapered dart and 16 fish-eye
// dart inside the piece. This header holds what every dart shares: its
// options, their record order, the dart cap and the leg extension to the
// seam line, and the marks (drill points, leg notches).
#pragma once

#include <initializer_list>
#include <vector>

#include "model/darts/element_refs.h"
#include "model/marks/shape_point_records.h"
#include "geometry/view_mapping.h"
#include "model/piece_element.h"

enum : int {
    kDartV = 1,            // V-dart on an outline curve
    kDartInnerV = 2,       // V-dart inside the piece
    kDartTapered = 4,      // tapered dart on an outline curve
    kDartInnerTapered = 8, // tapered dart inside the piece
    kDartFishEye = 16,     // fish-eye dart
};

// Processing modes: "钻孔及剪口", "无", "裁剪".
enum : int { kDartDrillAndNotch = 0, kDartNoMarks = 1, kDartCut = 2 };

// What a kind keeps besides the frame options, for the shared record code:
// its structure references (the first `points` of them structure points,
// the rest curves) and its drill offsets, in record order.
struct CDartLayout {
    int refs = 0;
    int points = 0;
    int offsets = 0;
};

// The slots every dart kind overrides: its per-size records, their
// recomputation and hitting, and (protected from here on) the shape of a
// size. A kind declares them with this one line.
#define QMKVT_DART_KIND_SLOTS                                                                        \
    void InsertSize(int index) override;                                                             \
    void RemoveSize(int index) override;                                                             \
    void Recalc(int size) override;                                                                  \
    bool HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) override; \
                                                                                                     \
protected:                                                                                           \
    void DescribeSize(int size, CDartShape& out) override

class CGPDart : public CGPPrimitive {
public:
    CGPDart(CGPattern* pattern, int type, int subtype, CDartLayout layout);

    int GetSubtype() const { return m_subtype; }
    // Setters only store; the caller marks the dart modified.
    void SetProcessingMode(int mode) { m_processingMode = mode; }
    int GetProcessingMode() const { return m_processingMode; }
    // Drill marks: 0 "钻孔", 1 "只画", 2 "Drill M43", 3 "Drill M44", 4 "Drill M45".
    void SetDrillAttributes(int kind, int radius) { m_drillKind = kind; m_drillRadius = radius; }
    void GetDrillAttributes(int& kind, int& radius) const { kind = m_drillKind; radius = m_drillRadius; }
    // The drill offsets in record order; the setter marks nothing stale.
    void SetDrillOffsets(const std::vector<int>& offsets);
    const std::vector<int>& GetDrillOffsets() const { return m_offsets; }
    CGDPPrimitive* GetDesignRef(int i) const { return m_refs.Get(i); }

    // Whether the structure element is one of the dart's defining points.
    virtual bool IsDartPoint(const CGDPPrimitive* element) const;
    // Whether the size's record goes into the export block: a dart that
    // collapsed there (1 mm or less) is written as absent.
    virtual bool IsPresentInSize(int /*size*/) { return true; }

    void ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) override;
    bool RefersToDesign(const CGDPPrimitive* element) const override;
    void GetDesignRefs(std::vector<CGDPPrimitive*>& out) const override;
    CGPPrimitive* Clone(const CDesignMap& mapDesign) override;
    // A clone of the ordinary (64) or linked (0x10000) kind of the same
    // subtype, added to the piece: a dart carried onto a paired curve.
    CGPPrimitive* CloneAs(int type, const CDesignMap& mapDesign);
    void Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) override;
    void Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) override;
    void MarkRefsUsed() override;
    void RegisterWithRefs() override;
    void ResolveReferences() override;
    void CopyFrom(const CGPPrimitive& source) override;
    void Scale(double factor) override;

    static int SkipRead(CArchive&) { return 1; }

    // What a size shows: legs in drawing order, drill marks (centre and the
    // axis they are turned by) and the leg notches on the outline and on
    // the seam line (leg end, leg). Nothing for a dart of 1 mm or less.
    struct CDartShape {
        bool visible = false;
        std::vector<CPointList> legs;
        struct Drill {
            CPoint at, axisFrom, axisTo;
        };
        std::vector<Drill> drills;
        std::vector<std::pair<CPoint, CPointList>> outlineNotches;
        std::vector<std::pair<CPoint, CPointList>> seamNotches;
    };
    // The shape of a size, for the writers of foreign formats.
    void GetSizeShape(int size, CDartShape& out) { DescribeSize(size, out); }

protected:
    virtual void DescribeSize(int size, CDartShape& out) = 0;
    // The copy of the source's values a clone takes, its structure
    // references mapped (a reference without a copy stays null).
    virtual void CloneFrom(const CGPDart& source, const CDesignMap& mapDesign);
    // The leg notches in the view (edge darts only).
    virtual void DrawNotches(CDrawContext*, const CPlacementTurn&, const CDartShape&, COLORREF, double, int, int,
                             const CMirrorLine&) {}
    // The leg notches and their pens on the plot (edge darts only).
    virtual void PlotNotches(CPlotDC*, const CPlacementTurn&, const CDartShape&, bool /*seam*/, COLORREF, double,
                             int, int, const CMirrorLine&) {}
    // Whether the legs and drill marks go to the plot in the running pass.
    virtual bool PlotsLegs() const;

    // Type code (exact, or plain in the per-size block) and subtype.
    void WriteCodes(CArchive& ar, bool perSizeRecord) const;
    void WriteOffsets(CArchive& ar) const;
    void ReadOffsets(CArchive& ar);
    int UnitsPerMM() const { return UnitsPerMMOf(GetPattern()); }
    // Whether every reference resolved to the kind it must be; a dart
    // missing one (a damaged document) computes and folds nothing.
    bool HasAllRefs() const { return m_refs.Complete(m_layout.points); }
    CPoint Pos(int i, int size) const { return m_refs.Position(i, size); }
    // Recalc of a stale size before its records are read.
    void Fresh(int size) {
        if (IsModified(size)) Recalc(size);
    }
    // Ends a recomputation of the size.
    void MarkFresh(int size) {
        if (ValidSize(size)) m_modified[size] = 0;
    }

    int m_subtype;
    CDartLayout m_layout;
    int m_processingMode = 0;
    int m_drillKind = 0;
    int m_drillRadius = 0;
    CDesignRefs m_refs;
    std::vector<int> m_offsets;
};

class CGPEdgeDart : public CGPDart {
public:
    CGPEdgeDart(CGPattern* pattern, int type, int subtype, CDartLayout layout)
        : CGPDart(pattern, type, subtype, layout) {}

    void SetFoldDirection(int d) { m_foldDirection = d; }
    int GetFoldDirection() const { return m_foldDirection; }
    void SetNotchAttributes(int command, int type, int depth, int width);
    void GetNotchAttributes(int& command, int& type, int& depth, int& width) const;

    CGPPrimitive* GetCurve() const { return m_curve.ptr; }
    // The partner dart on the partner curve; the linked kind also carries
    // the pairing's flag. Each side's setter sets its own side only.
    void SetLinkedElement(CGPPrimitive* partner, int flag = 0);
    CGPPrimitive* GetLinkedElement() const { return m_partner.ptr; }
    int GetLinkFlag() const { return m_linkFlag; }
    bool HasLinkedDart() const { return m_partner.ptr != nullptr; }
    // Which leg notches the view shows: the curve's draw flags.
    int CurveDrawFlags() const;
    bool IsLinkedKind() const { return GetType() == kLinkedDart; }

    // The notch at leg end s whose leg runs toward p (a point 1 mm along it).
    CGPShapePoints CalcNotchShape(CPoint s, CPoint p) const;
    // The notch at the leg end on the leg: its direction point lies 1 mm
    // along the leg from the end nearer to the leg end. False for a leg of
    // fewer than two points or one that gives no direction.
    bool LegNotchShape(CPoint legEnd, const CPointList& leg, CGPShapePoints& out) const;
    // Carries a leg (its first point on the outline) out to the seam line:
    // the leg gains a head on the seam line, is cut back to its crossing, or
    // is emptied when it neither reaches nor crosses it.
    void ExtendLegToSeamLine(const CPointList& seamLine, CPointList& leg) const;

    void GetHostCurves(std::vector<CGPPrimitive*>& out) const override;
    void GetPatternRefs(std::vector<CGPPrimitive*>& out) const override;
    bool GetOpeningEnds(const CGPPrimitive* curve, CGDPPrimitive*& first, CGDPPrimitive*& second) const override;
    void OnElementChanged(int size, CGPPrimitive* changed) override;
    bool RefersToPattern(const CGPPrimitive* element) const override;
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void ResolveReferences() override;
    QMKVT_PIECE_STORED_SLOTS;

    // Fold direction first, then processing mode, drill and notch options.
    static int SkipRead(CArchive& ar);
    // The whole record of an edge kind after its codes.
    static int SkipKind(CArchive& ar, int version, bool linked, CDartLayout layout);

protected:
    void WriteOptions(CArchive& ar) const;
    void ReadOptions(CArchive& ar);
    // The kind's outline (or seam) record of the size in the export block.
    virtual void WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const = 0;
    // The curve's seam line of the size when it carries a seam allowance.
    bool CurveSeamLine(int size, CPointList& seam) const;
    void CloneFrom(const CGPDart& source, const CDesignMap& mapDesign) override;
    void DrawNotches(CDrawContext* dc, const CPlacementTurn& turn, const CDartShape& shape, COLORREF colour,
                     double scale, int ox, int oy, const CMirrorLine& mirror) override;
    void PlotNotches(CPlotDC* plot, const CPlacementTurn& turn, const CDartShape& shape, bool seam, COLORREF colour,
                     double scale, int ox, int oy, const CMirrorLine& mirror) override;
    bool PlotsLegs() const override;

    int m_foldDirection = 0;
    int m_notchCommand = 0;
    int m_notchType = 0;
    int m_notchDepth = 0;
    int m_notchWidth = 0;
    CPieceRef m_curve;
    CPieceRef m_partner;
    int m_linkFlag = 0;
};

class CGPInnerDart : public CGPDart {
public:
    CGPInnerDart(CGPattern* pattern, int subtype, CDartLayout layout) : CGPDart(pattern, kDart, subtype, layout) {}

    QMKVT_PIECE_STORED_SLOTS;

    static int SkipRead(CArchive& ar);
    static int SkipKind(CArchive& ar, CDartLayout layout);

protected:
    void WriteOptions(CArchive& ar) const;
    void ReadOptions(CArchive& ar);
    virtual void WriteSizeRecord(int size, CArchive& ar, const CMirrorLine& mirror) const = 0;

};

// The dart cap: the outline between the leg ends e1 and e2 takes the shape
// it has when the dart is sewn shut and pressed to one side (fold direction
// 1 over the second leg, any other value over the first). leg1 is the first
// leg's polyline (either end at e1). A dart of 1 mm or less (u units), leg
// ends off the outline, or a fold line that misses it leave the outline as
// it is (an e1 put in as a vertex stays).
void ApplyDartCap(int u, CPoint e1, CPoint e2, CPoint tip, const CPointList& leg1, int foldDirection,
                  CPointList& outline);

// Whether a dart with these leg (or base) ends and tip is wider and longer
// than 1 mm.
bool IsDartOpen(int u, CPoint e1, CPoint e2, CPoint tip);

// The point offset from `from` toward `to` by the rounded length; `from`
// when the two coincide.
CPoint OffsetToward(CPoint from, CPoint to, int offset);

// A leg polyline read so that it starts at `start` (reversed when it ends there).
CPointList LegFrom(CPointList leg, CPoint start);

// Picking a dart by its legs: the first list within the tolerance decides;
// the hit point is the probe itself.
bool HitTestLegs(std::initializer_list<const CPointList*> legs, CPoint p, double tolerance, CPoint& hit,
                 double& distance);

// The two marks of a pair of points, each offset toward the other; the
// points themselves when they coincide.
void AppendMarkPair(CPoint a, CPoint b, int offset, CPointList& out);
