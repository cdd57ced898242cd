// A made-to-measure rule: the distance between two structure points (in y,
// in x, straight, or along a piece curve) is given by a formula over the
// size table. With an axis, the length is split about the axis origin by
// per-size proportions.
#pragma once

#include <string>
#include <vector>

#include "model/mtm_primitive.h"

class CGMTMAxis;

// Rule types.
enum : int { kMTMVertical = 1, kMTMHorizontal = 2, kMTMStraight = 4, kMTMAlongCurve = 8 };

class CGMTMRule : public CGMTMPrimitive {
public:
    CGMTMRule(int type, CGPattern* pattern);

    int GetKind() const override { return kMTMRule; }
    int GetType() const { return m_type; }
    void GetPoints(CGDPoint*& a, CGDPoint*& b) const { a = m_a; b = m_b; }
    // The piece curve of an along-a-curve rule.
    CGPPrimitive* GetRefs() const { return m_curve; }
    const std::string& GetFormula() const { return m_formula; }
    CGMTMAxis* GetAxis(std::vector<double>& proportions) const;
    CGMTMAxis* GetAxis() const { return m_axis; }
    int IsInactive() const { return m_inactive; }
    int HasConflict() const { return m_conflict; }
    void SetConflict() { m_conflict = 1; }

    // Setters that change what the placement reads rebuild the pattern's point records.
    void Set(CGDPoint* a, CGDPoint* b, CGPPrimitive* curve, std::string formula);
    void SetAxis(CGMTMAxis* axis, std::vector<double> proportions);
    void SetInactive(int inactive);

    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    int RefersTo(const CGDPPrimitive* element) const override;
    void MarkRefsUsed() override;
    void LinkRefs() override;

private:
    void Rebuild();

    int m_type;
    CGDPoint* m_a = nullptr;
    CGDPoint* m_b = nullptr;
    CGPPrimitive* m_curve = nullptr;
    std::string m_formula;
    CGMTMAxis* m_axis = nullptr;
    std::vector<double> m_proportions;   // per size
    int m_inactive = 0;
    int m_conflict = 0;
};
