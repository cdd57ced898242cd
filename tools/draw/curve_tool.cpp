#include "tools/draw/curve_tool.h"

#include <cmath>

#include "geometry/kernel_math.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/splines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

constexpr int kCurveCursor = 586;
constexpr int kCurveShiftCursor = 587;
constexpr int kCurveLengthCursor = 624;
constexpr double kCurvePi = 3.14159265359;

// The view angle from s to m rounded to a multiple of 45 degrees (0 to 315).
int RoundedViewAngle(CPoint s, CPoint m) {
    const double a = std::atan2(-(double(m.y) - s.y), double(m.x) - s.x) * 180.0 / kCurvePi;
    int r = RoundToInt(a / 45.0) * 45;
    r %= 360;
    if (r < 0) r += 360;
    return r;
}

// m projected on the line through s at the rounded view angle.
CPoint ProjectOnRoundedLine(CPoint s, CPoint m, int angle) {
    switch (angle) {
    case 0:
    case 180:
        return {m.x, s.y};
    case 90:
    case 270:
        return {s.x, m.y};
    default: {
        // Screen y runs down: 45 and 225 lie on x + y = const, 135 and 315 on x - y = const.
        const double ux = std::cos(angle * kCurvePi / 180.0), uy = -std::sin(angle * kCurvePi / 180.0);
        const double t = (double(m.x) - s.x) * ux + (double(m.y) - s.y) * uy;
        return {RoundToInt(s.x + t * ux), RoundToInt(s.y + t * uy)};
    }
    }
}

}  // namespace

CTCurve::CTCurve(IToolHost* host) : CKRVTool(host) {}

void CTCurve::Reset() {
    CKRVTool::Reset();
    m_preview.clear();
    m_picks.clear();
    m_flags.clear();
    m_bClickDuringShift = 0;
    m_bLengthDialogOpen = 0;
    m_bOffsetDialogOpen = 0;
    m_bShiftHeld = 0;
}

bool CTCurve::CanAddPick(const CPickResult& pick) const {
    if (m_picks.empty()) return true;
    const CPickResult& last = m_picks.back();
    if (last.m_pPattern != pick.m_pPattern) return true;
    const CGStyle* style = GetStyle();
    const int limit = static_cast<int>((style ? style->GetUnitsPerMM() : 10) * 0.1);
    return Distance(last.m_pt, pick.m_pt) >= limit && !(limit == 0 && last.m_pt == pick.m_pt);
}

void CTCurve::AddPick(const CPickResult& pick, int flag) {
    m_picks.push_back(pick);
    m_flags.push_back(flag);
    ++m_nStep;
}

CPoint CTCurve::InFirstFrame(const CPickResult& pick) const {
    if (m_picks.empty()) return pick.m_pt;
    return CarryPoint(pick.m_pt, pick.m_pPattern, m_picks.front().m_pPattern);
}

CPoint CTCurve::FirstPointInView() const {
    return PointToView(m_picks.front().m_pPattern, m_picks.front().m_pt);
}

int CTCurve::OnShiftDown() {
    if (!m_bShiftHeld) {
        if (m_pHost && !m_picks.empty()) m_pHost->SetToolCursor(kCurveShiftCursor);
        m_bClickDuringShift = 0;
        if (m_pHost) m_pHost->UpdateFeedback();
        m_bShiftHeld = 1;
    }
    return 0;
}

int CTCurve::OnShiftUp() {
    if (!m_picks.empty() && !m_bClickDuringShift) {
        m_flags.back() = m_flags.back() ? 0 : 1;
        BuildPreview();
    }
    m_bClickDuringShift = 0;
    if (m_pHost) m_pHost->SetToolCursor(kCurveCursor);
    m_bShiftHeld = 0;
    if (m_pHost) m_pHost->UpdateFeedback();
    return 1;
}

void CTCurve::BuildPreview() {
    m_preview.clear();
    const CPickResult& current = m_pickContext.m_pick;
    const CGStyle* style = GetStyle();
    const double tolerance = (style ? style->GetUnitsPerMM() : 10) * 0.05;
    if (m_picks.size() >= 2) {
        std::vector<CPoint> points;
        std::vector<int> flags = m_flags;
        for (const CPickResult& p : m_picks) points.push_back(InFirstFrame(p));
        if (current.m_nKind != kPickNone && InFirstFrame(current) != points.back()) {
            points.push_back(InFirstFrame(current));
            flags.push_back(0);
        }
        auto output = [&](const CPointList& run, bool spline) {
            CPointList part;
            if (spline && run.size() > 2 && SplinePoints(run, false, tolerance, part, false)) {
            } else {
                part = run;
            }
            for (CPoint q : part)
                if (m_preview.empty() || m_preview.back() != q) m_preview.push_back(q);
        };
        CPointList run = {points[0], points[1]};
        for (std::size_t i = 2; i < points.size(); ++i) {
            if (flags[i] == flags[i - 1]) {
                run.push_back(points[i]);
                continue;
            }
            if (flags[i - 1]) {
                run.push_back(points[i]);
                output(run, true);
                run = {points[i]};
            } else {
                output(run, false);
                run = {points[i - 1], points[i]};
            }
        }
        if (run.size() >= 2) output(run, flags.back() && run.size() > 2);
        return;
    }
    if (m_picks.empty()) return;
    m_preview.push_back(m_picks.front().m_pt);
    if (current.m_nKind != kPickNone) {
        const CPoint q = InFirstFrame(current);
        if (q != m_preview.front()) m_preview.push_back(q);
    }
}

