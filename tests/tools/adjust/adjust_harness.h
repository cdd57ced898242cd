// The adjust tool on a host that keeps the view's tool table, so that the
// adjust tool finds its sub-tools as it does in the program, with input in
// model units or in a piece's own units. Dialog answers and undo steps come
// from the test host.
#pragma once

#include <memory>
#include <vector>

#include "../tool_harness.h"
#include "tools/adjust/modify_tool.h"
#include "tools/base/tool_table.h"

class CTableToolHost : public CTestToolHost {
public:
    std::vector<std::unique_ptr<CKRVTool>> tools;
    CKRVTool* FindTool(int toolNo) const override {
        return toolNo >= 1 && toolNo <= static_cast<int>(tools.size()) ? tools[toolNo - 1].get() : nullptr;
    }
};

class CAdjustHarness {
public:
    CToolHarness base;
    CTableToolHost host;
    CTModify* modify = nullptr;

    CAdjustHarness() {
        host.style = base.style.get();
        host.tools = CreateTools(&host);
        modify = static_cast<CTModify*>(host.FindTool(8));
        modify->Activate();
    }
    ~CAdjustHarness() {
        for (auto& t : host.tools) t->SetOwnerTool(nullptr);
    }

    CGStyle* Style() const { return host.style; }
    CPoint View(CPoint model) const { return host.style->ModelToView(model); }
    CPoint OnPiece(CGPattern* p, CPoint at) const { return p->PatternToView(at); }

    // Input in client pixels, as the view sends it.
    void MoveV(CPoint v, unsigned flags = 0) { modify->OnMouseMove(flags, v); }
    void ClickV(CPoint v, unsigned flags = 0) {
        modify->OnMouseMove(flags, v);
        modify->OnLButtonDown(flags | MK_LBUTTON, v);
        modify->OnLButtonUp(flags, v);
    }
    void RightClickV(CPoint v, unsigned flags = 0) {
        modify->OnMouseMove(flags, v);
        modify->OnRButtonDown(flags | MK_RBUTTON, v);
        modify->OnRButtonUp(flags, v);
    }
    // A press at one spot and the release at another.
    void DragV(CPoint from, CPoint to, bool right = false) {
        modify->OnMouseMove(0, from);
        if (right) modify->OnRButtonDown(MK_RBUTTON, from);
        else modify->OnLButtonDown(MK_LBUTTON, from);
        modify->OnMouseMove(right ? MK_RBUTTON : MK_LBUTTON, to);
        if (right) modify->OnRButtonUp(0, to);
        else modify->OnLButtonUp(0, to);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            modify->OnDigitDown(c);
            modify->OnDigitUp(c);
        }
    }
    void Key(int (CKRVTool::*down)(), int (CKRVTool::*up)()) {
        (modify->*down)();
        (modify->*up)();
    }
    int UndoSteps() const { return static_cast<int>(host.undoSteps.size()); }

    // A rectangle piece whose second size (L) lies grown by grow units to
    // the right and down of the base size (M): the corners are grade points,
    // except the third (right, bottom), which is graded only by position.
    CGPattern* AddGradedPiece(int w, int h, CPoint offset, CPoint grow) {
        CGPattern* p = AddRectanglePiece(host.style, w, h, offset, 0.0);
        CCtrlPointPtrs points;
        OutlineOf(p)->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points) {
            const CPoint at = cp->m_pPoint->GetPosition(0);
            cp->m_pPoint->SetPosition(1, CPoint(at.x + (at.x > 0 ? grow.x : 0), at.y + (at.y > 0 ? grow.y : 0)));
            cp->m_bGraded = cp != points[2] ? 1 : 0;
        }
        OutlineOf(p)->SetModified(-1);
        return p;
    }
    // A piece whose outline runs through the points with their control-point
    // kinds, placed at offset about centre; its design points in order.
    struct OutlinePiece {
        CGPattern* pattern = nullptr;
        CGPOutline* outline = nullptr;
        std::vector<CGDPoint*> points;
    };
    OutlinePiece AddOutlinePiece(const std::vector<std::pair<CPoint, int>>& corners, CPoint offset, CPoint centre) {
        OutlinePiece out;
        CGStyle* style = host.style;
        out.pattern = style->AddPattern(std::make_unique<CGPattern>(style));
        auto outline = std::make_unique<CGPOutline>(out.pattern);
        for (auto [at, kind] : corners) {
            auto point = std::make_unique<CGDPoint>(out.pattern, RGB(0, 0, 0), 0);
            CGDPoint* raw = point.get();
            out.pattern->AddDesignElement(std::move(point));
            raw->SetPosition(-1, at);
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = kind;
            cp->m_pPoint = raw;
            outline->AddCtrlPointTail(std::move(cp));
            out.points.push_back(raw);
        }
        out.outline = static_cast<CGPOutline*>(out.pattern->AddElement(std::move(outline)));
        out.pattern->AddSizeElement(-1, out.outline);
        out.outline->SetModified(-1);
        out.pattern->SetPlacement(1, offset, centre, 0.0);
        return out;
    }
    static CGPCurve* OutlineOf(CGPattern* p) {
        for (int i = 0; i < p->GetElementCount(); ++i)
            if (p->GetElementAt(i)->GetType() == kOutline) return static_cast<CGPCurve*>(p->GetElementAt(i));
        return nullptr;
    }
    static std::vector<CPoint> Corners(CGPattern* p, int size) {
        CCtrlPointPtrs points;
        OutlineOf(p)->GetCtrlPoints(points);
        std::vector<CPoint> out;
        for (CGPCtrlPoint* cp : points) out.push_back(cp->GetPos(size));
        return out;
    }
};
