// What the sewing-template tool picks under the cursor and what it draws.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "geometry/geometry.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/laser_template_tool.h"

namespace {

// Work-area pieces that are not linked twins, in style order.
std::vector<CGPattern*> TemplateToolPieces(const CGStyle* style) {
    std::vector<CGPattern*> out;
    for (int i = 0; style && i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (p && p->IsInWorkArea() && !p->IsLinkedTwin()) out.push_back(p);
    }
    return out;
}

bool BaseSizeShown(const CGStyle* style) {
    const CGSizeItem* item = style->GetSize(style->GetBaseSize());
    return item && item->IsShown();
}

CPointList ClosedIfLong(CPointList list) {
    if (list.size() > 2 && list.front() != list.back()) list.push_back(list.front());
    return list;
}

bool WhollyInRect(const CPointList& view, const CRect& r) {
    if (view.empty()) return false;
    return std::all_of(view.begin(), view.end(),
                       [&](CPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; });
}

std::string TypedSequenceText(const std::string& typed) {
    return "序号" + std::to_string(std::abs(std::atoi(typed.c_str())));
}

}  // namespace

bool CTLaserTemplate::MayHover(unsigned flags) const {
    const CGStyle* style = GetStyle();
    return style && !(flags & MK_CONTROL) && ToolSettings().showPieces && BaseSizeShown(style);
}

int CTLaserTemplate::HoverTemplate(unsigned flags, CPoint point) {
    if (!MayHover(flags)) return 0;
    for (CGPattern* p : TemplateToolPieces(GetStyle()))
        if (HoverTemplateInPattern(p, point)) return 1;
    return 0;
}

int CTLaserTemplate::HoverTemplateInPattern(CGPattern* pattern, CPoint point) {
    const int base = GetStyle()->GetBaseSize();
    const double t = GetSnapTolerance();
    const CPoint at = ViewToPoint(pattern, point);
    CPickResult& pick = m_pickContext.m_pick;
    auto take = [&](CGPPrimitive* e, CPoint hit) {
        pick.Clear();
        pick.m_nKind = kPickSegment;
        pick.m_pPattern = pattern;
        pick.m_pt = hit;
        pick.m_nSize = base;
        pick.m_pPieceElement = e;
        pick.m_item1.m_pPieceElement = e;
        return 1;
    };
    std::vector<CGPLaserTemplate*> templates;
    for (CGPPrimitive* e : pattern->GetSizeElements(base))
        if (e->GetType() == kLaserTemplate)
            if (auto* lt = dynamic_cast<CGPLaserTemplate*>(e)) templates.push_back(lt);
    for (CGPLaserTemplate* e : templates) {
        CPoint hit;
        double distance = 0;
        if (e->HitTestPoint(base, at, t, hit, distance)) return take(e, hit);
    }
    CGPLaserTemplate* inside = nullptr;
    for (CGPLaserTemplate* e : templates) {
        CPointList path;
        e->GetSizeFirstPath(base, path);
        CPoint quad[4];
        e->GetLabelBox(base, quad);
        const CPointList label{quad[0], quad[2], quad[3], quad[1], quad[0]};
        if (PointInPolygon(at, ClosedIfLong(path)) == 1 || PointInPolygon(at, label) == 1) inside = e;
    }
    return inside ? take(inside, at) : 0;
}

int CTLaserTemplate::HoverCurve(unsigned flags, CPoint point) {
    if (!MayHover(flags)) return 0;
    for (CGPattern* p : TemplateToolPieces(GetStyle()))
        if (HoverCurveInPattern(p, point)) return 1;
    return 0;
}

