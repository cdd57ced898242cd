// Typed input of the tool base: digits and characters collect a value next
// to the cursor, Enter commits it and clicks at the pick, and the base left
// click applies the value (or opens the exact-input dialogs).
#include <cmath>

#include "geometry/locate.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_settings.h"

namespace {

bool IsPointKind(int kind) { return kind == kPickPoint || kind == kPickCrossing || kind == kPickDivision; }
bool IsCurveKind(int kind) { return kind == kPickOnCurve || kind == kPickOnCurveRatio; }

int OffsetKindOf(int kind) {
    if (kind == kPickPoint) return kPickPointOffset;
    if (kind == kPickCrossing) return kPickCrossingOffset;
    return kPickDivisionOffset;
}

}  // namespace

int CKRVTool::OnDigitDown(char digit) {
    if (m_bTypedInput) {
        m_strTyped += digit;
        RefreshTypedInput();
    }
    return 1;
}

int CKRVTool::OnCharDown(char c) {
    if (c != 'D' && c != 'd' && m_bTypedInput) {
        m_strTyped += c;
        RefreshTypedInput();
    }
    return 1;
}

int CKRVTool::OnPlusDown() {
    if (m_bTypedInput) {
        m_strTyped += '+';
        RefreshTypedInput();
    }
    return 1;
}

int CKRVTool::OnMinusDown() {
    if (m_bTypedInput) {
        m_strTyped += '-';
        RefreshTypedInput();
    }
    return 1;
}

int CKRVTool::OnBackspaceDown() {
    if (m_bTypedInput && !m_strTyped.empty()) {
        m_strTyped.pop_back();
        RefreshTypedInput();
    }
    return 1;
}

