#include "tools/templates/auto_sort_template.h"

#include <algorithm>
#include <cmath>

#include "geometry/circles.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/stitch_dialog_requests.h"
#include "tools/templates/template_pick.h"

namespace {

constexpr int kAutoSortCursor = 2794;
constexpr int kAutoSortPrompt = 40146;   // "框选被排列的缝制线,并靠近头点单击起始的缝制线"
constexpr double kParallelTolerance = 0.08726646259972222;   // 5 degrees
constexpr double kSortFullTurn = 6.283185307179586;
constexpr COLORREF kAutoSortChosenColour = RGB(0, 255, 0);

bool ArrangedMode(int mode) { return mode != kTemplateCircleMark && mode != kTemplateSquareMark; }

// One line during an arrangement: its element, its reverse flag and its
// points in the present sewing direction (base size).
struct SewOrderLine {
    CGPLaserTemplate* element = nullptr;
    int reversed = 0;
    CPointList points;
};

CPointList SewOrderPoints(CGPLaserTemplate* t) {
    CPointList points;
    const CGStyle* style = t->GetPattern() ? t->GetPattern()->GetStyle() : nullptr;
    t->GetLinePoints(style ? style->GetBaseSize() : 0, points);
    return points;
}

std::vector<CGPLaserTemplate*> PieceTemplates(const CGPattern* piece) {
    std::vector<CGPLaserTemplate*> out;
    for (int i = 0; piece && i < piece->GetElementCount(); ++i) {
        CGPPrimitive* e = piece->GetElementAt(i);
        if (e && e->GetType() == kLaserTemplate) out.push_back(static_cast<CGPLaserTemplate*>(e));
    }
    return out;
}

bool NearlyParallel(double a) { return a < kParallelTolerance || kSortFullTurn - a < kParallelTolerance; }

// The click is strictly nearer the last point than the first.
bool ClickNearEnd(const CPointList& points, CPoint click) {
    return Distance(click, points.back()) < Distance(click, points.front());
}

void ReverseLine(SewOrderLine& line) {
    line.reversed = !line.reversed;
    std::reverse(line.points.begin(), line.points.end());
}

double SquaredFootDistance(CPoint p, const CPointList& ref) {
    CPoint foot = ref.front();
    if (ref.size() >= 2 && ref[0] != ref[1]) ProjectPointOnLine(ref[0], ref[1], p, foot);
    const double dx = double(p.x) - foot.x, dy = double(p.y) - foot.y;
    return dx * dx + dy * dy;
}

}  // namespace

CAutoSortChoices& AutoSortChoices() {
    static CAutoSortChoices choices;
    return choices;
}

int SewOrderVariant(int scope, int effect) { return (scope == 1 ? 3 : 1) + (effect == 1 ? 1 : 0); }

bool CollectSewOrderCandidates(CGPLaserTemplate* start, CPoint click, const std::vector<CGPLaserTemplate*>& chosen,
                               CSewOrderCandidates& out) {
    out = CSewOrderCandidates();
    if (!start || !ArrangedMode(start->GetMode())) return false;
    if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), start) == chosen.end()) return false;
    const CPointList s = SewOrderPoints(start);
    if (s.size() < 2) return false;   // no starting segment
    CPoint a = s[0], b = s[1];
    if (ClickNearEnd(s, click)) {
        a = s[s.size() - 1];
        b = s[s.size() - 2];
    }
    const std::vector<CGPLaserTemplate*> pool = chosen.empty() ? PieceTemplates(start->GetPattern()) : chosen;
    for (CGPLaserTemplate* t : pool) {
        if (t == start || !ArrangedMode(t->GetMode())) continue;
        out.all.push_back(t);
        const CPointList r = SewOrderPoints(t);
        if (r.size() < 2) continue;
        if (NearlyParallel(AngleBetweenLines(a, b, r[0], r[1]))) {
            out.parallel.push_back(t);
            out.parallelReversed.push_back(0);
        } else if (NearlyParallel(AngleBetweenLines(a, b, r[r.size() - 1], r[r.size() - 2]))) {
            out.parallel.push_back(t);
            out.parallelReversed.push_back(1);
        }
    }
    return true;
}

