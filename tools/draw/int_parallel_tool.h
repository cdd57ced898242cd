// The intersecting parallel lines tool: a parallel that runs exactly from
// one boundary line to another. The source line is clicked, then the two
// boundaries, then the distance and side are fixed as with the parallel
// line tool; each parallel is cut where it crosses a boundary or extended
// straight until it meets it. It always refits the offset. On a piece the
// result is an internal line graded against the source and the boundaries
// of every size.
#pragma once

#include "tools/draw/parallel_tool.h"

class CGPPrimitive;

class CTIntParallel : public CTParallel {
public:
    explicit CTIntParallel(IToolHost* host = nullptr) : CTParallel(host) {}
    const char* GetClassName() const override { return "CTIntParallel"; }

    void Reset() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // The part of the offset p between the places where it meets the two
    // boundaries (crossing them, or extended straight, the boundaries too,
    // until they meet); p unchanged when it meets either nowhere.
    static CPointList TrimToBoundaries(int upm, const CPointList& p, const CPointList& l1, const CPointList& l2);

private:
    // A boundary: a design curve (or the curve an internal line shows) or a
    // whole piece outline.
    struct CBoundary {
        CGDCurve* curve = nullptr;
        CGPPrimitive* element = nullptr;
        bool operator==(const CBoundary&) const = default;
        bool Empty() const { return !curve && !element; }
    };
    static CBoundary BoundaryOf(const CPickResult& pick);
    CPointList BoundaryPoints(const CBoundary& b, int size) const;
    bool IsStraightSource() const;
    // The trimmed offset of the source in the size at a signed distance,
    // split back into one list per source segment.
    std::vector<CPointList> TrimmedParts(int size, int distance) const;
    CPointList TrimmedLine(int size, int distance, const std::vector<CPointList>& segments) const;
    void BuildTrimmedPreview(bool follow);

    CBoundary m_boundary1;
    CBoundary m_boundary2;
};
