#include "tools/measure/compare_length_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/measure/compare_length_record.h"
#include "tools/measure/compare_length_window.h"

namespace {

constexpr unsigned kComparePieceKinds = kSnapPoints | kSnapOnCurves | kSnapCrossings | kSnapOutlineGradePoints |
                                        kSnapOutlinePlainPoints | kSnapLineGradePoints | kSnapLinePlainPoints;
constexpr unsigned kCompareDesignKinds = kSnapPoints | kSnapOnCurves | kSnapCrossings;
constexpr unsigned kComparePieceTypes = kOutline | kInnerOutline | kAssistantLine;

bool IsComparePiecePick(const CPickResult& pick) {
    return pick.m_pPattern != nullptr || pick.m_nKind == kPickGradePoint || pick.m_nKind == kPickPieceElement;
}

// The crossing number (from 1) of the crossing at p, in the order
// IntersectPolylines gives the crossings of the measured line with the
// other; 0 when none lies within the tolerance.
int CompareCrossingIndex(const CPointList& measured, const CPointList& other, CPoint p, double tolerance) {
    CPointList crossings;
    IntersectPolylines(measured, other, crossings);
    int best = 0;
    double bestDistance = tolerance;
    for (size_t i = 0; i < crossings.size(); ++i) {
        const double d = std::hypot(double(crossings[i].x) - p.x, double(crossings[i].y) - p.y);
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

CCompareEnds CompareCurveEnds(const CGDCurve* curve) {
    CCompareEnds ends;
    const int n = curve->GetCtrlPointCount();
    if (n == 0) return ends;
    CGDPoint* first = curve->GetCtrlPointAt(0)->designPoint;
    CGDPoint* last = curve->IsClosed() ? first : curve->GetCtrlPointAt(n - 1)->designPoint;
    CCompareLineEnd a, b;
    a.m_pDesignPoint = first;
    b.m_pDesignPoint = last;
    return {a, b};
}

}  // namespace

ICompareLengthWindow* CTCompareLength::Window() const { return m_pHost ? m_pHost->GetCompareLengthWindow() : nullptr; }

CCompareGroup* CTCompareLength::CurrentGroup() const {
    ICompareLengthWindow* w = Window();
    if (!w) return nullptr;
    return m_nStep == 0 ? &w->CompareState().m_plus : &w->CompareState().m_minus;
}

void CTCompareLength::Reset() {
    CKRVTool::Reset();
    m_nFirstGroupKind = m_nSecondGroupKind = 0;
    m_nPartStep = 0;
    m_bStarted = 0;
    m_bPartOpen = 0;
    m_startPick.Clear();
    m_linePick.Clear();
    m_endPick.Clear();
    m_pMeasuredStyle = GetStyle();
}

void CTCompareLength::Activate() {
    CKRVTool::Activate();
    if (ICompareLengthWindow* w = Window()) w->SetCompareTool(this);
    if (m_pHost) m_pHost->InvalidateView();
}

void CTCompareLength::Cancel() {
    if (m_nStep == 0 || m_nStep == 1) {
        if (ICompareLengthWindow* w = Window()) w->ResetTable();
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
}

int CTCompareLength::UndoStep() {
    if (m_nStep == 0 || m_nStep == 1) {
        if (ICompareLengthWindow* w = Window()) w->ResetTable();
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTCompareLength::StartComparison() {
    m_bStarted = 1;
    m_pMeasuredStyle = GetStyle();
    if (ICompareLengthWindow* w = Window()) {
        w->ResetTable();
        w->CompareState().m_pStyle = m_pMeasuredStyle;
    }
}

void CTCompareLength::SetGroupKind(const CPickResult& pick) {
    int& kind = CurrentGroupKind();
    if (kind == 0) kind = IsComparePiecePick(pick) ? 2 : 1;
}

void CTCompareLength::Recalculate() {
    m_pMeasuredStyle = GetStyle();
    if (ICompareLengthWindow* w = Window()) w->Recalculate(m_pMeasuredStyle);
}

// ---- Picking ----

void CTCompareLength::SetPickFilters() {
    m_pickContext.Reset();
    const int kind = m_nStep == 0 ? m_nFirstGroupKind : m_nSecondGroupKind;
    m_pickContext.m_nPickWhat = kind == 1 ? kPickWhatDesign : kind == 2 ? kPickWhatPieces : kDefaultPickWhat;
    m_pickContext.m_nPickKinds = kind == 1 ? kCompareDesignKinds : kComparePieceKinds;
    m_pickContext.m_nPieceTypes = kComparePieceTypes;
    m_pickContext.m_nDesignTypes = 3;
    // A part is picked in the size its start was taken in.
    if (m_bPartOpen) {
        m_pickContext.m_nPickSize = m_startPick.m_nSize;
        if (kind == 2) m_pickContext.m_pPickPattern = m_startPick.m_pPattern;
    }
}

int CTCompareLength::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kCompareLengthCursor);
    ICompareLengthWindow* w = Window();
    if (w && !w->IsWindowShown() && m_nFirstGroupKind) Reset();
    if (IsRubberBand()) {
        m_ptBandEnd = point;
        if (m_pHost) m_pHost->InvalidateView();
        return 0;
    }
    SetPickFilters();
    int found = CKRVTool::OnMouseMove(flags, point);
    if (!found || m_pickContext.m_pick.m_nKind == kPickNone) {
        m_pickContext.m_pick = CPickResult::FreePosition(nullptr, ViewToModel(point));
        found = 0;
    }
    const int kind = m_nStep == 0 ? m_nFirstGroupKind : m_nSecondGroupKind;
    const bool free = m_pickContext.m_pick.m_nKind == kPickFree;
    if (m_nStep == 0) SetPrompt(kind == 0 ? kCompareFirstPrompt : free ? kCompareEndFirstPrompt : kIdlePrompt);
    else SetPrompt(kind != 0 && free ? kCompareEndPrompt : kIdlePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

bool CTCompareLength::AddWholeDesignLine(const CPickResult& pick) {
    auto* curve = dynamic_cast<CGDCurve*>(pick.m_item1.m_pDesignElement);
    CCompareGroup* group = CurrentGroup();
    if (!curve || pick.m_pPattern || !group) return false;
    CCompareEnds ends = CompareCurveEnds(curve);
    if (ends.empty()) return false;
    group->designLines.push_back(curve);
    group->ends.push_back(ends);
    return true;
}

bool CTCompareLength::AddWholePieceLine(const CPickResult& pick) {
    CCompareGroup* group = CurrentGroup();
    CGPPrimitive* element = pick.m_item1.m_pPieceElement ? pick.m_item1.m_pPieceElement : pick.m_pPieceElement;
    if (!pick.m_pPattern || !group || !element) return false;
    if (auto* curve = dynamic_cast<CGDCurve*>(pick.m_item1.m_pDesignElement)) {
        CCompareEnds ends = CompareCurveEnds(curve);
        if (ends.empty()) return false;
        group->pieceLines.push_back(element);
        group->ends.push_back(ends);
        return true;
    }
    auto* outline = dynamic_cast<CGPCurve*>(element);
    if (!outline) return false;
    // The span under the cursor, from its first to its last control point.
    CGPCtrlPoint *before = nullptr, *after = nullptr;
    CPoint nearest;
    double distance = 0;
    int spanType = 0;
    CCtrlPointPtrs span;
    if (!outline->FindPointSpan(pick.m_nSize, pick.m_pt, GetSnapTolerance(), before, after, nearest, distance,
                                spanType, span) ||
        span.empty())
        return false;
    // Within the span, out from the spot to the nearest corners: a run of
    // corners is one span, but each side between two corners is a line.
    const auto at = [&](const CGPCtrlPoint* p) {
        return static_cast<int>(std::find(span.begin(), span.end(), p) - span.begin());
    };
    int first = before ? at(before) : 0;
    int last = after ? at(after) : static_cast<int>(span.size()) - 1;
    if (first >= static_cast<int>(span.size())) first = 0;
    if (last >= static_cast<int>(span.size()) || last < first) last = static_cast<int>(span.size()) - 1;
    while (first > 0 && (span[static_cast<size_t>(first)]->m_nKind & kCurveLikeKinds)) --first;
    while (last + 1 < static_cast<int>(span.size()) && (span[static_cast<size_t>(last)]->m_nKind & kCurveLikeKinds)) ++last;
    CCompareLineEnd a, b;
    a.m_pPieceCtrlPoint = span[static_cast<size_t>(first)];
    b.m_pPieceCtrlPoint = span[static_cast<size_t>(last)];
    if (before && after && !(before->m_nKind & kCurveLikeKinds) && !(after->m_nKind & kCurveLikeKinds)) {
        a.m_pPieceCtrlPoint = before;   // a straight side, also across the closing point
        b.m_pPieceCtrlPoint = after;
    }
    group->pieceLines.push_back(element);
    group->ends.push_back({a, b});
    return true;
}

void CTCompareLength::AddBandLines() {
    CCompareGroup* group = CurrentGroup();
    CGStyle* style = GetStyle();
    if (!group || !style) return;
    int& kind = CurrentGroupKind();
    const bool design = !m_bandDesignElements.empty();
    const bool pieces = !m_bandPieceElements.empty();
    if (!design && !pieces) return;
    if (!m_bStarted) StartComparison();
    if (kind == 0) kind = design ? 1 : 2;
    if (kind == 1) {
        for (CGDPPrimitive* e : m_bandDesignElements) {
            auto* curve = dynamic_cast<CGDCurve*>(e);
            if (!curve || e->GetType() != kDesignCurve) continue;
            CCompareEnds ends = CompareCurveEnds(curve);
            if (ends.empty()) continue;
            group->designLines.push_back(curve);
            group->ends.push_back(ends);
        }
    } else {
        for (size_t i = 0; i < m_bandPieceElements.size(); ++i) {
            CGPPrimitive* e = m_bandPieceElements[i];
            CGDCurve* curve = CompareShownCurve(e);
            if (!curve || m_bandPieceSizes[i] != style->GetBaseSize()) continue;
            CCompareEnds ends = CompareCurveEnds(curve);
            if (ends.empty()) continue;
            group->pieceLines.push_back(e);
            group->ends.push_back(ends);
        }
    }
    Recalculate();
}

// The end (or the start, when the line is chosen) lies on the chosen line
// in the pick's size.
bool CTCompareLength::EndLiesOnLine(const CPickResult& end) const {
    CGStyle* style = GetStyle();
    if (!style) return false;
    const int size = end.m_nSize;
    const double tolerance = std::max(0.1 * style->GetUnitsPerMM(), GetSnapTolerance());
    auto* design = dynamic_cast<CGDCurve*>(m_linePick.m_item1.m_pDesignElement);
    if (design) {
        CPoint foot;
        double distance = 0;
        int before = kNoCtrlPos, at = kNoCtrlPos, after = kNoCtrlPos;
        return design->FindCtrlPointsAround(size, tolerance, end.m_pt, foot, distance, before, at, after) &&
               design->FindCtrlPointsAround(size, tolerance, m_startPick.m_pt, foot, distance, before, at, after);
    }
    auto* outline = dynamic_cast<CGPCurve*>(m_linePick.m_item1.m_pPieceElement);
    if (!outline) return false;
    CPoint nearest;
    double distance = 0;
    CGPCtrlPoint *before = nullptr, *at = nullptr, *after = nullptr;
    return outline->FindPointSpanCtrl(size, tolerance, end.m_pt, nearest, distance, before, at, after);
}

int CTCompareLength::OnLButtonDown(unsigned flags, CPoint point) {
    ICompareLengthWindow* w = Window();
    if (w && !w->IsWindowShown()) {
        w->ShowWindow();
        w->ResetTable();
        Reset();
    }
    OnMouseMove(flags & ~MK_LBUTTON, point);
    const CPickResult pick = m_pickContext.m_pick;
    if (!m_bStarted && pick.m_nKind != kPickFree && pick.m_nKind != kPickNone) StartComparison();
    switch (pick.m_nKind) {
    case kPickPoint:
    case kPickCrossing:
    case kPickGradePoint:
        if (!m_bPartOpen) {
            SetGroupKind(pick);
            m_startPick = pick;
            m_bPartOpen = 1;
            m_nPartStep = 1;
        } else if (m_nPartStep == 2 && EndLiesOnLine(pick)) {
            m_endPick = pick;
            m_nPartStep = 3;
            CommitPart();
            Recalculate();
            m_bPartOpen = 0;
            m_nPartStep = 0;
            m_startPick.Clear();
            m_linePick.Clear();
            m_endPick.Clear();
        }
        break;
    case kPickOnCurve:
    case kPickOnCurveRatio:
        if (!m_bPartOpen) {
            SetGroupKind(pick);
            const bool added = CurrentGroupKind() == 1 ? AddWholeDesignLine(pick) : AddWholePieceLine(pick);
            if (added) Recalculate();
        } else if (m_nPartStep == 1) {
            m_linePick = pick;
            m_nPartStep = 2;
            // The start must lie on the chosen line.
            CPickResult start = m_startPick;
            start.m_nSize = pick.m_nSize;
            if (!EndLiesOnLine(start)) Reset();
        }
        break;
    case kPickFree:
        if (!m_bPartOpen) BeginRubberBand(point);
        break;
    default:
        break;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTCompareLength::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!IsRubberBand()) return 0;
    m_ptBandEnd = point;
    EndRubberBand();
    m_bandDesignElements.clear();
    m_bandPieceElements.clear();
    m_bandPieceSizes.clear();
    const int kind = CurrentGroupKind();
    if (kind != 2) {
        m_pickContext.m_nDesignTypes = 2;
        CollectDesignElementsInRect();
    }
    if (kind != 1 && m_bandDesignElements.empty()) {
        m_pickContext.m_nPieceTypes = kAssistantLine;
        CollectPatternElementsInRect();
    }
    AddBandLines();
    m_bandDesignElements.clear();
    m_bandPieceElements.clear();
    m_bandPieceSizes.clear();
    (void)flags;
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTCompareLength::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nStep == 0) {
        if (m_nFirstGroupKind == 0) return CKRVTool::OnRButtonDown(flags, point);
        if (!m_bPartOpen) m_nStep = 1;
        return 1;
    }
    if (m_nStep == 1) {
        if (m_bPartOpen) return 0;
        Reset();
        OnMouseMove(flags & ~MK_RBUTTON, point);
        return 1;
    }
    return 0;
}

// ---- Finished parts ----

bool CTCompareLength::CrossingEnd(const CPickResult& pick, const CPointList& measured, const CGDPPrimitive* lineCurve,
                                  const CGPPrimitive* lineElement, int size, CCompareLineEnd& out) const {
    if (pick.m_nKind != kPickCrossing) return false;
    // The other line of the crossing.
    const CPickItem* other = &pick.m_item2;
    auto names = [&](const CPickItem& item) {
        return (lineCurve && item.m_pDesignElement == lineCurve) ||
               (lineElement && item.m_pPieceElement == lineElement && !item.m_pDesignElement);
    };
    if (names(pick.m_item2)) other = &pick.m_item1;
    CPointList polyline;
    if (auto* curve = dynamic_cast<CGDCurve*>(other->m_pDesignElement)) {
        out.m_pCrossDesignCurve = curve;
        curve->CalcPoints(size, polyline);
    } else if (other->m_pPieceElement) {
        out.m_pCrossPieceElement = other->m_pPieceElement;
        polyline = ComparePieceLinePolyline(other->m_pPieceElement, size);
    } else {
        return false;
    }
    out.m_nKind = kCompareEndCrossing;
    out.m_nIndex = CompareCrossingIndex(measured, polyline, pick.m_pt, std::max(1.0, GetSnapTolerance()));
    return true;
}

CCompareEnds CTCompareLength::ResolveDesignPartEnds(CGDCurve* line, int size) const {
    CCompareEnds ends;
    const double tolerance = 0.1 * GetStyle()->GetUnitsPerMM();
    CPointList measured;
    line->CalcPoints(size, measured);
    for (const CPickResult* pick : {&m_startPick, &m_endPick}) {
        CPoint foot;
        double distance = 0;
        int before = kNoCtrlPos, at = kNoCtrlPos, after = kNoCtrlPos;
        if (!line->FindCtrlPointsAround(size, std::max(tolerance, GetSnapTolerance()), pick->m_pt, foot, distance,
                                        before, at, after))
            continue;
        CCompareLineEnd e;
        CGDCtrlPoint* nearPoint = nullptr;
        double d = 0;
        if (at != kNoCtrlPos) e.m_pDesignPoint = line->GetCtrlPointAt(at)->designPoint;
        else if (line->FindCtrlPointNear(foot, tolerance, size, nearPoint, d) && nearPoint)
            e.m_pDesignPoint = nearPoint->designPoint;
        else if (!CrossingEnd(*pick, measured, line, nullptr, size, e)) continue;
        ends.push_back(e);
    }
    return ends;
}

CCompareEnds CTCompareLength::ResolveOutlinePartEnds(CGPPrimitive* element, int size) const {
    CCompareEnds ends;
    auto* curve = dynamic_cast<CGPCurve*>(element);
    if (!curve) return ends;
    const double tolerance = std::max(0.1 * GetStyle()->GetUnitsPerMM(), GetSnapTolerance());
    const CPointList measured = ComparePieceLinePolyline(element, size);
    for (const CPickResult* pick : {&m_startPick, &m_endPick}) {
        CPoint nearest;
        double distance = 0;
        CGPCtrlPoint *before = nullptr, *at = nullptr, *after = nullptr;
        if (!curve->FindPointSpanCtrl(size, tolerance, pick->m_pt, nearest, distance, before, at, after)) continue;
        CCompareLineEnd e;
        if (at && pick->m_nKind != kPickCrossing) e.m_pPieceCtrlPoint = at;
        else if (CrossingEnd(*pick, measured, nullptr, element, size, e)) {
        } else if (at) e.m_pPieceCtrlPoint = at;
        else if (pick->m_nKind == kPickGradePoint && pick->m_link.m_pPieceCtrlPoint)
            e.m_pPieceCtrlPoint = pick->m_link.m_pPieceCtrlPoint;
        else if (pick->m_nKind == kPickPoint && pick->m_pDesignPoint &&
                 (e.m_pPieceCtrlPoint = curve->FindCtrlPointByPoint(pick->m_pDesignPoint))) {
        } else continue;
        ends.push_back(e);
    }
    return ends;
}

CCompareEnds CTCompareLength::ResolveInternalPartEnds(CGPPrimitive* element, int size) const {
    CCompareEnds ends;
    CGDCurve* curve = CompareShownCurve(element);
    if (!curve) return ends;
    const double tolerance = std::max(0.1 * GetStyle()->GetUnitsPerMM(), GetSnapTolerance());
    CPointList measured;
    curve->CalcPoints(size, measured);
    for (const CPickResult* pick : {&m_startPick, &m_endPick}) {
        CPoint foot;
        double distance = 0;
        int before = kNoCtrlPos, at = kNoCtrlPos, after = kNoCtrlPos;
        if (!curve->FindCtrlPointsAround(size, tolerance, pick->m_pt, foot, distance, before, at, after)) continue;
        CCompareLineEnd e;
        if (at != kNoCtrlPos) e.m_pDesignPoint = curve->GetCtrlPointAt(at)->designPoint;
        else if (CrossingEnd(*pick, measured, curve, element, size, e)) {
        } else if (pick->m_nKind == kPickGradePoint && pick->m_link.m_pDesignCtrlPoint)
            e.m_pDesignPoint = pick->m_link.m_pDesignCtrlPoint->designPoint;
        else if (pick->m_nKind == kPickPoint && pick->m_pDesignPoint) e.m_pDesignPoint = pick->m_pDesignPoint;
        else continue;
        ends.push_back(e);
    }
    return ends;
}

void CTCompareLength::CommitPart() {
    CCompareGroup* group = CurrentGroup();
    if (!group || !GetStyle()) return;
    const int size = m_linePick.m_nSize;
    CGPPrimitive* element = m_linePick.m_item1.m_pPieceElement;
    if (m_linePick.m_pPattern && element) {
        CCompareEnds ends;
        if (element->GetType() == kOutline || element->GetType() == kInnerOutline)
            ends = ResolveOutlinePartEnds(element, size);
        else if (element->GetType() == kAssistantLine)
            ends = ResolveInternalPartEnds(element, size);
        else
            return;
        group->pieceLines.push_back(element);
        group->ends.push_back(ends);
        return;
    }
    auto* line = dynamic_cast<CGDCurve*>(m_linePick.m_item1.m_pDesignElement);
    if (!line) return;
    group->designLines.push_back(line);
    group->ends.push_back(ResolveDesignPartEnds(line, size));
}

CGLengthRecord* CTCompareLength::RecordWindowComparison(const std::vector<std::string>& names, bool& singleLine) {
    singleLine = false;
    ICompareLengthWindow* w = Window();
    if (!w) return nullptr;
    CCompareLengthState& state = w->CompareState();
    if (!state.m_pStyle || state.m_plus.IsEmpty() || state.m_bRecorded) return nullptr;
    PushUndo();
    CGLengthRecord* record = RecordComparison(state, names, singleLine);
    if (!record) {
        DropUndo();
        return nullptr;
    }
    CommitUndo();
    w->Recalculate(state.m_pStyle);
    state.m_bRecorded = 1;
    if (m_pHost) m_pHost->InvalidateView();
    return record;
}

// ---- Drawing ----

void CTCompareLength::DrawGroup(CDrawContext* dc, const CCompareGroup& group, COLORREF colour) {
    CGStyle* style = GetStyle();
    if (!style) return;
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    size_t entry = 0;
    auto part = [&](const CPointList& polyline, const CCompareEnds& ends, CPoint a, CPoint b) {
        CPointList out;
        if (ends.size() == 2 && a == b) return polyline;
        if (polyline.size() > 2 && polyline.front() == polyline.back()) GetClosedOutlinePart(upm, polyline, a, b, out);
        else GetPolylinePart(upm, polyline, a, b, out);
        return out;
    };
    CCompareLengthState scratch;
    scratch.m_pStyle = style;
    for (CGDCurve* line : group.designLines) {
        if (entry >= group.ends.size()) return;
        const CCompareEnds& ends = group.ends[entry++];
        CPoint a, b;
        if (!scratch.FindDesignEnds(base, line, ends, a, b)) continue;
        CPointList polyline;
        line->CalcPoints(base, polyline);
        DrawMarkLine(dc, line->GetOwnerPattern(), part(polyline, ends, a, b), colour);
    }
    for (CGPPrimitive* element : group.pieceLines) {
        if (entry >= group.ends.size()) return;
        const CCompareEnds& ends = group.ends[entry++];
        CPoint a, b;
        if (!scratch.FindPieceEnds(base, element, ends, a, b)) continue;
        const CPointList polyline = ComparePieceLinePolyline(element, base);
        CPointList out;
        if (element->GetType() == kAssistantLine) out = part(polyline, ends, a, b);
        else if (a == b) out = polyline;
        else GetClosedOutlinePartFwd(upm, polyline, a, b, out);
        DrawMarkLine(dc, element->GetPattern(), out, colour);
    }
}

void CTCompareLength::Draw(CDrawContext* dc) {
    if (IsRubberBand()) DrawBandFeedback(dc);
    ICompareLengthWindow* w = Window();
    if (!w || !m_bStarted) return;
    const CCompareLengthState& state = w->CompareState();
    if (!state.ValidatePicks(GetStyle())) return;
    DrawGroup(dc, state.m_plus, ToolSettings().operationMarkColor1);
    if (m_nStep == 1) DrawGroup(dc, state.m_minus, ToolSettings().operationMarkColor2);
}