int CTLaserTemplate::HoverCurveInPattern(CGPattern* pattern, CPoint point) {
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    const double t = GetSnapTolerance();
    const CPoint at = ViewToPoint(pattern, point);
    CGPPrimitive* best = nullptr;
    CPointList bestLine;
    double bestDist = 0;
    for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
        const int type = e->GetType();
        CPointList line;
        if (type == kOutline || type == kInnerOutline) {
            e->GetPoints(base, line);
            line = ClosedIfLong(line);
        } else if (type == kAssistantLine && CGPattern::IsElementVisible(e)) {
            auto* curve = dynamic_cast<CGDCurve*>(e->GetDesignElement());
            if (!curve) continue;
            curve->CalcPoints(base, line);
            if (curve->IsClosed()) line = ClosedIfLong(line);
        } else {
            continue;
        }
        if (line.empty()) continue;
        const double d = DistancePointPolyline(at, line);
        if (d < t && (!best || d < bestDist)) {
            best = e;
            bestDist = d;
            bestLine = line;
        }
    }
    if (!best) return 0;
    CPickResult& pick = m_pickContext.m_pick;
    pick.Clear();
    pick.m_pPattern = pattern;
    pick.m_nSize = base;
    pick.m_pPieceElement = best;
    pick.m_item1.m_pPieceElement = best;
    pick.m_item1.m_polyline = bestLine;
    if (best->GetType() == kAssistantLine) {
        auto* curve = dynamic_cast<CGDCurve*>(best->GetDesignElement());
        pick.m_item1.m_pDesignElement = curve;
        CGDCtrlPoint* near = nullptr;
        double distance = 0;
        if (curve->FindCtrlPointNear(at, t, base, near, distance) && near && near->designPoint) {
            pick.m_nKind = kPickCtrlPoint;
            pick.m_pt = near->designPoint->GetPosition(base);
            pick.m_link.m_pDesignCtrlPoint = near;
            pick.m_link.m_pPieceElement = best;
            pick.m_link.m_nSize = base;
            return 1;
        }
        pick.m_nKind = kPickSegment;
        pick.m_pt = at;
        return 1;
    }
    auto* curve = dynamic_cast<CGPCurve*>(best);
    if (!curve) return 0;
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    for (CGPCtrlPoint* cp : points) {
        const CPoint q = cp->GetPos(base);
        if (std::hypot(double(q.x) - at.x, double(q.y) - at.y) <= t) {
            pick.m_nKind = kPickCtrlPoint;
            pick.m_pt = q;
            pick.m_link.m_pPieceCtrlPoint = cp;
            pick.m_link.m_pPieceElement = curve;
            pick.m_link.m_nSize = base;
            return 1;
        }
    }
    CGPCtrlPoint *before = nullptr, *after = nullptr;
    CPoint nearest;
    double distance = 0;
    int spanType = 0;
    CCtrlPointPtrs span;
    if (!curve->FindPointSpan(base, at, t, before, after, nearest, distance, spanType, span) || span.empty()) {
        pick.Clear();
        return 0;
    }
    pick.m_nKind = kPickSegment;
    pick.m_pt = nearest;
    pick.m_item1.m_ctrlPoints.assign(span.begin(), span.end());
    pick.m_item1.m_nSpanKind = spanType;
    CPointList part;
    if (spanType != kSpanClosedSpline && spanType != kSpanClosedPolyline && spanType != kSpanClosedArc &&
        GetClosedOutlinePart(upm, bestLine, span.front()->GetPos(base), span.back()->GetPos(base), part))
        pick.m_item1.m_polyline = part;
    return 1;
}

void CTLaserTemplate::CollectBoxCandidates() {
    CGStyle* style = GetStyle();
    if (!style || !ToolSettings().showPieces) return;
    const int base = style->GetBaseSize();
    const CRect box(std::min(m_ptBoxStart.x, m_ptBoxEnd.x), std::min(m_ptBoxStart.y, m_ptBoxEnd.y),
                    std::max(m_ptBoxStart.x, m_ptBoxEnd.x), std::max(m_ptBoxStart.y, m_ptBoxEnd.y));
    auto toView = [](CGPattern* p, CPointList list) {
        for (CPoint& q : list) q = p->PatternToView(q);
        return list;
    };
    for (CGPattern* p : TemplateToolPieces(style)) {
        for (CGPPrimitive* e : p->GetSizeElements(base)) {
            if (e->GetType() == kOutline || e->GetType() == kInnerOutline) {
                auto* curve = dynamic_cast<CGPCurve*>(e);
                if (!curve) continue;
                int first = -1;
                int pos = curve->FindFirstSpanPosition(first);
                CCtrlPointPtrs span;
                while (int type = curve->GetNextSpan(first, pos, span)) {
                    CPickItem item;
                    item.m_pPieceElement = curve;
                    item.m_ctrlPoints.assign(span.begin(), span.end());
                    item.m_nSpanKind = type;
                    curve->BuildSpanPoints(type, base, span, item.m_polyline);
                    if (item.m_polyline.size() > 1 && WhollyInRect(toView(p, item.m_polyline), box))
                        m_candidates.push_back(std::move(item));
                    if (pos < 0) break;
                }
            } else if (e->GetType() == kAssistantLine && CGPattern::IsElementVisible(e)) {
                auto* curve = dynamic_cast<CGDCurve*>(e->GetDesignElement());
                if (!curve || curve->IsClosed()) continue;
                CPickItem item;
                item.m_pDesignElement = curve;
                item.m_pPieceElement = e;
                curve->CalcPoints(base, item.m_polyline);
                if (item.m_polyline.size() > 1 && WhollyInRect(toView(p, item.m_polyline), box))
                    m_candidates.push_back(std::move(item));
            }
        }
    }
}