int CTCurve::MoveInLengthMode(unsigned flags, CPoint point) {
    const CPickResult first = m_picks.front();
    CGStyle* style = GetStyle();
    m_pickContext.Reset();
    const CPoint s = FirstPointInView();
    const int angle = RoundedViewAngle(s, point);
    const CPoint t = ProjectOnRoundedLine(s, point, angle);
    const CPoint tInFrame = ViewToPoint(first.m_pPattern, t);
    const double length = geometry_detail::PointDistance(first.m_pt, tInFrame);
    const double a = angle * kCurvePi / 180.0;
    // The direction in the view (y down), turned into the piece's frame.
    CPoint step(RoundToInt(std::cos(a) * length), RoundToInt(-std::sin(a) * length));
    if (first.m_pPattern) step = first.m_pPattern->ViewVectorToPatternPt(step.x, step.y);
    CPoint end = first.m_pt + step;
    m_pickContext.SetPatternMode(first.m_pPattern);
    if (!first.m_pPattern) m_pickContext.m_nPickWhat = kPickWhatDesign;
    m_pickContext.m_nPickKinds = kSnapOnCurves;
    CKRVTool::OnMouseMove(flags, t);
    CPickResult& pick = m_pickContext.m_pick;
    bool onLine = false;
    if (pick.m_nKind == kPickOnCurve && style && end != first.m_pt) {
        CPointList crossings;
        if (IntersectRayPolyline(first.m_pt, end, pick.m_item1.m_polyline, crossings) > 0 && !crossings.empty()) {
            CPoint best = crossings.front();
            for (CPoint c : crossings)
                if (geometry_detail::PointDistance(c, end) < geometry_detail::PointDistance(best, end)) best = c;
            end = best;
            onLine = true;
        }
    }
    if (!onLine) pick.m_nKind = kPickFree;
    pick.m_pt = end;
    pick.m_pPattern = first.m_pPattern;
    return 1;
}

