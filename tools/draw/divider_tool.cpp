#include "tools/draw/divider_tool.h"

#include <cmath>

#include "geometry/arcs.h"
#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/construction_dialog_requests.h"

namespace {

constexpr int kDividerCursor = 734;
constexpr int kDividerArcCursor = 729;
constexpr int kReverseCursor = 730;
constexpr int kDividerPrompt = 41000;   // "等分规(按Shift键进入线上反向等距)"
constexpr int kReversePrompt = 41001;   // "线上反向等距(按Shift键进入等分规)"

bool DividerNamesPoint(int kind) {
    return kind == kPickPoint || kind == kPickCrossing || kind == kPickCrossingOffset || kind == kPickGradePoint;
}

}  // namespace

void CTDividerPoint::Reset() {
    CKRVTool::Reset();
    m_pickFirst.Clear();
    m_pickSecond.Clear();
    m_divisionPoints.clear();
    m_referenceLine.clear();
    m_reverse = CReverseDistancePoints();
    m_bModeSwitchAllowed = 1;
    m_arcPolyline.clear();
    m_bFirstExact = 0;
    m_bSecondExact = 0;
    m_bExactClick = 0;
}

bool CTDividerPoint::RunExactClick(unsigned flags, CPoint point, int& endFlag) {
    m_bExactClick = 1;
    endFlag = 1;
    const int accepted = CKRVTool::OnLButtonDown(flags, point);
    m_bExactClick = 0;
    if (!accepted) endFlag = 0;
    return accepted != 0;
}

bool CTDividerPoint::CarriesLine(const CPickResult& pick) {
    const int kind = pick.m_nKind;
    return (kind == kPickOnCurve || kind == kPickOnCurveRatio || kind == kPickDivision) &&
           pick.m_item1.m_polyline.size() > 1;
}

CPointList CTDividerPoint::LineOf(const CPickResult& pick) const {
    if (CarriesLine(pick)) return pick.m_item1.m_polyline;
    CPointList line;
    CGDPPrimitive* e = pick.m_item1.m_pDesignElement ? pick.m_item1.m_pDesignElement : pick.m_pElement;
    if (e && e->GetType() == kDesignCurve) e->CalcPoints(pick.m_nSize, line);
    else if (CGPPrimitive* p = pick.m_item1.m_pPieceElement ? pick.m_item1.m_pPieceElement : pick.m_pPieceElement)
        p->GetPoints(pick.m_nSize, line);
    return line;
}

