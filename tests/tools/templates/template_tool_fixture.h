// The sewing-template tool on the harness, with a piece whose outline runs
// through four segment ends (each edge one span), template lines made
// directly on it, and dialog answers that the tests set.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/marks/assistant_line.h"
#include "model/sewing_template/sewing_template.h"
#include "templates/board/board_elements.h"
#include "templates/board/template_defaults.h"
#include "tools/templates/laser_template_tool.h"
#include "tools/templates/template_tool_requests.h"
#include "../tool_harness.h"

struct CTemplateToolFixture : CToolHarness {
    CTLaserTemplate* lt = nullptr;

    CTemplateToolFixture() {
        TemplateDefaults() = CTemplateDefaults();
        lt = Use<CTLaserTemplate>();
    }

    // A w x h piece at the work-area offset; its outline runs through four
    // segment ends, so that each edge is a span of its own.
    CGPattern* AddEdgePiece(int w, int h, CPoint at) {
        CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto outline = std::make_unique<CGPOutline>(pattern);
        for (CPoint c : {CPoint(0, 0), CPoint(w, 0), CPoint(w, h), CPoint(0, h)}) {
            auto cp = std::make_unique<CGPCtrlPoint>(outline.get());
            cp->m_nKind = CPK_SEGMENT_END;
            cp->m_pPoint = AddBoardPointAt(pattern, 0, 0, c);
            outline->AddCtrlPointTail(std::move(cp));
        }
        auto* curve = static_cast<CGPOutline*>(pattern->AddElement(std::move(outline)));
        pattern->AddSizeElement(-1, curve);
        curve->SetModified(-1);
        pattern->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        // Place the piece's origin at `at` in the work area.
        const CPoint origin = pattern->PatternToModel(CPoint(0, 0));
        pattern->SetPlacement(1, CPoint(origin.x - at.x, origin.y - at.y), CPoint(0, 0), 0.0);
        return pattern;
    }
    static CGPCurve* OutlineOf(CGPattern* pattern) {
        CGPPrimitive* e = nullptr;
        pattern->FindSizeElementByType(0, kOutline, e);
        return dynamic_cast<CGPCurve*>(e);
    }
    // A straight template line between two new points of the piece.
    CGPLaserTemplate* AddStraightLine(CGPattern* pattern, CPoint from, CPoint to, int mode = kTemplateSewing) {
        CGPLaserTemplate::SegmentList records;
        auto r = std::make_unique<CGQuiltSegment>();
        r->m_pStart = AddBoardPointAt(pattern, 0, 0, from);
        r->m_pEnd = AddBoardPointAt(pattern, 0, 0, to);
        records.push_back(std::move(r));
        CTemplateParams p = MarkParamsFromDefaults(TemplateDefaults(), mode, 10, 2);
        return AddTemplateElement(pattern, p, std::move(records));
    }
    static std::vector<CGPLaserTemplate*> Templates(const CGPattern* pattern) {
        std::vector<CGPLaserTemplate*> out;
        GetTemplateElements(pattern, out);
        return out;
    }
    // Model point of a piece point.
    static CPoint OnPiece(CGPattern* pattern, CPoint p) { return pattern->PatternToModel(p); }

    // The template dialog answers with these changes (or cancels).
    void AnswerTemplateDialog(std::function<void(CSewTemplateRequest&)> edit, bool ok = true) {
        host.dialogAnswers[kSewTemplateDialog] = [edit, ok](CToolDialogRequest& r) {
            if (edit) edit(static_cast<CSewTemplateRequest&>(r));
            return ok;
        };
    }
    // A drag from a to b (model units) with the left button.
    void Drag(CPoint a, CPoint b) {
        tool->OnMouseMove(0, View(a));
        tool->OnLButtonDown(MK_LBUTTON, View(a));
        tool->OnMouseMove(MK_LBUTTON, View(b));
        tool->OnLButtonUp(0, View(b));
    }
    int DialogsShown(int id) const {
        return static_cast<int>(std::count(host.dialogsShown.begin(), host.dialogsShown.end(), id));
    }
};
