#include "tools/seam/quilt_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_in_polygon.h"
#include "geometry/polyline_parts.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/records/quilt.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/seam/quilt_dialog_request.h"
#include "tools/seam/seam_picking.h"

namespace {

constexpr int kQuiltCursor = 754;
// "1.单击一条边线或者一个纸样;2.单击一个控制点开始一段线的拾取", "单击一个控制点/边线",
// "单击一个控制点完成该段的选取", "选择指定线的起点", "选择指定线的终点".
constexpr int kQuiltPrompts[5] = {40065, 40066, 40067, 40068, 40069};

double QuiltGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CPoint QuiltPointAt(const CGDPPrimitive* p, int size) {
    const auto* d = dynamic_cast<const CGDPoint*>(p);
    return d ? d->GetPosition(size) : CPoint();
}

// The piece whose outline holds the client point, with that outline.
CGPCurve* QuiltOutlineUnder(const CGStyle* style, CPoint view, CGPattern*& pattern) {
    const int base = style->GetBaseSize();
    for (CGPattern* p : style->GetWorkAreaPatterns()) {
        CGPPrimitive* e = nullptr;
        if (!p->FindSizeElementByType(base, kOutline, e)) continue;
        CPointList outline;
        e->GetPoints(base, outline);
        if (outline.size() >= 3 && PtInPolygonRgn(p->ViewToPattern(view).x, p->ViewToPattern(view).y, outline)) {
            pattern = p;
            return static_cast<CGPCurve*>(e);
        }
    }
    return nullptr;
}

// The quilting element whose region holds the client point.
CGPQuilt* QuiltElementUnder(const CGStyle* style, CPoint view) {
    const int base = style->GetBaseSize();
    for (CGPattern* p : style->GetWorkAreaPatterns())
        for (CGPPrimitive* e : p->GetSizeElements(base)) {
            if (e->GetType() != kQuilt) continue;
            CPointList boundary;
            static_cast<CGPQuilt*>(e)->GetBoundary(base, boundary);
            const CPoint at = p->ViewToPattern(view);
            if (boundary.size() >= 3 && PtInPolygonRgn(at.x, at.y, boundary)) return static_cast<CGPQuilt*>(e);
        }
    return nullptr;
}

CQuiltParams QuiltParamsOf(const CQuiltValues& v, CGDPPrimitive* ref1, CGDPPrimitive* ref2) {
    CQuiltParams p;
    p.lineType = v.lineType;
    p.curveType = v.curveType;
    p.cross = v.crossing;
    p.offset1 = std::abs(v.a);
    p.offset2 = std::abs(v.b);
    p.unitLength = std::abs(v.period);
    p.curveHeight = std::abs(v.amplitude);
    p.ref1 = ref1;
    p.ref2 = ref2;
    p.angle = v.lineAngle;
    p.crossAngle = v.crossAngle;
    p.spacing = std::abs(v.c);
    p.toSeamLine = v.extend;
    return p;
}

}  // namespace

CTQuilt::CTQuilt(IToolHost* host) : CKRVTool(host) {}
CTQuilt::~CTQuilt() = default;

void CTQuilt::Reset() {
    CKRVTool::Reset();
    m_pPattern = nullptr;
    m_nSize = -1;
    m_pLast = nullptr;
    m_pDirection = nullptr;
    m_pFollowed = nullptr;
    m_segments.clear();
}

void CTQuilt::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

std::unique_ptr<CGQuiltSegment> CTQuilt::MakeBoundarySegment(int size, CGDPoint* start, CGDPoint* end,
                                                             CGPCurve* curve) const {
    const CGStyle* style = GetStyle();
    const double tol = style ? style->GetUnitsPerMM() * 0.1 : 1.0;
    auto segment = std::make_unique<CGQuiltSegment>();
    if (!curve) {
        if (!start || !end || QuiltGap(start->GetPosition(size), end->GetPosition(size)) <= tol) return nullptr;
        segment->m_pStart = start;
        segment->m_pEnd = end;
        return segment;
    }
    if (curve->GetType() != kOutline && curve->GetType() != kInnerOutline) return nullptr;
    // The curve's own points at the given ones (the whole curve without them).
    auto onCurve = [&](CGDPoint* p) -> CGDPPrimitive* {
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
            CGPCtrlPoint* c = curve->GetCtrlPointByIndex(i);
            if (p && QuiltGap(c->GetPos(size), p->GetPosition(size)) <= tol) return c->m_pPoint;
        }
        return p;
    };
    segment->m_pCurve = curve;
    if (start && end) {
        segment->m_pStart = onCurve(start);
        segment->m_pEnd = onCurve(end);
    } else {
        CGPCtrlPoint* first = curve->GetCtrlPointByIndex(0);
        if (!first) return nullptr;
        segment->m_pStart = segment->m_pEnd = first->m_pPoint;
    }
    return segment;
}

