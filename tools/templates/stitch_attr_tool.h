// The stitch attribute tool ("针步属性"): picks control points of the
// lines sewing templates are made from (piece curves and the structure
// curves of visible assistant lines) by click or rubber band, and lets the
// panel give them a speed and an adjustment record. While it is current the
// view labels the points' attributes.
#pragma once

#include <vector>

#include "tools/templates/panel_tool.h"
#include "tools/templates/stitch_attr_values.h"

class CTStitchParam : public CTemplatePanelTool {
public:
    explicit CTStitchParam(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTStitchParam"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_bRubberBand || !m_selection.empty() ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    const std::vector<CSelectedPoint>& GetSelection() const { return m_selection; }
    CStitchAttrPanel& Panel() { return m_panel; }
    // 0-based index of the record on that design point, -1 when none.
    static int FindSelectedIndex(const CGDPoint* point, const std::vector<CSelectedPoint>& list);

protected:
    void RefreshPanel() override { m_panel.UpdateControls(); }

private:
    // The pickable points inside the view rectangle, appended (mask 512:
    // assistant lines only); true when the list grew.
    bool CollectPointsInRect(CPoint a, CPoint b, bool assistantOnly, std::vector<CSelectedPoint>& list) const;
    // The pickable point under the view point; false for none.
    bool PickPointAt(CPoint view, CSelectedPoint& out) const;
    void SelectPiecesOfSelection();
    // The attribute labels of every point of the work area's pieces.
    void DrawPointAttributes(CDrawContext* dc) const;
    // "1" and "2" beside the sides of each selected point while the
    // adjustment dialog runs.
    void DrawSideMarks(CDrawContext* dc) const;

    std::vector<CSelectedPoint> m_selection;
    std::vector<CSelectedPoint> m_candidates;
    CSelectedPoint m_hover;
    bool m_hasHover = false;
    CStitchAttrPanel m_panel;
};
