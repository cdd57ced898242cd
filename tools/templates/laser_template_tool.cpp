#include "tools/templates/laser_template_tool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "geometry/geometry.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "templates/board/template_defaults.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/template_tool_requests.h"

namespace {

int CursorOfFunction(int function) {
    switch (function) {
    case CTLaserTemplate::kFunctionPointMark:
        return kPointMarkCursor;
    case CTLaserTemplate::kFunctionStartMark:
        return kStartMarkCursor;
    default:
        return kTemplateLineCursor;
    }
}

}  // namespace

CTLaserTemplate::CTLaserTemplate(IToolHost* host) : CKRVTool(host) {}

void CTLaserTemplate::ClearTwoPointSelection() {
    m_pCurve = nullptr;
    m_pFirst = m_pSecond = nullptr;
    m_pDesignCurve = nullptr;
    m_pFirstDesign = m_pSecondDesign = nullptr;
}

void CTLaserTemplate::Reset() {
    // Every pointer into the style goes: undo may have replaced it.
    ClearTwoPointSelection();
    m_pLastOrdered = nullptr;
    m_bDialogOpen = 0;
    m_bBox = 0;
    m_selected.clear();
    m_candidates.clear();
    m_boardPatterns.clear();
    m_boardRects.clear();
    m_boardPreviews.clear();
    CKRVTool::Reset();
}

int CTLaserTemplate::OnShiftDown() {
    m_pLastOrdered = nullptr;
    if (m_bShiftLatch) return 0;
    m_bShiftLatch = 1;
    m_nFunction = m_nFunction % 3 + 1;
    if (m_pHost) m_pHost->SetToolCursor(CursorOfFunction(m_nFunction));
    return 1;
}

int CTLaserTemplate::OnShiftUp() {
    m_bShiftLatch = 0;
    return 1;
}

