#include "tools/draw/compasses_tool.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "geometry/circles.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/curve_part_builder.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

constexpr int kCompassesCursor = 700;

bool IsPointLike(int kind) { return kind == kPickPoint || kind == kPickCrossing || kind == kPickDivision; }
bool IsOnLine(int kind) { return kind == kPickOnCurve || kind == kPickOnCurveRatio; }

CPoint NearestCandidate(const CPointList& list, CPoint to) {
    CPoint best = list.front();
    double d = std::numeric_limits<double>::max();
    for (CPoint p : list) {
        const double q = std::hypot(double(p.x) - to.x, double(p.y) - to.y);
        if (q < d) {
            d = q;
            best = p;
        }
    }
    return best;
}

}  // namespace

void CTCompasses::Reset() {
    CKRVTool::Reset();
    m_pOwnerPattern = nullptr;
    m_centre1.Clear();
    m_centre2.Clear();
    m_legs.clear();
    m_freeLeg.clear();
    m_targetLine.clear();
    m_nRadius1 = m_nRadius2 = 0;
    m_nPickSize = 0;
    m_nTypedStage = 0;
    m_ptMouse = CPoint();
}

void CTCompasses::StartAtCentre(const CPickResult& centre) {
    m_centre1 = centre;
    m_pOwnerPattern = centre.m_pPattern;
    m_nPickSize = centre.m_nSize;
    m_nStep = 1;
}

CPoint CTCompasses::CentrePosition(const CPickResult& pick) const {
    if (pick.m_nKind == kPickPoint && pick.m_pDesignPoint) return pick.m_pDesignPoint->GetPosition(m_nPickSize);
    return pick.m_pt;
}

CPoint CTCompasses::PickPoint() const {
    const CPickResult& pick = m_pickContext.m_pick;
    if (pick.m_nKind == kPickPoint && pick.m_pDesignPoint && !m_bEnterHeld)
        return pick.m_pDesignPoint->GetPosition(m_nPickSize);
    return pick.m_pt;
}

void CTCompasses::ComputeLegs() {
    m_legs.clear();
    m_freeLeg.clear();
    m_nRadius1 = m_nRadius2 = 0;
    const CPoint c1 = CentrePosition(m_centre1);
    const int kind = m_pickContext.m_pick.m_nKind;
    if (m_nStep == 1) {
        if (kind == kPickFree) {
            m_freeLeg = {c1, m_pickContext.m_pick.m_pt};
            m_nRadius1 = PolylineLength(m_freeLeg);
        } else if (kind == kPickPoint || IsOnLine(kind) || kind == kPickCrossing || kind == kPickDivision) {
            m_legs = {c1, PickPoint()};
            m_nRadius1 = PolylineLength(m_legs);
        }
    } else if (m_nStep == 2) {
        const CPoint q = PickPoint(), c2 = CentrePosition(m_centre2);
        m_nRadius1 = Distance(c1, q);
        m_nRadius2 = Distance(q, c2);
        m_legs = {c1, q, c2};
    }
}