int CTDividerPoint::OnShiftUp() {
    if (m_nStep != 0 || (m_nMode == 1 && !m_bModeSwitchAllowed)) return 0;
    Deactivate();
    m_nMode = m_nMode == 1 ? 2 : 1;
    Activate();
    OnMouseMove(0, m_ptCursor);
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTDividerPoint::OnDigitDown(char digit) {
    if (m_nMode != 1) return CKRVTool::OnDigitDown(digit);
    int count = digit - '0';
    if (count < 2) count = 2;
    if (ToolSettings().divisionCount != count) {
        ToolSettings().divisionCount = count;
        ComputePoints(1);
        if (m_pHost) m_pHost->InvalidateView();
    }
    return 1;
}

int CTDividerPoint::ComputePoints(int mode) {
    CGStyle* style = GetStyle();
    if (!style) return 0;
    const int upm = style->GetUnitsPerMM();
    const CPickResult& pick = m_pickContext.m_pick;
    if (mode == 2) {
        m_divisionPoints.clear();
        CPointList line = LineOf(pick);
        if (line.size() < 2) line = LineOf(m_pickSecond);
        if (line.size() < 2) return 0;
        m_reverse.line = line;
        m_reverse.first = m_pickFirst.m_pt;
        m_reverse.cursor = pick.m_pt;
        const int result = ComputeReversePoints(upm, m_reverse);
        if (result == 1) m_divisionPoints = m_reverse.line;
        return result;
    }
    const int n = std::max(2, ToolSettings().divisionCount);
    CPointList stretch;
    const bool arcLine = m_bArcMode && m_nStep == 0;
    if (arcLine) {
        // The arc chain of the whole line under the cursor.
        m_divisionPoints = LineOf(pick);
        if (m_divisionPoints.size() < 2) m_divisionPoints = LineOf(m_pickFirst);
        if (m_divisionPoints.size() < 2) {
            m_divisionPoints.clear();
            return -1;
        }
    }
    if (m_nStep == 0) {
        stretch = m_divisionPoints;
    } else {
        CPoint end = pick.m_pt;
        if (m_bFirstExact) m_referenceLine = m_pickFirst.m_item1.m_polyline;
        if (m_referenceLine.size() > 1) {
            CPoint nearest;
            double gap = 0;
            if (NearestPointOnPolyline(m_referenceLine, end, nearest, gap)) end = nearest;
            GetPolylinePart(upm, m_referenceLine, m_pickFirst.m_pt, end, stretch);
        }
        if (stretch.size() < 2) stretch = {m_pickFirst.m_pt, end};
        m_ptEnd = end;
    }
    double length = 0;
    PolylineLengthD(stretch, length);
    if (length <= 0) {
        if (m_nStep != 0) m_divisionPoints.clear();
        return 0;
    }
    m_divisionPoints.clear();
    for (int i = 1; i < n; ++i) {
        CPoint at;
        if (PointAtPolylineLength(stretch, i * length / n, &at, nullptr, nullptr, nullptr)) m_divisionPoints.push_back(at);
    }
    if (arcLine) {
        m_divisionPoints.insert(m_divisionPoints.begin(), stretch.front());
        m_divisionPoints.push_back(stretch.back());
    }
    return 1;
}

int CTDividerPoint::ComputeArcs() {
    m_arcPolyline.clear();
    m_arcTriples.clear();
    CGStyle* style = GetStyle();
    if (m_nMode != 1 || !style || m_divisionPoints.empty()) return -1;
    const double tolerance = 0.05 * style->GetUnitsPerMM();
    CPointList chain;
    if (m_bArcMode && m_nStep == 0) {
        chain = m_divisionPoints;
    } else {
        chain.push_back(m_pickFirst.m_pt);
        chain.insert(chain.end(), m_divisionPoints.begin(), m_divisionPoints.end());
        chain.push_back(m_ptEnd);
    }
    // On a piece outline the arcs bulge into the piece.
    CGPPrimitive* under = m_pickContext.m_pick.m_pPieceElement;
    if (under && (under->GetType() == kOutline || under->GetType() == kInnerOutline) && chain.size() >= 2) {
        CPointList outline;
        under->GetPoints(m_pickFirst.m_nSize, outline);
        CPoint m, m2;
        MidPoint(chain[0], chain[1], m);
        MidPoint(m, chain[1], m2);
        RotatePoint(m2, m.x, m.y, 1.0, 0.0);
        if (!outline.empty() && IsPointInPolygon(m2.x, m2.y, outline)) std::reverse(chain.begin(), chain.end());
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const CPoint p = chain[i], q = chain[i + 1];
        CPoint m, r;
        MidPoint(p, q, m);
        MidPoint(m, q, r);
        RotatePoint(r, m.x, m.y, -1.0, 0.0);
        CPointList arc;
        if (!ArcThrough3PointsToPolylineEx(p, r, q, arc, tolerance)) continue;
        m_arcTriples.insert(m_arcTriples.end(), {p, r, q});
        m_arcPolyline.insert(m_arcPolyline.end(), arc.begin(), arc.end());
    }
    return 1;
}

int CTDividerPoint::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    const int kind = m_pickContext.m_pick.m_nKind;
    if (m_nStep == 0 && (kind == kPickNone || kind == kPickFree)) {
        CKRVTool::OnRButtonDown(flags, point);
        return 0;
    }
    int result = 0;
    if (m_nMode == 1) {
        m_bArcMode = m_bArcMode ? 0 : 1;
        if (m_pHost) m_pHost->SetToolCursor(m_bArcMode ? kDividerArcCursor : kDividerCursor);
        ComputePoints(1);
        ComputeArcs();
        result = 1;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

void CTDividerPoint::CreateArcChain(CGStyle* style, CGPattern* pattern) {
    const COLORREF colour = ToolSettings().currentLineColor;
    CtrlPointOwnedList points;
    for (std::size_t i = 0; i < m_arcTriples.size(); ++i) {
        std::unique_ptr<CGDPoint> p = pattern ? std::make_unique<CGDPoint>(pattern, colour, 0)
                                              : std::make_unique<CGDPoint>(style, colour, 0);
        p->SetPosition(-1, m_arcTriples[i]);
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = i % 3 == 1 ? 8 : 1;
        cp->designPoint = p.get();
        points.push_back(std::move(cp));
        if (pattern) pattern->AddDesignElement(std::move(p));
        else style->AddDesignElement(std::move(p));
    }
    std::unique_ptr<CGDCurve> curve = pattern ? std::make_unique<CGDCurve>(pattern, colour, 0)
                                              : std::make_unique<CGDCurve>(style, colour, 1);
    curve->SetLineStyle(ToolSettings().currentLineType);
    curve->SetLineWidth(ToolSettings().currentLineWidth);
    if (!curve->SetCtrlPoints(std::move(points))) return;
    curve->Recalc();
    CGDCurve* raw = curve.get();
    if (pattern) {
        pattern->AddDesignElement(std::move(curve));
        AddToAllSizes(pattern->AddElement(std::make_unique<CGPAssistantLine>(pattern, raw)));
    } else {
        style->AddDesignElement(std::move(curve));
    }
}

int CTDividerPoint::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost)
        m_pHost->SetToolCursor(m_nMode == 2 ? kReverseCursor : m_bArcMode ? kDividerArcCursor : kDividerCursor);
    SetPrompt(m_nMode == 1 ? kDividerPrompt : kReversePrompt);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_bExactClick) {
        // The exact input's dialog moves the pick along its line.
        const int snapped = CKRVTool::OnMouseMove(flags, point);
        if (m_pHost) m_pHost->InvalidateView();
        return snapped;
    }
    CPickContext& ctx = m_pickContext;
    if (m_bMoveDialogOpen) {
        CKRVTool::OnMouseMove(flags, point);
        return 1;
    }
    ctx.Reset();
    ctx.m_nPickKinds = 0xF0C7;
    if (m_nStep == 0 && m_nMode == 2) ctx.m_nPieceTypes = 0x100;
    if (m_nStep == 1) {
        ctx.m_nPickWhat = m_pickFirst.m_pPattern ? kPickWhatPieces : kPickWhatDesign;
        if (m_pickFirst.m_pPattern) {
            ctx.m_pPickPattern = m_pickFirst.m_pPattern;
            ctx.m_nPickSize = m_pickFirst.m_nSize;
        }
        if (m_nMode == 2) {
            ctx.m_nPickKinds = kSnapOnCurves;
            if (!m_pickFirst.m_pPattern) ctx.m_nDesignTypes = kDesignCurve;
            else ctx.m_nPieceTypes = 0x203;
        }
    }
    const int result = CKRVTool::OnMouseMove(flags, point);
    if (m_nStep == 1 || (m_bArcMode && m_nMode == 1)) {
        ComputePoints(m_nMode);
        if (m_nMode == 1) ComputeArcs();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTDividerPoint::OnLButtonDown(unsigned flags, CPoint point) {
    // Enter on a typed value clicks at the pick it moved.
    if (m_bEnterHeld && m_nMode == 1) {
        CKRVTool::OnLButtonDown(flags, point);
        m_bMoveDialogOpen = 1;
        OnLButtonUp(flags | MK_CONTROL, PickToView(m_pickContext.m_pick));
        m_bMoveDialogOpen = 0;
    }
    return m_bEnterHeld;
}

int CTDividerPoint::AcceptSecondPick() {
    const CPickResult& pick = m_pickContext.m_pick;
    if (m_nMode == 2) {
        if (m_divisionPoints.empty() || m_reverse.b == CPoint(0, 0)) return 0;

        CGStyle* style = GetStyle();
        CReverseDivideRequest request;
        request.unitsPerMM = style->GetUnitsPerMM();
        request.distance = m_reverse.distance;
        m_pickSecond = pick;
        m_reverse.secondTaken = true;
        m_reverse.second = pick.m_pt;
        request.onEdit = [this](int distance) {
            m_reverse.distance = std::abs(distance);
            ComputeReversePoints(GetStyle()->GetUnitsPerMM(), m_reverse);
            if (m_pHost) m_pHost->InvalidateView();
        };
        if (!m_pHost || !m_pHost->RunToolDialog(request)) {
            Cancel();
            return 0;
        }
        m_reverse.distance = std::abs(request.distance);
        ComputeReversePoints(style->GetUnitsPerMM(), m_reverse);
        return 1;
    }
    if (m_bSecondExact) return 1;
    if (CarriesLine(pick)) {
        if (m_bFirstExact) return 0;
        // A line through the first end: the division follows it.
        CPoint nearest;
        double gap = 0;
        const CPointList& line = pick.m_item1.m_polyline;
        if (NearestPointOnPolyline(line, m_pickFirst.m_pt, nearest, gap) && gap <= 0.1 * GetStyle()->GetUnitsPerMM())
            m_referenceLine = line;
        return 0;
    }
    return pick.m_nKind != kPickNone ? 1 : 0;
}

int CTDividerPoint::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!m_bMoveDialogOpen) OnMouseMove(flags & ~MK_LBUTTON, point);
    const CPickResult& pick = m_pickContext.m_pick;
    int taken = 0;
    const bool onLine = pick.m_nKind == kPickOnCurve || pick.m_nKind == kPickOnCurveRatio;
    const bool shift = (flags & MK_SHIFT) != 0;
    if (m_nStep == 0 && m_nMode == 1 && shift && onLine) {
        m_bModeSwitchAllowed = 0;
        if (RunExactClick(flags, point, m_bFirstExact)) {
            m_pickFirst = m_pickContext.m_pick;
            m_nStep = 1;
            taken = 1;
        } else {
            m_bModeSwitchAllowed = 1;
        }
    } else if (m_nStep == 0 && m_nMode == 1) {
        if (CarriesLine(pick)) {
            m_pickFirst = pick;
            m_divisionPoints = pick.m_item1.m_polyline;
            EndOperation();
            taken = 1;
        } else if (pick.m_nKind != kPickNone) {
            m_pickFirst = pick;
            m_nStep = 1;
            m_bModeSwitchAllowed = 1;
            taken = 1;
        }
    } else if (m_nStep == 0) {
        if (DividerNamesPoint(pick.m_nKind)) {
            m_pickFirst = pick;
            m_nStep = 1;
            taken = 1;
        }
    } else if (m_nStep == 1 && m_nMode == 1 && shift && onLine) {
        if (RunExactClick(flags, point, m_bSecondExact) && AcceptSecondPick()) {
            m_pickSecond = m_pickContext.m_pick;
            m_ptEnd = m_pickSecond.m_pt;
            m_nStep = 2;
            EndOperation();
            taken = 1;
        }
    } else if (m_nStep == 1) {
        if (AcceptSecondPick()) {
            if (m_nMode == 1) m_pickSecond = pick;
            m_nStep = 2;
            EndOperation();
            taken = 1;
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return taken;
}

void CTDividerPoint::Cancel() {
    if (m_nMode == 1 && m_referenceLine.size() > 1) {
        m_referenceLine.clear();
        ComputePoints(1);
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
}

int CTDividerPoint::UndoStep() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTDividerPoint::EndOperation() {
    CGStyle* style = GetStyle();
    if (!style) {
        Reset();
        return;
    }
    CPointList points;
    if (m_nMode == 2) {
        points = {m_reverse.a, m_reverse.b};
    } else {
        const int step = m_nStep;
        m_nStep = step >= 1 ? 1 : 0;
        const bool computed = ComputePoints(1) == 1;
        if (computed && m_bArcMode) ComputeArcs();
        m_nStep = step;
        if (!computed || (m_divisionPoints.empty() && step == 0)) {
            Reset();
            if (m_pHost) m_pHost->InvalidateView();
            return;
        }
        points = m_divisionPoints;
        // The ends of a two-point division are new points too, unless
        // they were points already.
        if (step >= 1) {
            if (!DividerNamesPoint(m_pickFirst.m_nKind)) points.push_back(m_pickFirst.m_pt);
            if (!DividerNamesPoint(m_pickSecond.m_nKind)) points.push_back(m_ptEnd);
        }
    }
    PushUndo();
    CGPattern* pattern = m_pickFirst.m_pPattern;
    std::vector<int> sizes;
    CGPPrimitive* element = m_pickFirst.m_item1.m_pPieceElement ? m_pickFirst.m_item1.m_pPieceElement
                                                                : m_pickFirst.m_pPieceElement;
    if (!element) element = m_pickSecond.m_item1.m_pPieceElement ? m_pickSecond.m_item1.m_pPieceElement
                                                                 : m_pickSecond.m_pPieceElement;
    if (pattern && element)
        for (int s = 0; s < style->GetSizeCount(); ++s)
            if (pattern->IsSizeElement(s, element)) sizes.push_back(s);
    if (m_nMode == 1 && m_bArcMode && !m_arcTriples.empty()) {
        CreateArcChain(style, pattern);
    } else {
        std::vector<CGDPoint*> made;
        CreateShownPoints(style, pattern, points, sizes, made);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTDividerPoint::Draw(CDrawContext* dc) {
    CKRVTool::Draw(dc);
    if (!dc) return;
    const COLORREF colour = ToolSettings().operationMarkColor1;
    const CPickResult& pick = m_pickContext.m_pick;
    CGPattern* frame = m_nStep == 0 ? pick.m_pPattern : m_pickFirst.m_pPattern;
    if (m_nStep == 0) {
        if (m_nMode == 1 && m_bArcMode) {
            if (m_arcPolyline.size() > 1) DrawMarkLine(dc, frame, m_arcPolyline, colour);
        } else if (m_nMode == 1 && CarriesLine(pick)) {
            DrawMarkLine(dc, frame, pick.m_item1.m_polyline, colour);
            // The division points of the whole line.
            double length = 0;
            PolylineLengthD(pick.m_item1.m_polyline, length);
            const int n = std::max(2, ToolSettings().divisionCount);
            for (int i = 1; i < n && length > 0; ++i) {
                CPoint at;
                if (PointAtPolylineLength(pick.m_item1.m_polyline, i * length / n, &at, nullptr, nullptr, nullptr))
                    DrawMarkDot(dc, frame, at, colour);
            }
        } else if (DividerNamesPoint(pick.m_nKind)) {
            DrawMarkDot(dc, frame, pick.m_pt, colour);
        }
        return;
    }
    if (m_nMode == 1 && m_bArcMode && m_arcPolyline.size() > 1) DrawMarkLine(dc, frame, m_arcPolyline, colour);
    if (m_nMode == 1) {
        if (m_referenceLine.size() > 1) DrawMarkLine(dc, frame, m_referenceLine, ToolSettings().operationMarkColor2);
        DrawMarkLine(dc, frame, {m_pickFirst.m_pt, m_ptEnd}, colour);
        for (CPoint p : m_divisionPoints) DrawMarkDot(dc, frame, p, colour);
    } else if (!m_divisionPoints.empty()) {
        DrawMarkLine(dc, frame, m_divisionPoints, colour);
        DrawMarkDot(dc, frame, m_pickFirst.m_pt, colour);
        DrawMarkDot(dc, frame, m_reverse.a, colour);
        if (m_reverse.b != CPoint(0, 0)) DrawMarkDot(dc, frame, m_reverse.b, colour);
    }
}
