#include "tools/parallel_adjust/segment_adjust_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/transforms.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/pattern.h"
#include "model/pleats/pleat_frame.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/dialog_switches.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/point_edit_helpers.h"
#include "tools/base/tool_settings.h"

namespace {

void AddSegmentAdjustPoint(std::vector<CGDPoint*>& list, CGDPPrimitive* e, const std::vector<CGDPoint*>& skip) {
    auto* p = dynamic_cast<CGDPoint*>(e);
    if (p && std::find(skip.begin(), skip.end(), p) == skip.end() && std::find(list.begin(), list.end(), p) == list.end())
        list.push_back(p);
}

// A point reference, or every point of a referenced structure curve.
void AddSegmentAdjustRef(std::vector<CGDPoint*>& list, CGDPPrimitive* e, const std::vector<CGDPoint*>& skip) {
    if (auto* curve = dynamic_cast<CGDCurve*>(e)) {
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
            const CGDCtrlPoint* cp = curve->GetCtrlPointAt(i);
            for (CGDPoint* p : {cp->designPoint, cp->startTangentPoint, cp->endTangentPoint})
                AddSegmentAdjustPoint(list, p, skip);
        }
        return;
    }
    AddSegmentAdjustPoint(list, e, skip);
}

bool IsSegmentAdjustRunPoint(CGDPPrimitive* e, const std::vector<CGDPoint*>& run) {
    return e && std::find(run.begin(), run.end(), e) != run.end();
}

}  // namespace

// The further points of the darts and pleats standing on the run of the
// outline: they move with the run so that the darts and pleats keep their
// shape.
void CollectDartPleatPoints(CGPattern* pattern, const CGPCurve* outline, const std::vector<CGDPoint*>& run,
                            std::vector<CGDPoint*>& out) {
    out.clear();
    if (!pattern || !outline || run.empty()) return;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (auto* dart = dynamic_cast<CGPEdgeDart*>(e)) {
            const int subtype = dart->GetSubtype();
            if ((subtype != kDartV && subtype != kDartTapered) || dart->GetCurve() != outline) continue;
            if (!IsSegmentAdjustRunPoint(dart->GetDesignRef(0), run) && !IsSegmentAdjustRunPoint(dart->GetDesignRef(1), run))
                continue;
            const int refs = subtype == kDartV ? CGPDartGroupV::kLegCurve + 1 : CGPDartGroup4::kLeg2Curve + 1;
            for (int r = 0; r < refs; ++r) AddSegmentAdjustRef(out, dart->GetDesignRef(r), run);
        } else if (auto* pleat = dynamic_cast<CGPPleat*>(e)) {
            if (pleat->GetSubtype() != 1 && pleat->GetSubtype() != 2) continue;
            CGPPrimitive *first = nullptr, *second = nullptr;
            pleat->GetCurves(first, second);
            // The first curve's points are A and C, the second's B and D.
            const int edges[2][2] = {{CGPPleat::kPointA, CGPPleat::kPointC}, {CGPPleat::kPointB, CGPPleat::kPointD}};
            for (int side = 0; side < 2; ++side) {
                if ((side == 0 ? first : second) != outline) continue;
                const int* mine = edges[side];
                const int* other = edges[1 - side];
                if (!IsSegmentAdjustRunPoint(pleat->GetDesignRef(mine[0]), run) &&
                    !IsSegmentAdjustRunPoint(pleat->GetDesignRef(mine[1]), run))
                    continue;
                AddSegmentAdjustRef(out, pleat->GetDesignRef(mine[0]), run);
                AddSegmentAdjustRef(out, pleat->GetDesignRef(mine[1]), run);
                if (pleat->GetLastRef()) {
                    AddSegmentAdjustRef(out, pleat->GetDesignRef(other[0]), run);
                    AddSegmentAdjustRef(out, pleat->GetDesignRef(other[1]), run);
                    AddSegmentAdjustRef(out, pleat->GetLastRef(), run);
                }
            }
        }
    }
}