void CTCompasses::UpdateFromDialog() {
    m_legs.clear();
    m_freeLeg.clear();
    const CPoint c1 = CentrePosition(m_centre1);
    const CPoint cursor = m_pickContext.m_pick.m_pt;
    if (m_nStep == 1 && m_targetLine.size() >= 2) {
        CPointList candidates;
        IntersectPolylineCircle(m_targetLine, c1, m_nRadius1, candidates);
        if (candidates.size() < 2) {
            // The circle may meet the line's end stretches beyond its ends.
            auto extend = [&](CPoint outer, CPoint inner) {
                if (outer == inner) return;
                CPoint a, b;
                const int n = IntersectLineCircle(outer, inner, c1, m_nRadius1, a, b);
                for (int i = 0; i < n; ++i) {
                    const CPoint q = i == 0 ? a : b;
                    if (GetSegmentRatio(q, inner, outer) > 1.0) candidates.push_back(q);
                }
            };
            extend(m_targetLine[0], m_targetLine[1]);
            extend(m_targetLine.back(), m_targetLine[m_targetLine.size() - 2]);
        }
        if (!candidates.empty()) m_legs = {c1, NearestCandidate(candidates, cursor)};
    } else if (m_nStep == 2) {
        const CPoint c2 = CentrePosition(m_centre2);
        if (c1 == c2) return;
        CPoint s1, s2;
        const int n = IntersectCircles(c1, m_nRadius1, c2, m_nRadius2, s1, s2);
        if (n == 1) m_legs = {c1, s1, c2};
        else if (n == 2) m_legs = {c1, Distance(s1, cursor) < Distance(s2, cursor) ? s1 : s2, c2};
    }
    if (m_pHost) m_pHost->UpdateFeedback();
}

void CTCompasses::AddLengthTip(CPoint at, const char* prefix, int length, bool typed) {
    const CGStyle* style = GetStyle();
    CToolTipText tip;
    if (typed) {
        tip = CToolTipText(0, 0, std::string(prefix) + m_strTyped, 1);
    } else {
        tip.SetLengthText(prefix, length, style ? style->GetUnitsPerMM() : 10);
    }
    AddTipText(at.x, at.y, tip);
}

int CTCompasses::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    m_ptMouse = point;
    if (m_pHost) m_pHost->SetToolCursor(kCompassesCursor);
    CGStyle* style = GetStyle();
    CPickContext& ctx = m_pickContext;
    ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
    ctx.m_nPickKinds = 0xC7;
    ctx.m_pPickPattern = nullptr;
    if (m_nStep >= 1) {
        ctx.SetPatternMode(m_pOwnerPattern);
        ctx.m_nPickKinds = m_nStep == 1 ? 0x47 : 0xC7;
    }
    const int result = CKRVTool::OnMouseMove(flags, point);
    ClearTipTexts();
    if (!style) return result;
    const CPoint at = style->ViewToModel(point);
    const bool typed = !m_strTyped.empty();
    const int upm = style->GetUnitsPerMM();
    auto meeting = [&]() {
        return style->ViewToModel(PointToView(m_pOwnerPattern, m_legs[1]));
    };
    if (m_nStep == 1) {
        ComputeLegs();
        AddLengthTip(at, "L=", typed ? 0 : m_nRadius1, typed);
    } else if (m_nStep == 2) {
        if (typed && m_nTypedStage == 0) {
            ComputeLegs();
            m_nRadius1 = std::abs(ParseToolLength(m_strTyped, upm));
            UpdateFromDialog();
            if (m_legs.size() == 3) {
                AddLengthTip(meeting(), "L1=", 0, true);
                AddLengthTip(meeting(), "L2=", m_nRadius2, false);
            }
        } else if (typed) {
            m_nRadius2 = std::abs(ParseToolLength(m_strTyped, upm));
            UpdateFromDialog();
            if (m_legs.size() == 3) {
                AddLengthTip(meeting(), "L1=", m_nRadius1, false);
                AddLengthTip(meeting(), "L2=", 0, true);
            }
        } else if (m_nTypedStage == 0) {
            ComputeLegs();
            AddLengthTip(at, "L1=", m_nRadius1, false);
            AddLengthTip(at, "L2=", m_nRadius2, false);
        } else {
            UpdateFromDialog();
            if (m_legs.size() == 3) {
                AddLengthTip(meeting(), "L1=", m_nRadius1, false);
                AddTipText(meeting().x, meeting().y, CToolTipText(0, 0, "L2=?", 1));
            }
        }
    }
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

