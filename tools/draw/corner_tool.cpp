#include "tools/draw/corner_tool.h"

#include <cmath>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/curve_part_builder.h"
#include "tools/base/tool_settings.h"

namespace {

constexpr int kCornerCursor = 637;
constexpr int kCornerPrompt = 39026;   // "选择要连角的两条线"
constexpr int kCornerChoosePrompt = 39027;   // "选择保留部分"

bool CornerLegUsable(const CPointList& leg) {
    double length = 0;
    return leg.size() >= 2 && PolylineLengthD(leg, length) && length > 0;
}

// The crossing nearest to ref of the ray inner -> end with the polyline.
bool CornerRayCrossing(CPoint inner, CPoint end, const CPointList& other, CPoint ref, CPoint& out) {
    CPointList crossings;
    if (inner == end || !IntersectRayPolyline(inner, end, other, crossings) || crossings.empty()) return false;
    int d = 0;
    out = NearestListPoint(ref, crossings, d);
    return true;
}

}  // namespace

void CTCorner::Reset() {
    CKRVTool::Reset();
    m_pickFirst.Clear();
    m_pickSecond.Clear();
    m_legs = CCornerLegs();
}

CGDCurve* CTCorner::LineOf(const CPickResult& pick) {
    CGDPPrimitive* e = pick.m_pElement;
    if (!e && pick.m_pPieceElement && pick.m_pPieceElement->GetType() == kAssistantLine)
        e = pick.m_pPieceElement->GetDesignElement();
    return e && e->GetType() == kDesignCurve ? static_cast<CGDCurve*>(e) : nullptr;
}

CPointList CTCorner::PointsOf(const CPickResult& pick) const {
    CPointList points;
    if (CGDCurve* curve = LineOf(pick)) curve->CalcPoints(m_pickFirst.m_nSize, points);
    return points;
}

void CTCorner::SetLines(const CPickResult& first, const CPickResult& second) {
    Reset();
    m_pickFirst = first;
    m_pickSecond = second;
    m_nStep = 2;
}

int CTCorner::ComputeCorner() {
    m_legs = CCornerLegs();
    CGStyle* style = GetStyle();
    CGDCurve* a = LineOf(m_pickFirst);
    CGDCurve* b = LineOf(m_pickSecond);
    // One line twice, or lines of two pieces, make no corner.
    if (!style || !a || !b || a == b || m_pickFirst.m_pPattern != m_pickSecond.m_pPattern) return 0;
    const bool ok = ComputeCornerLegs(style->GetUnitsPerMM(), PointsOf(m_pickFirst), m_pickFirst.m_pt,
                                      PointsOf(m_pickSecond), m_pickSecond.m_pt, m_legs);
    return ok ? 1 : 0;
}

int CTCorner::ChooseKeptParts(CPoint view) {
    m_legs = CCornerLegs();
    CGStyle* style = GetStyle();
    CGDCurve* a = LineOf(m_pickFirst);
    CGDCurve* b = LineOf(m_pickSecond);
    if (!style || !a || !b || a == b || m_pickFirst.m_pPattern != m_pickSecond.m_pPattern) return 0;
    const CPoint choice = m_pickFirst.m_pPattern ? m_pickFirst.m_pPattern->ViewToPattern(view) : style->ViewToModel(view);
    return ChooseCornerArms(style->GetUnitsPerMM(), PointsOf(m_pickFirst), PointsOf(m_pickSecond), choice, m_legs)
               ? 1
               : 0;
}

int CTCorner::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kCornerCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    int result = 0;
    if (m_nStep == 2) {
        m_ptCursor = point;
        SetPrompt(kCornerChoosePrompt);
        m_pickContext.Reset();
        result = ChooseKeptParts(point);
    } else {
        SetPrompt(kCornerPrompt);
        CPickContext& ctx = m_pickContext;
        ctx.Reset();
        ctx.m_nPickSize = style->GetBaseSize();
        ctx.m_nPickKinds = kSnapDesignElements | kSnapPieceElements;
        ctx.m_nDesignTypes = kDesignCurve;
        ctx.m_nPieceTypes = kAssistantLine;
        ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        if (m_nStep == 1) {
            ctx.m_nPickWhat = m_pickFirst.m_pPattern ? kPickWhatPieces : kPickWhatDesign;
            ctx.m_pPickPattern = m_pickFirst.m_pPattern;
        }
        result = CKRVTool::OnMouseMove(flags, point);
        if (!LineOf(ctx.m_pick) && (ctx.m_nPickWhat & kPickWhatPieces)) {
            // An internal line is taken whole near its control points; along
            // the rest of it through a point on it.
            ctx.m_nPickWhat = kPickWhatPieces;
            ctx.m_nPickKinds = kSnapOnCurves;
            result = CKRVTool::OnMouseMove(flags, point);
        }
        if (m_nStep == 1) {
            m_legs = CCornerLegs();
            result = 0;
            if (LineOf(ctx.m_pick)) {
                m_pickSecond = ctx.m_pick;
                result = ComputeCorner();
            }
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTCorner::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_nStep == 0) {
        OnMouseMove(flags & ~MK_LBUTTON, point);
        if (LineOf(m_pickContext.m_pick)) {
            m_pickFirst = m_pickContext.m_pick;
            m_nStep = 1;
        }
    } else {
        if (OnMouseMove(flags & ~MK_LBUTTON, point)) EndOperation();
        else Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTCorner::OnLButtonUp(unsigned flags, CPoint point) {
    CKRVTool::OnLButtonUp(flags, point);
    return 1;
}

int CTCorner::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_nStep == 0) CKRVTool::OnRButtonDown(flags, point);
    else OnLButtonDown(flags, point);
    return 1;
}

