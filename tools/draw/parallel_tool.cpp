#include "tools/draw/parallel_tool.h"

#include <cmath>
#include <cstdlib>

#include "geometry/parallel_offset.h"
#include "geometry/polyline_distances.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/parallel_curve.h"

namespace {

constexpr int kParallelRefitCursor = 925;
constexpr int kParallelCopyCursor = 926;
constexpr int kParallelPrompt = 40115;   // "按Shift键切换平行线处理方式"

int ParallelUnitsFromTenThousandths(int value, int upm) {
    return static_cast<int>(std::lround(double(value) * upm / 10000.0));
}

int ParallelUnitsToTenThousandths(int value, int upm) {
    return upm > 0 ? static_cast<int>(std::lround(double(value) * 10000.0 / upm)) : 0;
}

}  // namespace

CParallelMemory& LastParallelValues() {
    static CParallelMemory memory;
    return memory;
}

CTParallel::~CTParallel() {
    // The view goes with its style: the copies need no removal then.
    m_copies.clear();
}

void CTParallel::RemoveCopies() {
    // Copies are removed only from the style they were made in; when the
    // view has let go of it (open, undo) the pointers are just dropped.
    CGStyle* style = GetStyle();
    if (style && style == m_pCopyStyle) {
        CParallelCurveBuilder builder(style);
        for (CGDCurve* copy : m_copies) builder.DiscardCopy(copy);
    }
    m_copies.clear();
    m_pCopyStyle = nullptr;
}

void CTParallel::Reset() {
    RemoveCopies();
    m_pOwnerPattern = nullptr;
    m_nDistance = 0;
    m_nPickSize = -1;
    m_nSpacing = -1;
    m_nCount = -1;
    m_bDialogOpen = 0;
    m_nSide = 1;
    m_bShiftDown = 0;
    m_bShiftUp = 1;
    m_pSourceCurve = nullptr;
    m_sourceSpan.Clear();
    m_segments.clear();
    m_previewLines.clear();
    CKRVTool::Reset();
}

bool CTParallel::TakeSource(const CPickResult& pick) {
    CGStyle* style = GetStyle();
    if (!style) return false;
    CParallelCurveBuilder builder(style);
    CGDCurve* curve = nullptr;
    if (pick.m_nKind == kPickDesignElement && pick.m_pElement && pick.m_pElement->GetType() == kDesignCurve)
        curve = static_cast<CGDCurve*>(pick.m_pElement);
    else if (pick.m_pPieceElement && pick.m_pPieceElement->GetType() == kAssistantLine)
        curve = dynamic_cast<CGDCurve*>(pick.m_pPieceElement->GetDesignElement());
    if (curve) {
        m_pSourceCurve = curve;
        m_sourceSpan.Clear();
        m_pOwnerPattern = pick.m_pPattern;
        m_nPickSize = pick.m_nSize;
        builder.PrepareCurveSegments(m_nPickSize, curve, m_segments, m_segmentKinds);
    } else if (pick.m_item1.m_ctrlPoints.size() > 1 && SpanFromPickItem(pick.m_item1).curve) {
        m_pSourceCurve = nullptr;
        m_sourceSpan = pick.m_item1;
        m_pOwnerPattern = pick.m_pPattern;
        m_nPickSize = pick.m_nSize;
        builder.PrepareSpanSegment(m_nPickSize, SpanFromPickItem(m_sourceSpan), m_segments, m_segmentKinds);
    } else {
        return false;
    }
    if (m_nSpacing < 0) m_nSpacing = ParallelUnitsFromTenThousandths(LastParallelValues().spacing, style->GetUnitsPerMM());
    if (m_nCount < 0) m_nCount = LastParallelValues().count;
    m_nStep = 1;
    return true;
}

CPoint CTParallel::ReferencePoint() const {
    const CPickResult& pick = m_pickContext.m_pick;
    if (m_nMode == kRefitMode && pick.m_nKind == kPickPoint && pick.m_pDesignPoint)
        return pick.m_pDesignPoint->GetPosition(m_nPickSize);
    return pick.m_pt;
}

