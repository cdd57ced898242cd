// The presser line tool ("压线"): shows the presser lines of the sewing
// templates, lets the user click one template and edit its presser line in
// the panel, and sets the presser lines of whole pieces at once.
#pragma once

#include <memory>

#include "tools/templates/panel_tool.h"
#include "tools/templates/presser_line_panel.h"

class CGPLaserTemplate;

class CTPresserLine : public CTemplatePanelTool {
public:
    explicit CTPresserLine(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTPresserLine"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 || m_bRubberBand ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    CGPLaserTemplate* GetCurrent() const { return m_current; }
    CPresserLinePanel& Panel() { return m_panel; }

private:
    void DrawPresserLine(CDrawContext* dc, CGPattern* piece, CPoint a, CPoint b, COLORREF colour) const;
    void DrawTemplatePresser(CDrawContext* dc, CGPLaserTemplate* t, COLORREF colour) const;
    void RefreshPanel() override;

    CGPLaserTemplate* m_current = nullptr;
    CPresserLinePanel m_panel;
};