void CollectOutlineInnerPoints(CGPattern* pattern, CGPCurve* outline, int size, CPoint first, CPoint last,
                               std::vector<CGDPoint*>& out) {
    out.clear();
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || !outline || first == last) return;
    const int upm = style->GetUnitsPerMM();
    CPointList polyline, region;
    outline->GetPoints(size, polyline);
    if (!GetClosedOutlinePart(upm, polyline, first, last, region) || region.size() < 3) return;
    if (region.back() == region.front()) region.pop_back();
    if (std::fabs(SignedArea(region)) < double(upm) * upm) return;
    const std::vector<CGDPoint*> none;
    auto test = [&](CGDPoint* p) {
        if (p && PointInPolygon(p->GetPosition(size), region) >= 0) AddSegmentAdjustPoint(out, p, none);
    };
    auto testRef = [&](CGDPPrimitive* e) {
        if (auto* curve = dynamic_cast<CGDCurve*>(e)) {
            for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
                const CGDCtrlPoint* cp = curve->GetCtrlPointAt(i);
                for (CGDPoint* p : {cp->designPoint, cp->startTangentPoint, cp->endTangentPoint}) test(p);
            }
        } else {
            test(dynamic_cast<CGDPoint*>(e));
        }
    };
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        switch (e->GetType()) {
        case kDrill:
        case kButtonHole:
        case kText:
        case kPiecePoint: testRef(e->GetAnchor()); break;
        case kAssistantLine: testRef(e->GetDesignElement()); break;
        default: break;
        }
    }
}

CTSegmentAdjust::CTSegmentAdjust(IToolHost* host, bool proportional, const char* className)
    : CKRVTool(host), m_bProportional(proportional), m_pClassName(className) {}

void CTSegmentAdjust::Reset() {
    // Only pointers are dropped here: the style may already be gone.
    m_nState = 0;
    m_pPattern = nullptr;
    m_nSize = 0;
    m_pPieceCurve = nullptr;
    m_nPieceKind = 0;
    m_pDesignCurve = nullptr;
    m_LinePoints.clear();
    m_bClosed = false;
    m_nFirst = m_nLast = -1;
    m_Run.clear();
    m_pDragged = m_pBefore = m_pAfter = nullptr;
    m_Moving.clear();
    m_FirstRun.clear();
    m_SecondRun.clear();
    m_Inner.clear();
    m_Saved.clear();
    m_pSnapPoint = nullptr;
    m_bTypedPosition = 0;
    m_bShiftHeld = 0;
    CKRVTool::Reset();
}

void CTSegmentAdjust::Deactivate() {
    DiscardDrag();
    CKRVTool::Deactivate();
}

void CTSegmentAdjust::DiscardDrag() {
    if (m_nState == 3 && !m_Saved.empty()) {
        RestorePositions();
        NotifyLineChanged();
    }
    m_Saved.clear();
    DropUndo();
}

void CTSegmentAdjust::Cancel() {
    DiscardDrag();
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTSegmentAdjust::SetSegment(const Segment& segment) {
    CGStyle* style = GetStyle();
    m_nState = 0;
    if (!style) return;
    m_pPattern = segment.pattern;
    m_nSize = std::clamp(segment.size, 0, std::max(style->GetSizeCount() - 1, 0));
    CollectRun(segment);
    if (m_Run.size() >= 2) m_nState = 2;
}

void CTSegmentAdjust::CollectRun(const Segment& segment) {
    m_LinePoints.clear();
    m_Run.clear();
    m_nFirst = m_nLast = -1;
    CGPPrimitive* pieceLine = segment.pieceLine;
    const int pieceType = pieceLine ? pieceLine->GetType() : 0;
    if (pieceLine && (pieceType == kOutline || pieceType == kInnerOutline)) {
        m_pPieceCurve = static_cast<CGPCurve*>(pieceLine);
        m_nPieceKind = pieceType;
        CCtrlPointPtrs points;
        m_pPieceCurve->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points) m_LinePoints.push_back(cp->m_pPoint);
        m_bClosed = true;
        m_nFirst = segment.firstCtrl ? m_pPieceCurve->GetCtrlPointIndex(segment.firstCtrl) : -1;
        m_nLast = segment.secondCtrl ? m_pPieceCurve->GetCtrlPointIndex(segment.secondCtrl) : -1;
    } else if (segment.designLine && segment.designLine->GetType() == kDesignCurve) {
        m_pDesignCurve = static_cast<CGDCurve*>(segment.designLine);
        for (int i = 0; i < m_pDesignCurve->GetCtrlPointCount(); ++i)
            m_LinePoints.push_back(m_pDesignCurve->GetCtrlPointAt(i)->designPoint);
        m_bClosed = m_pDesignCurve->IsClosed() != 0;
        auto indexOf = [&](const CGDPoint* p) {
            const auto at = std::find(m_LinePoints.begin(), m_LinePoints.end(), p);
            return p && at != m_LinePoints.end() ? static_cast<int>(at - m_LinePoints.begin()) : -1;
        };
        m_nFirst = indexOf(segment.first);
        m_nLast = indexOf(segment.second);
        // An open line's run goes along the line whichever end was picked first.
        if (!m_bClosed && m_nFirst > m_nLast) std::swap(m_nFirst, m_nLast);
    }
    const int n = static_cast<int>(m_LinePoints.size());
    if (m_nFirst < 0 || m_nLast < 0 || m_nFirst == m_nLast || n < 2 ||
        std::find(m_LinePoints.begin(), m_LinePoints.end(), nullptr) != m_LinePoints.end()) {
        m_Run.clear();
        return;
    }
    for (int i = m_nFirst;; i = (i + 1) % n) {
        m_Run.push_back(m_LinePoints[static_cast<std::size_t>(i)]);
        if (i == m_nLast) break;
    }
}

