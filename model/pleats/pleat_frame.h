// Pleats: folds of cloth laid into a piece. A pleat is a piece element of
// code 128 (or 0x20000 for one paired with a pleat of another piece) with a
// subtype (1 knife pleat "刀褶", 2 box pleat "工字褶") and a one-sided flag
// (its lines start on a first curve and end inside the piece). Its lines
// run from points A and C on the first curve toward B and D, in the shape
// of a structure curve; where it opens on an edge the outline takes the
// shape the edge has when the pleat is folded shut, so that the seam
// allowance follows the folded edge. This header holds what both families
// share: the notch and slant-line attributes, the references and per-size
// lengths, the stored records and the helpers of their geometry.
#pragma once

#include <array>
#include <vector>

#include "model/darts/element_refs.h"
#include "model/marks/shape_point_records.h"
#include "model/piece_element.h"

enum : int { kPleatKnife = 1, kPleatBox = 2 };

// The two ends of one slant line.
struct CPointPair {
    CPoint p1, p2;
    friend bool operator==(const CPointPair&, const CPointPair&) = default;
};

// A pleat's geometry of one size: points, lines and slant-line sets, whose
// meaning the family gives.
template <int Points, int Lines, int Slants>
struct CGPPleatRecord {
    std::array<CPoint, Points> m_aPoint{};
    std::array<CPointList, Lines> m_aLine;
    std::array<std::vector<CPointPair>, Slants> m_lstSlant;

    void Write(CArchive& ar, const CMirrorLine& mirror = {}) const {
        for (CPoint p : m_aPoint) PutPoint(ar, p, mirror);
        for (const CPointList& l : m_aLine) PutPointList(ar, l, mirror);
        for (const auto& set : m_lstSlant) {
            PutInt(ar, static_cast<int>(set.size()));
            for (const CPointPair& pair : set) {
                PutPoint(ar, pair.p1, mirror);
                PutPoint(ar, pair.p2, mirror);
            }
        }
    }
    friend bool operator==(const CGPPleatRecord&, const CGPPleatRecord&) = default;
};
using CGPPleatRecord3 = CGPPleatRecord<6, 3, 1>;    // knife pleat
using CGPPleatRecord7 = CGPPleatRecord<14, 7, 2>;   // box pleat

class CGDPoint;

class CGPPleat : public CGPPrimitive {
public:
    // Structure references in record order.
    enum : int { kPointA, kPointB, kPointC, kPointD, kLineShape };

    int GetSubtype() const { return m_subtype; }
    int IsOneSided() const { return m_oneSided; }
    void SetOneSided(int oneSided);
    void SetParams4(int command, int kind, int depth, int width);
    void GetParams4(int& command, int& kind, int& depth, int& width) const;
    void SetParams3(int interval, int count, int start);
    void GetParams3(int& interval, int& count, int& start) const;

    void GetCurves(CGPPrimitive*& curve1, CGPPrimitive*& curve2) const {
        curve1 = m_curve1.ptr;
        curve2 = m_curve2.ptr;
    }
    CGDPPrimitive* GetDesignRef(int i) const { return m_refs.Get(i); }
    CGDPPrimitive* GetLastRef() const { return m_refs.Get(kLineShape); }
    // The stored length of the size, sign kept (0 when out of range).
    int GetSizeLength(int size) const;
    const std::vector<int>& GetLengths() const { return m_lengths; }
    int IsHidden() const { return m_hidden; }
    void SetHidden(int hidden);

    // The paired pleat: a plain pleat's setter only stores, a linked
    // pleat's also takes the pairing's value and marks every size.
    void SetPartner(CGPPrimitive* partner);
    void SetLinkedElement(CGPPrimitive* partner, int value);
    CGPPrimitive* GetPartner() const { return m_partner.ptr; }
    int GetLinkedValue() const { return m_linkValue; }
    bool HasPartnerPleat() const { return m_partner.ptr != nullptr; }
    bool IsLinkedKind() const { return GetType() == kLinkedPleat; }

    // Every reference resolved: a pleat of a damaged document that lacks
    // one is computed, folded and exported as nothing.
    bool HasCompleteRefs() const { return HasAllRefs() && m_refs.Get(kLineShape); }

