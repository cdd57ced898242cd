// The base of the two-click shape tools with four corners (parallelogram,
// trapezoid): the first click is the first corner, the moving cursor shows
// the proposed shape, the second click opens the tool's dialog, and OK
// makes the shape: four straight lines on the style, or one closed line of
// the piece that follows its first corner from size to size.
#pragma once

#include "tools/base/krv_tool.h"

class CCornerShapeTool : public CKRVTool {
public:
    explicit CCornerShapeTool(IToolHost* host, int prompt, int cursor)
        : CKRVTool(host), m_nShapePrompt(prompt), m_nShapeCursor(cursor) {}

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    void Draw(CDrawContext* dc) override;

    // The corners of the current shape, in the frame of the first corner.
    const CPointList& GetCorners() const { return m_points; }
    // Rebuilds the corners from the tool's values (the dialogs call it).
    void Rebuild() { m_points = CornersAt(FirstCornerPlaced(-1)); }

protected:
    // The proposed values for the two clicks dx, dy apart in view axes.
    virtual void SetDefaultValues(int dx, int dy) = 0;
    // The corners for the first corner at p (placed frame).
    virtual CPointList BuildCorners(CPoint p) const = 0;
    // Shows the dialog; false on Cancel.
    virtual bool RunShapeDialog() = 0;

    CPointList CornersAt(CPoint placed) const;
    // The first corner in the placed frame, in the size (the pick size for -1).
    CPoint FirstCornerPlaced(int size) const;

    CPickResult m_pickFirst;
    CPickResult m_pickSecond;
    CPointList m_points;

private:
    void DefaultsFromPicks();

    int m_nShapePrompt;
    int m_nShapeCursor;
};