int CTCurve::OnMouseMove(unsigned flags, CPoint point) {
    CGStyle* style = GetStyle();
    int result = 0;
    if (m_bLengthDialogOpen) {
        m_pickContext.m_pick.m_pt = point;
        result = 1;
    } else {
        if (m_pHost)
            m_pHost->SetToolCursor(m_bLengthMode ? kCurveLengthCursor
                                                 : (flags & MK_SHIFT) ? kCurveShiftCursor : kCurveCursor);
        if (m_bLengthMode && m_nStep == 1) {
            m_ptCursor = point;
            result = MoveInLengthMode(flags, point);
        } else {
            CPickContext& ctx = m_pickContext;
            ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
            ctx.m_nPickKinds = 0x4C7;
            ctx.m_nPieceTypes = 1547;
            ctx.m_pPickPattern = nullptr;
            if (!m_picks.empty()) ctx.m_nPickWhat = m_picks.front().m_pPattern ? kPickWhatPieces : kPickWhatDesign;
            result = CKRVTool::OnMouseMove(flags, point);
            if (!result && !m_picks.empty() && m_picks.front().m_pPattern) {
                ctx.m_pPickPattern = m_picks.front().m_pPattern;
                result = CKRVTool::OnMouseMove(flags, point);
            }
            // A whole mark on a piece stands for the point it is anchored to.
            TakeMarkAnchor(ctx.m_pick, false);
        }
    }
    BuildPreview();
    ClearTipTexts();
    if (style) {
        const CPoint at = style->ViewToModel(point);
        const int upm = style->GetUnitsPerMM();
        if (m_bLengthMode && m_nStep == 1) {
            CToolTipText tip;
            if (m_strTyped.empty()) tip.SetLengthText(" L=", PolylineLength(m_preview), upm);
            else tip.m_strText = " L=" + m_strTyped;
            AddTipText(at.x, at.y, tip);
        } else {
            if (m_nStep >= 1) {
                CToolTipText tip;
                tip.SetLengthText(" L=", PolylineLength(m_preview), upm);
                AddTipText(at.x, at.y, tip);
            }
            const CPickResult& pick = m_pickContext.m_pick;
            if (pick.m_nKind == kPickOnCurve || pick.m_nKind == kPickOnCurveRatio) {
                CToolTipText tip;
                if (!m_strTyped.empty()) tip.m_strText = " D=" + m_strTyped;
                else tip.SetLengthText(" D=", pick.m_nDistance, upm);
                AddTipText(at.x, at.y, tip);
            }
        }
    }
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

void CTCurve::FinishLengthLine() {
    const CPickResult pick = m_pickContext.m_pick;
    if (CanAddPick(pick)) {
        m_picks.push_back(pick);
        m_flags = {0, 0};
        ++m_nStep;
    }
    EndOperation();
}

int CTCurve::OnLButtonDown(unsigned flags, CPoint point) {
    m_bClickDuringShift = 1;
    if (!OnMouseMove(flags & ~MK_LBUTTON, point)) return 0;
    if (m_bLengthMode && m_nStep == 1) {
        if (!m_strTyped.empty()) return ApplyTypedInput();
        const int kind = m_pickContext.m_pick.m_nKind;
        if (kind == kPickFree && ToolSettings().sizeDialogSwitch) {
            const CPickResult& first = m_picks.front();
            CLengthRequest request;
            const CGStyle* style = GetStyle();
            request.unitsPerMM = style ? style->GetUnitsPerMM() : 10;
            request.length = Distance(first.m_pt, m_pickContext.m_pick.m_pt);
            const CPoint direction = m_pickContext.m_pick.m_pt - first.m_pt;
            request.onEdit = [this, first, direction](int length) {
                const double d = std::hypot(double(direction.x), double(direction.y));
                if (d <= 0) return;
                m_pickContext.m_pick.m_pt =
                    first.m_pt + CPoint(RoundToInt(direction.x * length / d), RoundToInt(direction.y * length / d));
                BuildPreview();
            };
            m_bLengthDialogOpen = 1;
            const bool ok = m_pHost && m_pHost->RunToolDialog(request);
            m_bLengthDialogOpen = 0;
            if (!ok) {
                Reset();
                if (m_pHost) m_pHost->InvalidateView();
                return 1;
            }
            request.onEdit(request.length);
            FinishLengthLine();
        } else if (kind == kPickFree || kind == kPickOnCurve || kind == kPickOnCurveRatio) {
            FinishLengthLine();
        }
        return 1;
    }
    const bool typed = !m_strTyped.empty() || !m_strTypedX.empty();
    if (!CKRVTool::OnLButtonDown(flags, point)) return 0;
    const CPickResult pick = m_pickContext.m_pick;
    if (CanAddPick(pick)) {
        const bool shift = (flags & MK_SHIFT) || m_bShiftHeld;
        AddPick(pick, shift ? 0 : 1);
        if (typed) {
            m_bPositionDialogOpen = 1;
            OnMouseMove(MK_CONTROL, pick.m_pt);
            m_bPositionDialogOpen = 0;
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTCurve::OnRButtonDown(unsigned flags, CPoint point) {
    m_bClickDuringShift = 1;
    if (m_nStep == 0) return CKRVTool::OnRButtonDown(flags, point);
    if (m_nStep == 1) {
        m_bLengthMode = m_bLengthMode ? 0 : 1;
        m_strTyped.clear();
        m_bTypedInput = 1;
        OnMouseMove(flags & ~MK_RBUTTON, point);
        return 1;
    }
    m_flags.front() = 0;
    m_flags.back() = 0;
    if (m_nStep == 2 && m_picks[1].m_nKind == kPickFree) {
        const CPickResult& first = m_picks.front();
        const CPoint second = InFirstFrame(m_picks[1]);
        m_preview = {first.m_pt, second};
        if (m_pHost) m_pHost->InvalidateView();
        CLengthAngleRequest request;
        const CGStyle* style = GetStyle();
        request.unitsPerMM = style ? style->GetUnitsPerMM() : 10;
        request.dx = second.x - first.m_pt.x;
        request.dy = second.y - first.m_pt.y;
        request.onEdit = [this](int dx, int dy) { MoveCursorTo(dx, dy); };
        m_bOffsetDialogOpen = 1;
        const bool ok = m_pHost && m_pHost->RunToolDialog(request);
        m_bOffsetDialogOpen = 0;
        if (!ok) {
            Reset();
            if (m_pHost) m_pHost->InvalidateView();
            return 1;
        }
        CPickResult last = m_picks.back();
        m_picks.pop_back();
        m_flags.pop_back();
        --m_nStep;
        last.m_pt = first.m_pt + CPoint(request.dx, request.dy);
        last.m_pPattern = first.m_pPattern;
        if (CanAddPick(last)) AddPick(last, 0);
    }
    EndOperation();
    return 1;
}

int CTCurve::OnRButtonDblClk(unsigned flags, CPoint point) {
    m_bClickDuringShift = 1;
    if (m_nStep == 1) {
        EndOperation();
        m_bLengthMode = m_bLengthMode ? 0 : 1;
        return 1;
    }
    return CKRVTool::OnRButtonDblClk(flags, point);
}

int CTCurve::ApplyTypedInput() {
    if (!(m_bLengthMode && m_nStep == 1)) return 0;
    const CGStyle* style = GetStyle();
    if (!style) return 0;
    const int length = std::abs(ParseToolLength(m_strTyped, style->GetUnitsPerMM()));
    const CPickResult& first = m_picks.front();
    CPickResult pick = m_pickContext.m_pick;
    if (length <= 0 || pick.m_pt == first.m_pt) return 0;
    const CPoint s = FirstPointInView();
    const CPoint m = PointToView(first.m_pPattern, pick.m_pt);
    const double a = RoundedViewAngle(s, m) * kCurvePi / 180.0;
    CPoint step(RoundToInt(std::cos(a) * length), RoundToInt(-std::sin(a) * length));
    if (first.m_pPattern) step = first.m_pPattern->ViewVectorToPatternPt(step.x, step.y);
    pick.m_pt = first.m_pt + step;
    pick.m_pPattern = first.m_pPattern;
    m_picks.push_back(pick);
    m_flags = {0, 0};
    ++m_nStep;
    EndOperation();
    return 1;
}

int CTCurve::MoveCursorTo(int dx, int dy) {
    if (!m_bOffsetDialogOpen) return CKRVTool::MoveCursorTo(dx, dy);
    const CPoint first = m_picks.front().m_pt;
    const CPoint moved = first + CPoint(dx, dy);
    m_preview = {first, moved};
    m_picks.back().m_pt = moved;
    m_picks.back().m_pPattern = m_picks.front().m_pPattern;
    if (m_pHost) m_pHost->UpdateFeedback();
    return 1;
}

void CTCurve::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTCurve::UndoStep() {
    if (m_nStep <= 0) return 0;
    --m_nStep;
    m_picks.pop_back();
    m_flags.pop_back();
    if (m_nStep < 1) Cancel();
    else if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTCurve::EndOperation() {
    CGStyle* style = GetStyle();
    if (m_picks.empty() || !style) {
        CKRVTool::EndOperation();
        Reset();
        return;
    }
    PushUndo();
    CGDPPrimitive* made = nullptr;
    const COLORREF colour = ToolSettings().currentLineColor;
    CGPattern* pattern = m_picks.front().m_pPattern;
    if (m_picks.size() == 1) {
        CGDPoint* point = m_picks.front().GetOrCreatePoint(style, colour);
        ShowDraftPoint(style, pattern, point);
        made = point;
    } else {
        std::vector<CDraftPoint> points;
        for (std::size_t i = 0; i < m_picks.size(); ++i) {
            CPickResult pick = m_picks[i];
            if (pick.m_pPattern != pattern) {
                pick.m_pt = CarryPoint(pick.m_pt, pick.m_pPattern, pattern);
                pick.m_pPattern = pattern;
                pick.m_nKind = kPickFree;
            }
            CGDPoint* point = pick.GetOrCreatePoint(style, colour);
            if (!point) continue;
            points.push_back({point, m_flags[i] ? kDraftSmooth : kDraftCorner});
        }
        auto outlineOf = [pattern](const CPickResult& pick) -> CGPPrimitive* {
            CGPPrimitive* e = pick.m_pPieceElement;
            if (!pattern || pick.m_pPattern != pattern || !e) return nullptr;
            return e->GetType() == kOutline || e->GetType() == kInnerOutline ? e : nullptr;
        };
        const CDraftLine line =
            AddDraftLine(style, pattern, points, false, outlineOf(m_picks.front()), outlineOf(m_picks.back()));
        made = line.curve;
        if (!line.curve) DropUndo();
    }
    CKRVTool* owner = GetOwnerTool();
    SetOwnerTool(nullptr);
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
    // The owner hears of the line made, or resets when nothing was made.
    if (owner && made) owner->SetTarget(made);
    else if (owner) owner->Reset();
}

void CTCurve::Draw(CDrawContext* dc) {
    if (!dc) return;
    if (!m_picks.empty()) {
        const COLORREF mark = ToolSettings().operationMarkColor1;
        for (const CPickResult& p : m_picks) DrawMarkDot(dc, p.m_pPattern, p.m_pt, mark);
        DrawMarkLine(dc, m_picks.front().m_pPattern, m_preview, mark);
    }
    CKRVTool::Draw(dc);
}