int CTLaserTemplate::FindSecondPoint(CPoint point) {
    const int base = GetStyle()->GetBaseSize();
    const double t = GetSnapTolerance();
    CPickResult& pick = m_pickContext.m_pick;
    if (m_pCurve) {
        CGPattern* pattern = m_pCurve->GetPattern();
        const CPoint at = ViewToPoint(pattern, point);
        CCtrlPointPtrs points;
        m_pCurve->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points) {
            if (cp == m_pFirst) continue;
            const CPoint q = cp->GetPos(base);
            const double dx = double(q.x) - at.x, dy = double(q.y) - at.y;
            if (dx * dx + dy * dy < t * t) {
                pick.m_nKind = kPickCtrlPoint;
                pick.m_pPattern = pattern;
                pick.m_pt = q;
                pick.m_nSize = base;
                pick.m_pPieceElement = m_pCurve;
                pick.m_link.m_pPieceCtrlPoint = cp;
                pick.m_link.m_pPieceElement = m_pCurve;
                return 1;
            }
        }
    } else if (m_pDesignCurve) {
        CGPattern* pattern = m_pDesignCurve->GetOwnerPattern();
        const CPoint at = ViewToPoint(pattern, point);
        for (int i = 0; i < m_pDesignCurve->GetCtrlPointCount(); ++i) {
            CGDCtrlPoint* cp = m_pDesignCurve->GetCtrlPointAt(i);
            if (cp == m_pFirstDesign || !cp->designPoint) continue;
            const CPoint q = cp->designPoint->GetPosition(base);
            const double dx = double(q.x) - at.x, dy = double(q.y) - at.y;
            if (dx * dx + dy * dy < t * t) {
                pick.m_nKind = kPickCtrlPoint;
                pick.m_pPattern = pattern;
                pick.m_pt = q;
                pick.m_nSize = base;
                pick.m_link.m_pDesignCtrlPoint = cp;
                pick.m_item1.m_pDesignElement = m_pDesignCurve;
                return 1;
            }
        }
    }
    return 0;
}

int CTLaserTemplate::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    m_bShiftLatch = (flags & MK_SHIFT) ? 1 : 0;
    if (m_pHost) m_pHost->SetToolCursor(m_nFunction == kFunctionLines ? kTemplateLineCursor
                                        : m_nFunction == kFunctionPointMark ? kPointMarkCursor
                                                                            : kStartMarkCursor);
    m_ptBoxEnd = point;
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nFunction != kFunctionLines) {
        m_pickContext.m_nPickWhat = kPickWhatPieces;
        m_pickContext.m_nPickKinds = 0x43;
        m_pickContext.m_pPickPattern = nullptr;
        return CKRVTool::OnMouseMove(flags, point);
    }
    m_pickContext.m_pick.Clear();
    m_candidates.clear();
    int result = 0;
    if (m_nStep == kStateIdle && !m_bBox && m_selected.empty()) {
        result = HoverTemplate(flags, point);
        if (!result) result = HoverCurve(flags, point);
        if (!result) {
            m_pickContext.m_nPickWhat = kPickWhatPieces;
            m_pickContext.m_nPickKinds = kSnapArea;
            m_pickContext.m_pPickPattern = nullptr;
            result = CKRVTool::OnMouseMove(flags, point);
        }
    } else if (m_nStep == kStateIdle && m_bBox) {
        CollectBoxCandidates();
        result = m_candidates.empty() ? 0 : 1;
    } else if (m_nStep == kStateIdle) {
        if (HoverCurve(flags, point) && m_pickContext.m_pick.m_nKind == kPickSegment) {
            m_candidates.push_back(m_pickContext.m_pick.m_item1);
            result = 1;
        }
        m_pickContext.m_pick.Clear();
    } else if (m_nStep == kStateFirstPoint && !(flags & MK_CONTROL)) {
        result = FindSecondPoint(point);
    }
    ClearTipTexts();
    if (m_nStep == kStateIdle && !m_bBox && std::abs(std::atoi(m_strTyped.c_str())) > 0) {
        const CPoint at = ViewToModel(point);
        AddTipText(at.x, at.y, CToolTipText(at.x, at.y, TypedSequenceText(m_strTyped)));
    }
    SetPrompt(kLaserTemplatePrompt);
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