void CTCorner::Cancel() {
    Reset();
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTCorner::UndoStep() {
    Cancel();
    return 1;
}

CGDCurve* CTCorner::MakeCornerCurve(CGDCurve* old, const CPointList& leg) const {
    if (!old || leg.size() < 2) return nullptr;
    const int size = m_pickFirst.m_nSize;
    CCurvePartBuilder builder(GetStyle());
    CtrlPointOwnedList points;
    builder.BuildCurvePartCtrlPoints(size, old, leg, points);
    if (points.size() < 2) return nullptr;
    int single = 0;
    if (old->IsSingleSegment(single) && single == kSegCircle && points.size() == 3) {
        const int kinds[] = {1, 8, 1}, grades[] = {1, 0, 1};
        for (int i = 0; i < 3; ++i) {
            points[i]->kind = kinds[i];
            points[i]->isGradePoint = grades[i];
        }
    }
    for (auto& cp : points)
        if (cp->designPoint) old->PlacePointOnCurve(size, cp->designPoint);
    points.front()->endTangentPoint = nullptr;
    points.back()->startTangentPoint = nullptr;
    if (old->GetCtrlPointCount() == 2 && points.size() > 2) {
        // A straight line stays a two-point line.
        CtrlPointOwnedList ends;
        ends.push_back(std::move(points.front()));
        ends.push_back(std::move(points.back()));
        points = std::move(ends);
    }
    CGPattern* pattern = old->GetOwnerPattern();
    CGStyle* style = old->GetOwnerStyle() ? old->GetOwnerStyle() : GetStyle();
    std::unique_ptr<CGDCurve> made = pattern ? std::make_unique<CGDCurve>(pattern, old->GetColor(), 1)
                                             : std::make_unique<CGDCurve>(style, old->GetColor(), 1);
    if (!made->SetCtrlPoints(std::move(points))) return nullptr;
    made->SetLineStyle(old->GetLineStyle());
    made->SetLineWidth(old->GetLineWidth());
    int mode = 0, variant = 0, amplitude = 0, pitch = 0;
    old->GetDecoration(mode, variant, amplitude, pitch);
    made->SetDecoration(mode, variant, amplitude, pitch);
    int length = 0, spacing = 0;
    old->GetPieceParams(length, spacing);
    made->SetPieceParams(length, spacing);
    made->SetParamRecord(old->GetParamRecord());
    made->SetVisible(old->IsVisible());
    old->SetVisible(0);
    made->Recalc();
    CGDCurve* raw = made.get();
    if (pattern) pattern->AddDesignElement(std::move(made));
    else style->AddDesignElement(std::move(made));
    return raw;
}

void CTCorner::GradeCornerInOtherSizes(CGDCurve* old1, CGDCurve* old2, CGDCurve* new1, CGDCurve* new2,
                                       bool atStart1, bool atStart2) const {
    CGStyle* style = GetStyle();
    const int pickSize = m_pickFirst.m_nSize;
    auto cornerPoint = [](CGDCurve* c, bool atStart) {
        CGDCtrlPoint* cp = c->GetCtrlPointAt(atStart ? 0 : c->GetCtrlPointCount() - 1);
        return cp ? cp->designPoint : nullptr;
    };
    CGDPoint* corner1 = cornerPoint(new1, atStart1);
    CGDPoint* corner2 = cornerPoint(new2, atStart2);
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        if (s == pickSize) continue;
        CPointList q1, q2, crossings;
        old1->CalcPoints(s, q1);
        old2->CalcPoints(s, q2);
        if (q1.size() < 2 || q2.size() < 2) continue;
        IntersectPolylines(q1, q2, crossings);
        CPoint at;
        bool found = false;
        if (!crossings.empty()) {
            int d = 0;
            at = NearestListPoint(m_legs.corner, crossings, d);
            found = true;
        } else {
            CPoint e1 = atStart1 ? q1.front() : q1.back(), e2 = atStart2 ? q2.front() : q2.back();
            CPoint i1, i2;
            const bool has1 = PointAtPolylineLength(q1, atStart1 ? 100 : -100, &i1, nullptr, nullptr, nullptr);
            const bool has2 = PointAtPolylineLength(q2, atStart2 ? 100 : -100, &i2, nullptr, nullptr, nullptr);
            found = (has1 && CornerRayCrossing(i1, e1, q2, m_legs.corner, at)) ||
                    (has2 && CornerRayCrossing(i2, e2, q1, m_legs.corner, at)) ||
                    (has1 && has2 && IntersectLinesByPointsCheck(i1, e1, i2, e2, at) == 1);
        }
        if (!found) continue;
        if (corner1) corner1->SetPosition(s, at);
        if (corner2) corner2->SetPosition(s, at);
    }
    new1->Recalc();
    new2->Recalc();
}

