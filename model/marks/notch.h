// Notches: small cuts or marks on a piece curve that show where two pieces
// meet when sewn. One element carries one notch, or a group of equally
// spaced notches, on one curve of its piece: where it sits (a distance from
// a structure point, a proportion between two, or a corner at one), what it
// looks like (kind, depth, width, angle) and, per size, the computed marks
// on the sewing line and on the seam-allowance line.
//
// CGPNotch (32) and CGPLinkedNotch (0x8000) differ only in their partner:
// when a border is derived from another line, the notches of the two lines
// form pairs that point at each other. The partner never drives geometry.
#pragma once

#include <vector>

#include "model/marks/shape_point_records.h"
#include "model/piece_element.h"

class CGPCurve;
class CGDPoint;

// Placement modes.
enum : int { kNotchAtDistance = 0, kNotchAtRatio = 1, kNotchAtCorner = 2 };

// Largest group a notch computes: a damaged count must not run away.
constexpr int kMaxNotchGroup = 10000;

using CShapePointsList = std::vector<CGPShapePoints>;

class CGPNotchBase : public CGPPrimitive {
public:
    // Per-size arrays sized to the style's size count, nothing placed yet.
    CGPNotchBase(CGPattern* pattern, int type);

    // Everything the placement setters take, as GetPlacement gives it back.
    struct Placement {
        CGPPrimitive* curve = nullptr;
        CGDPoint* point1 = nullptr;
        CGDPoint* point2 = nullptr;
        int mode = kNotchAtDistance;
        int reverse = 0;
        std::vector<int> distances;
        std::vector<double> ratios;
        int count = 1;
        int spacing = 0;
        int oneWay = 0;
    };
    struct ShapeParams {
        int kind = kNotchT;
        int depth = 0;
        int width = 0;
        double angle = 0;   // degrees from the normal
        int command = 0;    // 0 cut, 1 draw only
        int matchNo = 0;
        int matchX = 0;
        int matchY = 0;
        friend bool operator==(const ShapeParams&, const ShapeParams&) = default;
    };

    // ---- Placement (each marks every size stale) ----
    void SetPlacement2(CGPPrimitive* curve, int reverse, CGDPoint* point);
    void SetPlacement0(CGPPrimitive* curve, CGDPoint* point, int distance, int count, int spacing, int oneWay);
    void SetPlacement0List(CGPPrimitive* curve, CGDPoint* point, const std::vector<int>& distances, int count,
                           int spacing, int oneWay);
    void SetPlacement1Values(CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, double ratio, int count, int spacing,
                             int oneWay);
    void SetPlacement1(CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, const std::vector<double>& ratios, int count,
                       int spacing, int oneWay);
    Placement GetPlacement() const;
    int GetPlacementValue() const { return m_nCount; }
    int GetOneWay() const { return m_bOneWay; }
    void SetOneWay(int oneWay) { m_bOneWay = oneWay; }
    // A corner notch keeps only an angle that is a non-zero multiple of 90.
    void SetShapeParams(const ShapeParams& params);
    void SetShapeParams(int kind, int depth, int width, double angle, int command, int matchNo, int matchX,
                        int matchY) {
        SetShapeParams(ShapeParams{kind, depth, width, angle, command, matchNo, matchX, matchY});
    }
    ShapeParams GetShapeParams() const;
    void SetOnAltLine();
    int IsOnAltLine() const { return m_bOnAltLine; }
    CGPPrimitive* GetCurve() const { return m_pCurve; }
    CGDPoint* GetPoint1() const { return m_pPoint1; }
    CGDPoint* GetPoint2() const { return m_pPoint2; }

    // ---- Per-size results (recomputed when stale) ----
    // The marks on the sewing line (GetOutline2) and on the seam line (GetOutline).
    bool GetOutline2(int size, CShapePointsList& out);
    bool GetOutline(int size, CShapePointsList& out);
    // The notch's reference position in the size, without a group's offset;
    // the first structure point's position when it cannot be found.
    CPoint CalcPosition(int size);
    // The point at the notch width from its position along the bisector of
    // its curve's angle there: the direction of a notch of angle 0. False
    // when the position is not on the curve.
    bool GetBisectorPoint(int size, CPoint& out);

    // ---- Slots ----
    CRect CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) override;
    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void OnElementChanged(int size, CGPPrimitive* changed) override;
    bool RefersToDesign(const CGDPPrimitive* element) const override;
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void GetPatternRefs(std::vector<CGPPrimitive*>& out) const override;
    bool RefersToPattern(const CGPPrimitive* element) const override;
    QMKVT_MARK_KIND_SLOTS;
    void ResolveReferences() override;
    void GetHostCurves(std::vector<CGPPrimitive*>& out) const override;

    // Passes over the twenty fields of a stored notch (after the base part).
    static int SkipRead(CArchive& ar, int version);

