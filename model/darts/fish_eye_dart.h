// The fish-eye dart: inside the piece, pointed at both ends and widest at
// its waist. Its two ends, a waist point on one side of the line between
// them and two leg curves (end 1 to waist, waist to end 2) give one half;
// the other half mirrors it about the line through the ends.
#pragma once

#include <vector>

#include "model/darts/dart_frame.h"
#include "model/darts/dart_records.h"

class CGPDart16 : public CGPInnerDart {
public:
    enum : int { kEnd1, kEnd2, kWaist, kLeg1Curve, kLeg2Curve };
    static constexpr CDartLayout kLayout{5, 3, 2};

    explicit CGPDart16(CGPattern* pattern);

    void SetParams(CGDPPrimitive* end1, CGDPPrimitive* end2, CGDPPrimitive* waist, CGDPPrimitive* leg1,
                   CGDPPrimitive* leg2, int endDrillOffset, int waistDrillOffset);
    void GetRefPair(CGDPPrimitive*& leg1, CGDPPrimitive*& leg2) const {
        leg1 = m_refs.Get(kLeg1Curve);
        leg2 = m_refs.Get(kLeg2Curve);
    }
    CGPDartRecord16 GetSizeRecord(int size);
    // The two waist marks, then the two end marks.
    void GetDrillPoints(int size, CPointList& out);

    QMKVT_DART_KIND_SLOTS;
    void WriteSizeRecord(int size, CArchive& ar, const CMirrorLine& mirror) const override;

private:
    std::vector<CGPDartRecord16> m_records;
};