    // The notch at s on the pleat line toward e: depth along the line,
    // width across it; every point at s when there is no direction.
    CGPShapePoints CalcNotchShape(CPoint s, CPoint e) const;
    // Carries p out onto the closed polyline along the ray from f through p
    // (the crossing nearest p), else along the whole line; p stays when the
    // line misses it or the polyline has 2 points or fewer.
    static void SnapToOutline(const CPointList& polyline, CPoint f, CPoint& p);
    // Where a slant line leaning by `degrees` at distance d along l meets t.
    bool FindSlantStart(const CPointList& l, double d, double degrees, const CPointList& t, CPoint& out) const;

    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void OnElementChanged(int size, CGPPrimitive* changed) override;
    void GetHostCurves(std::vector<CGPPrimitive*>& out) const override;
    bool GetOpeningEnds(const CGPPrimitive* curve, CGDPPrimitive*& first, CGDPPrimitive*& second) const override;
    void ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) override;
    bool RefersToDesign(const CGDPPrimitive* element) const override;
    void GetDesignRefs(std::vector<CGDPPrimitive*>& out) const override;
    void GetPatternRefs(std::vector<CGPPrimitive*>& out) const override;
    QMKVT_PIECE_KIND_SLOTS;
    // A clone of the ordinary (128) or linked (0x20000) kind of the same
    // subtype, added to the piece: a pleat carried onto a paired curve.
    CGPPrimitive* CloneAs(int type, const CDesignMap& mapDesign);
    bool RefersToPattern(const CGPPrimitive* element) const override;
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void MarkRefsUsed() override;
    void RegisterWithRefs() override;
    void ResolveReferences() override;
    // Files before version 103 stored no line shape: a straight structure
    // line from A to B takes its place.
    void CompleteAfterRead() override;

    // The notch attributes and slant-line attributes after the leading codes.
    static int SkipRead(CArchive& ar);
    // The whole record of a family's kind after its leading codes.
    static int SkipKind(CArchive& ar, int version, bool linked, bool hasFoldSide);

    // What a size shows: its lines with their pen styles (0 solid, 1
    // dashed), its slant lines and its notched pairs (start, end) on the
    // outline and on the seam line.
    struct CPleatShape {
        std::vector<std::pair<CPointList, int>> lines;
        std::vector<CPointPair> slants;
        std::vector<std::pair<CPoint, CPoint>> outlinePairs;
        std::vector<std::pair<CPoint, CPoint>> seamPairs;
        int seamNotchLineType = 0;   // plotter line type of the seam-line notches
    };
    // The shape of a size, for the writers of foreign formats.
    void GetSizeShape(int size, CPleatShape& out) const { DescribeSize(size, out); }

protected:
    CGPPleat(CGPattern* pattern, int type, int subtype, int oneSided, bool hasFoldSide);
    virtual void DescribeSize(int size, CPleatShape& out) const = 0;

    void SetCommon(CGPPrimitive* curve1, CGPPrimitive* curve2, const std::array<CGDPPrimitive*, 5>& refs,
                   const std::vector<int>& lengths, int hidden);
    // Every reference a computation needs resolved to the kind it must be:
    // a damaged document can leave one null, and such a pleat is left out.
    bool HasAllRefs() const { return m_curve1.ptr && m_refs.Complete(4); }
    CPoint Pos(int i, int size) const { return m_refs.Position(i, size); }
    int UnitsPerMM() const { return UnitsPerMMOf(GetPattern()); }
    // Whether the pleat opens wider than 1 mm at either end in the size.
    bool IsOpen(int size) const;
    // Its lines reach the second curve at full length in the size.
    bool ReachesFarEnd(int size) const;
    void Fresh(int size) {
        if (IsModified(size)) Recalc(size);
    }
    void MarkFresh(int size) {
        if (ValidSize(size)) m_modified[size] = 0;
    }
    // The line shape fitted between start and end (see the families).
    static CPointList FitShape(const CPointList& shape, CPoint start, CPoint end);
    // The line shape's polyline of the size, read from A's end.
    CPointList LineShape(int size, CPoint a, CPoint b) const;
    // A line cut to its first `length` units.
    CPointList CutToLength(const CPointList& line, double length) const;
    // A line cut at its first crossing with the segment p-q (whole when none).
    CPointList CutAtSegment(const CPointList& line, CPoint p, CPoint q) const;
    // The family's record places of the export record.
    virtual void WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const = 0;
    virtual void InsertRecords(int index) = 0;
    virtual void RemoveRecords(int index) = 0;

    int m_subtype;
    int m_oneSided;
    bool m_hasFoldSide;   // the knife pleat's "倒向另一侧" is part of its record
    int m_notchCommand = 0;
    int m_notchKind = 0;
    int m_notchDepth = 0;
    int m_notchWidth = 0;
    int m_slantInterval = 0;
    int m_slantCount = 0;
    int m_slantStart = 0;

    CPieceRef m_curve1, m_curve2;
    CDesignRefs m_refs{5};
    std::vector<int> m_lengths;
    int m_foldOtherSide = 0;
    int m_hidden = 0;
    CPieceRef m_partner;
    int m_linkValue = 0;
};

// A straight structure line from a to b added to the pattern (the line
// shape a pleat of an old file lacks).
CGDPPrimitive* AddStraightLineShape(CGPattern* pattern, CGDPoint* a, CGDPoint* b);

// The slant lines' angle to the line they lean on, 65 degrees.
constexpr double kSlantAngleRad = 1.1344640137963888;