bool CTQuilt::IsBoundaryClosed(int size) const {
    if (m_segments.empty()) return false;
    const CGQuiltSegment& first = *m_segments.front();
    const CGQuiltSegment& last = *m_segments.back();
    if (m_segments.size() == 1 && first.m_pCurve && first.m_pStart == first.m_pEnd) return true;
    const CGStyle* style = GetStyle();
    return QuiltGap(QuiltPointAt(last.m_pEnd, size), QuiltPointAt(first.m_pStart, size)) <=
           (style ? style->GetUnitsPerMM() * 0.1 : 1.0);
}

void CTQuilt::AddSegment(std::unique_ptr<CGQuiltSegment> segment) {
    auto* end = dynamic_cast<CGDPoint*>(segment->m_pEnd);
    m_segments.push_back(std::move(segment));
    m_pFollowed = nullptr;
    if (IsBoundaryClosed(m_nSize)) {
        m_pLast = nullptr;
        m_nStep = 3;
    } else {
        m_pLast = end;
        m_nStep = 1;
    }
}

int CTQuilt::OnMouseMove(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) {
        m_pHost->SetToolCursor(kQuiltCursor);
        m_pHost->InvalidateView();
    }
    SetPrompt(kQuiltPrompts[std::clamp(m_nStep, 0, 4)]);
    return 1;
}

