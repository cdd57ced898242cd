// The adjust tool's segments: choosing the part of a line between two of
// its points, dividing it into equal parts, and handing it to the parallel
// or proportional adjusting tool.
#include <algorithm>
#include <memory>

#include "geometry/locate.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/adjust/adjust_common.h"
#include "tools/adjust/modify_tool.h"
#include "tools/adjust/segment_hand_over.h"
#include "tools/base/point_edit_helpers.h"
#include "tools/base/tool_settings.h"

namespace {

// The structure curve (of the piece, or of the style without one) that
// passes through both points; a given curve is tried first.
CGDCurve* FindCurveThroughSegmentEnds(CGStyle* style, CGPattern* pattern, CGDPPrimitive* preferred,
                                      const CGDPoint* a, const CGDPoint* b) {
    auto fits = [&](CGDPPrimitive* e) {
        if (!e || e->GetType() != kDesignCurve) return false;
        auto* c = static_cast<CGDCurve*>(e);
        return c->FindCtrlPointAt(a) && c->FindCtrlPointAt(b);
    };
    if (fits(preferred)) return static_cast<CGDCurve*>(preferred);
    std::vector<CGDPPrimitive*> elements;
    if (pattern) pattern->GetDesignElements(elements);
    else if (style) style->GetDesignElements(elements);
    for (CGDPPrimitive* e : elements)
        if (fits(e)) return static_cast<CGDCurve*>(e);
    return nullptr;
}

// The points at i/n of a polyline's length, i = 1 .. n-1.
std::vector<CPoint> SegmentDivisionPoints(const CPointList& polyline, int n) {
    std::vector<CPoint> out;
    double length = 0;
    PolylineLengthD(polyline, length);
    for (int i = 1; i < n; ++i) {
        CPoint at = polyline.empty() ? CPoint() : polyline.back();
        int a = 0, b = 0, c = 0;
        if (polyline.size() >= 2) PointAtPolylineLength(polyline, length * i / n, &at, &a, &b, &c);
        out.push_back(at);
    }
    return out;
}

}  // namespace

bool CTModify::ChooseSegment() {
    m_DesignSegment.clear();
    m_PatternSegment.clear();
    m_SegmentPolylines.clear();
    m_pSegmentCurve = nullptr;
    m_pSegmentOutline = nullptr;
    CGStyle* style = GetStyle();
    const CPickResult pick = m_pickContext.m_pick;
    CGDPoint* a = m_FirstPick.m_pDesignPoint;
    CGDPoint* b = pick.m_pDesignPoint;
    if (!style || !a || !b || a == b) return false;
    CGPPrimitive* pieceElement = m_FirstPick.m_pPieceElement;
    if (m_FirstPick.m_pPattern && pieceElement) {
        if (pick.m_pPattern != m_FirstPick.m_pPattern) return false;
        const int type = pieceElement->GetType();
        if (type == kOutline || type == kInnerOutline) {
            auto* curve = static_cast<CGPCurve*>(pieceElement);
            CGPCtrlPoint* ca = curve->FindCtrlPointByPoint(a);
            CGPCtrlPoint* cb = curve->FindCtrlPointByPoint(b);
            if (!ca || !cb || ca == cb) return false;
            m_SecondPick = pick;
            CollectPatternSegment(curve, ca, cb);
        } else if (type == kAssistantLine) {
            CGDPPrimitive* line = pieceElement->GetDesignElement();
            CGDCurve* curve = FindCurveThroughSegmentEnds(style, m_FirstPick.m_pPattern, line, a, b);
            if (!curve || curve != line) return false;
            m_SecondPick = pick;
            CollectDesignSegment(curve, curve->FindCtrlPointAt(a), curve->FindCtrlPointAt(b));
        } else {
            return false;
        }
    } else if (!m_FirstPick.m_pPattern && !pick.m_pPattern) {
        CGDCurve* curve = FindCurveThroughSegmentEnds(style, nullptr, m_FirstPick.m_pElement, a, b);
        if (!curve) return false;
        if (m_FirstPick.m_pElement && m_FirstPick.m_pElement->GetType() == kDesignCurve &&
            m_FirstPick.m_pElement != curve)
            return false;
        m_SecondPick = pick;
        m_FirstPick.m_pElement = curve;
        CollectDesignSegment(curve, curve->FindCtrlPointAt(a), curve->FindCtrlPointAt(b));
    } else {
        return false;
    }
    if (m_DesignSegment.size() < 2 && m_PatternSegment.size() < 2) return false;
    m_nSegmentMode = m_bParallelChoice ? 1 : 2;
    m_bFirstPointHeld = 0;
    if (m_pHost) m_pHost->SetToolCursor(kAdjustCursorParallel);
    return true;
}

