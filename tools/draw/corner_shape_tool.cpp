#include "tools/draw/corner_shape_tool.h"

#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"

void CCornerShapeTool::Reset() {
    CKRVTool::Reset();
    m_pickFirst.Clear();
    m_pickSecond.Clear();
    m_points.clear();
}

CPoint CCornerShapeTool::FirstCornerPlaced(int size) const {
    CPoint at = m_pickFirst.m_pt;
    if (size >= 0 && m_pickFirst.m_nKind == kPickPoint && m_pickFirst.m_pDesignPoint)
        at = m_pickFirst.m_pDesignPoint->GetPosition(size);
    return m_pickFirst.m_pPattern ? m_pickFirst.m_pPattern->PatternToModel(at) : at;
}

CPointList CCornerShapeTool::CornersAt(CPoint placed) const {
    CPointList corners = BuildCorners(placed);
    if (CGPattern* pattern = m_pickFirst.m_pPattern)
        for (CPoint& p : corners) p = pattern->ModelToPattern(p);
    return corners;
}

void CCornerShapeTool::DefaultsFromPicks() {
    CGPattern* pattern = m_pickFirst.m_pPattern;
    const CPoint second = CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, pattern);
    CPoint d = second - m_pickFirst.m_pt;
    if (pattern) d = pattern->PatternVectorToViewPt(d.x, d.y);
    SetDefaultValues(d.x, d.y);
}

int CCornerShapeTool::OnMouseMove(unsigned flags, CPoint point) {
    SetPrompt(m_nShapePrompt);
    if (m_pHost) m_pHost->SetToolCursor(m_nShapeCursor);
    CPickContext& ctx = m_pickContext;
    ctx.m_nPickKinds = kDefaultPickKinds;
    ctx.m_pPickPattern = nullptr;
    ctx.m_nPickSize = -1;
    ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
    if (m_nStep == 1) {
        ctx.m_pPickPattern = m_pickFirst.m_pPattern;
        ctx.m_nPickWhat = m_pickFirst.m_pPattern ? kPickWhatPieces : kPickWhatDesign;
        if (m_pickFirst.m_pPattern) ctx.m_nPickSize = m_pickFirst.m_nSize;
    }
    const int result = CKRVTool::OnMouseMove(flags, point);
    if (result && m_nStep == 1) {
        m_pickSecond = ctx.m_pick;
        DefaultsFromPicks();
        Rebuild();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CCornerShapeTool::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    const int accepted = CKRVTool::OnLButtonDown(flags, point);
    if (m_nStep == 0) {
        if (accepted && m_pickContext.m_pick.m_nKind != kPickNone) {
            m_pickFirst = m_pickContext.m_pick;
            m_nStep = 1;
        }
    } else {
        if (accepted) {
            m_pickSecond = m_pickContext.m_pick;
            DefaultsFromPicks();
            Rebuild();
            if (RunShapeDialog()) {
                Rebuild();
                EndOperation();
            }
        }
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return accepted;
}

void CCornerShapeTool::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

void CCornerShapeTool::EndOperation() {
    CGStyle* style = GetStyle();
    if (!style || m_points.size() != 4) {
        CKRVTool::EndOperation();
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return;
    }
    PushUndo();
    const COLORREF colour = ToolSettings().currentLineColor;
    CGPattern* pattern = m_pickFirst.m_pPattern;
    auto newPoint = [&](CPoint at) {
        std::unique_ptr<CGDPoint> p = pattern ? std::make_unique<CGDPoint>(pattern, colour, 0)
                                              : std::make_unique<CGDPoint>(style, colour, 0);
        CGDPoint* raw = p.get();
        if (pattern) pattern->AddDesignElement(std::move(p));
        else style->AddDesignElement(std::move(p));
        raw->SetPosition(-1, at);
        return raw;
    };
    if (!pattern) {
        CGDPoint* q[4];
        for (int i = 0; i < 4; ++i) q[i] = newPoint(m_points[i]);
        const int sides[4][2] = {{0, 3}, {1, 2}, {0, 1}, {3, 2}};
        for (const auto& side : sides) {
            // Corners that coincide (a triangle) make no line between them.
            if (m_points[side[0]] == m_points[side[1]]) continue;
            CDraftLine line = AddDraftLine(style, nullptr, {{q[side[0]]}, {q[side[1]]}}, false);
            if (line.curve) {
                line.curve->GetCtrlPointAt(0)->isGradePoint = 1;
                line.curve->GetCtrlPointAt(1)->isGradePoint = 1;
            }
        }
    } else {
        CGDPoint* first = m_pickFirst.GetOrCreatePoint(style, colour);
        CGDPoint* q[4] = {first, newPoint(m_points[1]), newPoint(m_points[2]), newPoint(m_points[3])};
        const int base = m_pickFirst.m_nSize;
        // The shape goes along with its first corner in the other sizes.
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            if (s == base || !first || first->GetPosition(s) == first->GetPosition(base)) continue;
            const CPointList moved = CornersAt(pattern->PatternToModel(first->GetPosition(s)));
            if (moved.size() != 4) continue;
            for (int i = 1; i < 4; ++i) q[i]->SetPosition(s, moved[i]);
        }
        CDraftLine line = AddDraftLine(style, pattern, {{q[0]}, {q[1]}, {q[2]}, {q[3]}}, true);
        if (line.curve)
            for (int i = 0; i < line.curve->GetCtrlPointCount(); ++i) line.curve->GetCtrlPointAt(i)->isGradePoint = 1;
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CCornerShapeTool::Draw(CDrawContext* dc) {
    CKRVTool::Draw(dc);
    if (!dc || m_points.size() != 4) return;
    CPointList closed = m_points;
    closed.push_back(closed.front());
    DrawMarkLine(dc, m_pickFirst.m_pPattern, closed, ToolSettings().operationMarkColor1);
}