int CTQuilt::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    const bool held = m_pPattern != nullptr;
    const CSeamPick pick = PickSeamTarget(style, point, true, true, held ? m_pPattern : nullptr, held ? m_nSize : -1);
    CGDPoint* at = pick.kind == 1 ? pick.point->m_pPoint : nullptr;
    switch (m_nStep) {
    case 0: {
        CGPCurve* whole = pick.kind == 2 ? pick.curve : nullptr;
        CGPattern* pattern = pick.pattern;
        int size = pick.size;
        if (!at && !whole) {
            whole = QuiltOutlineUnder(style, point, pattern);
            size = style->GetBaseSize();
        }
        if (at) {
            m_pPattern = pick.pattern;
            m_nSize = pick.size;
            m_pLast = at;
            m_nStep = 1;
        } else if (whole) {
            if (auto segment = MakeBoundarySegment(size, nullptr, nullptr, whole)) {
                m_pPattern = pattern;
                m_nSize = size;
                AddSegment(std::move(segment));
            }
        }
        break;
    }
    case 1:
    case 2:
        if (at && m_pLast) {
            CGPCurve* along = m_pFollowed && pick.curve == m_pFollowed ? m_pFollowed : nullptr;
            if (auto segment = MakeBoundarySegment(m_nSize, m_pLast, at, along)) AddSegment(std::move(segment));
        } else if (pick.kind == 2) {
            m_pFollowed = pick.curve;
            m_nStep = 2;
        }
        break;
    case 3:
        if (at) {
            m_pDirection = at;
            m_nStep = 4;
        }
        break;
    case 4:
        if (at && m_pDirection && QuiltGap(at->GetPosition(m_nSize), m_pDirection->GetPosition(m_nSize)) >
                                      style->GetUnitsPerMM() * 0.1) {
            m_pLast = at;   // the direction line's second point
            EndOperation();
            return 1;
        }
        break;
    default: break;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTQuilt::EndOperation() {
    CGStyle* style = GetStyle();
    CGPattern* pattern = m_pPattern;
    if (style && pattern && m_pHost && m_pDirection && m_pLast && !m_segments.empty()) {
        const int upm = style->GetUnitsPerMM();
        CQuiltRequest request;
        request.unitsPerMM = upm;
        request.values = QuiltDefaultsInUnits(upm);
        if (m_pHost->RunToolDialog(request) && !AreQuiltValuesRefused(request.values)) {
            PushUndo();
            auto quilt = std::make_unique<CGPQuilt>(pattern);
            CGPQuilt* raw = quilt.get();
            raw->SetParameters(QuiltParamsOf(request.values, m_pDirection, m_pLast), std::move(m_segments));
            raw->SetCustomDash(request.values.dashOn, request.values.dash, request.values.gap);
            pattern->AddElement(std::move(quilt));
            pattern->AddSizeElement(-1, raw);
            pattern->NotifyElementChanged(raw, 1);
            StoreQuiltDefaults(request.values, upm);
        }
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTQuilt::EditQuilt(CGPPrimitive* element) {
    auto* quilt = static_cast<CGPQuilt*>(element);
    CGStyle* style = GetStyle();
    CGPattern* pattern = quilt->GetPattern();
    if (!style || !pattern || !m_pHost) return;
    CQuiltParams params;
    std::vector<CGQuiltSegment*> segments;
    quilt->GetParameters(params, segments);
    CQuiltRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    CQuiltValues& v = request.values;
    v.crossing = params.cross;
    v.lineType = params.lineType;
    v.curveType = params.curveType;
    v.a = params.offset1;
    v.b = params.offset2;
    v.c = params.spacing;
    v.period = params.unitLength;
    v.amplitude = params.curveHeight;
    v.lineAngle = params.angle;
    v.crossAngle = params.crossAngle;
    v.extend = params.toSeamLine;
    v.dashOn = quilt->GetCustomDash(v.dash, v.gap);
    if (!m_pHost->RunToolDialog(request)) return;
    PushUndo();
    if (v.lineType == 0 && v.curveType == 0) {
        pattern->DeleteElement(-1, quilt);
        pattern->SetModified(-1);
    } else {
        CGPQuilt::SegmentList copies;
        for (const CGQuiltSegment* s : segments) {
            auto copy = std::make_unique<CGQuiltSegment>();
            copy->m_pCurve = s->m_pCurve;
            copy->m_pDesignCurve = s->m_pDesignCurve;
            copy->m_pStart = s->m_pStart;
            copy->m_pEnd = s->m_pEnd;
            copies.push_back(std::move(copy));
        }
        quilt->SetParameters(QuiltParamsOf(v, params.ref1, params.ref2), std::move(copies));
        quilt->SetCustomDash(v.dashOn, v.dash, v.gap);
        quilt->SetModified(-1);
        StoreQuiltDefaults(v, request.unitsPerMM);
    }
    CommitUndo();
}

int CTQuilt::OnRButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_nStep != 0) return 1;
    CGStyle* style = GetStyle();
    if (CGPQuilt* quilt = style ? QuiltElementUnder(style, point) : nullptr) {
        EditQuilt(quilt);
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    return CKRVTool::OnRButtonDown(flags, point);
}

int CTQuilt::UndoStep() {
    if (!m_segments.empty()) {
        m_segments.pop_back();
        if (m_segments.empty()) {
            Reset();
        } else {
            m_pLast = dynamic_cast<CGDPoint*>(m_segments.back()->m_pEnd);
            m_pDirection = nullptr;
            m_nStep = 1;
        }
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTQuilt::Draw(CDrawContext* dc) {
    if (!m_pPattern) return;
    const COLORREF colour = ToolSettings().operationMarkColor1;
    const CGStyle* style = GetStyle();
    for (const auto& s : m_segments) {
        CPointList line;
        if (auto* curve = dynamic_cast<CGPCurve*>(s->m_pCurve)) {
            CPointList outline;
            curve->GetPoints(m_nSize, outline);
            if (s->m_pStart == s->m_pEnd) line = outline;
            else if (style)
                GetClosedOutlinePartFwd(style->GetUnitsPerMM(), outline, QuiltPointAt(s->m_pStart, m_nSize),
                                        QuiltPointAt(s->m_pEnd, m_nSize), line);
        } else {
            line = {QuiltPointAt(s->m_pStart, m_nSize), QuiltPointAt(s->m_pEnd, m_nSize)};
        }
        DrawMarkLine(dc, m_pPattern, line, colour);
    }
    const CPoint cursor = m_pPattern->ViewToPattern(m_ptCursor);
    if ((m_nStep == 1 || m_nStep == 2) && m_pLast) DrawMarkLine(dc, m_pPattern, {m_pLast->GetPosition(m_nSize), cursor}, colour);
    if (m_nStep == 4 && m_pDirection) DrawMarkLine(dc, m_pPattern, {m_pDirection->GetPosition(m_nSize), cursor}, colour);
}
