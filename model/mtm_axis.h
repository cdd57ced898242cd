// A made-to-measure axis: the points on it keep one coordinate of its origin
// (x for direction kind 1, y for kind 2) in every size.
#pragma once

#include <vector>

#include "model/mtm_primitive.h"

class CGMTMAxis : public CGMTMPrimitive {
public:
    CGMTMAxis(int directionKind, CGPattern* pattern);

    int GetKind() const override { return kMTMAxis; }
    CGDPoint* GetOrigin() const { return m_origin; }
    int GetDirectionKind() const { return m_directionKind; }
    // The first list holds the points on the axis.
    void GetPointLists(std::vector<CGDPoint*>& onAxis, std::vector<CGDPoint*>& second) const;
    // Changes what the placement reads, so the pattern's point records are rebuilt.
    void Set(CGDPoint* origin, int directionKind, std::vector<CGDPoint*> onAxis, std::vector<CGDPoint*> second);

    int RefersTo(const CGDPPrimitive* element) const override;
    void MarkRefsUsed() override;
    void LinkRefs() override;

private:
    CGDPoint* m_origin = nullptr;
    int m_directionKind;
    std::vector<CGDPoint*> m_onAxis;
    std::vector<CGDPoint*> m_second;
};
