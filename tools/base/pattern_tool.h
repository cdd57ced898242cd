// The base of tools that act on a run of grade points of a piece outline or
// an internal line (the seam allowance tool first): a press on a grade point
// and a release on another take the points between them; a press elsewhere
// drags a rubber band that takes the points inside. After OnLButtonUp the
// derived tool reads GetSelection (at least one link when the run was
// taken; LastButtonUpTook says so). Without grade-point bits in its
// candidate mask the tool clicks as the plain base does.
#pragma once

#include <vector>

#include "tools/base/grade_point_run.h"
#include "tools/base/krv_tool.h"

class CGPattern;

class CPatternTool : public CKRVTool {
public:
    CPatternTool(IToolHost* host, int candidateMask);
    const char* GetClassName() const override { return "CPatternTool"; }

    void Reset() override;
    void Cancel() override { Reset(); }
    int CanUndoStep() const override;
    void Draw(CDrawContext* dc) override;
    // 1 when the press started a run or a band.
    int OnLButtonDown(unsigned flags, CPoint point) override;
    // Nonzero when the release selected grade points.
    int OnLButtonUp(unsigned flags, CPoint point) override;
    // Nonzero when the cursor is on a grade point (or the band holds some).
    int OnMouseMove(unsigned flags, CPoint point) override;

    const std::vector<CPickLink>& GetSelection() const { return m_run.GetSelection(); }
    bool LastButtonUpTook() const { return m_bTook; }
    // What the cursor snapped to at the last move, and where (piece coordinates).
    bool HasSnap() const { return m_bSnapped; }
    const CPickLink& GetSnap() const { return m_snap; }

protected:
    // The grade point under the client point: while a first point is held
    // only on its element and size. The view's snapping may take this over.
    virtual bool SnapGradePoint(unsigned flags, CPoint client, CPickLink& link, CPoint& at);

private:
    CGradePointRun& Run();
    void SnapAt(unsigned flags, CPoint client);

    int m_nMask;
    CGradePointRun m_run;
    bool m_bSnapped = false;
    CPickLink m_snap;
    CPoint m_ptSnap;            // piece coordinates of the snap, or of the cursor
    CPoint m_ptFirst;           // piece coordinates of the first point
    bool m_bTook = false;
};
