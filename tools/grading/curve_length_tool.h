// The tool "对应线长(调校XY值)": the user clicks or bands the segments to
// grade (outline spans, assistant lines), ends with the right button, then
// picks the corresponding segments and ends again. In every size other than
// the base size one end of each graded segment moves along the screen's X
// axis (or Y, switched with Shift) until the segment's length differs from
// its base-size length by as much as the corresponding segments' summed
// length differs from their base-size sum. One undo step.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/grading/grade_line_pick.h"

class CGDPoint;
struct CGradeSelectedPoint;

inline constexpr int kCurveLengthCursorX = 964;
inline constexpr int kCurveLengthCursorY = 965;
inline constexpr int kCurveLengthGradePrompt = 38034;   // "选择需要放码的线段，按右键结束; 按shift切换方式"
inline constexpr int kCurveLengthRefPrompt = 38035;     // "选择对应长度线段，按右键结束;  按shift切换方式"

// The next step of the length search after a step s (the one before it p)
// took the length from prevLength to newLength, for the target: back and
// further when it went the wrong way, half back when it crossed the target,
// else on with half of the remaining span (which halves).
void AdjustLengthStep(double prevStep, double prevLength, double newLength, double target, double& step, double& span);

class CTCurveLengthGradeXY : public CKRVTool {
public:
    explicit CTCurveLengthGradeXY(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTCurveLengthGradeXY"; }

    void Reset() override;
    int OnShiftDown() override;
    int OnShiftUp() override {
        m_shiftHeld = 0;
        return 1;
    }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override { return 0; }
    int CanUndoStep() const override { return 0; }
    void Draw(CDrawContext* dc) override;

    bool IsAxisX() const { return m_axisX != 0; }
    const std::vector<CPickItem>& GetGradeSegments() const { return m_gradeSegments; }
    const std::vector<CGDPoint*>& GetMovingEnds() const { return m_movingEnds; }
    const std::vector<CPickItem>& GetRefSegments() const { return m_refSegments; }

private:
    CGDPoint* ChooseMovingEnd(const CPickItem& item, CPoint view) const;
    double SegmentLength(const CPickItem& item, int size) const;
    std::vector<double> ComputeLengthDeltas(const std::vector<CPickItem>& segments) const;
    void GradeSegment(const CPickItem& item, CGDPoint* moving, const std::vector<double>& deltas);
    double MinReachableLength(int size, CGDPoint* moving, const std::vector<CGDPoint*>& points) const;
    bool SolveLength(const CGradeSelectedPoint& record, const CPickItem& item, int size, double target);
    void MoveAlongAxis(int size, CGDPoint* moving, double step) const;
    void ToggleGradeSegment(const CPickItem& item, CPoint view);
    void ToggleRefSegment(const CPickItem& item);
    bool EndsAlikeInRect(const CPickItem& item, CPoint corner1, CPoint corner2) const;
    void SelectInBand();

    std::vector<CPickItem> m_gradeSegments;
    std::vector<CGDPoint*> m_movingEnds;
    std::vector<CPickItem> m_refSegments;
    CPickItem m_hover;
    int m_axisX = 1;
    int m_shiftHeld = 0;
    CPoint m_lastPoint;
};
