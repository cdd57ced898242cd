// The equal-angle grading tools: "等角放码" regrades one outline grade point
// so that the angle between its neighbouring grade points stays the base
// angle; "等角度(调校XY)" and "等角度边线延长" take an end point, a vertex and
// the other end point and keep the angle at the vertex, moving the end
// point along the screen's X or Y axis (Shift switches) or setting it at a
// per-size distance from the vertex.
#pragma once

#include <vector>

#include "model/document/grade_spans.h"
#include "tools/base/krv_tool.h"

inline constexpr int kEqualAngleCursor = 988;
inline constexpr int kEqualAngleXCursor = 990;
inline constexpr int kEqualAngleYCursor = 991;
inline constexpr int kEqualAngleExtendCursor = 989;

class CTEqualAngleGrade : public CKRVTool {
public:
    explicit CTEqualAngleGrade(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTEqualAngleGrade"; }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override {
        CKRVTool::Cancel();
        if (m_pHost) m_pHost->InvalidateView();
    }
};

// The picks and the grading both three-point tools share.
class CEqualAngleThreePointTool : public CKRVTool {
public:
    explicit CEqualAngleThreePointTool(IToolHost* host) : CKRVTool(host) {}
    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override {
        CKRVTool::Cancel();
        if (m_pHost) m_pHost->InvalidateView();
    }
    void Draw(CDrawContext* dc) override;

protected:
    virtual int Cursor() const = 0;
    // The third point is picked.
    virtual void OnThirdPick() = 0;
    // The end point's new position in size i; false keeps it.
    virtual bool Solve(int size, CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, CPoint& out) = 0;
    // Grades every size but the base size in one undo step.
    void GradeEnd();

    CGradeSelectedPoint m_end, m_vertex, m_otherEnd;
    CGPattern* m_pPattern = nullptr;
    CPoint m_lastPoint;
};

class CTEqualAngleGrade_XY : public CEqualAngleThreePointTool {
public:
    explicit CTEqualAngleGrade_XY(IToolHost* host = nullptr) : CEqualAngleThreePointTool(host) {}
    const char* GetClassName() const override { return "CTEqualAngleGrade_XY"; }
    void Reset() override {
        CEqualAngleThreePointTool::Reset();
        m_bShiftHeld = 0;
    }
    int OnShiftDown() override;
    int OnShiftUp() override {
        m_bShiftHeld = 0;
        return 1;
    }
    bool IsAxisX() const { return m_bAxisX != 0; }

protected:
    int Cursor() const override { return m_bAxisX ? kEqualAngleXCursor : kEqualAngleYCursor; }
    void OnThirdPick() override { GradeEnd(); }
    bool Solve(int size, CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, CPoint& out) override;

private:
    int m_bAxisX = 1;
    int m_bShiftHeld = 0;
};

class CTEqualAngleGrade_Extend : public CEqualAngleThreePointTool {
public:
    explicit CTEqualAngleGrade_Extend(IToolHost* host = nullptr) : CEqualAngleThreePointTool(host) {}
    const char* GetClassName() const override { return "CTEqualAngleGrade_Extend"; }
    void Reset() override {
        CEqualAngleThreePointTool::Reset();
        m_distances.clear();
    }

protected:
    int Cursor() const override { return kEqualAngleExtendCursor; }
    void OnThirdPick() override;
    bool Solve(int size, CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, CPoint& out) override;

private:
    std::vector<int> m_distances;
};
