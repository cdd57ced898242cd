// The notch tool (tool-bar "剪口"): a click on a border span puts a notch at
// the clicked spot, measured from the span's nearer end and kept at the same
// share of the span in every size (or at a typed distance in every size);
// the same control point clicked twice puts a notch on it; a band selects
// spans, and the right button puts a notch 10 mm (or the typed distance)
// from the nearer end of each. Shift switches to corner mode, where a click
// on a span adds corner notches at its nearer corner (both in its middle
// third) and the right button does so for the selected spans. A click at
// the end of an assistant line puts a notch where the line meets the
// outline (Ctrl held leaves line ends out); Delete over the end notch an
// assistant line draws itself removes it. A click on an
// existing notch hands the interaction to the notch adjust tool until the
// tool resets. Each placement is one undo step; Esc drops what is selected.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/grading/grade_line_pick.h"
#include "tools/notch/notch_line_ends.h"

class CGPCtrlPoint;
class CGPNotchBase;

inline constexpr int kNotchToolNo = 42;
inline constexpr int kNotchToolPrompt = 40095;
inline constexpr int kNotchToolCursor = 598;
inline constexpr int kCornerNotchToolCursor = 870;

class CTNotch : public CKRVTool {
public:
    explicit CTNotch(IToolHost* host);
    const char* GetClassName() const override { return "CTNotch"; }

    void Reset() override;
    int OnShiftDown() override;
    int OnShiftUp() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    // Delete over an assistant line's end notch removes that notch.
    int OnDeleteDown() override;
    int OnDeleteUp() override { return m_pSubTool ? m_pSubTool->OnDeleteUp() : 1; }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    int CanUndoStep() const override { return m_nStep == 1 || IsRubberBand() ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // 0 distance notches, 1 corner notches; kept across resets.
    int GetMode() const { return m_nMode; }
    const std::vector<CGradeLinePick>& GetSelectedSpans() const { return m_segments; }
    // The notches the last placement added.
    const std::vector<CGPNotchBase*>& GetPlacedNotches() const { return m_notches; }

private:
    void Hover(unsigned flags, CPoint point);
    bool FindCtrlPointAt(CPoint point, const CGPattern* only, CGPCtrlPoint*& out) const;
    bool TypedLength(int& out) const;
    void PlaceAtSpan(const CGradeLinePick& span, CPoint view);
    void PlaceOnSelectedSpans();
    void ToggleSpan(const CGradeLinePick& span);
    void PlaceAtLineEnd();
    bool HandToNotchAdjust(unsigned flags, CPoint point);
    // The border spans (base size) the band from its start to the cursor touches.
    void CollectBandSpans();

    int m_nMode = 0;
    int m_bShiftDown = 0;
    int m_bShiftUp = 1;
    std::vector<CGPNotchBase*> m_notches;
    std::vector<CGradeLinePick> m_segments;
    // What selected each span (view): the click twice, or the band's corners.
    std::vector<std::pair<CPoint, CPoint>> m_segmentPicks;
    CGPCtrlPoint* m_pFirstPoint = nullptr;
    // Under the cursor: an existing notch, a control point or a span.
    CGPNotchBase* m_pHoverNotch = nullptr;
    CGPCtrlPoint* m_pHoverPoint = nullptr;
    CGradeLinePick m_hoverSpan;
    CNotchLineTarget m_hoverLineEnd;
    // An end notch an assistant line draws itself, under the cursor.
    CNotchLineTarget m_hoverEndNotch;
    std::vector<CGradeLinePick> m_bandSelection;
};

std::unique_ptr<CKRVTool> CreateNotchTool(int no, IToolHost* host);
