// Boards from pieces and regular template pieces of the sewing-template tool.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/geometry.h"
#include "model/curves/curve_kinds.h"
#include "model/document/default_grain_line.h"
#include "model/element_registry.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "templates/board/board_elements.h"
#include "templates/board/template_board.h"
#include "templates/board/template_defaults.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/laser_template_tool.h"
#include "tools/templates/template_tool_requests.h"

namespace {

CBoardContext BoardContextFromSettings() {
    CBoardContext context;
    context.colour = ToolSettings().currentLineColor;
    context.lineWidth = ToolSettings().currentLineWidth;
    context.defaults = TemplateDefaults();
    return context;
}

bool HasTemplates(const CGPattern* pattern) {
    std::vector<CGPLaserTemplate*> templates;
    return GetTemplateElements(pattern, templates) > 0;
}

}  // namespace

CRect CTLaserTemplate::GetPatternRect(CGPattern* pattern) const {
    if (!pattern || !GetStyle()) return CRect();
    CGPPrimitive* e = nullptr;
    const int base = GetStyle()->GetBaseSize();
    if (!pattern->FindSizeElementByType(base, kOutline, e)) return CRect();
    CPointList seam;
    e->GetSeamLinePoints(base, seam);
    for (CPoint& p : seam) p = pattern->PatternToModel(p);
    CRect r = GetPolylineRect(seam);
    r.NormalizeRect();
    return r;
}

void CTLaserTemplate::BoardFromPiece(CGPattern* pattern) {
    CGStyle* style = GetStyle();
    if (!style || !pattern) return;
    m_boardPatterns.clear();
    std::vector<CGPLaserTemplate*> templates;
    GetTemplateElements(pattern, templates);
    const bool hasLines = std::any_of(templates.begin(), templates.end(), [](CGPLaserTemplate* t) {
        return t->GetMode() != kTemplateCircleMark && t->GetMode() != kTemplateSquareMark;
    });
    if (!hasLines) {
        const CRect r = GetPatternRect(pattern);
        for (int i = 0; i < style->GetPatternCount(); ++i) {
            CGPattern* q = style->GetPatternAt(i);
            if (q == pattern || !q->IsInWorkArea() || q->IsLinkedTwin() || !HasTemplates(q)) continue;
            const CRect rq = GetPatternRect(q);
            if (r.PtInRect(rq.TopLeft()) && r.PtInRect(CPoint(rq.right, rq.top)) &&
                r.PtInRect(CPoint(rq.left, rq.bottom)) && r.PtInRect(rq.BottomRight()))
                m_boardPatterns.push_back(q);
        }
    }
    if (!m_boardPatterns.empty()) {
        MoveAllToBoard(pattern, m_boardPatterns);
    } else if (!templates.empty()) {
        GenerateTemplateBoards({pattern});
    } else {
        std::vector<CGPattern*> selected = m_pHost ? m_pHost->GetSelectedPatterns() : std::vector<CGPattern*>();
        if (selected.empty()) {
            CKRVTool::OnRButtonDown(0, m_ptCursor);
        } else {
            std::vector<CGPattern*> once;
            for (CGPattern* p : selected)
                if (std::find(once.begin(), once.end(), p) == once.end()) once.push_back(p);
            GenerateTemplateBoards(once);
        }
    }
}

void CTLaserTemplate::MoveAllToBoard(CGPattern* board, const std::vector<CGPattern*>& list) {
    if (!board || list.empty()) return;
    PushUndo();
    const CBoardContext context = BoardContextFromSettings();
    for (CGPattern* q : list) MoveTemplatesToBoard(q, board, context);
    CommitUndo();
}

void CTLaserTemplate::GenerateTemplateBoards(std::vector<CGPattern*> list) {
    CGStyle* style = GetStyle();
    if (!style || !m_pHost) return;
    m_boardRects.clear();
    m_boardPreviews.clear();
    list.erase(std::remove_if(list.begin(), list.end(), [](CGPattern* p) { return !HasTemplates(p); }), list.end());
    if (list.empty()) return;
    const int base = style->GetBaseSize();
    for (CGPattern* p : list) m_boardRects.push_back(BoardSourceRect(p, base));
    for (const CRect& r : m_boardRects)
        m_boardPreviews.push_back({r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom), r.TopLeft()});
    m_nStep = kStateBoardDialog;
    m_bDialogOpen = 1;
    const CTemplateDefaults& d = TemplateDefaults();
    const int upm = style->GetUnitsPerMM();
    CTemplateBoardRequest request;
    request.unitsPerMM = upm;
    request.values = CBoardSpacing{UnitsFromTenThousandths(d.boardTop, upm), UnitsFromTenThousandths(d.boardBottom, upm),
                                   UnitsFromTenThousandths(d.boardLeft, upm), UnitsFromTenThousandths(d.boardRight, upm),
                                   d.boardSide, UnitsFromTenThousandths(d.boardRadius, upm)};
    request.preview = [this](const CBoardSpacing& values) { UpdateBoardPreview(values); };
    if (m_pHost->RunToolDialog(request)) {
        CBoardSpacing v = request.values;
        v.top = std::abs(v.top);
        v.bottom = std::abs(v.bottom);
        v.left = std::abs(v.left);
        v.right = std::abs(v.right);
        v.radius = std::abs(v.radius);
        CTemplateDefaults& stored = TemplateDefaults();
        auto keep = [upm](int units) { return UnitsToTenThousandths(units, upm); };
        stored.boardTop = keep(v.top);
        stored.boardBottom = keep(v.bottom);
        stored.boardLeft = keep(v.left);
        stored.boardRight = keep(v.right);
        stored.boardSide = v.side;
        stored.boardRadius = keep(v.radius);
        PushUndo();
        const CBoardContext context = BoardContextFromSettings();
        for (CGPattern* p : list) MakeTemplateBoard(p, v, context);
        CommitUndo();
    }
    m_bDialogOpen = 0;
}

