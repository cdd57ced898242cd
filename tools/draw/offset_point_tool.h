// The offset point tool: a new point at a horizontal and vertical offset
// from an existing point (a design point, a crossing or a division point),
// the offset read from the cursor, typed (X Enter, Y Enter) or given in its
// dialog; in its legs mode also the two right-angle legs back to the
// horizontal and the vertical through the base point. Offsets run along the
// work area's axes, also on a turned piece. The smart pen hands it drags.
#pragma once

#include "tools/base/krv_tool.h"

class CTOffsetPoint : public CKRVTool {
public:
    explicit CTOffsetPoint(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTOffsetPoint"; }

    void Reset() override;
    int OnEnterDown() override;
    int OnEnterUp() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void EndOperation() override;
    void Draw(CDrawContext* dc) override;

    void SetLegsMode(int legs) { m_bLegsMode = legs; }
    int GetLegsMode() const { return m_bLegsMode; }

private:
    CPoint ToWorkArea(CPoint v) const;
    CPoint FromWorkArea(CPoint v) const;

    CPickResult m_basePick;
    int m_bLegsMode = 0;
};
