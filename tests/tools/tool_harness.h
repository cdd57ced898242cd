// The harness of the tool tests: a small fixture style (two sizes, 10 units
// per mm, a view of 5 units per pixel, so that the grab radius of 10 pixels
// is 50 units), a tool on the test host, and input in model units: each
// click or move is mapped to the view pixel the model point lies on, as the
// view would send it. Assertions look at the style, the undo steps the host
// kept and the drawing calls of an offscreen render.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "platform/recording_draw_context.h"
#include "fixture_piece.h"
#include "test_tool_host.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/krv_tool.h"
#include "tools/base/snap_index.h"
#include "tools/base/tool_settings.h"

inline constexpr double kHarnessScale = 5.0;   // model units per pixel

class CToolHarness {
public:
    std::unique_ptr<CGStyle> style;
    CTestToolHost host;
    std::unique_ptr<CKRVTool> tool;

    CToolHarness() {
        ToolSettings() = CToolSettings();
        style = std::make_unique<CGStyle>("T", "fixture", "", "", "", 141, 10);
        style->InsertSize(0, "M", 0, 1, "", 1);
        style->InsertSize(1, "L", 0, 1, "", 0);
        style->SetBaseSize(0);
        style->SetViewTransform(kHarnessScale, CPoint(0, 0));
        host.style = style.get();
        SharedSnapIndex().Invalidate();
    }
    ~CToolHarness() {
        tool.reset();
        SharedSnapIndex().Update(nullptr);
    }

    template <class Tool> Tool* Use() {
        tool = std::make_unique<Tool>(&host);
        tool->Activate();
        return static_cast<Tool*>(tool.get());
    }

    // ---- Fixture elements ----
    CGDPoint* AddPoint(CPoint at, CPoint atLarge, int shown = 0) {
        auto p = std::make_unique<CGDPoint>(style.get(), RGB(0, 0, 0), shown);
        CGDPoint* raw = p.get();
        style->AddDesignElement(std::move(p));
        raw->SetPosition(0, at);
        raw->SetPosition(1, atLarge);
        return raw;
    }
    CGDPoint* AddPoint(CPoint at) { return AddPoint(at, at); }
    // A shown structure line through the points (corner points).
    CGDCurve* AddLine(std::vector<CGDPoint*> points, int closed = 0) {
        auto curve = std::make_unique<CGDCurve>(style.get(), RGB(0, 0, 0), 1);
        CtrlPointOwnedList list;
        for (CGDPoint* p : points) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->kind = 1;
            cp->designPoint = p;
            list.push_back(std::move(cp));
        }
        curve->SetCtrlPoints(std::move(list));
        curve->SetClosed(closed);
        CGDCurve* raw = curve.get();
        style->AddDesignElement(std::move(curve));
        return raw;
    }
    CGDCurve* AddLine(CPoint a, CPoint b) { return AddLine({AddPoint(a), AddPoint(b)}); }
    // A rectangular piece w x h (its outline through four corner points),
    // placed in the work area at offset with a turn of angle about its centre.
    CGPattern* AddPiece(int w, int h, CPoint offset, double angle) {
        return AddRectanglePiece(style.get(), w, h, offset, angle);
    }

    // ---- Input in model units (or in a piece's own units) ----
    CPoint View(CPoint model) const { return style->ModelToView(model); }
    CPoint ViewOnPiece(CGPattern* pattern, CPoint p) const { return pattern->PatternToView(p); }
    int Move(CPoint model, unsigned flags = 0) { return tool->OnMouseMove(flags, View(model)); }
    void Click(CPoint model, unsigned flags = 0) {
        tool->OnMouseMove(flags, View(model));
        tool->OnLButtonDown(flags | MK_LBUTTON, View(model));
        tool->OnLButtonUp(flags, View(model));
    }
    void ClickView(CPoint view, unsigned flags = 0) {
        tool->OnMouseMove(flags, view);
        tool->OnLButtonDown(flags | MK_LBUTTON, view);
        tool->OnLButtonUp(flags, view);
    }
    void RightClick(CPoint model, unsigned flags = 0) {
        tool->OnMouseMove(flags, View(model));
        tool->OnRButtonDown(flags | MK_RBUTTON, View(model));
        tool->OnRButtonUp(flags, View(model));
    }
    void RightClickView(CPoint view, unsigned flags = 0) {
        tool->OnMouseMove(flags, view);
        tool->OnRButtonDown(flags | MK_RBUTTON, view);
        tool->OnRButtonUp(flags, view);
    }
    // Keys as the view sends them: digits, other characters, Enter.
    void Type(const std::string& text) {
        for (char c : text) {
            if (c >= '0' && c <= '9') {
                tool->OnDigitDown(c);
                tool->OnDigitUp(c);
            } else {
                tool->OnCharDown(c);
                tool->OnCharUp(c);
            }
        }
    }
    void Enter() {
        tool->OnEnterDown();
        tool->OnEnterUp();
    }
    void Esc() { tool->Cancel(); }

    // ---- What the tool left ----
    int UndoSteps() const { return static_cast<int>(host.undoSteps.size()); }
    std::vector<CGDCurve*> Curves() const {
        std::vector<CGDCurve*> out;
        for (int i = 0; i < style->GetDesignElementCount(); ++i) {
            CGDPPrimitive* e = style->GetDesignElementAt(i);
            if (e->GetType() == kDesignCurve) out.push_back(static_cast<CGDCurve*>(e));
        }
        return out;
    }
    static std::vector<CPoint> CtrlPositions(const CGDCurve* curve, int size) {
        std::vector<CPoint> out;
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i)
            out.push_back(curve->GetCtrlPointAt(i)->designPoint->GetPosition(size));
        return out;
    }
    static std::vector<int> CtrlKinds(const CGDCurve* curve) {
        std::vector<int> out;
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) out.push_back(curve->GetCtrlPointAt(i)->kind);
        return out;
    }
    // The tool's feedback drawn offscreen.
    std::vector<CDrawRecord> Render() {
        CRecordingDrawContext dc;
        tool->Draw(&dc);
        return dc.records;
    }
};