void CTLaserTemplate::UpdateBoardPreview(const CBoardSpacing& values) {
    CGStyle* style = GetStyle();
    if (!style) return;
    CBoardSpacing v = values;
    v.top = std::abs(v.top);
    v.bottom = std::abs(v.bottom);
    v.left = std::abs(v.left);
    v.right = std::abs(v.right);
    v.radius = std::abs(v.radius);
    const double tol = 0.05 * style->GetUnitsPerMM();
    m_boardPreviews.resize(m_boardRects.size());
    for (size_t i = 0; i < m_boardRects.size(); ++i)
        m_boardPreviews[i] = BoardPreviewOutline(GrowBoardRect(m_boardRects[i], v), v.side, v.radius, tol);
    if (m_pHost) m_pHost->InvalidateView();
}

CGPattern* CTLaserTemplate::CreateRegularTemplate(int w, int h, int r, int a, int b, int c, int d) {
    CGStyle* style = GetStyle();
    if (!style || w == 0 || h == 0) return nullptr;
    PushUndo();
    const int upm = style->GetUnitsPerMM();
    const int sizes = style->GetSizeCount();
    const COLORREF colour = ToolSettings().currentLineColor;
    const CPoint corner = style->ViewToModel(m_ptBoxStart);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style));
    pattern->SetPlacement(1, style->GetViewOrigin(), CPoint(0, 0), 0.0);
    // The placement maps the piece's own coordinates onto the work area.
    const CPoint at = pattern->ModelToPattern(corner);
    auto outline = std::make_unique<CGPOutline>(pattern);
    std::vector<std::unique_ptr<CGPCtrlPoint>> points;
    for (const CBoardPoint& p : RegularTemplateOutline(at, w, h, r)) {
        auto cp = std::make_unique<CGPCtrlPoint>(outline.get());
        cp->m_nKind = p.kind;
        cp->m_nAttr1 = p.kind == 8 ? 0 : 1;
        cp->m_pPoint = AddBoardPointAt(pattern, colour, 0, p.pt);
        points.push_back(std::move(cp));
    }
    CGPCurve* raw = outline.get();
    pattern->AddElement(std::move(outline));
    pattern->AddSizeElement(-1, raw);
    raw->SetCtrlPoints(std::move(points), true);
    raw->SetModified(-1);
    // The element kinds register on the first lookup; the grain line's
    // constructor comes with them.
    FindPieceKind(kGrainLine, 0);
    CreateDefaultGrainLine(pattern, CGrainLineDefaults{});
    // The grain line lies short under the middle of the top edge.
    CGPPrimitive* grain = nullptr;
    if (pattern->FindSizeElementByType(style->GetBaseSize(), kGrainLine, grain)) {
        CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
        auto* p1 = grain->GetEndElements(e1, e2) ? dynamic_cast<CGDPoint*>(e1) : nullptr;
        auto* p2 = dynamic_cast<CGDPoint*>(e2);
        if (p1 && p2) {
            const CPoint m((at.x + SatAdd(at.x, w)) / 2, at.y);
            CPoint q1, q2;
            PointAtDistanceToward(m, at, 0.5 * upm, q1);
            PointAtDistanceToward(m, CPoint(SatAdd(at.x, w), at.y), 0.5 * upm, q2);
            p1->SetPosition(-1, CPoint(q1.x, q1.y + upm));
            p2->SetPosition(-1, CPoint(q2.x, q2.y + upm));
            grain->SetModified(-1);
        }
    }
    if (a > 0 || b > 0 || c > 0 || d > 0) {
        const CPoint p1(at.x + c, at.y + a), p2(at.x + w - d, at.y + a), p3(at.x + w - d, at.y + h - b),
            p4(at.x + c, at.y + h - b);
        CGDPoint* corners[4] = {AddBoardPointAt(pattern, colour, 0, p1), AddBoardPointAt(pattern, colour, 0, p2),
                                AddBoardPointAt(pattern, colour, 0, p3), AddBoardPointAt(pattern, colour, 0, p4)};
        for (int i = 0; i < 4; ++i) {
            CtrlPointOwnedList cps;
            for (CGDPoint* end : {corners[i], corners[(i + 1) % 4]}) {
                auto cp = std::make_unique<CGDCtrlPoint>();
                cp->kind = 1;
                cp->designPoint = end;
                cp->extraFlag = 1;
                cps.push_back(std::move(cp));
            }
            CGDCurve* side = AddBoardCurve(pattern, colour, 1, 0, std::move(cps));
            if (side) side->SetLineWidth(ToolSettings().currentLineWidth);
            ShowAsAssistantLine(pattern, side);
        }
        auto record = std::make_unique<CGQuiltSegment>();
        record->m_pStart = corners[2];
        record->m_pEnd = AddBoardPointAt(pattern, colour, 0, CPoint(SatAdd(p3.x, 10 * upm), p3.y));
        CGPLaserTemplate::SegmentList records;
        records.push_back(std::move(record));
        CTemplateParams params = MarkParamsFromDefaults(TemplateDefaults(), kTemplateSquareMark, upm, sizes);
        AddTemplateElement(pattern, params, std::move(records));
    }
    CommitUndo();
    if (m_pHost) m_pHost->InvalidateView();
    return pattern;
}
