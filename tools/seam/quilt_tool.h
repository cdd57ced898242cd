// The quilting tool "绗缝": lays quilting lines over a region of a piece.
// The region is the whole outline (a click on it or inside the piece) or a
// boundary chained from straight segments between points and runs along an
// outline; two more points give the direction line; the quilting dialog then
// sets the lines. A right click on a quilting element edits it (no line and
// no wave delete it).
#pragma once

#include <memory>
#include <vector>

#include "tools/base/krv_tool.h"

class CGDPoint;
class CGPCurve;
class CGQuiltSegment;

class CTQuilt : public CKRVTool {
public:
    explicit CTQuilt(IToolHost* host);
    ~CTQuilt() override;
    const char* GetClassName() const override { return "CTQuilt"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return 1; }
    void Draw(CDrawContext* dc) override;

    // A boundary segment: straight between two points (no curve), along an
    // outline between two of its points (the whole outline when they are
    // the same) or null when the points are closer than 0.1 mm.
    std::unique_ptr<CGQuiltSegment> MakeBoundarySegment(int size, CGDPoint* start, CGDPoint* end, CGPCurve* curve) const;
    int GetSegmentCount() const { return static_cast<int>(m_segments.size()); }

private:
    bool IsBoundaryClosed(int size) const;
    void AddSegment(std::unique_ptr<CGQuiltSegment> segment);
    void EditQuilt(CGPPrimitive* quilt);

    CGPattern* m_pPattern = nullptr;
    int m_nSize = -1;
    CGDPoint* m_pLast = nullptr;        // the point the next segment starts at
    CGDPoint* m_pDirection = nullptr;   // first point of the direction line
    CGPCurve* m_pFollowed = nullptr;    // the outline the next segment runs along
    std::vector<std::unique_ptr<CGQuiltSegment>> m_segments;
};
