// The rectangle tool: a rectangle with sides parallel to the screen from
// two opposite corners, given by clicks, a drag, typed width and height or
// the size dialog. On the style it makes four straight lines; on a piece one
// closed line shown by an internal line.
#pragma once

#include "tools/base/krv_tool.h"

class CTRectangle : public CKRVTool {
public:
    explicit CTRectangle(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTRectangle"; }

    void Reset() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // The four corners P1, P3, P2, P4 in the frame of the rectangle (its
    // piece, or the model): sides parallel to the view.
    void GetCorners(CPoint& p1, CPoint& p3, CPoint& p2, CPoint& p4) const;

private:
    CGPattern* Frame() const;
    CPoint ToViewAxes(CPoint p) const;
    CPoint FromViewAxes(CPoint p) const;
    void SetSecondCornerBySize(int width, int height, int signX, int signY);

    CPickResult m_pickFirst;
    CPickResult m_pickSecond;
    int m_bWidthTyped = 0;
    int m_nTypedWidth = 0;
    int m_nTypedHeight = 0;
    int m_bSizeDialogOpen = 0;
};
