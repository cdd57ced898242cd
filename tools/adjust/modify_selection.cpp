// The adjust tool's selections and typed offsets: a left rubber band picks
// single points, a right one whole elements, and Enter moves the selection
// (or the point under the cursor) by the offset typed in a dialog, live.
#include <algorithm>

#include "geometry/point_lists.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/adjust/adjust_dialog_requests.h"
#include "tools/adjust/modify_tool.h"
#include "tools/base/point_edit_helpers.h"

namespace {

constexpr unsigned kBandPieceTypes = 0x718;   // holes, texts, points, internal lines, buttonholes

template <class T> bool ToggleInList(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
        return false;
    }
    list.push_back(value);
    return true;
}

template <class T> void AddOnce(std::vector<T>& list, const T& value) {
    if (value && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

void CTModify::TrackRubberBand(CPoint point) {
    if (m_bRubberBand) {
        m_pickContext.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        m_pickContext.m_nPickKinds = kSnapDesignElements | kSnapPieceElements;
        m_pickContext.m_nDesignTypes = 3;
        m_pickContext.m_nPieceTypes = kBandPieceTypes;
        // The base collects the band's design or piece elements.
        CKRVTool::OnMouseMove(0, point);
        CollectRectItems();
    }
    m_pickContext.m_pick.Clear();
}

void CTModify::CollectRectItems() {
    m_RectItems.clear();
    m_RectItemSizes.clear();
    CGStyle* style = GetStyle();
    if (!style) return;
    const CRect band = RectFrom2Points(m_ptBandStart, m_ptBandEnd);
    auto inside = [&](CPoint v) { return v.x >= band.left && v.x <= band.right && v.y >= band.top && v.y <= band.bottom; };
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (!p || !p->IsInWorkArea() || p->IsLinkedTwin()) continue;
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            const CGSizeItem* item = style->GetSize(s);
            if (!item || !item->IsShown()) continue;
            for (CGPPrimitive* e : p->GetSizeElements(s)) {
                if (e->GetType() != kOutline && e->GetType() != kInnerOutline) continue;
                CCtrlPointPtrs points;
                static_cast<CGPCurve*>(e)->GetCtrlPoints(points);
                CPickItem found;
                found.m_pPieceElement = e;
                for (CGPCtrlPoint* cp : points)
                    if (cp->m_pPoint && inside(p->PatternToView(cp->GetPos(s)))) found.m_ctrlPoints.push_back(cp);
                if (found.m_ctrlPoints.empty()) continue;
                e->GetPoints(s, found.m_polyline);
                if (!found.m_polyline.empty()) found.m_polyline.push_back(found.m_polyline.front());
                m_RectItems.push_back(std::move(found));
                m_RectItemSizes.push_back(s);
            }
        }
    }
}

int CTModify::ChooseSelectionSize() const {
    CGStyle* style = GetStyle();
    const int base = style ? style->GetBaseSize() : 0;
    const std::vector<int>& sizes = !m_RectItemSizes.empty() ? m_RectItemSizes : m_bandPieceSizes;
    if (sizes.empty()) return base;
    const bool hasBase = std::find(m_RectItemSizes.begin(), m_RectItemSizes.end(), base) != m_RectItemSizes.end() ||
                         std::find(m_bandPieceSizes.begin(), m_bandPieceSizes.end(), base) != m_bandPieceSizes.end();
    return hasBase ? base : sizes.back();
}

std::vector<CGDPPrimitive*> CTModify::BandElements() const {
    std::vector<CGDPPrimitive*> out;
    for (CGDPPrimitive* e : m_bandDesignElements) AddOnce(out, e);
    for (CGPPrimitive* e : m_bandPieceElements) {
        CGDPPrimitive* d = e->GetType() == kAssistantLine ? e->GetDesignElement() : e->GetAnchor();
        AddOnce(out, d);
    }
    return out;
}

void CTModify::AddPointsOfElement(CGDPPrimitive* element, bool insideOnly, std::vector<CGDPoint*>& out) const {
    if (!element) return;
    const CRect band = RectFrom2Points(m_ptBandStart, m_ptBandEnd);
    CGPattern* pattern = element->GetOwnerPattern();
    auto inside = [&](const CGDPoint* p) {
        const CPoint v = PointToView(pattern, p->GetPosition(m_nWorkSize));
        return v.x >= band.left && v.x <= band.right && v.y >= band.top && v.y <= band.bottom;
    };
    if (element->GetType() == kDesignPoint) {
        AddOnce(out, static_cast<CGDPoint*>(element));
    } else if (element->GetType() == kDesignCurve) {
        auto* curve = static_cast<CGDCurve*>(element);
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
            CGDCtrlPoint* cp = curve->GetCtrlPointAt(i);
            if (!cp->designPoint || (insideOnly && !inside(cp->designPoint))) continue;
            AddOnce(out, cp->designPoint);
            AddOnce(out, cp->startTangentPoint);
            AddOnce(out, cp->endTangentPoint);
        }
    }
}

