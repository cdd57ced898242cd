// The knife pleat: one fold laid to one side. Line 1 runs from A on the
// first curve to B, line 2 from C to D, both in the shape of the line-shape
// curve; the middle line between them is where it folds. "倒向另一侧"
// makes line 2 instead of line 1 the fold line of the outline cap and the
// line the slant lines lean on. A per-size length limits how far a pleat
// between two curves reaches.
#pragma once

#include <vector>

#include "model/pleats/pleat_frame.h"

class CGPPleatBase1 : public CGPPleat {
public:
    // Points of its records.
    enum : int { kRecA, kRecB, kRecC, kRecD, kRecM1, kRecM2 };

    void SetParams(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b, CGDPPrimitive* c,
                   CGDPPrimitive* d, CGDPPrimitive* lineShape, const std::vector<int>& lengths, int foldOtherSide,
                   int hidden);
    // The same with one length for every size.
    void SetParamsEx(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b,
                     CGDPPrimitive* c, CGDPPrimitive* d, CGDPPrimitive* lineShape, int length, int foldOtherSide,
                     int hidden);
    void SetFoldOtherSide(int fold);
    int GetFoldOtherSide() const { return m_foldOtherSide; }

    CGPPleatRecord3 GetSizeRecord(int size);
    CGPPleatRecord3 GetSeamSizeRecord(int size);
    // The notches of the size for the export writers: at A and C, and at
    // their far ends when the pleat reaches its second curve there.
    void GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out);

    void Recalc(int size) override;
    // Inside the pleat area of the size (its stored record as it is).
    bool HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) override;
    void ApplyToOutline(int size, CPointList& outline) override;

protected:
    CGPPleatBase1(CGPattern* pattern, int type, int oneSided);

    void WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const override;
    void DescribeSize(int size, CPleatShape& out) const override;
    void InsertRecords(int index) override;
    void RemoveRecords(int index) override;

private:
    std::vector<CPointPair> SlantLines(const CPointList& line1, const CPointList& line2) const;
    // One opening folded into the outline: from `start` to `end` (A to C,
    // or D to B), the cap built from the edge beside `partFrom`.
    void FoldOpening(CPointList& outline, CPoint start, CPoint end, CPoint partFrom, bool forward, CPoint landing,
                     bool fromLanding, CPoint m1, CPoint m2, const CMirrorLine& foldLine) const;

    std::vector<CGPPleatRecord3> m_outlineRecords;
    std::vector<CGPPleatRecord3> m_seamRecords;
};

class CGPPleat1 : public CGPPleatBase1 {
public:
    CGPPleat1(CGPattern* pattern, int oneSided) : CGPPleatBase1(pattern, kPleat, oneSided) {}
};

class CGPLinkedPleat1 : public CGPPleatBase1 {
public:
    CGPLinkedPleat1(CGPattern* pattern, int oneSided) : CGPPleatBase1(pattern, kLinkedPleat, oneSided) {}
};
