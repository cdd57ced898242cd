// The tool "比较长度 (R)": the user picks two groups of lines, structure
// lines or lines of pieces, and the length comparison window shows both
// groups' lengths in every size and their difference. A click on a line
// adds the whole line (on an outline, the span under the cursor); a start
// point, the line and an end point add the part between the points; a band
// from empty space adds every line it meets. A right click ends the first
// group and starts the second, a right click in the second ends the
// operation; the comparison stays in the window until the next pick starts
// a new one. The tool measures nothing itself: it fills the window's
// comparison and asks it to measure again.
#pragma once

#include <string>
#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/measure/compare_length_state.h"

class CGLengthRecord;
class ICompareLengthWindow;

inline constexpr int kCompareLengthCursor = 748;
inline constexpr int kCompareFirstPrompt = 38020;    // "按Shift键进入测量两点距离功能"
inline constexpr int kCompareEndFirstPrompt = 38011; // "单击右键结束选择第一组线"
inline constexpr int kCompareEndPrompt = 38013;      // "单击右键结束操作"

class CTCompareLength : public CKRVTool {
public:
    explicit CTCompareLength(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTCompareLength"; }

    void Reset() override;
    void Activate() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nFirstGroupKind != 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // Stores the window's comparison in the style as a length record, in one
    // undo step, named with the first free name of the list. Null when there
    // is nothing to record. singleLine as RecordComparison gives it.
    CGLengthRecord* RecordWindowComparison(const std::vector<std::string>& names, bool& singleLine);

    int GetFirstGroupKind() const { return m_nFirstGroupKind; }
    int GetSecondGroupKind() const { return m_nSecondGroupKind; }
    int GetPartStep() const { return m_nPartStep; }
    int IsStarted() const { return m_bStarted; }

private:
    ICompareLengthWindow* Window() const;
    CCompareGroup* CurrentGroup() const;
    int& CurrentGroupKind() { return m_nStep == 0 ? m_nFirstGroupKind : m_nSecondGroupKind; }
    void StartComparison();
    void SetGroupKind(const CPickResult& pick);
    void Recalculate();
    void SetPickFilters();
    bool AddWholeDesignLine(const CPickResult& pick);
    bool AddWholePieceLine(const CPickResult& pick);
    void AddBandLines();
    bool EndLiesOnLine(const CPickResult& end) const;
    void CommitPart();
    CCompareEnds ResolveDesignPartEnds(CGDCurve* line, int size) const;
    CCompareEnds ResolveOutlinePartEnds(CGPPrimitive* element, int size) const;
    CCompareEnds ResolveInternalPartEnds(CGPPrimitive* element, int size) const;
    bool CrossingEnd(const CPickResult& pick, const CPointList& measured, const CGDPPrimitive* lineCurve,
                     const CGPPrimitive* lineElement, int size, CCompareLineEnd& out) const;
    void DrawGroup(CDrawContext* dc, const CCompareGroup& group, COLORREF colour);

    int m_nFirstGroupKind = 0;    // 0 unknown, 1 structure lines, 2 piece lines
    int m_nSecondGroupKind = 0;
    int m_nPartStep = 0;          // 0 none, 1 start taken, 2 line chosen
    int m_bStarted = 0;
    int m_bPartOpen = 0;
    CPickResult m_startPick;
    CPickResult m_linePick;
    CPickResult m_endPick;
    CGStyle* m_pMeasuredStyle = nullptr;
};