CSewOrderPlan PlanSewingOrder(CGPLaserTemplate* start, CPoint click, const CSewOrderCandidates& candidates,
                              int variant, int startNumber) {
    CSewOrderPlan plan;
    // The piece's present order; equal numbers keep the element order.
    std::vector<CGPLaserTemplate*> old = PieceTemplates(start->GetPattern());
    std::stable_sort(old.begin(), old.end(), [](const CGPLaserTemplate* x, const CGPLaserTemplate* y) {
        return x->GetLinkIndex() < y->GetLinkIndex();
    });
    const bool parallelOnly = variant >= 3;
    std::vector<SewOrderLine> pool;
    const std::vector<CGPLaserTemplate*>& arranged = parallelOnly ? candidates.parallel : candidates.all;
    for (std::size_t i = 0; i < arranged.size(); ++i) {
        SewOrderLine line{arranged[i], 0, SewOrderPoints(arranged[i])};
        if (parallelOnly && candidates.parallelReversed[i]) line.reversed = 1;
        pool.push_back(line);
    }
    std::erase_if(old, [&](CGPLaserTemplate* t) {
        return t == start || std::find(arranged.begin(), arranged.end(), t) != arranged.end();
    });

    std::vector<SewOrderLine> placed;
    placed.push_back({start, 0, SewOrderPoints(start)});
    if (ClickNearEnd(placed[0].points, click)) ReverseLine(placed[0]);
    while (!pool.empty()) {
        const CPointList& last = placed.back().points;
        std::size_t pick = 0;
        if (!parallelOnly) {
            const CPoint q = variant == 1 ? last.front() : last.back();
            CPointList firsts, lasts;
            for (const SewOrderLine& l : pool) {
                firsts.push_back(l.points.empty() ? CPoint() : l.points.front());
                lasts.push_back(l.points.empty() ? CPoint() : l.points.back());
            }
            int dF = 0, dL = 0;
            const CPoint nearFirst = NearestListPoint(q, firsts, dF);
            const CPoint nearLast = NearestListPoint(q, lasts, dL);
            const bool byLast = dL < dF;
            const CPointList& ends = byLast ? lasts : firsts;
            pick = static_cast<std::size_t>(std::find(ends.begin(), ends.end(), byLast ? nearLast : nearFirst) -
                                            ends.begin());
            if (byLast) ReverseLine(pool[pick]);
        } else {
            double best = 0;
            for (std::size_t i = 0; i < pool.size(); ++i) {
                const CPointList& p = pool[i].points;
                if (p.empty()) continue;
                const double d = SquaredFootDistance(pool[i].reversed ? p.back() : p.front(), last);
                if (i == 0 || d < best) {
                    best = d;
                    pick = i;
                }
            }
            if (pool[pick].reversed) std::reverse(pool[pick].points.begin(), pool[pick].points.end());
        }
        placed.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<long>(pick));
    }
    if (variant == 4)
        for (std::size_t i = 1; i < placed.size(); i += 2) ReverseLine(placed[i]);

    std::vector<CGPLaserTemplate*> fresh;
    for (const SewOrderLine& l : placed) {
        fresh.push_back(l.element);
        if (l.reversed) plan.reversed.push_back(l.element);
    }
    const auto at = startNumber >= 1 && startNumber - 1 < static_cast<int>(old.size()) ? old.begin() + (startNumber - 1)
                                                                                       : old.end();
    old.insert(at, fresh.begin(), fresh.end());
    const auto square = std::find_if(old.begin(), old.end(),
                                     [](const CGPLaserTemplate* t) { return t->GetMode() == kTemplateSquareMark; });
    if (square != old.end()) std::rotate(old.begin(), square, square + 1);
    plan.order = old;
    return plan;
}

void ApplySewingOrder(const CSewOrderPlan& plan) {
    for (CGPLaserTemplate* t : plan.reversed) t->SetReversed(!t->IsReversed());
    for (std::size_t i = 0; i < plan.order.size(); ++i) plan.order[i]->SetLinkIndex(static_cast<int>(i));
}

void CTAutoSortTemplate::Reset() {
    CKRVTool::Reset();
    m_chosen.clear();
}

int CTAutoSortTemplate::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kAutoSortCursor);
    CGStyle* style = GetStyle();
    CPickContext& ctx = m_pickContext;
    ctx.m_nPickWhat = kPickWhatPieces;
    ctx.m_nPickKinds = kSnapPieceElements;
    ctx.m_nPieceTypes = kLaserTemplate;
    ctx.m_nPickSize = style ? style->GetBaseSize() : 0;
    ctx.m_pPickPattern = m_chosen.empty() ? nullptr : m_chosen.front()->GetPattern();
    int found = CKRVTool::OnMouseMove(flags & ~MK_CONTROL, point);
    if (m_bRubberBand) {
        CollectBandTemplates();
    } else {
        if (PickTemplateAt(style, point, GetSnapTolerance(), ctx.m_pPickPattern, ctx.m_pick)) found = 1;
    }
    SetPrompt(kAutoSortPrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

void CTAutoSortTemplate::CollectBandTemplates() {
    CGStyle* style = GetStyle();
    if (!style) return;
    const CRect band(std::min(m_ptBandStart.x, m_ptBandEnd.x), std::min(m_ptBandStart.y, m_ptBandEnd.y),
                     std::max(m_ptBandStart.x, m_ptBandEnd.x), std::max(m_ptBandStart.y, m_ptBandEnd.y));
    const int base = style->GetBaseSize();
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (!p || !p->IsInWorkArea() || p->IsLinkedTwin()) continue;
        if (m_pickContext.m_pPickPattern && p != m_pickContext.m_pPickPattern) continue;
        for (CGPLaserTemplate* t : PieceTemplates(p)) {
            if (std::find(m_bandPieceElements.begin(), m_bandPieceElements.end(), t) != m_bandPieceElements.end())
                continue;
            CPointList points;
            t->GetLinePoints(base, points);
            const bool inside = std::any_of(points.begin(), points.end(), [&](CPoint q) {
                const CPoint v = p->PatternToView(q);
                return v.x >= band.left && v.x <= band.right && v.y >= band.top && v.y <= band.bottom;
            });
            if (inside) {
                m_bandPieceElements.push_back(t);
                m_bandPieceSizes.push_back(base);
            }
        }
    }
}