void CTCompasses::TakeTargetLine() {
    const CPickResult& pick = m_pickContext.m_pick;
    m_targetLine.clear();
    if (CGDPPrimitive* e = pick.m_item1.m_pDesignElement) {
        e->CalcPoints(m_nPickSize, m_targetLine);
    } else if (CGPPrimitive* p = pick.m_pPieceElement) {
        if (p->GetType() == kAssistantLine && p->GetDesignElement()) {
            p->GetDesignElement()->CalcPoints(m_nPickSize, m_targetLine);
        } else {
            p->GetPoints(m_nPickSize, m_targetLine);
            if ((p->GetType() == kOutline || p->GetType() == kInnerOutline) && m_targetLine.size() > 1 &&
                m_targetLine.front() != m_targetLine.back())
                m_targetLine.push_back(m_targetLine.front());
        }
    }
    if (m_targetLine.empty()) m_targetLine = pick.m_item1.m_polyline;
}

bool CTCompasses::RunSingleDialog() {
    const CGStyle* style = GetStyle();
    CLengthRequest ask(kCompassesDialog);
    ask.unitsPerMM = style ? style->GetUnitsPerMM() : 10;
    ask.length = m_nRadius1;
    ask.onEdit = [this](int r1) {
        m_nRadius1 = std::abs(r1);
        UpdateFromDialog();
    };
    if (!m_pHost || !m_pHost->RunToolDialog(ask)) return false;
    m_nRadius1 = std::abs(ask.length);
    UpdateFromDialog();
    return true;
}

bool CTCompasses::RunDoubleDialog() {
    const CGStyle* style = GetStyle();
    CTwoLengthsRequest ask(kDoubleCompassesDialog);
    ask.unitsPerMM = style ? style->GetUnitsPerMM() : 10;
    ask.first = m_nRadius1;
    ask.second = m_nRadius2;
    ask.onEdit = [this](int r1, int r2) {
        m_nRadius1 = std::abs(r1);
        m_nRadius2 = std::abs(r2);
        UpdateFromDialog();
    };
    if (!m_pHost || !m_pHost->RunToolDialog(ask)) return false;
    m_nRadius1 = std::abs(ask.first);
    m_nRadius2 = std::abs(ask.second);
    UpdateFromDialog();
    return true;
}