int CTParallel::EffectiveCount() const {
    if (m_nCount < 1) return m_nCount < 0 ? 1 : 0;
    return m_nSpacing == 0 ? 1 : m_nCount;
}

CPointList CTParallel::JoinedOffset(int side, double distance) const {
    CPointList joined;
    if (distance == 0.0) return joined;
    if (distance < 0) {
        distance = -distance;
        side = 1 - side;
    }
    std::vector<CPointList> result;
    CParallelCurveBuilder(GetStyle()).OffsetSegments(side, distance, m_segments, result);
    for (const CPointList& part : result)
        for (CPoint p : part)
            if (joined.empty() || joined.back() != p) joined.push_back(p);
    return joined;
}

void CTParallel::BuildPreview(bool follow) {
    m_previewLines.clear();
    const int count = EffectiveCount();
    if (count < 1 || m_segments.empty()) return;
    if (follow) {
        const CPoint ref = ReferencePoint();
        m_nDistance = CParallelOffset::DistanceToSource(ref, m_segments);
        CPointList one = JoinedOffset(1, m_nDistance), zero = JoinedOffset(0, m_nDistance);
        if (one.size() < 2 && zero.size() < 2) return;
        if (one.size() < 2) m_nSide = 0;
        else if (zero.size() < 2) m_nSide = 1;
        else m_nSide = PointPolylineDistance(ref, one) < PointPolylineDistance(ref, zero) ? 1 : 0;
        m_previewLines.push_back(m_nSide == 1 ? one : zero);
    } else {
        CPointList first = JoinedOffset(m_nSide, m_nDistance);
        if (first.size() >= 2) m_previewLines.push_back(first);
    }
    for (int i = 1; i < count; ++i) {
        CPointList line = JoinedOffset(m_nSide, DistanceOf(i));
        if (line.size() >= 2) m_previewLines.push_back(line);
    }
}

CGDCurve* CTParallel::MakeCopy() const {
    CParallelCurveBuilder builder(GetStyle());
    return m_pSourceCurve ? builder.MakeSourceCopy(m_pSourceCurve)
                          : builder.MakeSpanCopy(SpanFromPickItem(m_sourceSpan));
}

void CTParallel::ResetCopy(CGDCurve* copy) const {
    CParallelCurveBuilder builder(GetStyle());
    if (m_pSourceCurve) builder.ResetCopy(m_nPickSize, m_pSourceCurve, copy);
    else builder.ResetSpanCopy(m_nPickSize, SpanFromPickItem(m_sourceSpan), copy);
}

void CTParallel::UpdateCopies(bool follow) {
    const int count = EffectiveCount();
    if (static_cast<int>(m_copies.size()) != count) RemoveCopies();
    if (count < 1) return;
    CParallelCurveBuilder builder(GetStyle());
    if (m_copies.empty()) {
        m_pCopyStyle = GetStyle();
        for (int i = 0; i < count; ++i) {
            CGDCurve* copy = MakeCopy();
            if (!copy) {
                RemoveCopies();
                return;
            }
            m_copies.push_back(copy);
        }
    }
    for (CGDCurve* copy : m_copies) ResetCopy(copy);
    if (follow) {
        CGDCurve* first = m_copies.front();
        auto polylineOf = [&](CGDCurve* c) {
            CPointList line;
            c->CalcPoints(m_nPickSize, line);
            if (c->IsClosed() && !line.empty() && line.front() != line.back()) line.push_back(line.front());
            return line;
        };
        const CPoint ref = ReferencePoint();
        m_nDistance = CParallelOffset::DistanceToSource(ref, {polylineOf(first)});
        builder.MoveCopyToOffset(m_nPickSize, first, m_nDistance, 1);
        const CPointList one = polylineOf(first);
        ResetCopy(first);
        builder.MoveCopyToOffset(m_nPickSize, first, m_nDistance, 0);
        const CPointList zero = polylineOf(first);
        ResetCopy(first);
        m_nSide = PointPolylineDistance(ref, one) < PointPolylineDistance(ref, zero) ? 1 : 0;
    }
    for (int i = 0; i < count; ++i) builder.MoveCopyToOffset(m_nPickSize, m_copies[i], DistanceOf(i), m_nSide);
}

