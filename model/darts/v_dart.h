// The V-dart: a pointed dart cut into a piece edge. One leg is a structure
// curve from the first leg end to the tip; the other is its mirror image
// about the line from the middle of the leg ends to the tip. It folds its
// curve's outline into a dart cap and keeps, per size, its geometry on the
// outline and with its legs carried out to the seam line.
#pragma once

#include <vector>

#include "model/darts/dart_frame.h"
#include "model/darts/dart_records.h"

class CGPDartGroupV : public CGPEdgeDart {
public:
    // Structure references in record order.
    enum : int { kLegEnd1, kLegEnd2, kTip, kLegCurve };
    static constexpr CDartLayout kLayout{4, 3, 1};

    CGPDartGroupV(CGPattern* pattern, int type);

    void SetParams(CGPPrimitive* curve, CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2, CGDPPrimitive* tip,
                   CGDPPrimitive* legCurve, int drillOffset);
    CGDPPrimitive* GetLegCurve() const { return m_refs.Get(kLegCurve); }
    void SetDrillOffset(int offset) { m_offsets[0] = offset; }
    int GetDrillOffset() const { return m_offsets[0]; }

    CGPDartRecordV GetSizeRecord(int size);
    CGPDartRecordV GetSeamSizeRecord(int size);
    // The notches at both leg ends for the export writers.
    void GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out);
    // The drill mark: drillOffset from the tip toward the middle of the leg ends.
    CPoint GetDrillPoint(int size);

    void ApplyToOutline(int size, CPointList& outline) override;
    bool IsPresentInSize(int size) override;
    QMKVT_DART_KIND_SLOTS;
    void WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const override;

private:
    std::vector<CGPDartRecordV> m_outlineRecords;
    std::vector<CGPDartRecordV> m_seamRecords;
};

class CGPVDart : public CGPDartGroupV {
public:
    explicit CGPVDart(CGPattern* pattern) : CGPDartGroupV(pattern, kDart) {}
};

class CGPLinkedVDart : public CGPDartGroupV {
public:
    explicit CGPLinkedVDart(CGPattern* pattern) : CGPDartGroupV(pattern, kLinkedDart) {}
};