void CTModify::CollectDesignSegment(CGDCurve* curve, CGDCtrlPoint* first, CGDCtrlPoint* second) {
    CGStyle* style = GetStyle();
    if (!curve || !first || !second || !style) return;
    m_pSegmentCurve = curve;
    const int n = curve->GetCtrlPointCount();
    int i1 = curve->FindCtrlPoint(first);
    int i2 = curve->FindCtrlPoint(second);
    if (i1 < 0 || i2 < 0) return;
    if (curve->IsClosed()) {
        for (int i = i1;; i = (i + 1) % n) {
            m_DesignSegment.push_back(curve->GetCtrlPointAt(i));
            if (i == i2) break;
        }
    } else {
        if (i1 > i2) std::swap(i1, i2);
        for (int i = i1; i <= i2; ++i) m_DesignSegment.push_back(curve->GetCtrlPointAt(i));
    }
    const int upm = style->GetUnitsPerMM();
    m_SegmentPolylines.assign(style->GetSizeCount(), {});
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        CPointList polyline;
        curve->CalcPoints(s, polyline);
        const CPoint p1 = m_DesignSegment.front()->designPoint->GetPosition(s);
        const CPoint p2 = m_DesignSegment.back()->designPoint->GetPosition(s);
        if (curve->IsClosed()) GetClosedOutlinePartFwd(upm, polyline, p1, p2, m_SegmentPolylines[s]);
        else GetPolylinePart(upm, polyline, p1, p2, m_SegmentPolylines[s]);
    }
}

void CTModify::CollectPatternSegment(CGPCurve* curve, CGPCtrlPoint* first, CGPCtrlPoint* second) {
    CGStyle* style = GetStyle();
    if (!curve || !first || !second || !style) return;
    m_pSegmentOutline = curve;
    const int n = curve->GetCtrlPointCount();
    const int i1 = curve->GetCtrlPointIndex(first);
    const int i2 = curve->GetCtrlPointIndex(second);
    if (i1 < 0 || i2 < 0) return;
    for (int i = i1;; i = (i + 1) % n) {
        m_PatternSegment.push_back(curve->GetCtrlPointByIndex(i));
        if (i == i2) break;
    }
    const int upm = style->GetUnitsPerMM();
    m_SegmentPolylines.assign(style->GetSizeCount(), {});
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        CPointList polyline;
        curve->GetPoints(s, polyline);
        GetClosedOutlinePartFwd(upm, polyline, m_PatternSegment.front()->GetPos(s), m_PatternSegment.back()->GetPos(s),
                                m_SegmentPolylines[s]);
    }
}

