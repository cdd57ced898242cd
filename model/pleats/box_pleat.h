// The box pleat: two folds laid toward each other. Its edges run from A
// and C on the first curve to B and D; between them lie the centre line,
// the two fold lines halfway to the centre and, for an open pleat ("明褶"),
// the two outer lines the folds are laid onto (a hidden pleat, "暗褶", has
// none). Where it opens on an edge the outline is folded on both sides.
#pragma once

#include <vector>

#include "model/pleats/pleat_frame.h"

class CGPPleatBase2 : public CGPPleat {
public:
    // Points of its records.
    enum : int { kRecM1, kRecM2, kRecA, kRecB, kRecC, kRecD, kRecQ1, kRecQ2, kRecQ3, kRecQ4, kRecP1, kRecP2, kRecP3, kRecP4 };
    // Lines of its records.
    enum : int { kLineCentre, kLineAB, kLineCD, kLineQ1, kLineQ3, kLineP1, kLineP3 };

    void SetParams(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b, CGDPPrimitive* c,
                   CGDPPrimitive* d, CGDPPrimitive* lineShape, const std::vector<int>& lengths, int hidden);
    void SetParamsEx(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b,
                     CGDPPrimitive* c, CGDPPrimitive* d, CGDPPrimitive* lineShape, int length, int hidden);

    CGPPleatRecord7 GetSizeRecord(int size);
    CGPPleatRecord7 GetSeamSizeRecord(int size);
    // The notches of the size's pairs for the export writers.
    void GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out);

    void Recalc(int size) override;
    bool HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) override;
    void ApplyToOutline(int size, CPointList& outline) override;

protected:
    CGPPleatBase2(CGPattern* pattern, int type, int oneSided);

    void WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const override;
    void DescribeSize(int size, CPleatShape& out) const override;
    void InsertRecords(int index) override;
    void RemoveRecords(int index) override;

private:
    // The notched pairs (start, end) of the record's points.
    std::vector<std::pair<int, int>> NotchPairs() const;
    void CutToPleatLength(int size, CGPPleatRecord7& r) const;
    void SlantLines(CGPPleatRecord7& r) const;
    void FoldStart(CPointList& outline, int size) const;
    void FoldEnd(CPointList& outline, int size) const;

    std::vector<CGPPleatRecord7> m_outlineRecords;
    std::vector<CGPPleatRecord7> m_seamRecords;
};

class CGPPleat2 : public CGPPleatBase2 {
public:
    CGPPleat2(CGPattern* pattern, int oneSided) : CGPPleatBase2(pattern, kPleat, oneSided) {}
};

class CGPLinkedPleat2 : public CGPPleatBase2 {
public:
    CGPLinkedPleat2(CGPattern* pattern, int oneSided) : CGPPleatBase2(pattern, kLinkedPleat, oneSided) {}
};
