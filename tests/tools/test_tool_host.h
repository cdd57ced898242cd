// A tool host without a window: it keeps what the tool asked for (prompts,
// cursors, redraws, message boxes) so that a test can compare it, answers
// dialogs from a table the test fills, and keeps the undo steps.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/style.h"
#include "tools/base/tool_host.h"
#include "tools/base/undo_step.h"

class CTestToolHost : public IToolHost, public IUndoSink {
public:
    // A dialog answer: fills the request and says whether the user accepted.
    using DialogAnswer = std::function<bool(CToolDialogRequest&)>;

    CGStyle* style = nullptr;
    CRect client{0, 0, 800, 600};
    std::vector<int> prompts;
    std::vector<int> cursors;
    std::vector<CPoint> cursorMoves;
    std::vector<std::string> messages;
    std::deque<int> messageAnswers;   // answered in turn; IDOK (1) when empty
    std::map<int, DialogAnswer> dialogAnswers;
    std::vector<int> dialogsShown;
    std::vector<std::unique_ptr<CGStyle>> undoSteps;
    std::vector<CGPattern*> selected;   // the pieces the user selected
    int invalidations = 0;
    int temporaryZoomEnds = 0;
    int captures = 0;
    int modifiedMarks = 0;
    int feedbackUpdates = 0;
    int errorListRefreshes = 0;
    int palettes = 0;                   // quick-tool palettes shown
    std::vector<CPoint> rulerOrigins;   // model points made the rulers' zero
    int realSizeZooms = 0;
    std::map<int, CKRVTool*> toolTable; // what FindTool answers, by tool number
    int rollbacks = 0;
    int patternsAdded = 0;              // tools that added pieces told the host
    std::vector<int> frameCommands;     // main-window commands the tools ran

    CGStyle* GetStyle() const override { return style; }
    void InvalidateView() override { ++invalidations; }
    void UpdateFeedback() override { ++feedbackUpdates; }
    void RefreshErrorList() override { ++errorListRefreshes; }
    void SetToolCursor(int cursorId) override { cursors.push_back(cursorId); }
    void SetStatusPrompt(int promptId) override { prompts.push_back(promptId); }
    CRect GetViewClientRect() const override { return client; }
    void EndTemporaryZoom() override { ++temporaryZoomEnds; }
    void MoveCursorTo(CPoint clientPoint) override { cursorMoves.push_back(clientPoint); }
    void BeginBaseLineCapture() override { ++captures; }
    void EndBaseLineCapture() override { --captures; }
    int MessageBox(const std::string& text, unsigned /*type*/) override {
        messages.push_back(text);
        if (messageAnswers.empty()) return 1;
        int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    bool RunToolDialog(CToolDialogRequest& request) override {
        dialogsShown.push_back(request.GetDialogId());
        auto it = dialogAnswers.find(request.GetDialogId());
        return it != dialogAnswers.end() && it->second(request);
    }
    std::vector<CGPattern*> GetSelectedPatterns() const override { return selected; }
    void SetSelectedPatterns(const std::vector<CGPattern*>& patterns) override { selected = patterns; }
    void PatternsAdded() override { ++patternsAdded; }
    void PostFrameCommand(int command) override { frameCommands.push_back(command); }
    // The tools' modeless panels as the tool last showed or hid them.
    struct Panel {
        bool shown = false;
        int choice = 0;
        std::function<void(int)> onChoose;
    };
    std::map<int, Panel> panels;
    void ShowToolPanel(int panelId, bool shown, int choice, std::function<void(int)> onChoose) override {
        panels[panelId] = {shown, choice, std::move(onChoose)};
    }
    bool ShowQuickToolPalette(CPoint /*clientPoint*/) override {
        ++palettes;
        return true;
    }
    CKRVTool* FindTool(int toolNo) const override {
        auto it = toolTable.find(toolNo);
        return it == toolTable.end() ? nullptr : it->second;
    }
    void SetRulerOriginAt(CPoint model) override { rulerOrigins.push_back(model); }
    void ZoomToRealSize() override { ++realSizeZooms; }
    IUndoSink* GetUndoSink() const override { return const_cast<CTestToolHost*>(this); }

    std::unique_ptr<CGStyle> OpenUndoStep() override {
        if (!style) return nullptr;
        auto copy = std::make_unique<CGStyle>();
        copy->CopyFrom(*style);
        return copy;
    }
    void CommitUndoStep(std::unique_ptr<CGStyle> snapshot) override {
        ++modifiedMarks;
        if (snapshot) undoSteps.push_back(std::move(snapshot));
    }
    // The snapshot becomes the style, as the document's undo would make
    // it: read the style through `style` afterwards.
    std::vector<std::unique_ptr<CGStyle>> restored;
    bool RollbackUndoStep(std::unique_ptr<CGStyle> snapshot) override {
        if (!style || !snapshot) return false;
        ++rollbacks;
        restored.push_back(std::move(snapshot));
        style = restored.back().get();
        return true;
    }
};