void CTCorner::TransferInnerGradePoints(CGDCurve* old, CGDCurve* made) const {
    CGStyle* style = GetStyle();
    const int n = old->GetCtrlPointCount();
    if (!style || n <= 2) return;
    const int base = style->GetBaseSize();
    const double tolerance = 0.1 * style->GetUnitsPerMM();
    for (int i = 1; i + 1 < n; ++i) {
        const CGDCtrlPoint* from = old->GetCtrlPointAt(i);
        if (!from || !from->isGradePoint || !from->designPoint) continue;
        CGDCtrlPoint* to = nullptr;
        double gap = 0;
        const CPoint at = from->designPoint->GetPosition(base);
        if (!made->FindCtrlPointNear(at, tolerance, base, to, gap) || !to || to->isGradePoint || !to->designPoint)
            continue;
        // The kept point keeps the old point's grading around its own place.
        to->isGradePoint = 1;
        const CPoint own = to->designPoint->GetPosition(base);
        for (int s = 0; s < style->GetSizeCount(); ++s)
            if (s != base) to->designPoint->SetPosition(s, own + (from->designPoint->GetPosition(s) - at));
    }
    made->Recalc();
}

void CTCorner::EndOperation() {
    CGStyle* style = GetStyle();
    CGDCurve* old[2] = {LineOf(m_pickFirst), LineOf(m_pickSecond)};
    const CPointList* legs[2] = {&m_legs.leg1, &m_legs.leg2};
    if (!style || !old[0] || !old[1] || old[0] == old[1] || !CornerLegUsable(m_legs.leg1) ||
        !CornerLegUsable(m_legs.leg2)) {
        Reset();
        return;
    }
    PushUndo();
    const int size = m_pickFirst.m_nSize;
    CGDCurve* made[2] = {nullptr, nullptr};
    bool atStart[2] = {false, false};
    const CPickResult* picks[2] = {&m_pickFirst, &m_pickSecond};
    for (int i = 0; i < 2; ++i) {
        CPointList before;
        old[i]->CalcPoints(size, before);
        made[i] = MakeCornerCurve(old[i], *legs[i]);
        if (!made[i]) continue;
        if (CGPPrimitive* e = picks[i]->m_pPieceElement; e && e->GetType() == kAssistantLine) {
            auto* line = static_cast<CGPAssistantLine*>(e);
            line->SetDesignCurve(made[i]);
            line->SetModified(-1);
        }
        CPointList after;
        made[i]->CalcPoints(size, after);
        const CPointList& other = *legs[1 - i];
        if (!before.empty() && !after.empty()) {
            const bool startMoved = after.front() != before.front();
            const bool endsKept = !startMoved && after.back() == before.back();
            atStart[i] = startMoved ||
                         (endsKept && !other.empty() && (after.front() == other.front() || after.front() == other.back()));
        }
    }
    if (m_pickFirst.m_pPattern && made[0] && made[1])
        GradeCornerInOtherSizes(old[0], old[1], made[0], made[1], atStart[0], atStart[1]);
    for (int i = 0; i < 2; ++i) {
        if (!made[i]) continue;
        if (old[i]->GetOwnerPattern()) TransferInnerGradePoints(old[i], made[i]);
        if (CGPattern* pattern = old[i]->GetOwnerPattern()) pattern->RemoveDesignElement(old[i]);
        else if (CGStyle* owner = old[i]->GetOwnerStyle()) owner->RemoveDesignElement(old[i]);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTCorner::Draw(CDrawContext* dc) {
    CKRVTool::Draw(dc);
    if (!dc || m_nStep == 0) return;
    const COLORREF colour = ToolSettings().operationMarkColor1;
    if (m_legs.leg1.size() < 2 && m_nStep == 1) {
        DrawMarkLine(dc, m_pickFirst.m_pPattern, PointsOf(m_pickFirst), colour);
        return;
    }
    DrawMarkLine(dc, m_pickFirst.m_pPattern, m_legs.leg1, colour);
    DrawMarkLine(dc, m_pickFirst.m_pPattern, m_legs.leg2, colour);
}