int CTCompasses::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CPickResult pick = m_pickContext.m_pick;
    const int kind = pick.m_nKind;
    if (m_nStep == 0) {
        bool take = false;
        if (kind == kPickPoint) {
            take = !m_bEnterHeld || CKRVTool::OnLButtonDown(flags, point);
        } else if (IsOnLine(kind)) {
            take = CKRVTool::OnLButtonDown(flags, point) != 0;
        } else if (kind == kPickCrossing || kind == kPickDivision) {
            take = true;
        }
        if (take) {
            m_centre1 = m_pickContext.m_pick;
            m_pOwnerPattern = m_centre1.m_pPattern;
            m_nPickSize = m_centre1.m_nSize;
            m_nStep = 1;
        }
    } else if (m_nStep == 1 && m_legs.size() >= 2) {
        if (IsPointLike(kind) && !(pick == m_centre1) && CentrePosition(pick) != CentrePosition(m_centre1)) {
            if (kind != kPickPoint || !m_bEnterHeld || CKRVTool::OnLButtonDown(flags, point)) {
                m_centre2 = m_pickContext.m_pick;
                m_nStep = 2;
            }
        } else if (IsOnLine(kind)) {
            TakeTargetLine();
            bool ok = false;
            if (!m_strTyped.empty()) {
                m_nRadius1 = std::abs(ParseToolLength(m_strTyped, GetStyle()->GetUnitsPerMM()));
                UpdateFromDialog();
                ok = m_legs.size() >= 2;
            } else {
                ok = RunSingleDialog() && m_legs.size() >= 2;
            }
            if (ok) EndOperation();
            else Reset();
        }
    } else if (m_nStep == 2) {
        if (IsPointLike(kind) && (kind != kPickPoint || !m_bEnterHeld || CKRVTool::OnLButtonDown(flags, point))) {
            m_legs = {CentrePosition(m_centre1), PickPoint(), CentrePosition(m_centre2)};
            EndOperation();
        } else if (RunDoubleDialog() && m_legs.size() >= 2) {
            EndOperation();
        } else {
            Reset();
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTCompasses::OnRButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_RBUTTON, point);
    int result = 1;
    if (m_nStep == 0) result = CKRVTool::OnRButtonDown(flags, point);
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTCompasses::ApplyTypedInput() {
    if (m_legs.size() < 2) return 1;
    if (m_nTypedStage == 0 && !m_strTyped.empty()) {
        // The first length is kept; the second is asked for.
        m_nTypedStage = 1;
        m_strTyped.clear();
        OnMouseMove(0, m_ptMouse);
    } else {
        EndOperation();
    }
    return 1;
}

void CTCompasses::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTCompasses::UndoStep() {
    if (m_nStep == 1) {
        Reset();
    } else if (m_nStep == 2) {
        m_nStep = 1;
        m_centre2.Clear();
        m_nTypedStage = 0;
        OnMouseMove(0, m_ptMouse);
    }
    return 1;
}

void CTCompasses::EndOperation() {
    CGStyle* style = GetStyle();
    CPointList legs = m_legs;
    RemoveDuplicatePoints(legs);
    const bool single = m_nStep == 1;
    if (!style || legs.size() < 2 || (!single && legs.size() < 3)) {
        // Coinciding points (a radius of 0) make no leg and record nothing.
        CKRVTool::EndOperation();
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return;
    }
    PushUndo();
    const COLORREF colour = ToolSettings().currentLineColor;
    CPickResult c1 = m_centre1;
    c1.m_pPattern = m_pOwnerPattern;
    CGDPoint* a = c1.GetOrCreatePoint(style, colour);
    // The point at X: the one already there, else a new one; the legs'
    // points are not shown.
    auto pointAtX = [&] {
        CGDPoint* at = CCurvePartBuilder(style).FindOrCreateDesignPoint(m_pickContext.m_pick.m_nSize,
                                                                         m_pOwnerPattern, legs[1]);
        if (at) at->SetVisible(0);
        return at;
    };
    if (single) {
        CGDPoint* x = pointAtX();
        AddDraftLine(style, m_pOwnerPattern, {{a}, {x}}, false);
    } else {
        CPickResult finish = m_pickContext.m_pick;
        CGDPoint* x = nullptr;
        if (IsPointLike(finish.m_nKind) && PickPoint() == legs[1]) x = finish.GetOrCreatePoint(style, colour);
        if (!x) x = pointAtX();
        CPickResult c2 = m_centre2;
        c2.m_pPattern = m_pOwnerPattern;
        CGDPoint* b = c2.GetOrCreatePoint(style, colour);
        AddDraftLine(style, m_pOwnerPattern, {{a}, {x}}, false);
        AddDraftLine(style, m_pOwnerPattern, {{x}, {b}}, false);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTCompasses::Draw(CDrawContext* dc) {
    if (!dc) return;
    const COLORREF mark = ToolSettings().operationMarkColor1;
    const CPickResult& pick = m_pickContext.m_pick;
    if (m_nStep == 1 && IsOnLine(pick.m_nKind)) {
        DrawMarkLine(dc, pick.m_pPattern, pick.m_item1.m_polyline, mark);
        DrawTipTexts(dc);
    } else {
        CKRVTool::Draw(dc);
    }
    if (m_nStep == 0) return;
    const CPointList& legs = m_legs.size() >= 2 ? m_legs : m_freeLeg;
    DrawMarkLine(dc, m_pOwnerPattern, legs, mark);
    DrawMarkDot(dc, m_pOwnerPattern, CentrePosition(m_centre1), mark);
    if (m_nStep == 2) DrawMarkDot(dc, m_pOwnerPattern, CentrePosition(m_centre2), mark);
}
