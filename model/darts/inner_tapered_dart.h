// The inner tapered dart: a tapered dart inside the piece given by its two
// base ends, a waist point and a tip; the second half mirrors the first
// about the line from the middle of the base ends to the tip. It changes no
// outline and has no notches; it shows its legs and five drill marks.
#pragma once

#include <vector>

#include "model/darts/dart_frame.h"
#include "model/darts/dart_records.h"

class CGPDart8 : public CGPInnerDart {
public:
    enum : int { kLegEnd1, kLegEnd2, kWaist, kTip, kLeg1Curve, kLeg2Curve };
    static constexpr CDartLayout kLayout{6, 4, 3};

    explicit CGPDart8(CGPattern* pattern);

    void SetParams(CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2, CGDPPrimitive* waist, CGDPPrimitive* tip,
                   CGDPPrimitive* leg1, CGDPPrimitive* leg2, int tipOffset, int waistOffset, int baseOffset);
    void GetRefPair(CGDPPrimitive*& leg1, CGDPPrimitive*& leg2) const {
        leg1 = m_refs.Get(kLeg1Curve);
        leg2 = m_refs.Get(kLeg2Curve);
    }
    CGPDartRecord4 GetSizeRecord(int size);
    // Tip mark, the two waist marks, the two base marks.
    void GetDrillPoints(int size, CPointList& out);

    bool IsPresentInSize(int size) override;
    QMKVT_DART_KIND_SLOTS;
    void WriteSizeRecord(int size, CArchive& ar, const CMirrorLine& mirror) const override;

private:
    std::vector<CGPDartRecord4> m_records;
};
