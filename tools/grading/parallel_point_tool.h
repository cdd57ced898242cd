// The parallel intersection point tool "平行交点": one click on a grade
// point B of an outline or assistant line places B, in every size but the
// base size, where the two sides that meet at B, moved with its neighbouring
// grade points A and C, cross; the corner keeps both side directions.
#pragma once

#include "tools/base/krv_tool.h"

inline constexpr int kParallelPointCursor = 666;

class CTParallelPoint : public CKRVTool {
public:
    explicit CTParallelPoint(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTParallelPoint"; }

    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    int CanUndoStep() const override { return 0; }
};

// The grade points before and after the control point of a grade-point
// pick on its outline or assistant line (walking round, wrapping); false
// when a walk comes back without finding one.
bool FindGradeNeighbours(const CPickLink& link, CGDPoint*& before, CGDPoint*& after);