int CTLaserTemplate::RefreshTypedInput() {
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTLaserTemplate::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTLaserTemplate::UndoStep() {
    Cancel();
    return 1;
}

bool CTLaserTemplate::HasTwoPointSelection() const {
    return (m_pCurve && m_pFirst && m_pSecond) || (m_pDesignCurve && m_pFirstDesign && m_pSecondDesign);
}

void CTLaserTemplate::FinishBox() {
    for (const CPickItem& c : m_candidates)
        if (c.m_pPieceElement && c.m_polyline.size() > 1 && FindSameSegment(c, m_selected) < 0)
            m_selected.push_back(c);
    m_candidates.clear();
    m_bandSpans.clear();
    m_bandPieceElements.clear();
    const double diagonal = std::hypot(double(m_ptBoxEnd.x) - m_ptBoxStart.x, double(m_ptBoxEnd.y) - m_ptBoxStart.y);
    if (m_selected.empty() && RoundToInt(diagonal) >= 30) {
        const CTemplateDefaults& d = TemplateDefaults();
        const int upm = GetStyle() ? GetStyle()->GetUnitsPerMM() : 10;
        CRegularTemplateRequest request;
        request.unitsPerMM = upm;
        request.width = UnitsFromTenThousandths(d.regularWidth, upm);
        request.height = UnitsFromTenThousandths(d.regularHeight, upm);
        request.radius = UnitsFromTenThousandths(d.boardRadius, upm);
        request.a = UnitsFromTenThousandths(d.regularA, upm);
        request.b = UnitsFromTenThousandths(d.regularB, upm);
        request.c = UnitsFromTenThousandths(d.regularC, upm);
        request.d = UnitsFromTenThousandths(d.regularD, upm);
        if (m_pHost && m_pHost->RunToolDialog(request)) {
            CTemplateDefaults& stored = TemplateDefaults();
            auto keep = [upm](int v) { return UnitsToTenThousandths(std::abs(v), upm); };
            stored.regularWidth = keep(request.width);
            stored.regularHeight = keep(request.height);
            stored.boardRadius = keep(request.radius);
            stored.regularA = keep(request.a);
            stored.regularB = keep(request.b);
            stored.regularC = keep(request.c);
            stored.regularD = keep(request.d);
            CGPattern* piece = CreateRegularTemplate(std::abs(request.width), std::abs(request.height),
                                                     std::abs(request.radius), std::abs(request.a), std::abs(request.b),
                                                     std::abs(request.c), std::abs(request.d));
            // Showing one piece at a time, the new piece is the one shown.
            if (CGStyle* shown = GetStyle(); piece && shown && ToolSettings().showOnePattern)
                for (int i = 0; i < shown->GetPatternCount(); ++i)
                    shown->GetPatternAt(i)->SetInWorkArea(shown->GetPatternAt(i) == piece ? 1 : 0);
            // The new piece is listed and selected.
            if (piece && m_pHost) {
                m_pHost->PatternsAdded();
                m_pHost->SetSelectedPatterns({piece});
            }
            m_bBox = 0;
        }
        return;
    }
    if (m_bBox && RoundToInt(diagonal) >= 3) m_bBox = 0;
}

int CTLaserTemplate::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    CPickResult& pick = m_pickContext.m_pick;
    int acted = 0;

    if (m_nFunction == kFunctionPointMark || m_nFunction == kFunctionStartMark) {
        CGPattern* pattern = pick.m_pPattern;
        CPoint at = pick.m_pt;
        if (!pattern && m_nFunction == kFunctionPointMark && ToolSettings().showPieces) {
            pattern = NearestPieceByOutline(point);
            if (pattern) at = ViewToPoint(pattern, point);
        }
        if (pattern) {
            PlaceMark(pattern, at);
            acted = 1;
        }
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return acted;
    }

    if (m_nStep == kStateFirstPoint) {
        if (pick.m_nKind == kPickCtrlPoint) {
            if (m_pCurve && pick.m_link.m_pPieceCtrlPoint && pick.m_link.m_pPieceElement == m_pCurve)
                m_pSecond = pick.m_link.m_pPieceCtrlPoint;
            else if (m_pDesignCurve && pick.m_link.m_pDesignCtrlPoint)
                m_pSecondDesign = pick.m_link.m_pDesignCtrlPoint;
            // Only two points apart in every size make a selection.
            bool apart = false;
            if (m_pSecond && m_pFirst) {
                apart = true;
                for (int s = 0; s < style->GetSizeCount(); ++s) apart = apart && m_pFirst->GetPos(s) != m_pSecond->GetPos(s);
            } else if (m_pSecondDesign && m_pFirstDesign && m_pFirstDesign->designPoint && m_pSecondDesign->designPoint) {
                apart = true;
                for (int s = 0; s < style->GetSizeCount(); ++s)
                    apart = apart && m_pFirstDesign->designPoint->GetPosition(s) != m_pSecondDesign->designPoint->GetPosition(s);
            }
            if (apart) {
                EndOperation();
                acted = 1;
            } else {
                m_pSecond = nullptr;
                m_pSecondDesign = nullptr;
            }
        }
        m_pLastOrdered = nullptr;
        if (m_pHost) m_pHost->InvalidateView();
        return acted;
    }

    if (!m_bBox && m_candidates.empty()) {
        CGPPrimitive* element = pick.m_pPieceElement;
        if (pick.m_nKind == kPickSegment && element) {
            ClearTwoPointSelection();
            const int type = element->GetType();
            if (type == kLaserTemplate) {
                // The order click keeps the last ordered template.
                acted = OrderOrDirectionClick(dynamic_cast<CGPLaserTemplate*>(element), point);
                if (m_pHost) m_pHost->InvalidateView();
                return acted;
            }
            if (type == kAssistantLine) {
                m_pDesignCurve = dynamic_cast<CGDCurve*>(pick.m_item1.m_pDesignElement);
                if (m_pDesignCurve && m_pDesignCurve->GetCtrlPointCount() > 0) {
                    m_pFirstDesign = m_pDesignCurve->GetCtrlPointAt(0);
                    m_pSecondDesign = m_pDesignCurve->IsClosed()
                                          ? m_pFirstDesign
                                          : m_pDesignCurve->GetCtrlPointAt(m_pDesignCurve->GetCtrlPointCount() - 1);
                }
                EndOperation();
                acted = 1;
            } else if (type == kOutline || type == kInnerOutline) {
                const CPickItem& item = pick.m_item1;
                if (item.m_ctrlPoints.size() >= 2) {
                    m_pCurve = dynamic_cast<CGPCurve*>(element);
                    auto* spanFirst = static_cast<CGPCtrlPoint*>(item.m_ctrlPoints.front());
                    auto* spanLast = static_cast<CGPCtrlPoint*>(item.m_ctrlPoints.back());
                    const int kind = item.m_nSpanKind;
                    if (kind == kSpanClosedSpline || kind == kSpanClosedPolyline || kind == kSpanClosedArc) {
                        m_pFirst = m_pSecond = spanFirst;
                    } else if (m_pCurve && item.m_polyline.size() >= 2) {
                        CCtrlPointPtrs points;
                        m_pCurve->GetCtrlPoints(points);
                        const int base = style->GetBaseSize();
                        auto nearest = [&](CPoint p) {
                            CGPCtrlPoint* best = nullptr;
                            double bestDist = 0;
                            for (CGPCtrlPoint* cp : points) {
                                const CPoint q = cp->GetPos(base);
                                const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
                                if (!best || d < bestDist) {
                                    best = cp;
                                    bestDist = d;
                                }
                            }
                            return best;
                        };
                        m_pFirst = nearest(item.m_polyline.front());
                        m_pSecond = nearest(item.m_polyline.back());
                    } else {
                        m_pFirst = spanFirst;
                        m_pSecond = spanLast;
                    }
                }
                EndOperation();
                acted = 1;
            }
        } else if (pick.m_nKind == kPickCtrlPoint) {
            if (pick.m_link.m_pPieceCtrlPoint) {
                m_pFirst = pick.m_link.m_pPieceCtrlPoint;
                m_pCurve = dynamic_cast<CGPCurve*>(pick.m_link.m_pPieceElement);
            } else if (pick.m_link.m_pDesignCtrlPoint) {
                m_pFirstDesign = pick.m_link.m_pDesignCtrlPoint;
                m_pDesignCurve = dynamic_cast<CGDCurve*>(pick.m_item1.m_pDesignElement);
            }
            m_nStep = kStateFirstPoint;
            acted = 1;
        } else if (m_strTyped.empty()) {
            m_bBox = 1;
            m_ptBoxStart = m_ptBoxEnd = point;
            m_strTyped.clear();
        } else {
            m_strTyped = std::to_string(std::abs(std::atoi(m_strTyped.c_str())) + 1);
        }
    } else {
        FinishBox();
        acted = 1;
    }
    m_pLastOrdered = nullptr;
    if (m_pHost) m_pHost->InvalidateView();
    return acted;
}

