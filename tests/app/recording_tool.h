// A tool that keeps a line of text per call it receives, for the view's
// input tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/design_view.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_table.h"

class CRecordingTool : public CKRVTool {
public:
    std::vector<std::string> calls;
    int spaceAnswer = 0;   // what OnSpaceDown returns

    void Add(const std::string& call) { calls.push_back(call); }
    static std::string At(const char* name, unsigned flags, CPoint p) {
        return std::string(name) + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }

    void Activate() override { Add("Activate"); }
    void Deactivate() override { Add("Deactivate"); }
    int OnLButtonDown(unsigned f, CPoint p) override { Add(At("LDown", f, p)); return 0; }
    int OnLButtonUp(unsigned f, CPoint p) override { Add(At("LUp", f, p)); return 0; }
    int OnLButtonDblClk(unsigned f, CPoint p) override { Add(At("LDbl", f, p)); return 0; }
    int OnRButtonDown(unsigned f, CPoint p) override { Add(At("RDown", f, p)); return 0; }
    int OnRButtonUp(unsigned f, CPoint p) override { Add(At("RUp", f, p)); return 0; }
    int OnMouseMove(unsigned f, CPoint p) override {
        CKRVTool::OnMouseMove(f, p);
        Add(At("Move", f, p));
        return 0;
    }
    int OnTabDown() override { Add("TabDown"); return 0; }
    int OnTabUp() override { Add("TabUp"); return 0; }
    int OnEnterDown() override { Add("EnterDown"); return 0; }
    int OnDeleteUp() override { Add("DeleteUp"); return 0; }
    int OnSpaceDown() override {
        Add("SpaceDown");
        return spaceAnswer;
    }
    int OnSpaceUp() override { Add("SpaceUp"); return 0; }
    int OnDigitDown(char c) override { Add(std::string("DigitDown ") + c); return 0; }
    int OnDigitUp(char c) override { Add(std::string("DigitUp ") + c); return 0; }
    int OnCharDown(char c) override { Add(std::string("CharDown ") + c); return 0; }
    int OnCharUp(char c) override { Add(std::string("CharUp ") + c); return 0; }

    // The calls whose text starts with prefix.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

// A tool whose class counts as built (no placeholder), under the class name
// of its slot: the frame enables its commands.
class CBuiltStandInTool : public CKRVTool {
public:
    CBuiltStandInTool(IToolHost* host, const char* className) : CKRVTool(host), m_className(className) {}
    const char* GetClassName() const override { return m_className; }

private:
    const char* m_className;
};

// Puts a built stand-in into every slot of the view's tool table.
inline void InstallBuiltTools(CDesignView& view) {
    for (int no = 1; no <= kToolCount; ++no) view.ReplaceTool(no, std::make_unique<CBuiltStandInTool>(&view, ToolClassName(no)));
}