void CTLaserTemplate::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!style) return;
    if (m_nFunction != kFunctionLines) {
        CKRVTool::Draw(dc);
        return;
    }
    const CToolSettings& settings = ToolSettings();
    const COLORREF mark1 = settings.operationMarkColor1;
    const int base = style->GetBaseSize();
    auto drawItem = [&](const CPickItem& item) {
        if (item.m_pPieceElement && item.m_polyline.size() > 1)
            DrawMarkLine(dc, item.m_pPieceElement->GetPattern(), item.m_polyline, mark1);
    };
    if (m_nStep == kStateIdle) {
        for (const CPickItem& item : m_selected) drawItem(item);
        if (m_bBox || !m_candidates.empty()) {
            if (m_bBox) {
                const CPoint a = style->ViewToModel(m_ptBoxStart), b = style->ViewToModel(m_ptBoxEnd);
                CToolDrawing(style).DrawClosedPolyline(nullptr, dc, {a, CPoint(b.x, a.y), b, CPoint(a.x, b.y)}, 0,
                                                       settings.lineThickness + 1.0f, mark1);
            }
            for (const CPickItem& item : m_candidates) drawItem(item);
        } else {
            const CPickResult& pick = m_pickContext.m_pick;
            if (pick.m_nKind == kPickSegment && pick.m_pPieceElement) {
                if (pick.m_item1.m_polyline.size() < 2) {
                    CGPattern* p = pick.m_pPieceElement->GetPattern();
                    double scale = 1.0;
                    CPoint origin;
                    style->GetViewTransform(scale, origin);
                    pick.m_pPieceElement->Draw(dc, p->PlacementAt(scale, origin), base, mark1);
                } else {
                    drawItem(pick.m_item1);
                }
            } else if (pick.m_nKind == kPickCtrlPoint) {
                DrawMarkTarget(dc, pick.m_pPattern, pick.m_pt, mark1);
                if (pick.m_item1.m_polyline.size() > 1) DrawMarkLine(dc, pick.m_pPattern, pick.m_item1.m_polyline, mark1);
            }
            DrawTipTexts(dc);
            // The template that holds the typed number.
            const int n = std::abs(std::atoi(m_strTyped.c_str()));
            if (!m_bBox && n > 0 && settings.showPieces) {
                std::vector<CGPattern*> pieces = m_pHost ? m_pHost->GetSelectedPatterns() : std::vector<CGPattern*>();
                if (pieces.empty())
                    for (int i = 0; i < style->GetPatternCount(); ++i)
                        if (style->GetPatternAt(i)->IsInWorkArea() && !style->GetPatternAt(i)->IsLinkedTwin())
                            pieces.push_back(style->GetPatternAt(i));
                double scale = 1.0;
                CPoint origin;
                style->GetViewTransform(scale, origin);
                for (CGPattern* p : pieces)
                    for (CGPPrimitive* e : p->GetSizeElements(base))
                        if (e->GetType() == kLaserTemplate && e->GetLinkIndex() + 1 == n) {
                            e->Draw(dc, p->PlacementAt(scale, origin), base, settings.operationMarkColor2);
                            break;
                        }
            }
        }
    } else if (m_nStep == kStateFirstPoint) {
        CGPattern* pattern = m_pCurve ? m_pCurve->GetPattern()
                             : m_pDesignCurve ? m_pDesignCurve->GetOwnerPattern()
                                              : nullptr;
        CPoint p;
        if (m_pFirst) p = m_pFirst->GetPos(base);
        else if (m_pFirstDesign && m_pFirstDesign->designPoint) p = m_pFirstDesign->designPoint->GetPosition(base);
        DrawMarkTarget(dc, pattern, p, mark1);
        const CPickResult& pick = m_pickContext.m_pick;
        CPoint q = ViewToPoint(pattern, m_ptCursor);
        if (pick.m_nKind == kPickCtrlPoint) {
            q = pick.m_pt;
            DrawMarkTarget(dc, pattern, q, mark1);
        }
        CPointList part;
        const int upm = style->GetUnitsPerMM();
        if (m_pCurve) {
            CPointList line;
            m_pCurve->GetPoints(base, line);
            GetClosedOutlinePart(upm, ClosedIfLong(line), p, q, part);
        } else if (m_pDesignCurve) {
            CPointList line;
            m_pDesignCurve->CalcPoints(base, line);
            if (m_pDesignCurve->IsClosed()) GetClosedOutlinePart(upm, ClosedIfLong(line), p, q, part);
            else GetPolylinePart(upm, line, p, q, part);
        }
        if (part.size() > 1) DrawMarkLine(dc, pattern, part, mark1);
        else if (!m_bDialogOpen)
            CToolDrawing(style).DrawPolyline(pattern, dc, {p, q}, 2, settings.lineThickness + 1.0f, mark1);
    } else if (m_nStep == kStateBoardDialog && m_bDialogOpen) {
        for (const CPointList& preview : m_boardPreviews)
            CToolDrawing(style).DrawPolyline(nullptr, dc, preview, 0, settings.lineThickness + 1.0f, mark1);
    }
}
