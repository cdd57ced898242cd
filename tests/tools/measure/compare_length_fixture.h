// The length comparison tests' fixture: the tool harness (sizes M, the
// base, and L) with a comparison window that keeps its state and counts
// what the tool asked of it.
#pragma once

#include <memory>
#include <vector>

#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "tools/measure/compare_length_tool.h"
#include "tools/measure/compare_length_window.h"
#include "../tool_harness.h"

class CFakeCompareWindow : public ICompareLengthWindow {
public:
    CCompareLengthState state;
    bool shown = true;
    int resets = 0;
    int recalculations = 0;
    CKRVTool* tool = nullptr;
    CGStyle* currentStyle = nullptr;

    CCompareLengthState& CompareState() override { return state; }
    void ResetTable() override {
        ++resets;
        state.Clear(currentStyle);
    }
    void Recalculate(CGStyle* style) override {
        ++recalculations;
        if (!style || style != state.m_pStyle || !state.ValidatePicks(style)) state.Clear(currentStyle);
    }
    bool IsWindowShown() const override { return shown; }
    void ShowWindow() override { shown = true; }
    void SetCompareTool(CKRVTool* t) override { tool = t; }
};

class CCompareHost : public CTestToolHost {
public:
    CFakeCompareWindow* window = nullptr;
    ICompareLengthWindow* GetCompareLengthWindow() const override { return window; }
};

struct CCompareFixture {
    CToolHarness f;
    CFakeCompareWindow window;
    CCompareHost host;

    CCompareFixture() {
        host.style = f.style.get();
        host.window = &window;
        window.currentStyle = f.style.get();
    }
    int UndoSteps() const { return static_cast<int>(host.undoSteps.size()); }
    CTCompareLength* UseTool() {
        f.tool = std::make_unique<CTCompareLength>(&host);
        f.tool->Activate();
        return static_cast<CTCompareLength*>(f.tool.get());
    }
    // A piece's internal line through points given per size.
    CGPAssistantLine* AddInternalLine(CGPattern* piece, std::vector<CPoint> base, CPoint shift) {
        std::vector<CGDPoint*> points;
        for (CPoint p : base) {
            points.push_back(AddPiecePoint(piece, p));
            points.back()->SetPosition(1, p + shift);
        }
        CGDCurve* raw = AddPieceLine(piece, points);
        CGPPrimitive* line = piece->AddElement(std::make_unique<CGPAssistantLine>(piece, raw));
        piece->AddSizeElement(-1, line);
        piece->NotifyElementChanged(line, 1);
        return static_cast<CGPAssistantLine*>(line);
    }
    static CGPCurve* Outline(CGPattern* piece) {
        for (int i = 0; i < piece->GetElementCount(); ++i)
            if (piece->GetElementAt(i)->GetType() == kOutline) return static_cast<CGPCurve*>(piece->GetElementAt(i));
        return nullptr;
    }
    static CGPCtrlPoint* Corner(CGPattern* piece, int i) { return Outline(piece)->GetCtrlPointByIndex(i); }
};

inline CCompareLineEnd ComparePointEnd(CGDPoint* p) {
    CCompareLineEnd e;
    e.m_pDesignPoint = p;
    return e;
}
inline CCompareLineEnd CompareCtrlEnd(CGPCtrlPoint* p) {
    CCompareLineEnd e;
    e.m_pPieceCtrlPoint = p;
    return e;
}
inline CCompareLineEnd CompareCrossEnd(CGDCurve* other, int index) {
    CCompareLineEnd e;
    e.m_pCrossDesignCurve = other;
    e.m_nKind = kCompareEndCrossing;
    e.m_nIndex = index;
    return e;
}