int CTLaserTemplate::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    int result = 0;
    if (m_nStep == kStateIdle && m_bBox) {
        // A dragged box ends on the release; a click leaves it open.
        const double diagonal =
            std::hypot(double(m_ptBoxEnd.x) - m_ptBoxStart.x, double(m_ptBoxEnd.y) - m_ptBoxStart.y);
        if (RoundToInt(diagonal) >= 3) result = OnLButtonDown(flags, point);
    } else if (m_nStep == kStateFirstPoint && m_pickContext.m_pick.m_nKind == kPickCtrlPoint) {
        // A press on the first point and a release on the second select.
        result = OnLButtonDown(flags, point);
    } else if (m_nStep == kStateBoardDialog) {
        m_bBox = 0;
        m_bandSpans.clear();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTLaserTemplate::OnRButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    m_pLastOrdered = nullptr;
    if (m_nStep != kStateIdle) return 0;
    const CPickResult pick = m_pickContext.m_pick;
    int result = 0;
    if (pick.m_nKind == kPickFree && pick.m_pPattern) {
        BoardFromPiece(pick.m_pPattern);
        Reset();
        result = 1;
    } else if (pick.m_nKind == kPickSegment && pick.m_pPieceElement) {
        if (pick.m_pPieceElement->GetType() == kLaserTemplate)
            result = EditTemplate(dynamic_cast<CGPLaserTemplate*>(pick.m_pPieceElement));
    } else if (pick.m_nKind == kPickCtrlPoint) {
        result = 1;
    } else if (!m_selected.empty()) {
        EndOperation();
        result = 1;
    } else {
        result = CKRVTool::OnRButtonDown(flags, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTLaserTemplate::OnRButtonUp(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    return 1;
}
