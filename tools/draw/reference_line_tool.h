// The reference line tool: creates, moves, edits and removes the infinite
// reference lines of the style. It never becomes the current tool: the view
// hands it the mouse while its reference-line capture is on, which a press
// on a ruler (a new line follows the cursor) or the adjust tool's click on
// a reference line starts. A line dragged off the view is removed; Ctrl and
// a press, or a double click, open the dialog that makes a line at a
// distance from the pressed one or changes it.
#pragma once

#include "tools/base/krv_tool.h"
#include "tools/base/tool_dialog.h"

class CGDGuideLine;

inline constexpr int kReferenceLineDialog = 970;   // "基准线"

// The reference-line dialog: the kind of the pressed line comes in; the
// mode (1 horizontal, 2 vertical, 3 angled), the distance (model units) and
// the angle (radians, see ReferenceLineAngleFromDegrees) go out.
class CReferenceLineRequest : public CToolDialogRequest {
public:
    CReferenceLineRequest() : CToolDialogRequest(kReferenceLineDialog) {}
    int unitsPerMM = 10;
    int mode = 1;
    int distance = 0;
    double angle = 0.0;
};

class CTGLine : public CKRVTool {
public:
    enum EState : int {
        kIdle = 0,           // presses pick whole reference lines
        kPressed = 1,        // a line was pressed, not yet moved
        kDragging = 2,       // the line follows the cursor; one undo step
        kNewHorizontal = 3,  // from the horizontal ruler
        kNewVertical = 4,    // from the vertical ruler
        kEditing = 5,        // the dialog changes the pressed line
        kCopying = 6,        // the dialog makes a line from the pressed one
    };

    explicit CTGLine(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTGLine"; }

    void Reset() override;
    // A press on a ruler: a new horizontal (or vertical) line follows the
    // cursor until the button is released. The view starts the capture.
    void StartFromRuler(bool horizontal);
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnLButtonDblClk(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override {}
    void EndOperation() override {}
    int UndoStep() override { return 0; }
    int CanUndoStep() const override { return 0; }
    void Draw(CDrawContext* dc) override;

    int GetState() const { return m_nState; }
    CGDGuideLine* GetPickedLine() const { return m_pLine; }

private:
    // The snapped point in model coordinates (a piece point through its placement).
    CPoint PickInModel() const;
    void CreateLineAtPick();
    void DeletePickedLine();
    void RunDialog();
    void EndCapture();

    int m_nState = kIdle;
    CGDGuideLine* m_pLine = nullptr;
    CPoint m_ptDown;
};
