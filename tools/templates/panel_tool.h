// The base of the tools with a permanent panel (the presser-line and the
// stitch attribute tools): the panel is shown while the tool is current and
// hidden otherwise; its edits are undo steps of the tool; its scope radios
// name pieces.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"

class CTemplatePanelTool : public CKRVTool {
public:
    CTemplatePanelTool(IToolHost* host, int panelId, void* panelValues)
        : CKRVTool(host), m_nPanelId(panelId), m_pPanelValues(panelValues) {}

    void Activate() override;
    void Deactivate() override;

    // 0 selected pieces, 1 work area, 2 all (not linked twins); none else.
    std::vector<CGPattern*> ScopePieces(int scope) const;
    void BeginPanelEdit() { PushUndo(); }
    void EndPanelEdit() { CommitUndo(); }
    void Repaint() const;

protected:
    // The panel's values follow the tool's state.
    virtual void RefreshPanel() = 0;

private:
    void ShowPanel(bool show);
    int m_nPanelId;
    void* m_pPanelValues;
};
