// The automatic sewing order tool: the user bands the template lines of a
// piece to arrange and clicks the starting line near its head; the dialog
// chooses the lines (all or the parallel ones), the effect (same or
// alternating direction) and the first number; the lines are then numbered
// nearest first, reversed as the effect asks, in one undo step.
#pragma once

#include <vector>

#include "platform/types.h"
#include "tools/base/krv_tool.h"

class CGPLaserTemplate;

// One arrangement: the piece's whole new order, and the lines whose
// direction turns.
struct CSewOrderPlan {
    std::vector<CGPLaserTemplate*> order;
    std::vector<CGPLaserTemplate*> reversed;
};

// The sewing-order variant of the dialog's choices: 1 all lines same
// direction, 2 all alternating, 3 parallel same, 4 parallel alternating.
int SewOrderVariant(int scope, int effect);

// The lines to arrange besides the start line: all (mode 1, 4, 5, 6) and
// the parallel ones (within 5 degrees of the start segment, directly or
// reversed); false when start cannot start an arrangement.
struct CSewOrderCandidates {
    std::vector<CGPLaserTemplate*> all;
    std::vector<CGPLaserTemplate*> parallel;
    std::vector<int> parallelReversed;
};
bool CollectSewOrderCandidates(CGPLaserTemplate* start, CPoint click, const std::vector<CGPLaserTemplate*>& chosen,
                               CSewOrderCandidates& out);
// The arrangement of variant from startNumber (1-based).
CSewOrderPlan PlanSewingOrder(CGPLaserTemplate* start, CPoint click, const CSewOrderCandidates& candidates,
                              int variant, int startNumber);
// Numbers the plan's order from 0 and turns its reversed lines.
void ApplySewingOrder(const CSewOrderPlan& plan);

class CTAutoSortTemplate : public CKRVTool {
public:
    explicit CTAutoSortTemplate(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTAutoSortTemplate"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_bRubberBand || !m_chosen.empty() ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    const std::vector<CGPLaserTemplate*>& GetChosen() const { return m_chosen; }
    // Asks the dialog and arranges; nothing without IDOK.
    void SortSewingOrder(CGPLaserTemplate* start, CPoint click);

private:
    void CollectBandTemplates();
    std::vector<CGPLaserTemplate*> m_chosen;
};