void CTSegmentAdjust::ChooseMovingPoints() {
    m_Moving.clear();
    m_FirstRun.clear();
    m_SecondRun.clear();
    m_Inner.clear();
    const int n = static_cast<int>(m_LinePoints.size());
    auto at = [&](int i) { return m_LinePoints[static_cast<std::size_t>(((i % n) + n) % n)]; };
    auto add = [](std::vector<CGDPoint*>& list, CGDPoint* p) {
        if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
    };
    if (!m_bProportional) {
        // A structure or internal line keeps its own end points fixed; an
        // outline's run moves whole.
        for (CGDPoint* p : m_Run) {
            const bool lineEnd = !m_pPieceCurve && (p == at(0) || p == at(n - 1));
            if (p != m_pDragged && !lineEnd) add(m_Moving, p);
        }
        if (m_pPieceCurve && m_nPieceKind == kOutline) {
            std::vector<CGDPoint*> followers;
            CollectDartPleatPoints(m_pPattern, m_pPieceCurve, m_Run, followers);
            for (CGDPoint* p : followers)
                if (p != m_pDragged) add(m_Moving, p);
            std::vector<CGDPoint*> inner;
            CollectOutlineInnerPoints(m_pPattern, m_pPieceCurve, m_nSize, m_Run.front()->GetPosition(m_nSize),
                                      m_Run.back()->GetPosition(m_nSize), inner);
            for (CGDPoint* p : inner)
                if (p != m_pDragged && std::find(m_Run.begin(), m_Run.end(), p) == m_Run.end() &&
                    std::find(m_Moving.begin(), m_Moving.end(), p) == m_Moving.end())
                    add(m_Inner, p);
        }
        return;
    }
    // The points just outside the run turn and scale it; an open line's end
    // is its own pivot.
    m_pBefore = m_bClosed || m_nFirst > 0 ? at(m_nFirst - 1) : at(m_nFirst);
    m_pAfter = m_bClosed || m_nLast < n - 1 ? at(m_nLast + 1) : at(m_nLast);
    auto qualifies = [&](CGDPoint* p) { return p != m_pBefore && p != m_pAfter && p != m_pDragged; };
    if (m_pDragged == m_Run.front() || m_pDragged == m_Run.back()) {
        for (CGDPoint* p : m_Run)
            if (qualifies(p)) add(m_Moving, p);
        return;
    }
    const auto dragged = std::find(m_Run.begin(), m_Run.end(), m_pDragged);
    for (auto it = m_Run.begin(); it != dragged; ++it)
        if (qualifies(*it)) add(m_FirstRun, *it);
    for (auto it = dragged + 1; it != m_Run.end(); ++it)
        if (qualifies(*it)) add(m_SecondRun, *it);
    m_Moving = m_FirstRun;
    for (CGDPoint* p : m_SecondRun) add(m_Moving, p);
}

const std::vector<CPoint>* CTSegmentAdjust::SavedPositions(const CGDPoint* point) const {
    for (const auto& [p, positions] : m_Saved)
        if (p == point) return &positions;
    return nullptr;
}

void CTSegmentAdjust::RestorePositions() {
    for (const auto& [p, positions] : m_Saved)
        for (std::size_t s = 0; s < positions.size(); ++s) p->SetPosition(static_cast<int>(s), positions[s]);
}

