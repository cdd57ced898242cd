#include "tools/templates/stitch_attr_tool.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "geometry/polylines.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

constexpr int kStitchAttrCursor = 1166;
constexpr int kStitchBandClickPixels = 10;
constexpr int kStitchLabelDrop = 20;   // pixels below the point
constexpr int kStitchSideMarkPixels = 15;

bool StitchPickableKind(int kind) { return kind == 1 || kind == 16 || kind == 32 || kind == 64; }

// Every pickable control point of the piece in the base size, in element
// and control-point order, with its base-size position.
void ForEachStitchPoint(CGPattern* p, int base, bool assistantOnly,
                        const std::function<void(const CSelectedPoint&, CPoint)>& visit) {
    if (base < 0 || base >= p->GetSizeCount()) return;
    for (CGPPrimitive* e : p->GetSizeElements(base)) {
        if (!e) continue;
        const int type = e->GetType();
        if ((type == kOutline || type == kInnerOutline) && !assistantOnly) {
            auto* curve = dynamic_cast<CGPCurve*>(e);
            for (int i = 0; curve && i < curve->GetCtrlPointCount(); ++i) {
                CGPCtrlPoint* c = curve->GetCtrlPointByIndex(i);
                if (!c || !c->m_pPoint || !StitchPickableKind(c->m_nKind)) continue;
                CSelectedPoint sp;
                sp.pattern = p;
                sp.link.m_pPieceCtrlPoint = c;
                sp.link.m_pPieceElement = e;
                sp.link.m_nSize = base;
                visit(sp, c->m_pPoint->GetPosition(base));
            }
        } else if (type == kAssistantLine && CGPattern::IsElementVisible(e)) {
            auto* curve = dynamic_cast<CGDCurve*>(e->GetDesignElement());
            if (!curve) continue;
            CtrlPointList points;
            curve->GetCtrlPoints(points);
            for (CGDCtrlPoint* c : points) {
                if (!c || !c->designPoint || c->kind != 1) continue;
                CSelectedPoint sp;
                sp.pattern = p;
                sp.link.m_pDesignCtrlPoint = c;
                sp.link.m_pPieceElement = e;
                sp.link.m_nSize = base;
                visit(sp, c->designPoint->GetPosition(base));
            }
        }
    }
}

}  // namespace

CTStitchParam::CTStitchParam(IToolHost* host)
    : CTemplatePanelTool(host, kStitchAttrPanel, &m_panel), m_panel(this) {}

int CTStitchParam::FindSelectedIndex(const CGDPoint* point, const std::vector<CSelectedPoint>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].link.GetDesignPoint() == point) return static_cast<int>(i);
    return -1;
}

void CTStitchParam::Reset() {
    CKRVTool::Reset();
    m_selection.clear();
    m_candidates.clear();
    m_hasHover = false;
    m_hover = CSelectedPoint();
}

bool CTStitchParam::CollectPointsInRect(CPoint a, CPoint b, bool assistantOnly,
                                        std::vector<CSelectedPoint>& list) const {
    CGStyle* style = GetStyle();
    if (!style || a == b) return false;
    const CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    const std::size_t before = list.size();
    for (CGPattern* p : ScopePieces(1)) {
        ForEachStitchPoint(p, style->GetBaseSize(), assistantOnly, [&](const CSelectedPoint& sp, CPoint at) {
            const CPoint v = p->PatternToView(at);
            if (v.x < r.left || v.x > r.right || v.y < r.top || v.y > r.bottom) return;
            if (FindSelectedIndex(sp.link.GetDesignPoint(), list) >= 0) return;
            list.push_back(sp);
        });
    }
    return list.size() > before;
}

bool CTStitchParam::PickPointAt(CPoint view, CSelectedPoint& out) const {
    CGStyle* style = GetStyle();
    if (!style) return false;
    double best = GetSnapTolerance();
    bool found = false;
    for (CGPattern* p : ScopePieces(1)) {
        const CPoint q = p->ViewToPattern(view);
        ForEachStitchPoint(p, style->GetBaseSize(), false, [&](const CSelectedPoint& sp, CPoint at) {
            const double d = std::hypot(double(q.x) - at.x, double(q.y) - at.y);
            if (d <= best) {
                best = d;
                out = sp;
                found = true;
            }
        });
    }
    return found;
}

int CTStitchParam::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kStitchAttrCursor);
    m_ptCursor = point;
    m_candidates.clear();
    ClearTipTexts();
    int result = 0;
    if (m_bRubberBand) {
        m_ptBandEnd = point;
        result = CollectPointsInRect(m_ptBandStart, point, (flags & MK_SHIFT) != 0, m_candidates) ? 1 : 0;
    } else {
        m_hasHover = PickPointAt(point, m_hover);
        result = m_hasHover ? 1 : 0;
    }
    Repaint();
    return result;
}