int CTAutoSortTemplate::OnLButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    const CPickResult& pick = CurrentPick();
    if (!m_bRubberBand && pick.m_nKind == kPickPieceElement && pick.m_pPieceElement &&
        pick.m_pPieceElement->GetType() == kLaserTemplate) {
        auto* e = static_cast<CGPLaserTemplate*>(pick.m_pPieceElement);
        const CPoint click = pick.m_pt;
        const auto it = std::find(m_chosen.begin(), m_chosen.end(), e);
        if (m_chosen.empty() || (it != m_chosen.end() && !(flags & MK_CONTROL))) {
            SortSewingOrder(e, click);
            EndOperation();
        } else if (it == m_chosen.end()) {
            m_chosen.push_back(e);
        } else {
            m_chosen.erase(it);
        }
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    if (m_bRubberBand) return 0;
    BeginRubberBand(point);
    return 1;
}

int CTAutoSortTemplate::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!m_bRubberBand) return 0;
    OnMouseMove(flags, point);
    CGPattern* target = nullptr;
    if (!m_chosen.empty()) target = m_chosen.front()->GetPattern();
    else if (!m_bandPieceElements.empty()) target = m_bandPieceElements.front()->GetPattern();
    for (CGPPrimitive* e : m_bandPieceElements) {
        auto* t = static_cast<CGPLaserTemplate*>(e);
        if (t->GetPattern() == target && std::find(m_chosen.begin(), m_chosen.end(), t) == m_chosen.end())
            m_chosen.push_back(t);
    }
    EndRubberBand();
    m_bandPieceElements.clear();
    m_bandPieceSizes.clear();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTAutoSortTemplate::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_bRubberBand || !m_chosen.empty()) return 1;
    return CKRVTool::OnRButtonDown(flags, point);
}

int CTAutoSortTemplate::OnRButtonUp(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    return 1;
}

void CTAutoSortTemplate::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTAutoSortTemplate::EndOperation() {
    CKRVTool::EndOperation();   // records the arrangement's undo step first
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTAutoSortTemplate::UndoStep() {
    Cancel();
    return 1;
}

void CTAutoSortTemplate::SortSewingOrder(CGPLaserTemplate* start, CPoint click) {
    CSewOrderCandidates candidates;
    if (!m_pHost || !CollectSewOrderCandidates(start, click, m_chosen, candidates)) return;
    CAutoSortRequest request;
    request.allCount = static_cast<int>(candidates.all.size());
    request.parallelCount = static_cast<int>(candidates.parallel.size());
    request.scope = AutoSortChoices().scope;
    request.effect = AutoSortChoices().effect;
    if (!m_pHost->RunToolDialog(request)) return;
    AutoSortChoices().scope = request.scope;
    AutoSortChoices().effect = request.effect;
    const CSewOrderPlan plan =
        PlanSewingOrder(start, click, candidates, SewOrderVariant(request.scope, request.effect), request.start);
    PushUndo();
    ApplySewingOrder(plan);
}

void CTAutoSortTemplate::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const int base = style->GetBaseSize();
    for (CGPLaserTemplate* t : m_chosen) {
        CPointList points;
        t->GetLinePoints(base, points);
        DrawMarkLine(dc, t->GetPattern(), points, kAutoSortChosenColour);
    }
    if (m_bRubberBand) {
        for (CGPPrimitive* e : m_bandPieceElements) {
            CPointList points;
            static_cast<CGPLaserTemplate*>(e)->GetLinePoints(base, points);
            DrawMarkLine(dc, e->GetPattern(), points, ToolSettings().operationMarkColor1);
        }
    }
    CKRVTool::Draw(dc);
}