protected:
    void ListDesignRefs(CDesignRefSlots& slots) override;
    // The partner a clone takes over (the kinds give theirs).
    virtual void CopyPartnerTo(CGPNotchBase& /*clone*/) const {}
    // The style's file version (the current one without a style).
    int StyleVersion() const;
    CGPCurve* Curve() const;
    // Fills the size's mark lists (notch_recalc.cpp).
    void ComputeMarks(int size);
    // The positions of the group's notches on the curve, or with withGroup
    // false the one reference position; false when it cannot be found.
    bool GroupPositions(int size, CGPCurve& curve, std::vector<CPoint>& out, bool withGroup) const;
    void ComputeCornerMarks(int size, CGPCurve& curve, const CPointList& shape, const CPointList& seam, int upm);
    // One mark list of the size for the per-size record, mirrored or not.
    void WriteMarkList(CArchive& ar, const CShapePointsList& marks, int size, int mirrored) const;

    CGPPrimitive* m_pCurve = nullptr;
    CGDPoint* m_pPoint1 = nullptr;
    CGDPoint* m_pPoint2 = nullptr;
    int m_nPlaceMode = kNotchAtDistance;
    int m_bReverse = 0;
    std::vector<int> m_aDistance;
    std::vector<double> m_aRatio;
    int m_nCount = 1;
    int m_bOneWay = 0;
    int m_nSpacing = 0;
    int m_bOnAltLine = 0;
    int m_nKind = kNotchT;
    int m_nDepth = 0;
    int m_nWidth = 0;
    double m_dAngle = 0;
    int m_nCommand = 0;
    int m_nMatchNo = 0;
    int m_bMatchX = 0;
    int m_bMatchY = 0;
    std::vector<CShapePointsList> m_aMarks;
    std::vector<CShapePointsList> m_aCutMarks;
    int m_nCurveId = -1;
    int m_nPoint1Id = -1;
    int m_nPoint2Id = -1;

private:
    void ApplyPlacement(CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, int mode, int count, int spacing);
};

// The slots both notches of a pair override: the partner reference, the
// number it is stored as, and the record that holds it.
#define QMKVT_NOTCH_PAIR_SLOTS                                                           \
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override; \
    int Read(CArchive& ar) override;                                                     \
    int Write(CArchive& ar) override;                                                    \
    void CopyFrom(const CGPPrimitive& source) override;                                  \
    void ResolveReferences() override

// The ordinary notch; its partner is a linked notch on the paired line.
class CGPNotch : public CGPNotchBase {
public:
    explicit CGPNotch(CGPattern* pattern);
    CGPNotch(CGPattern* pattern, CGPPrimitive* curve, int reverse, CGDPoint* point);
    CGPNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* point, int distance, int count, int spacing);
    CGPNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, double ratio, int count,
             int spacing);

    // Links the pair; nothing is marked stale.
    void SetLinkedElement(CGPPrimitive* partner) { m_pLinked = partner; }
    CGPPrimitive* GetLinkedElement() const { return m_pLinked; }

    QMKVT_NOTCH_PAIR_SLOTS;
    // The partner index follows from file version 104 on.
    static int SkipRead(CArchive& ar, int version);

protected:
    void CopyPartnerTo(CGPNotchBase& clone) const override;

private:
    CGPPrimitive* m_pLinked = nullptr;
    int m_nLinkedId = -1;
};

// The notch on the derived line of a pair; it keeps a value for the tools.
class CGPLinkedNotch : public CGPNotchBase {
public:
    explicit CGPLinkedNotch(CGPattern* pattern);
    CGPLinkedNotch(CGPattern* pattern, CGPPrimitive* curve, int reverse, CGDPoint* point);
    CGPLinkedNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* point, int distance, int count, int spacing);
    CGPLinkedNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, double ratio, int count,
                   int spacing);

    // Links the pair and marks every size stale.
    void SetLinkedElement(CGPPrimitive* partner, int value);
    CGPPrimitive* GetLinkedElement() const { return m_pLinked; }
    int GetLinkValue() const { return m_nLinkValue; }

    QMKVT_NOTCH_PAIR_SLOTS;
    // Value and partner index, in every version.
    static int SkipRead(CArchive& ar, int version);

protected:
    void CopyPartnerTo(CGPNotchBase& clone) const override;

private:
    CGPPrimitive* m_pLinked = nullptr;
    int m_nLinkValue = 0;
    int m_nLinkedId = -1;
};
