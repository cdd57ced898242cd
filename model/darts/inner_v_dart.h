// The inner V-dart: a pointed dart drawn inside the piece, given by two
// leg ends, a tip and one leg curve; the second leg mirrors the first
// about the line from the middle of the leg ends to the tip. It changes no
// outline and has no notches.
#pragma once

#include <vector>

#include "model/darts/dart_frame.h"
#include "model/darts/dart_records.h"

class CGPDart2 : public CGPInnerDart {
public:
    enum : int { kLegEnd1, kLegEnd2, kTip, kLegCurve };
    static constexpr CDartLayout kLayout{4, 3, 2};

    explicit CGPDart2(CGPattern* pattern);

    void SetParams(CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2, CGDPPrimitive* tip, CGDPPrimitive* legCurve,
                   int tipDrillOffset, int baseDrillOffset);
    CGDPPrimitive* GetLegCurve() const { return m_refs.Get(kLegCurve); }
    CGPDartRecordV GetSizeRecord(int size);
    // Tip mark, then the two base marks.
    void GetDrillPoints(int size, CPointList& out);

    bool IsPresentInSize(int size) override;
    QMKVT_DART_KIND_SLOTS;
    void WriteSizeRecord(int size, CArchive& ar, const CMirrorLine& mirror) const override;

private:
    std::vector<CGPDartRecordV> m_records;
};
