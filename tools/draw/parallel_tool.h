// The parallel line tool: a line is picked whole (a structure line, a
// design curve of a piece, an internal line or a span of a piece outline),
// the cursor shows on which side and how far the parallel lies, and a
// click on a point, a typed distance or the parallel line dialog confirms
// it. Shift switches between copy mode (the parallel keeps the source's
// control points, moved onto the offset) and refit mode (the offset is
// rebuilt with fitted control points); the mode is kept across operations.
// On a piece the parallels become internal lines that follow the source's
// grading.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"

class CGDCurve;

// The count and spacing (1/10000 mm) the last parallel operation of either
// parallel tool used, for the next one while the program runs.
struct CParallelMemory {
    int count = 1;
    int spacing = 20000;
};
CParallelMemory& LastParallelValues();

class CTParallel : public CKRVTool {
public:
    enum { kRefitMode = 0, kCopyMode = 1 };

    explicit CTParallel(IToolHost* host = nullptr) : CKRVTool(host) {}
    ~CTParallel() override;
    const char* GetClassName() const override { return "CTParallel"; }

    void Reset() override;
    int OnShiftDown() override;
    int OnShiftUp() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    // The document's undo, except while temporary copies stand in the
    // style: then Undo drops them first.
    int CanUndoStep() const override { return m_nStep == 1 && !m_copies.empty() ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    int GetMode() const { return m_nMode; }
    int GetDistance() const { return m_nDistance; }
    int GetSide() const { return m_nSide; }
    CGDCurve* GetSourceCurve() const { return m_pSourceCurve; }
    CGPattern* GetOwnerPattern() const { return m_pOwnerPattern; }
    const std::vector<CPointList>& GetPreviewLines() const { return m_previewLines; }
    const std::vector<CGDCurve*>& GetCopies() const { return m_copies; }

    // Takes a picked line as the source (step 1), as a click in step 0
    // would; false when the pick names no usable line.
    bool TakeSource(const CPickResult& pick);

protected:
    // The point the distance is measured from.
    CPoint ReferencePoint() const;
    // The signed distance of parallel i (the first at the distance).
    int DistanceOf(int i) const { return m_nDistance + i * m_nSpacing; }
    int EffectiveCount() const;
    void BuildPreview(bool follow);
    void UpdateCopies(bool follow);
    void RemoveCopies();
    CGDCurve* MakeCopy() const;
    void ResetCopy(CGDCurve* copy) const;
    CPointList JoinedOffset(int side, double distance) const;
    // Confirms a typed distance: the count stays, the preview is rebuilt
    // at the typed distance on the stored side and the tool finishes.
    void FinishWithTypedDistance(bool oneOnly);
    void Finish();
    void CommitCopies();
    void RememberValues(bool copyCommit) const;

    CGPattern* m_pOwnerPattern = nullptr;
    int m_nDistance = 0;
    int m_nPickSize = -1;
    int m_nSpacing = -1;
    int m_nCount = -1;
    int m_bDialogOpen = 0;
    int m_nSide = 1;
    int m_bShiftDown = 0;
    int m_bShiftUp = 1;
    CGDCurve* m_pSourceCurve = nullptr;
    CPickItem m_sourceSpan;
    std::vector<CPointList> m_segments;
    std::vector<CPointList> m_previewLines;
    std::vector<int> m_segmentKinds;
    std::vector<CGDCurve*> m_copies;
    CGStyle* m_pCopyStyle = nullptr;
    int m_nMode = kCopyMode;
};
