// The base of every interactive tool of the design view. The view hands the
// current tool its mouse and key input (positions in client pixels, flags
// with the bits below), lets it draw its feedback over the style, and
// switches tools with Deactivate and Activate. Every slot does nothing here.
#pragma once

#include "tools/base/tool_host.h"
#include "platform/drawing_context.h"
#include "platform/types.h"

// Mouse and key state bits passed with every mouse slot.
enum : unsigned {
    MK_LBUTTON = 0x01,
    MK_RBUTTON = 0x02,
    MK_SHIFT = 0x04,
    MK_CONTROL = 0x08,
    MK_MBUTTON = 0x10,
};

class CKRVTool {
public:
    explicit CKRVTool(IToolHost* host = nullptr) : m_pHost(host) {}
    virtual ~CKRVTool() = default;
    CKRVTool(const CKRVTool&) = delete;
    CKRVTool& operator=(const CKRVTool&) = delete;

    void SetHost(IToolHost* host) { m_pHost = host; }
    IToolHost* GetHost() const { return m_pHost; }
    // The tool's class name, for the tool table and messages.
    virtual const char* GetClassName() const { return "CKRVTool"; }

    virtual void Activate() {}
    virtual void Deactivate() {}
    // Drops what the tool holds of the model and ends a temporary zoom.
    virtual void Reset();
    // Esc: leaves the current step.
    virtual void Cancel() {}
    // Undo inside the tool's own operation, before the document's undo.
    virtual int CanUndoStep() const { return 0; }
    virtual void UndoStep() {}

    // Rubber bands and highlights, drawn after the style.
    virtual void Draw(CDrawContext* /*dc*/) {}
    // Drawn under the structure lines, right after the piece fills; only the
    // scissors draw here (the contour they have picked).
    virtual void DrawUnderlay(CDrawContext* /*dc*/) {}

    virtual void OnLButtonDown(unsigned /*flags*/, CPoint point) { m_ptCursor = point; }
    virtual void OnLButtonUp(unsigned /*flags*/, CPoint point) { m_ptCursor = point; }
    virtual void OnLButtonDblClk(unsigned /*flags*/, CPoint point) { m_ptCursor = point; }
    virtual void OnRButtonDown(unsigned /*flags*/, CPoint point) { m_ptCursor = point; }
    virtual void OnRButtonUp(unsigned /*flags*/, CPoint point) { m_ptCursor = point; }
    virtual void OnRButtonDblClk(unsigned /*flags*/, CPoint point) { m_ptCursor = point; }
    virtual void OnMouseMove(unsigned /*flags*/, CPoint point) { m_ptCursor = point; }

    virtual void OnBackspaceDown() {}
    virtual void OnBackspaceUp() {}
    virtual void OnTabDown() {}
    virtual void OnTabUp() {}
    virtual void OnEnterDown() {}
    virtual void OnEnterUp() {}
    virtual void OnShiftDown() {}
    virtual void OnShiftUp() {}
    virtual void OnCtrlDown() {}
    virtual void OnCtrlUp() {}
    // Non-zero: the tool takes the Space key itself; 0 lets the view start
    // the temporary zoom.
    virtual int OnSpaceDown() { return 0; }
    virtual void OnSpaceUp() {}
    virtual void OnEndDown() {}
    virtual void OnEndUp() {}
    virtual void OnInsertDown() {}
    virtual void OnInsertUp() {}
    virtual void OnDeleteDown() {}
    virtual void OnDeleteUp() {}
    virtual void OnDigitDown(char /*digit*/) {}
    virtual void OnDigitUp(char /*digit*/) {}
    // Any other key that gives one character (lower case, unshifted).
    virtual void OnCharDown(char /*c*/) {}
    virtual void OnCharUp(char /*c*/) {}

    // The last cursor position the tool saw; the view moves it with zooms.
    CPoint GetCursorPoint() const { return m_ptCursor; }
    void SetCursorPoint(CPoint p) { m_ptCursor = p; }
    // Shows the prompt of a string id in the status bar and remembers it.
    void SetPrompt(int promptId);
    int GetPrompt() const { return m_nPromptId; }

protected:
    IToolHost* m_pHost;
    CPoint m_ptCursor;
    int m_nPromptId = 0;
};