void CTModify::AddPointsOfItem(const CPickItem& item, bool insideOnly, std::vector<CGDPoint*>& out) const {
    std::vector<CGPCtrlPoint*> points;
    if (insideOnly) {
        for (void* cp : item.m_ctrlPoints) points.push_back(static_cast<CGPCtrlPoint*>(cp));
    } else if (item.m_pPieceElement) {
        static_cast<CGPCurve*>(item.m_pPieceElement)->GetCtrlPoints(points);
    }
    for (CGPCtrlPoint* cp : points) {
        AddOnce(out, cp->m_pPoint);
        AddOnce(out, cp->m_pTangentOut);
        AddOnce(out, cp->m_pTangentIn);
    }
}

bool CTModify::ElementHasMovingPoint(CGDPPrimitive* element) const {
    auto moving = [&](const CGDPoint* p) {
        return p && std::find(m_MovingPoints.begin(), m_MovingPoints.end(), p) != m_MovingPoints.end();
    };
    if (element->GetType() == kDesignPoint) return moving(static_cast<CGDPoint*>(element));
    if (element->GetType() != kDesignCurve) return false;
    auto* curve = static_cast<CGDCurve*>(element);
    for (int i = 0; i < curve->GetCtrlPointCount(); ++i)
        if (moving(curve->GetCtrlPointAt(i)->designPoint)) return true;
    return false;
}

bool CTModify::ItemHasMovingPoint(const CPickItem& item) const {
    for (void* cp : item.m_ctrlPoints) {
        const CGDPoint* p = static_cast<CGPCtrlPoint*>(cp)->m_pPoint;
        if (std::find(m_MovingPoints.begin(), m_MovingPoints.end(), p) != m_MovingPoints.end()) return true;
    }
    return false;
}

void CTModify::EndPointSelectionBand() {
    CGStyle* style = GetStyle();
    if (!m_bandDesignElements.empty()) m_nWorkSize = style ? style->GetBaseSize() : 0;
    else if (m_MovingPoints.empty()) m_nWorkSize = ChooseSelectionSize();
    std::vector<CGDPoint*> candidates;
    for (CGDPPrimitive* e : BandElements()) {
        AddOnce(m_SelectedElements, e);
        AddPointsOfElement(e, true, candidates);
    }
    for (const CPickItem& item : m_RectItems) {
        if (std::find(m_SelectedItems.begin(), m_SelectedItems.end(), item) == m_SelectedItems.end())
            m_SelectedItems.push_back(item);
        AddPointsOfItem(item, true, candidates);
    }
    for (CGDPoint* p : candidates) ToggleInList(m_MovingPoints, p);
    std::erase_if(m_SelectedElements, [&](CGDPPrimitive* e) { return !ElementHasMovingPoint(e); });
    std::erase_if(m_SelectedItems, [&](const CPickItem& item) { return !ItemHasMovingPoint(item); });
    m_RectItems.clear();
    m_RectItemSizes.clear();
    EndRubberBand();
    if (m_SelectedElements.empty() && m_SelectedItems.empty()) m_bPointSelection = 0;
}

int CTModify::EndElementSelectionBand() {
    CGStyle* style = GetStyle();
    if (!m_bandDesignElements.empty()) m_nWorkSize = style ? style->GetBaseSize() : 0;
    else if (m_MovingPoints.empty()) m_nWorkSize = ChooseSelectionSize();
    for (CPickItem item : m_RectItems) {
        // A right band takes the whole outline.
        item.m_ctrlPoints.clear();
        CCtrlPointPtrs all;
        static_cast<CGPCurve*>(item.m_pPieceElement)->GetCtrlPoints(all);
        for (CGPCtrlPoint* cp : all) item.m_ctrlPoints.push_back(cp);
        ToggleInList(m_SelectedItems, item);
    }
    for (CGDPPrimitive* e : BandElements()) ToggleInList(m_SelectedElements, e);
    m_MovingPoints.clear();
    for (CGDPPrimitive* e : m_SelectedElements) AddPointsOfElement(e, false, m_MovingPoints);
    for (const CPickItem& item : m_SelectedItems) AddPointsOfItem(item, false, m_MovingPoints);
    m_RectItems.clear();
    m_RectItemSizes.clear();
    EndRubberBand();
    if (m_SelectedElements.empty() && m_SelectedItems.empty()) {
        m_bElementSelection = 0;
        return 0;
    }
    return 1;
}

void CTModify::PrepareMoveSet() {
    m_GhostPolylines.clear();
    m_GhostPatterns.clear();
    for (const CPickItem& item : m_SelectedItems) {
        m_GhostPolylines.push_back(item.m_polyline);
        m_GhostPatterns.push_back(item.m_pPieceElement ? item.m_pPieceElement->GetPattern() : nullptr);
    }
    for (CGDPPrimitive* e : m_SelectedElements) {
        CPointList shape;
        if (e->GetType() == kDesignPoint) shape.push_back(static_cast<CGDPoint*>(e)->GetPosition(m_nWorkSize));
        else if (e->GetType() == kDesignCurve) static_cast<CGDCurve*>(e)->CalcPoints(m_nWorkSize, shape);
        m_GhostPolylines.push_back(shape);
        m_GhostPatterns.push_back(e->GetOwnerPattern());
    }
    if (!m_bOffsetMode) {
        m_MovingStarts.clear();
        for (CGDPoint* p : m_MovingPoints) m_MovingStarts.push_back(p->GetPosition(m_nWorkSize));
    }
}