void CTModify::DivideSegment(int count) {
    CGStyle* style = GetStyle();
    if (!style) return;
    const int base = style->GetBaseSize();
    const int sizes = style->GetSizeCount();
    if (static_cast<int>(m_SegmentPolylines.size()) != sizes) return;
    // The new points, at the same share of the segment's length in every
    // size, each size measured along its own polyline.
    std::vector<std::vector<CPoint>> perSize(sizes);
    for (int s = 0; s < sizes; ++s) perSize[s] = SegmentDivisionPoints(m_SegmentPolylines[s], count);
    // One snapshot however many counts are typed: it holds the line as it
    // was before the first division.
    if (!m_bUndoPushed) {
        PushUndo();
        m_bUndoPushed = 1;
    }
    CGPattern* pattern = m_FirstPick.m_pPattern;
    const COLORREF colour = ToolSettings().currentLineColor;
    auto makePoint = [&](int i) {
        auto point = pattern ? std::make_unique<CGDPoint>(pattern, colour, 1)
                             : std::make_unique<CGDPoint>(style, colour, 1);
        CGDPoint* raw = point.get();
        raw->SetPosition(-1, perSize[base][i]);
        for (int s = 0; s < sizes; ++s) raw->SetPosition(s, perSize[s][i]);
        if (pattern) pattern->AddDesignElement(std::move(point));
        else style->AddDesignElement(std::move(point));
        return raw;
    };
    if (m_PatternSegment.size() >= 2 && m_pSegmentOutline) {
        CGPCurve* curve = m_pSegmentOutline;
        CGPCtrlPoint* first = m_PatternSegment.front();
        CGPCtrlPoint* last = m_PatternSegment.back();
        CCtrlPointPtrs all;
        curve->GetCtrlPoints(all);
        const int n = static_cast<int>(all.size());
        const int i1 = curve->GetCtrlPointIndex(first);
        std::vector<CGPCtrlPoint*> inner;
        for (int i = (i1 + 1) % n; all[i] != last; i = (i + 1) % n) inner.push_back(all[i]);
        // The edited list: the curve's own points (the new list takes them
        // over) without the inner ones, the new points after the first.
        std::vector<std::unique_ptr<CGPCtrlPoint>> edited;
        CCtrlPointPtrs segment{first};
        for (CGPCtrlPoint* cp : all) {
            if (std::find(inner.begin(), inner.end(), cp) != inner.end()) continue;
            edited.emplace_back(cp);
            if (cp != first) continue;
            for (int i = 0; i + 1 < count; ++i) {
                auto made = std::make_unique<CGPCtrlPoint>(curve);
                made->m_nKind = 2;
                made->m_pPoint = makePoint(i);
                segment.push_back(made.get());
                edited.push_back(std::move(made));
            }
        }
        segment.push_back(last);
        curve->SetCtrlPoints(std::move(edited), CPointEditHelper::GetCurveLink(curve) != 0);
        m_PatternSegment = segment;
        if (pattern) pattern->NotifyElementChanged(curve, 1);
    } else if (m_DesignSegment.size() >= 2 && m_pSegmentCurve) {
        CGDCurve* curve = m_pSegmentCurve;
        CGDCtrlPoint* first = m_DesignSegment.front();
        CGDCtrlPoint* last = m_DesignSegment.back();
        CtrlPointOwnedList list = curve->ReleaseCtrlPoints();
        const int n = static_cast<int>(list.size());
        int i1 = 0;
        while (i1 < n && list[i1].get() != first) ++i1;
        std::vector<const CGDCtrlPoint*> inner;
        if (i1 < n)
            for (int i = (i1 + 1) % n; list[i].get() != last && i != i1; i = (i + 1) % n) inner.push_back(list[i].get());
        CtrlPointOwnedList edited;
        std::vector<CGDCtrlPoint*> segment{first};
        for (auto& cp : list) {
            if (std::find(inner.begin(), inner.end(), cp.get()) != inner.end()) continue;
            const bool isFirst = cp.get() == first;
            edited.push_back(std::move(cp));
            if (!isFirst) continue;
            for (int i = 0; i + 1 < count; ++i) {
                auto made = std::make_unique<CGDCtrlPoint>();
                made->kind = 2;
                made->designPoint = makePoint(i);
                segment.push_back(made.get());
                edited.push_back(std::move(made));
            }
        }
        segment.push_back(last);
        curve->SetCtrlPoints(std::move(edited));
        m_DesignSegment = segment;
        if (CGPattern* owner = curve->GetOwnerPattern()) owner->OnDesignElementChanged(curve);
        else style->OnDesignElementChanged(curve);
    }
    // The first division is recorded at once; later counts of the same
    // segment change it further under the same step.
    CommitUndo();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTModify::HandOverSegment(unsigned flags, CPoint point) {
    const bool parallel = m_nSegmentMode == 1;
    const bool onPiece = m_FirstPick.m_pPattern != nullptr;
    const int toolNo = parallel ? (onPiece ? 85 : 84) : (onPiece ? 89 : 88);
    CKRVTool* tool = m_pHost ? m_pHost->FindTool(toolNo) : nullptr;
    auto* target = dynamic_cast<ISegmentAdjustTool*>(tool);
    if (!tool || !target) {
        // The segment tool is not there to take it.
        Reset();
        return 0;
    }
    if (!parallel && target->GetVariant() == 1)
        for (int no : {87, 88, 89})
            if (auto* t = dynamic_cast<ISegmentAdjustTool*>(m_pHost->FindTool(no))) t->SetVariant(0);
    tool->Deactivate();
    tool->Activate();
    ISegmentAdjustTool::Segment segment;
    segment.pattern = m_FirstPick.m_pPattern;
    segment.size = m_nWorkSize;
    segment.pieceLine = onPiece ? m_FirstPick.m_pPieceElement : nullptr;
    segment.designLine = m_pSegmentCurve;
    if (!m_PatternSegment.empty()) {
        segment.firstCtrl = m_PatternSegment.front();
        segment.secondCtrl = m_PatternSegment.back();
    }
    segment.first = m_FirstPick.m_pDesignPoint;
    segment.second = m_SecondPick.m_pDesignPoint;
    segment.step = parallel && onPiece ? 1 : 2;
    target->SetSegment(segment);
    tool->SetOwnerTool(this);
    // The tool takes the following input until its drag ends.
    m_pSubTool = tool;
    ClearSegment();
    const int answer = tool->OnLButtonDown(flags, point);
    if (!answer) Reset();
    return 0;
}