int CKRVTool::RefreshTypedInput() {
    if (m_bTypingFirst) m_strTypedX = m_strTyped;
    else m_strTypedY = m_strTyped;
    OnMouseMove(0, m_ptCursor);
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CKRVTool::OnEnterDown() {
    const int kind = m_pickContext.m_pick.m_nKind;
    if (!m_bTypedInput || !(IsPointKind(kind) || IsCurveKind(kind))) {
        ApplyTypedInput();
        return 0;
    }
    if (IsPointKind(kind)) {
        if (m_bEnterHeld) return 1;   // key repeat
        m_bEnterHeld = 1;
        if (m_bTypingFirst) {
            if (!m_strTyped.empty()) {
                m_strTypedX = m_strTyped;
                m_strTyped.clear();
                m_bTypingFirst = 0;
                return 1;   // the next value typed is dy
            }
        } else {
            m_strTypedY = m_strTyped;
            m_strTyped.clear();
        }
        OnLButtonDown(0, PickToView(m_pickContext.m_pick));
        m_bEnterHeld = 0;
        return 1;
    }
    if (!m_bEnterHeld && !m_strTyped.empty()) {
        m_bEnterHeld = 1;
        OnLButtonDown(0, PickToView(m_pickContext.m_pick));
        m_bEnterHeld = 0;
    }
    return 1;
}

int CKRVTool::OnEnterUp() {
    m_bEnterHeld = 0;
    return 1;
}

bool CKRVTool::PickCurvePolyline(const CPickResult& pick, CPointList& out, bool& closed) const {
    out.clear();
    closed = false;
    const int size = pick.m_nSize;
    if (CGDPPrimitive* e = pick.m_item1.m_pDesignElement; e && e->GetType() == kDesignCurve) {
        auto* curve = static_cast<CGDCurve*>(e);
        curve->CalcPoints(size, out);
        closed = curve->IsClosed() != 0;
    } else if (CGPPrimitive* p = pick.m_item1.m_pPieceElement) {
        p->GetPoints(size, out);
        closed = true;
    } else {
        out = pick.m_item1.m_polyline;
    }
    return out.size() >= 2;
}

bool CKRVTool::ApplyTypedDistance(CPickResult& pick) const {
    const CGStyle* style = GetStyle();
    if (!style) return false;
    const int d = ParseToolLength(m_strTyped, style->GetUnitsPerMM());
    pick.m_nDistance = d;
    pick.m_nKind = kPickOnCurve;
    CPointList list;
    bool closed = false;
    if (!PickCurvePolyline(pick, list, closed)) return false;
    const double signedD = pick.m_bForward ? std::abs(d) : -std::abs(d);
    CPoint at = pick.m_ptRef;
    if (closed) PointAtDistanceOnClosedPolyline(list, pick.m_ptRef, signedD, &at);
    else PointAtDistanceExtrapolated(style->GetUnitsPerMM(), list, pick.m_ptRef, signedD, &at);
    pick.m_pt = at;
    return true;
}

int CKRVTool::OnLButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    CPickResult& pick = m_pickContext.m_pick;
    CGStyle* style = GetStyle();
    const int upm = style ? style->GetUnitsPerMM() : 10;
    if (m_bEnterHeld && IsPointKind(pick.m_nKind)) {
        int result = 0;
        pick.m_ptRef = pick.m_pt;
        pick.m_nKind = OffsetKindOf(pick.m_nKind);
        if (!m_strTypedX.empty() && !m_strTypedY.empty()) {
            CPoint offset(ParseToolLength(m_strTypedX, upm), ParseToolLength(m_strTypedY, upm));
            if (pick.m_pPattern) offset = pick.m_pPattern->ViewVectorToPatternPt(offset.x, offset.y);
            pick.m_nOffsetX = offset.x;
            pick.m_nOffsetY = offset.y;
            pick.m_pt = pick.m_ptRef + offset;
            result = 1;
        } else {
            m_bMoveDialogOpen = 1;
            pick.m_nOffsetX = pick.m_nOffsetY = 0;
            m_ptDialogRef = pick.m_ptRef;
            CMoveAmountRequest request;
            request.unitsPerMM = upm;
            request.onEdit = [this](int dx, int dy) { MoveCursorTo(dx, dy); };
            result = m_pHost && m_pHost->RunToolDialog(request) ? 1 : 0;
            if (result) {
                CPoint offset(request.dx, request.dy);
                if (pick.m_pPattern) offset = pick.m_pPattern->ViewVectorToPatternPt(offset.x, offset.y);
                pick.m_nOffsetX = offset.x;
                pick.m_nOffsetY = offset.y;
                pick.m_pt = pick.m_ptRef + offset;
            }
            m_bMoveDialogOpen = 0;
        }
        m_strTyped.clear();
        m_strTypedX.clear();
        m_strTypedY.clear();
        m_bTypingFirst = 1;
        return result;
    }
    switch (pick.m_nKind) {
    case kPickFree:
    case kPickPoint:
    case kPickCrossing:
    case kPickDivision:
    case kPickGradePoint:
        return 1;
    case kPickOnCurve:
    case kPickOnCurveRatio: {
        if (!m_strTyped.empty()) {
            ApplyTypedDistance(pick);
            m_strTyped.clear();
            m_strTypedX.clear();
            return 1;
        }
        if (pick.m_pGuideLine1) return 1;
        CPointList list;
        bool closed = false;
        PickCurvePolyline(pick, list, closed);
        if (list.size() < 2) list = pick.m_item1.m_polyline;
        int result = 1;
        m_bPositionDialogOpen = 1;
        if (ToolSettings().sizeDialogSwitch) {
            CPointPositionRequest request;
            request.unitsPerMM = upm;
            request.polyline = list;
            request.picked = pick.m_pt;
            request.reference = pick.m_ptRef;
            request.onMove = [this](CPoint p) { OnMouseMove(0, p); };
            request.onReverse = [this] { ReverseDirection(); };
            result = m_pHost && m_pHost->RunToolDialog(request) ? 1 : 0;
            if (result) {
                pick.m_nDistance = request.distance;
                pick.m_dRatio = request.ratio;
                pick.m_nKind = request.ratioMode ? kPickOnCurveRatio : kPickOnCurve;
            }
        } else {
            CPointList part;
            GetPolylinePart(upm, list, pick.m_ptRef, pick.m_pt, part);
            double whole = 0;
            PolylineLengthD(list, whole);
            pick.m_nDistance = PolylineLength(part);
            pick.m_dRatio = whole > 0 ? pick.m_nDistance / whole : 0.0;
            pick.m_nKind = kPickOnCurve;
        }
        m_bPositionDialogOpen = 0;
        return result;
    }
    default:
        return 0;
    }
}

int CKRVTool::OnRButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->ShowQuickToolPalette(point);
    return 1;
}
