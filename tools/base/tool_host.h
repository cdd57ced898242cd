// What a tool may ask of the view it works in. Tools reach the window only
// through this interface, so that a test can drive a tool without one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "tools/base/tool_dialog.h"

class CGStyle;
class CGPattern;
class IUndoSink;
class CKRVTool;
class ICompareLengthWindow;

class IToolHost {
public:
    virtual ~IToolHost() = default;

    // The style the tool works on; null while there is none.
    virtual CGStyle* GetStyle() const = 0;
    // Asks for the whole view to be drawn again.
    virtual void InvalidateView() = 0;
    // Asks for the tool's feedback alone to be drawn again, over the style
    // as it was drawn last (a rubber band that follows the mouse).
    virtual void UpdateFeedback() { InvalidateView(); }
    // The cursor of the tool, by cursor id.
    virtual void SetToolCursor(int cursorId) = 0;
    // Shows the prompt of that string id in the status bar.
    virtual void SetStatusPrompt(int promptId) = 0;
    // The client rectangle of the view: (0, 0, width, height).
    virtual CRect GetViewClientRect() const = 0;
    // Ends the temporary zoom of the Space key.
    virtual void EndTemporaryZoom() = 0;
    // Puts the mouse pointer on a client point (snapping, live previews).
    virtual void MoveCursorTo(CPoint clientPoint) = 0;
    // The base-line tool takes mouse, keys and feedback until the capture ends.
    virtual void BeginBaseLineCapture() = 0;
    virtual void EndBaseLineCapture() = 0;
    // A message box with the product caption (MB_ flags); returns the answer.
    virtual int MessageBox(const std::string& text, unsigned type) = 0;
    // Shows the dialog the request names with the request's values; true
    // when the user accepted them (the request then holds the new values),
    // false when the dialog was cancelled or does not exist.
    virtual bool RunToolDialog(CToolDialogRequest& request) = 0;
    // Where the tool's undo steps go (CUndoStep); null: nothing is recorded.
    virtual IUndoSink* GetUndoSink() const = 0;
    // Shows the floating quick-tool palette beside a client point; false
    // when the program has no quick tools to offer.
    virtual bool ShowQuickToolPalette(CPoint /*clientPoint*/) { return false; }
    // The pieces the user has selected; snapping tries them first.
    virtual std::vector<CGPattern*> GetSelectedPatterns() const { return {}; }
    // A tool's reset empties the two lists of marked pieces (the selected
    // pieces stay selected).
    virtual void ClearMarkedPatterns() {}
    // A tool's reset lists the style's pattern errors again, when the
    // program keeps such a list and error checking is on.
    virtual void RefreshErrorList() {}
    // The view's single instance of tool number toolNo (see tool_table.h),
    // for tools that hand a gesture over to another tool; null when the host
    // keeps no tool table.
    virtual CKRVTool* FindTool(int /*toolNo*/) const { return nullptr; }
    // Makes the model point the rulers' zero point (the style keeps it).
    virtual void SetRulerOriginAt(CPoint /*model*/) {}
    // One millimetre of the model becomes one millimetre on the screen; the
    // view's origin stays.
    virtual void ZoomToRealSize() {}
    // The given pieces, in their order, become the selected pieces (the
    // pattern list follows).
    virtual void SetSelectedPatterns(const std::vector<CGPattern*>& /*patterns*/) {}
    // A tool added pieces to the style: the pattern list shows them.
    virtual void PatternsAdded() {}
    // A modeless panel of a tool (the seam tool's linked-seam window, by its
    // dialog id): shown with the choice it shows, or hidden; a choice the
    // user makes in it goes to onChoose. A host without panels ignores it.
    virtual void ShowToolPanel(int /*panelId*/, bool /*shown*/, int /*choice*/,
                               std::function<void(int)> /*onChoose*/) {}
    // Runs a main-window command (command_ids.h) as its menu entry would; a
    // host without a main window ignores it.
    virtual void PostFrameCommand(int /*command*/) {}
    // The main window's length comparison window; null without one.
    virtual ICompareLengthWindow* GetCompareLengthWindow() const { return nullptr; }
};