int CTParallel::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(m_nMode == kRefitMode ? kParallelRefitCursor : kParallelCopyCursor);
    m_ptBandEnd = point;
    m_bShiftDown = (flags & MK_SHIFT) ? 1 : 0;
    m_bShiftUp = m_bShiftDown ? 0 : 1;
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nSpacing < 0) m_nSpacing = ParallelUnitsFromTenThousandths(LastParallelValues().spacing, style->GetUnitsPerMM());
    if (m_nCount < 0) m_nCount = LastParallelValues().count;
    ClearTipTexts();
    CPickContext& ctx = m_pickContext;
    int result = 0;
    if (m_nStep == 0) {
        m_nPickSize = style->GetBaseSize();
        ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        ctx.m_nPickKinds = kSnapDesignElements | kSnapPieceElements | kSnapBandSpans;
        ctx.m_nDesignTypes = kDesignCurve;
        ctx.m_nPieceTypes = 0x203;
        ctx.m_nPickSize = m_nPickSize;
        ctx.m_pPickPattern = nullptr;
        result = CKRVTool::OnMouseMove(flags, point);
        if (!result) {
            // An internal line is taken whole near its control points; along
            // the rest of it the tool takes it through a point on it.
            ctx.m_nPickWhat = kPickWhatPieces;
            ctx.m_nPickKinds = kSnapOnCurves;
            ctx.m_nPieceTypes = kAssistantLine;
            result = CKRVTool::OnMouseMove(flags, point);
        }
        if (!result) {
            ctx.m_nPickWhat = kPickWhatDesign;
            ctx.m_nPickKinds = kSnapArea;
            result = CKRVTool::OnMouseMove(flags, point);
        }
    } else {
        ctx.m_nPickWhat = m_pOwnerPattern ? kPickWhatPieces : kPickWhatDesign;
        ctx.m_pPickPattern = m_pOwnerPattern;
        ctx.m_nPickKinds = kDefaultPickKinds;
        ctx.m_nDesignTypes = kDefaultDesignTypes;
        ctx.m_nPieceTypes = kDefaultPieceTypes;
        ctx.m_nPickSize = m_nPickSize;
        result = CKRVTool::OnMouseMove(flags, point);
        if (!m_bDialogOpen) {
            if (m_nMode == kRefitMode) BuildPreview(true);
            else UpdateCopies(true);
        }
        const CPoint at = style->ViewToModel(point);
        CToolTipText tip;
        if (m_strTyped.empty()) {
            if (m_bEnterHeld) m_nDistance = CParallelOffset::DistanceToSource(ReferencePoint(), m_segments);
            tip.SetLengthText("距离=", m_nDistance, style->GetUnitsPerMM());
        } else {
            tip = CToolTipText(0, 0, "距离=" + m_strTyped, 1);
        }
        AddTipText(at.x, at.y, tip);
    }
    SetPrompt(kParallelPrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTParallel::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nStep == 0) {
        if (!TakeSource(m_pickContext.m_pick)) return 0;
        OnMouseMove(flags & ~MK_LBUTTON, point);
        return 1;
    }
    if (m_bEnterHeld) {
        if (!CKRVTool::OnLButtonDown(flags, point)) return 1;
        m_nCount = 1;
        if (m_nMode == kRefitMode) BuildPreview(true);
        else UpdateCopies(true);
        Finish();
    } else if (m_strTyped.empty() && m_pickContext.m_pick.m_nKind == kPickPoint) {
        m_nCount = 1;
        if (m_nMode == kRefitMode) BuildPreview(true);
        else UpdateCopies(true);
        Finish();
    } else if (m_strTyped.empty()) {
        CParallelLineRequest request;
        request.unitsPerMM = style->GetUnitsPerMM();
        request.distance = m_nDistance;
        request.count = m_nCount;
        request.spacing = m_nSpacing;
        request.onEdit = [this](int distance, int count, int spacing) {
            m_nDistance = std::abs(distance);
            m_nCount = std::abs(count);
            m_nSpacing = spacing;
            OnMouseMove(MK_CONTROL, m_ptBandEnd);
        };
        m_bDialogOpen = 1;
        const bool ok = m_pHost && m_pHost->RunToolDialog(request);
        if (!ok) {
            Reset();
            if (m_pHost) m_pHost->InvalidateView();
            return 1;
        }
        m_nDistance = std::abs(request.distance);
        m_nCount = std::abs(request.count);
        m_nSpacing = request.spacing;
        if (m_nMode == kRefitMode) BuildPreview(false);
        else UpdateCopies(false);
        Finish();
    } else {
        FinishWithTypedDistance(true);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTParallel::FinishWithTypedDistance(bool oneOnly) {
    CGStyle* style = GetStyle();
    const int distance = style ? std::abs(ParseToolLength(m_strTyped, style->GetUnitsPerMM())) : 0;
    if (distance < 1) {
        Reset();
        return;
    }
    m_nDistance = distance;
    if (oneOnly) m_nCount = 1;
    if (m_nMode == kRefitMode) BuildPreview(false);
    else UpdateCopies(false);
    Finish();
}

int CTParallel::ApplyTypedInput() {
    if (m_nStep != 1 || m_strTyped.empty()) return 0;
    FinishWithTypedDistance(false);
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTParallel::Finish() {
    if (m_nMode == kRefitMode) EndOperation();
    else CommitCopies();
}

void CTParallel::RememberValues(bool copyCommit) const {
    CGStyle* style = GetStyle();
    const int upm = style ? style->GetUnitsPerMM() : 10;
    CParallelMemory& memory = LastParallelValues();
    if (!copyCommit || m_nSpacing > 0) memory.spacing = ParallelUnitsToTenThousandths(m_nSpacing, upm);
    if (!copyCommit || m_nCount > 0) memory.count = m_nCount;
}

void CTParallel::EndOperation() {
    CGStyle* style = GetStyle();
    bool made = false;
    if (style && m_nStep == 1 && (m_nCount >= 1 || !m_previewLines.empty())) {
        PushUndo();
        CParallelCurveBuilder builder(style);
        const CParallelSpan span = SpanFromPickItem(m_sourceSpan);
        const int count = m_nCount > 1 && m_nSpacing != 0 ? m_nCount : std::min(m_nCount, 1);
        for (int i = 0; i < std::max(count, 1); ++i) {
            const int d = DistanceOf(i);
            if (d == 0) continue;
            const int side = d > 0 ? m_nSide : 1 - m_nSide;
            CGDCurve* curve = m_pSourceCurve ? builder.CommitParallel(m_nPickSize, m_pSourceCurve, std::abs(d), side)
                                             : builder.CommitParallelFromSpan(m_nPickSize, span, std::abs(d), side);
            made = made || curve;
        }
        if (made) {
            RememberValues(false);
            CKRVTool::EndOperation();
        } else {
            DropUndo();
        }
    }
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTParallel::CommitCopies() {
    CGStyle* style = GetStyle();
    const int count = EffectiveCount();
    // The temporary copies go before the undo step records the style; the
    // kept parallels are made anew at the settled distance and side.
    RemoveCopies();
    if (!style || count < 1) {
        Reset();
        return;
    }
    PushUndo();
    CParallelCurveBuilder builder(style);
    std::vector<CGDCurve*> kept;
    for (int i = 0; i < count; ++i) {
        CGDCurve* copy = MakeCopy();
        if (!copy) continue;
        ResetCopy(copy);
        builder.MoveCopyToOffset(m_nPickSize, copy, DistanceOf(i), m_nSide);
        kept.push_back(copy);
    }
    const CParallelSpan span = SpanFromPickItem(m_sourceSpan);
    for (CGDCurve* copy : kept) {
        CtrlPointList points;
        copy->GetCtrlPoints(points);
        std::vector<CGDPPrimitive*> refs;
        copy->GetRefs(refs);
        if (!m_pOwnerPattern) {
            for (CGDPPrimitive* r : refs) {
                if (r->GetType() != kDesignPoint) continue;
                auto* p = static_cast<CGDPoint*>(r);
                p->SetPosition(-1, p->GetPosition(m_nPickSize));
            }
            copy->SetVisible(1);
            copy->Recalc();
            continue;
        }
        // On a piece each graded control point keeps the source's grading
        // around its new place; the others take the new place in every size.
        for (std::size_t i = 0; i < points.size(); ++i) {
            CGDPoint* to = points[i]->designPoint;
            if (!to) continue;
            CGDPoint* from = nullptr;
            int graded = 0;
            if (m_pSourceCurve) {
                CGDCtrlPoint* src = m_pSourceCurve->GetCtrlPointAt(static_cast<int>(i));
                from = src ? src->designPoint : nullptr;
                graded = src ? src->isGradePoint : 0;
            } else if (i < span.ctrlPoints.size() && span.ctrlPoints[i]) {
                from = span.ctrlPoints[i]->m_pPoint;
                graded = span.ctrlPoints[i]->m_bGraded;
            }
            const CPoint here = to->GetPosition(m_nPickSize);
            for (int s = 0; s < style->GetSizeCount(); ++s) {
                if (graded && points[i]->isGradePoint && from)
                    to->SetPosition(s, here + (from->GetPosition(s) - from->GetPosition(m_nPickSize)));
                else
                    to->SetPosition(s, here);
            }
        }
        copy->Recalc();
        CGPPrimitive* line = m_pOwnerPattern->AddElement(std::make_unique<CGPAssistantLine>(m_pOwnerPattern, copy));
        m_pOwnerPattern->AddSizeElement(-1, line);
    }
    RememberValues(true);
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTParallel::OnLButtonUp(unsigned flags, CPoint point) {
    CKRVTool::OnLButtonUp(flags, point);
    return 1;
}

int CTParallel::OnRButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_RBUTTON, point);
    int result = 1;
    if (m_nStep == 0) result = CKRVTool::OnRButtonDown(flags, point);
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTParallel::OnRButtonUp(unsigned flags, CPoint point) {
    CKRVTool::OnRButtonUp(flags, point);
    return 1;
}

int CTParallel::OnShiftDown() {
    m_bShiftUp = 0;
    if (m_bShiftDown) return 0;
    m_bShiftDown = 1;
    m_nMode = m_nMode == kRefitMode ? kCopyMode : kRefitMode;
    // Copies of the other mode do not stay behind.
    RemoveCopies();
    m_previewLines.clear();
    OnMouseMove(MK_SHIFT, m_ptBandEnd);
    return 1;
}

int CTParallel::OnShiftUp() {
    m_bShiftDown = 0;
    if (m_bShiftUp) return 0;
    m_bShiftUp = 1;
    return 1;
}

void CTParallel::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTParallel::UndoStep() {
    if (CanUndoStep()) Cancel();
    return 1;
}

void CTParallel::Draw(CDrawContext* dc) {
    CKRVTool::Draw(dc);
    if (!dc) return;
    const COLORREF colour = ToolSettings().operationMarkColor1;
    const CPickResult& pick = m_pickContext.m_pick;
    if (m_nStep == 0) {
        CPointList line;
        if (pick.m_nKind == kPickDesignElement && pick.m_pElement) pick.m_pElement->CalcPoints(pick.m_nSize, line);
        else if (pick.m_pPieceElement) pick.m_pPieceElement->GetPoints(pick.m_nSize, line);
        else if (pick.m_item1.m_polyline.size() > 1) line = pick.m_item1.m_polyline;
        if (line.size() > 1) DrawMarkLine(dc, pick.m_pPattern, line, colour);
        else if (pick.m_nKind == kPickFree) DrawMarkCross(dc, pick.m_pPattern, pick.m_pt, colour);
        return;
    }
    if (m_nMode == kRefitMode) {
        for (const CPointList& line : m_previewLines) DrawMarkLine(dc, m_pOwnerPattern, line, colour);
    } else {
        for (CGDCurve* copy : m_copies) {
            CPointList line;
            copy->CalcPoints(m_nPickSize, line);
            if (copy->IsClosed() && !line.empty()) line.push_back(line.front());
            DrawMarkLine(dc, m_pOwnerPattern, line, colour);
        }
    }
    if (pick.m_nKind == kPickPoint) DrawMarkTarget(dc, m_pOwnerPattern, ReferencePoint(), colour);
    else DrawMarkCross(dc, m_pOwnerPattern, pick.m_pt, colour);
}
