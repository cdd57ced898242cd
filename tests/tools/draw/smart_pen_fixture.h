// The smart pen on the harness with the view's whole tool table behind
// FindTool, and recording stand-ins for the tools a test wants to watch
// (the ones other subsystems build: parallels, adjust, corner).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../tool_harness.h"
#include "tools/base/hand_over_receivers.h"
#include "tools/base/tool_table.h"
#include "tools/draw/smart_pen_tool.h"

// Records every slot that reaches it; presses are taken unless told.
class CRecordingReceiver : public CKRVTool, public ISelectionReceiver, public ILinePairReceiver {
public:
    CRecordingReceiver(IToolHost* host, std::string name) : CKRVTool(host), m_name(std::move(name)) {}
    const char* GetClassName() const override { return m_name.c_str(); }

    int acceptLeft = 1;
    int acceptRight = 1;
    std::vector<std::string> calls;
    std::vector<CPoint> leftPresses;
    std::vector<CGDPPrimitive*> design;
    std::vector<CGPPrimitive*> pieces;
    std::vector<CPickResult> pair;

    int OnLButtonDown(unsigned /*flags*/, CPoint point) override {
        calls.push_back("LDown");
        leftPresses.push_back(point);
        return acceptLeft;
    }
    int OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return Note("LUp", 1); }
    int OnRButtonDown(unsigned /*flags*/, CPoint /*point*/) override { return Note("RDown", acceptRight); }
    int OnTabDown() override { return Note("Tab", 1); }
    int OnShiftDown() override { return Note("Shift", 1); }
    int OnCtrlDown() override { return Note("Ctrl", 1); }
    int OnSpaceDown() override { return Note("Space", 1); }
    int OnDigitDown(char d) override { return Note(std::string("Digit") + d, 1); }
    int OnBackspaceDown() override { return Note("Backspace", 1); }
    int OnDeleteDown() override { return Note("Delete", 1); }
    int OnEndDown() override { return Note("End", 1); }
    int OnEnterDown() override { return Note("Enter", 1); }
    void Cancel() override {
        calls.push_back("Cancel");
        CKRVTool::Cancel();
    }
    int UndoStep() override { return Note("Undo", 1); }
    void TakeSelection(const std::vector<CGDPPrimitive*>& d, const std::vector<CGPPrimitive*>& p,
                       const std::vector<int>& /*sizes*/) override {
        design = d;
        pieces = p;
    }
    void TakeLinePair(const CPickResult& first, const CPickResult& second) override { pair = {first, second}; }

private:
    int Note(const std::string& call, int result) {
        calls.push_back(call);
        return result;
    }
    std::string m_name;
};

struct SmartPenFixture : CToolHarness {
    std::vector<std::unique_ptr<CKRVTool>> table;
    std::vector<std::unique_ptr<CRecordingReceiver>> fakes;
    CTIPen* pen = nullptr;

    SmartPenFixture() {
        ToolSettings().lengthUnit = 3;   // mm
        table = CreateTools(&host);
        for (int no = 1; no <= kToolCount; ++no) host.toolTable[no] = table[static_cast<std::size_t>(no - 1)].get();
        tool = std::move(table[kToolSmartPen - 1]);
        pen = static_cast<CTIPen*>(tool.get());
        host.toolTable[kToolSmartPen] = pen;
        pen->Activate();
    }
    ~SmartPenFixture() {
        // The pen goes first: the tools it may still point to outlive it.
        tool.reset();
    }
    CRecordingReceiver* Fake(int no) {
        fakes.push_back(std::make_unique<CRecordingReceiver>(&host, ToolClassName(no)));
        host.toolTable[no] = fakes.back().get();
        return fakes.back().get();
    }
    CKRVTool* Table(int no) const { return host.toolTable.at(no); }

    // ---- Gestures in view pixels ----
    void Press(CPoint v, unsigned f = 0) {
        tool->OnMouseMove(f, v);
        tool->OnLButtonDown(f | MK_LBUTTON, v);
    }
    void DragTo(CPoint v, unsigned f = 0) { tool->OnMouseMove(f | MK_LBUTTON, v); }
    void Release(CPoint v, unsigned f = 0) { tool->OnLButtonUp(f, v); }
    void LeftDrag(CPoint from, CPoint to, unsigned f = 0) {
        Press(from, f);
        DragTo(to, f);
        Release(to, f);
    }
    void RightPress(CPoint v, unsigned f = 0) {
        tool->OnMouseMove(f, v);
        tool->OnRButtonDown(f | MK_RBUTTON, v);
    }
    void RightDrag(CPoint from, CPoint to, unsigned f = 0) {
        RightPress(from, f);
        tool->OnMouseMove(f | MK_RBUTTON, to);
        tool->OnRButtonUp(f, to);
    }
};