void CTStitchParam::SelectPiecesOfSelection() {
    // The pieces of the selected points become the selected pieces; the
    // window follows the tool's selection through the host.
    std::vector<CGPattern*> pieces;
    for (const CSelectedPoint& p : m_selection)
        if (p.pattern && std::find(pieces.begin(), pieces.end(), p.pattern) == pieces.end()) pieces.push_back(p.pattern);
    if (m_pHost) m_pHost->SetSelectedPatterns(pieces);
    Repaint();
}

int CTStitchParam::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_bRubberBand) return OnLButtonUp(flags, point);
    if (m_hasHover) {
        m_selection.assign(1, m_hover);
        m_panel.UpdateControls();
        Repaint();
        return 0;
    }
    BeginRubberBand(point);
    Repaint();
    return 1;
}

int CTStitchParam::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (!m_bRubberBand) return 0;
    int result = 0;
    if (m_candidates.empty() && Distance(point, m_ptBandStart) < kStitchBandClickPixels) {
        result = m_selection.empty() ? 0 : 1;
        m_selection.clear();
    } else {
        for (const CSelectedPoint& c : m_candidates) {
            if (FindSelectedIndex(c.link.GetDesignPoint(), m_selection) >= 0) continue;
            m_selection.push_back(c);
            result = 1;
        }
    }
    EndRubberBand();
    m_candidates.clear();
    SelectPiecesOfSelection();
    m_panel.UpdateControls();
    return result;
}

int CTStitchParam::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_bRubberBand) return 1;
    return CKRVTool::OnRButtonDown(flags, point);
}

int CTStitchParam::OnRButtonUp(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    return 1;
}

void CTStitchParam::Cancel() {
    Reset();
    Repaint();
    m_panel.UpdateControls();
}

void CTStitchParam::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    Repaint();
}

int CTStitchParam::UndoStep() {
    if (m_bRubberBand) {
        EndRubberBand();
        OnMouseMove(0, m_ptCursor);
        return 1;
    }
    if (m_selection.empty()) return 0;
    m_selection.pop_back();
    SelectPiecesOfSelection();
    m_panel.UpdateControls();
    return 1;
}

void CTStitchParam::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const COLORREF mark = ToolSettings().operationMarkColor1;
    const int base = style->GetBaseSize();
    const auto drawPoint = [&](const CSelectedPoint& p) {
        CGDPoint* d = p.link.GetDesignPoint();
        if (!d) return;
        if (p.link.GetGradeFlag()) DrawMarkTarget(dc, p.pattern, d->GetPosition(base), mark);
        else DrawMarkDot(dc, p.pattern, d->GetPosition(base), mark);
    };
    for (const CSelectedPoint& p : m_selection) drawPoint(p);
    for (const CSelectedPoint& p : m_candidates) drawPoint(p);
    if (!m_bRubberBand && m_hasHover) drawPoint(m_hover);
    CKRVTool::Draw(dc);
    if (m_panel.m_adjustOpen) DrawSideMarks(dc);
    else if (m_panel.m_showAll) DrawPointAttributes(dc);
}

void CTStitchParam::DrawSideMarks(CDrawContext* dc) const {
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    const double d = kStitchSideMarkPixels * GetSnapTolerance() / std::max(ToolSettings().grabRadius, 1);
    const COLORREF oldColour = dc->SetTextColor(ToolSettings().operationMarkColor1);
    for (const CSelectedPoint& sp : m_selection) {
        CGDPoint* point = sp.link.GetDesignPoint();
        if (!point || !sp.pattern) continue;
        const CPoint p = point->GetPosition(base);
        CPoint a, b, one, two;
        if (!StitchSideNeighbours(sp.pattern, base, p, a, b) || !StitchSideMarks(a, p, b, d, one, two)) continue;
        const CPoint v1 = sp.pattern->PatternToView(one), v2 = sp.pattern->PatternToView(two);
        dc->TextOut(v1.x, v1.y, "1");
        dc->TextOut(v2.x, v2.y, "2");
    }
    dc->SetTextColor(oldColour);
}

void CTStitchParam::DrawPointAttributes(CDrawContext* dc) const {
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    const CToolSettings& settings = ToolSettings();
    LOGFONT font = dc->GetCurrentFont();
    font.lfHeight = settings.tipFontHeight;
    font.lfEscapement = 0;
    CSelectObject<LOGFONT> selectFont(*dc, font);
    const COLORREF oldColour = dc->SetTextColor(settings.operationMarkColor1);
    const int lineHeight = std::abs(settings.tipFontHeight) + 4;
    for (CGPattern* p : ScopePieces(1)) {
        ForEachStitchPoint(p, base, false, [&](const CSelectedPoint& sp, CPoint at) {
            const std::vector<std::string> lines = StitchAttributeLabel(GetStitchSpeed(sp), GetStitchRecord(sp), upm);
            CPoint v = p->PatternToView(at);
            v.y += kStitchLabelDrop;
            for (const std::string& line : lines) {
                dc->TextOut(v.x, v.y, line);
                v.y += lineHeight;
            }
        });
    }
    dc->SetTextColor(oldColour);
}