void CTModify::MoveSelectedPoints(int dx, int dy) {
    CPointEditHelper helper(GetStyle());
    for (std::size_t i = 0; i < m_MovingPoints.size() && i < m_MovingStarts.size(); ++i) {
        CGDPoint* p = m_MovingPoints[i];
        CGPattern* pattern = p->GetOwnerPattern();
        const CPoint offset = pattern ? pattern->ViewVectorToPatternPt(dx, dy) : CPoint(dx, dy);
        const CPoint to = m_MovingStarts[i] + offset;
        helper.MoveDesignPoint(p, m_nWorkSize, to.x, to.y);
    }
}

int CTModify::MoveCursorTo(int dx, int dy) {
    MoveSelectedPoints(dx, dy);
    CGPattern* pattern = m_pOffsetPoint ? m_pOffsetPoint->GetOwnerPattern() : nullptr;
    const CPoint offset = pattern ? pattern->ViewVectorToPatternPt(dx, dy) : CPoint(dx, dy);
    m_ptMoved = m_ptDialogRef + offset;
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTModify::OnEnterDown() {
    if (m_pSubTool) return m_pSubTool->OnEnterDown();
    CGStyle* style = GetStyle();
    if (!style || !m_pHost) return 1;
    const bool selection = m_bPointSelection || m_bElementSelection;
    if (selection && m_MovingPoints.empty()) {
        Reset();
        return 1;
    }
    const CPickResult pick = m_pickContext.m_pick;
    if (!selection) m_nWorkSize = pick.m_nSize;
    CGDPoint* single = nullptr;
    if (!selection) {
        CGPPrimitive* e = pick.m_pPieceElement;
        if (pick.m_nKind == kPickPieceElement && e && (e->GetType() == kDrill || e->GetType() == kButtonHole) &&
            e->GetAnchor() && e->GetAnchor()->GetType() == kDesignPoint) {
            single = static_cast<CGDPoint*>(e->GetAnchor());
        } else if (pick.m_nKind == kPickPoint && pick.m_pDesignPoint) {
            single = pick.m_pDesignPoint;
            if (pick.m_pElement && pick.m_pElement->GetType() == kDesignCurve) {
                m_GhostPolylines.assign(1, {});
                static_cast<CGDCurve*>(pick.m_pElement)->CalcPoints(m_nWorkSize, m_GhostPolylines[0]);
                m_GhostPatterns.assign(1, pick.m_pPattern);
            }
        }
    } else if (!m_SelectedElements.empty() || !m_SelectedItems.empty()) {
        PrepareMoveSet();
    }
    if (!single && !(selection && (!m_SelectedElements.empty() || !m_SelectedItems.empty()))) return 1;
    if (!m_bUndoPushed) {
        PushUndo();
        m_bUndoPushed = 1;
    }
    m_bOffsetMode = 1;
    if (single) {
        m_pOffsetPoint = single;
        m_MovingPoints.assign(1, single);
        m_MovingStarts.assign(1, single->GetPosition(m_nWorkSize));
        m_ptMoved = m_MovingStarts[0];
    } else {
        m_ptMoved = CPoint(0, 0);
    }
    m_ptDialogRef = m_ptMoved;
    COffsetRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.onEdit = [this](int dx, int dy) { MoveCursorTo(dx, -dy); };
    const bool accepted = m_pHost->RunToolDialog(request);
    if (accepted) {
        MoveSelectedPoints(request.dx, -request.dy);
        const CPickLink& link = pick.m_link;
        if (single && link.m_pPieceElement && link.m_nSize != style->GetBaseSize()) {
            if (link.m_pDesignCtrlPoint) link.m_pDesignCtrlPoint->isGradePoint = 1;
            if (link.m_pPieceCtrlPoint) link.m_pPieceCtrlPoint->m_bGraded = 1;
        }
        // The outlines of the selection, and the picked one, recompute.
        std::vector<CGPPrimitive*> outlines;
        for (const CPickItem& item : m_SelectedItems) AddOnce(outlines, item.m_pPieceElement);
        if (single && pick.m_pPieceElement &&
            (pick.m_pPieceElement->GetType() == kOutline || pick.m_pPieceElement->GetType() == kInnerOutline))
            AddOnce(outlines, pick.m_pPieceElement);
        for (CGPPrimitive* e : outlines) {
            e->SetModified(-1);
            if (CGPattern* p = e->GetPattern()) p->NotifyElementChanged(e, 1);
        }
        CommitUndo();
    } else {
        RollbackUndo();
    }
    m_bUndoPushed = 0;
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}
