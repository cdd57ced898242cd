// The tapered edge dart: opens on an outline curve between two leg ends,
// narrows over a waist point to its tip. The first half is two structure
// curves (leg end to waist, waist to tip); the second half is their mirror
// image about the line from the middle of the leg ends to the tip. Like the
// V-dart it folds its curve's outline into a dart cap and keeps its
// geometry per size on the outline and carried out to the seam line.
#pragma once

#include <vector>

#include "model/darts/dart_frame.h"
#include "model/darts/dart_records.h"

class CDesignRefs;

// The first half of a tapered dart and its mirror image, from references
// in the order leg end 1, leg end 2, waist, tip, first leg, second leg.
CGPDartRecord4 TaperedDartRecord(const CDesignRefs& refs, int size);

class CGPDartGroup4 : public CGPEdgeDart {
public:
    enum : int { kLegEnd1, kLegEnd2, kWaist, kTip, kLeg1Curve, kLeg2Curve };
    static constexpr CDartLayout kLayout{6, 4, 2};

    CGPDartGroup4(CGPattern* pattern, int type);

    void SetParams(CGPPrimitive* curve, CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2, CGDPPrimitive* waist,
                   CGDPPrimitive* tip, CGDPPrimitive* leg1, CGDPPrimitive* leg2, int tipDrillOffset,
                   int waistDrillOffset);
    void GetRefPair(CGDPPrimitive*& leg1, CGDPPrimitive*& leg2) const {
        leg1 = m_refs.Get(kLeg1Curve);
        leg2 = m_refs.Get(kLeg2Curve);
    }

    CGPDartRecord4 GetSizeRecord(int size);
    CGPDartRecord4 GetSeamSizeRecord(int size);
    void GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out);
    // Tip mark, then the two waist marks.
    void GetDrillPoints(int size, CPointList& out);

    void ApplyToOutline(int size, CPointList& outline) override;
    bool IsPresentInSize(int size) override;
    QMKVT_DART_KIND_SLOTS;
    void WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const override;

private:
    CGPDartRecord4 SeamRecord(const CGPDartRecord4& outline, const CPointList& seam) const;
    // One side of the dart carried to the seam line: its first leg, or,
    // when that does not reach, its second leg standing in.
    CPointList ExtendSide(const CPointList& seam, const CPointList& first, CPointList& second) const;

    std::vector<CGPDartRecord4> m_outlineRecords;
    std::vector<CGPDartRecord4> m_seamRecords;
};

class CGPDart4 : public CGPDartGroup4 {
public:
    explicit CGPDart4(CGPattern* pattern) : CGPDartGroup4(pattern, kDart) {}
};

class CGPLinkedDart4 : public CGPDartGroup4 {
public:
    explicit CGPLinkedDart4(CGPattern* pattern) : CGPDartGroup4(pattern, kLinkedDart) {}
};