void CTSegmentAdjust::NotifyLineChanged() {
    CGStyle* style = GetStyle();
    if (m_pPieceCurve && m_pPattern) {
        m_pPattern->NotifyElementChanged(m_pPieceCurve, 1);
        // Darts and pleats standing on the run follow it.
        for (int i = 0; i < m_pPattern->GetElementCount(); ++i) {
            CGPPrimitive* e = m_pPattern->GetElementAt(i);
            if (e->GetType() == kDart || e->GetType() == kPleat) e->SetModified(-1);
        }
    } else if (m_pDesignCurve) {
        if (CGPattern* owner = m_pDesignCurve->GetOwnerPattern()) owner->OnDesignElementChanged(m_pDesignCurve);
        else if (style) style->OnDesignElementChanged(m_pDesignCurve);
    }
}

void CTSegmentAdjust::MoveSegmentTo(CPoint to) {
    CGStyle* style = GetStyle();
    const std::vector<CPoint>* start = SavedPositions(m_pDragged);
    if (m_nState != 3 || !style || !start) return;
    RestorePositions();
    CPointEditHelper(style).MoveDesignPoint(m_pDragged, m_nSize, to.x, to.y);
    for (std::size_t s = 0; s < start->size(); ++s) {
        const int size = static_cast<int>(s);
        const CPoint d0 = (*start)[s], d = m_pDragged->GetPosition(size);
        auto place = [&](const std::vector<CGDPoint*>& points, const CGDPoint* pivot) {
            for (CGDPoint* p : points) {
                const std::vector<CPoint>* from = SavedPositions(p);
                if (!from) continue;
                CPoint moved = (*from)[s] + (d - d0);
                if (pivot) ScaleRotatePoint(pivot->GetPosition(size), d0, d, (*from)[s], moved);
                p->SetPosition(size, moved);
            }
        };
        if (!m_bProportional) place(m_Moving, nullptr);
        else if (m_FirstRun.empty() && m_SecondRun.empty())
            place(m_Moving, m_pDragged == m_Run.front() ? m_pAfter : m_pBefore);
        else {
            place(m_FirstRun, m_pBefore);
            place(m_SecondRun, m_pAfter);
        }
    }
    NotifyLineChanged();
    if (m_pHost) m_pHost->InvalidateView();
}

CGDPoint* CTSegmentAdjust::FindRunPointNear(CPoint at) const {
    CGStyle* style = GetStyle();
    if (!style) return nullptr;
    const double tolerance = CPointEditHelper(style).GrabTolerance();
    CGDPoint* best = nullptr;
    double bestDistance = tolerance;
    for (CGDPoint* p : m_Run) {
        const CPoint q = p->GetPosition(m_nSize);
        const double distance = std::hypot(double(q.x) - at.x, double(q.y) - at.y);
        if (distance <= bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

CGDPoint* CTSegmentAdjust::FindSnapPointNear(CPoint at) const {
    CGStyle* style = GetStyle();
    if (!style) return nullptr;
    CPointEditHelper helper(style);
    std::vector<CGDPoint*> near;
    helper.FindPointsNearPoint(m_pPattern, m_nSize, at.x, at.y, helper.GrabTolerance() / style->GetUnitsPerMM(), near);
    for (CGDPoint* p : near)
        if (p != m_pDragged && std::find(m_Moving.begin(), m_Moving.end(), p) == m_Moving.end()) return p;
    return nullptr;
}

CPoint CTSegmentAdjust::ConstrainToAxes(CPoint reference, CPoint cursor) const {
    if (cursor == reference) return cursor;
    CPoint r = reference, p = cursor;
    if (m_pPattern) {
        r = m_pPattern->PatternToModel(r);
        p = m_pPattern->PatternToModel(p);
    }
    // Horizontal, vertical and the two diagonals; the first of equals wins.
    const double dirs[4][2] = {{1, 0}, {0, 1}, {std::sqrt(0.5), std::sqrt(0.5)}, {std::sqrt(0.5), -std::sqrt(0.5)}};
    CPoint best = p;
    double bestDistance = -1;
    for (const auto& dir : dirs) {
        const double t = (p.x - r.x) * dir[0] + (p.y - r.y) * dir[1];
        const double fx = r.x + t * dir[0], fy = r.y + t * dir[1];
        const double distance = std::hypot(p.x - fx, p.y - fy);
        if (bestDistance < 0 || distance < bestDistance - 1e-9) {
            bestDistance = distance;
            best = CPoint(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy)));
        }
    }
    return m_pPattern ? m_pPattern->ModelToPattern(best) : best;
}

int CTSegmentAdjust::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nState != 3) return m_nState != 0 ? 1 : 0;
    if (m_bTypedPosition) return 1;   // the dialog places the point
    m_bShiftHeld = (flags & MK_SHIFT) ? 1 : 0;
    CPoint target = ViewToPoint(m_pPattern, point);
    m_pSnapPoint = nullptr;
    if (m_bShiftHeld) {
        target = ConstrainToAxes(SavedPositions(m_pDragged)->at(static_cast<std::size_t>(m_nSize)), target);
    } else if (CGDPoint* snap = FindSnapPointNear(target)) {
        m_pSnapPoint = snap;
        target = snap->GetPosition(m_nSize);
    }
    MoveSegmentTo(target);
    return 1;
}

int CTSegmentAdjust::MoveCursorTo(int dx, int dy) {
    const CPoint offset = m_pPattern ? m_pPattern->ViewVectorToPatternPt(dx, dy) : CPoint(dx, dy);
    MoveSegmentTo(m_ptDragStart + offset);
    return 1;
}

int CTSegmentAdjust::OnLButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nState == 2) {
        // The point to drag, among the run's points.
        CGDPoint* picked = FindRunPointNear(ViewToPoint(m_pPattern, point));
        if (!picked) return 0;
        m_pDragged = picked;
        ChooseMovingPoints();
        PushUndo();
        m_Saved.clear();
        std::vector<CGDPoint*> touched = m_LinePoints;
        touched.insert(touched.end(), m_Moving.begin(), m_Moving.end());
        touched.insert(touched.end(), m_Inner.begin(), m_Inner.end());
        for (CGDPoint* p : touched) {
            if (SavedPositions(p)) continue;
            std::vector<CPoint> positions;
            for (int s = 0; s < style->GetSizeCount(); ++s) positions.push_back(p->GetPosition(s));
            m_Saved.emplace_back(p, std::move(positions));
        }
        m_ptDragStart = m_pDragged->GetPosition(m_nSize);
        m_nState = 3;
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    if (m_nState != 3) return 0;
    OnMouseMove(flags, point);
    if (m_pSnapPoint || !PointOffsetDialogsEnabled() || !m_pHost) {
        if (m_pSnapPoint && m_pHost && !m_Inner.empty() &&
            m_pHost->MessageBox("内部图元一起移动？", kInnerElementsQuestionStyle) == kInnerElementsYes)
            MoveInnerPoints();
        EndOperation();
        return 1;
    }
    // A free spot: the offset can be typed.
    const CPoint offset = m_pDragged->GetPosition(m_nSize) - m_ptDragStart;
    const CPoint shown = m_pPattern ? m_pPattern->PatternVectorToViewPt(offset.x, offset.y) : offset;
    CMoveAmountRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.dx = shown.x;
    request.dy = -shown.y;
    request.onEdit = [this](int dx, int dy) { MoveCursorTo(dx, -dy); };
    m_bTypedPosition = 1;
    const bool accepted = m_pHost->RunToolDialog(request);
    m_bTypedPosition = 0;
    if (!accepted) {
        Cancel();
        return 1;
    }
    MoveCursorTo(request.dx, -request.dy);
    EndOperation();
    return 1;
}

void CTSegmentAdjust::MoveInnerPoints() {
    const std::vector<CPoint>* start = SavedPositions(m_pDragged);
    if (!start || !m_pPattern) return;
    for (CGDPoint* p : m_Inner) {
        const std::vector<CPoint>* from = SavedPositions(p);
        if (!from) continue;
        for (std::size_t s = 0; s < start->size() && s < from->size(); ++s) {
            const int size = static_cast<int>(s);
            p->SetPosition(size, (*from)[s] + (m_pDragged->GetPosition(size) - (*start)[s]));
        }
        m_pPattern->OnDesignElementChanged(p);
    }
}

int CTSegmentAdjust::OnLButtonUp(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    return m_nState != 0 ? 1 : 0;
}

void CTSegmentAdjust::EndOperation() {
    if (m_nState == 3) NotifyLineChanged();
    m_Saved.clear();
    m_nState = 0;
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTSegmentAdjust::Draw(CDrawContext* dc) {
    if (m_nState == 0) return;
    const COLORREF mark = ToolSettings().operationMarkColor1;
    if (m_nState == 2) {
        for (CGDPoint* p : m_Run) DrawMarkDot(dc, m_pPattern, p->GetPosition(m_nSize), mark);
        return;
    }
    for (CGDPoint* p : m_Moving) DrawMarkDot(dc, m_pPattern, p->GetPosition(m_nSize), mark);
    if (m_pDragged) DrawMarkTarget(dc, m_pPattern, m_pDragged->GetPosition(m_nSize), mark);
}
