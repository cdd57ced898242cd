#include "tools/draw/int_parallel_tool.h"

#include <cmath>
#include <cstdlib>

#include "geometry/extended_intersections.h"
#include "geometry/parallel_offset.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_parts.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/parallel_curve.h"

namespace {

constexpr int kIntParallelCursor = 634;

double IntParallelGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

void IntParallelDropRepeats(CPointList& list) {
    CPointList out;
    for (CPoint p : list)
        if (out.empty() || out.back() != p) out.push_back(p);
    list = std::move(out);
}

}  // namespace

void CTIntParallel::Reset() {
    CTParallel::Reset();
    m_nSpacing = -1;
    m_nCount = -1;
    m_boundary1 = CBoundary();
    m_boundary2 = CBoundary();
}

CTIntParallel::CBoundary CTIntParallel::BoundaryOf(const CPickResult& pick) {
    CBoundary b;
    if (pick.m_nKind == kPickDesignElement && pick.m_pElement && pick.m_pElement->GetType() == kDesignCurve) {
        b.curve = static_cast<CGDCurve*>(pick.m_pElement);
    } else if (CGPPrimitive* e = pick.m_pPieceElement) {
        if (e->GetType() == kAssistantLine) b.curve = dynamic_cast<CGDCurve*>(e->GetDesignElement());
        else b.element = e;
    }
    return b;
}

CPointList CTIntParallel::BoundaryPoints(const CBoundary& b, int size) const {
    CPointList points;
    if (b.curve) b.curve->CalcPoints(size, points);
    else if (b.element) b.element->GetPoints(size, points);
    return points;
}

bool CTIntParallel::IsStraightSource() const { return m_segments.size() == 1 && m_segments[0].size() == 2; }

CPointList CTIntParallel::TrimToBoundaries(int upm, const CPointList& p, const CPointList& l1, const CPointList& l2) {
    if (p.size() < 2 || l1.size() < 2 || l2.size() < 2) return p;
    CPoint m1, m2;
    if (!IntersectPolylinesExtended(upm, p, l1, m1) || !IntersectPolylinesExtended(upm, p, l2, m2)) return p;
    CPointList result;
    if (m1 != m2 && GetPolylinePart(upm, p, m1, m2, result) && result.size() >= 2) {
        // Keep the offset's own direction.
        if (IntParallelGap(result.front(), p.front()) > IntParallelGap(result.back(), p.front()))
            std::reverse(result.begin(), result.end());
        IntParallelDropRepeats(result);
        return result;
    }
    // The meeting point nearer to the start goes to the start.
    CPoint ma = m1, mb = m2;
    if (IntParallelGap(m2, p.front()) < IntParallelGap(m1, p.front())) std::swap(ma, mb);
    result = p;
    CPointList part;
    if (GetPolylineTail(upm, result, ma, part) && part.size() >= 2) result = part;
    else if (result.front() != ma) result.insert(result.begin(), ma);
    part.clear();
    if (GetPolylineHead(upm, result, mb, part) && part.size() >= 2) result = part;
    else if (result.back() != mb) result.push_back(mb);
    IntParallelDropRepeats(result);
    return result;
}

CPointList CTIntParallel::TrimmedLine(int size, int distance, const std::vector<CPointList>& segments) const {
    CGStyle* style = GetStyle();
    if (!style || distance == 0) return {};
    int side = m_nSide;
    if (distance < 0) {
        distance = -distance;
        side = 1 - side;
    }
    std::vector<CPointList> offset;
    CParallelCurveBuilder(style).OffsetSegments(side, distance, segments, offset);
    CPointList joined;
    for (const CPointList& part : offset)
        for (CPoint p : part)
            if (joined.empty() || joined.back() != p) joined.push_back(p);
    const bool straight = segments.size() == 1 && segments[0].size() == 2;
    if (straight && joined.size() > 2) joined = {joined.front(), joined.back()};
    CPointList trimmed = TrimToBoundaries(style->GetUnitsPerMM(), joined, BoundaryPoints(m_boundary1, size),
                                          BoundaryPoints(m_boundary2, size));
    if (straight && trimmed.size() > 2) trimmed = {trimmed.front(), trimmed.back()};
    return trimmed;
}

std::vector<CPointList> CTIntParallel::TrimmedParts(int size, int distance) const {
    std::vector<CPointList> segments = m_segments;
    if (size != m_nPickSize) {
        std::vector<int> kinds;
        CParallelCurveBuilder builder(GetStyle());
        if (m_pSourceCurve) builder.PrepareCurveSegments(size, m_pSourceCurve, segments, kinds);
        else builder.PrepareSpanSegment(size, SpanFromPickItem(m_sourceSpan), segments, kinds);
    }
    CPointList line = TrimmedLine(size, distance, segments);
    std::vector<CPointList> parts;
    if (line.size() < 2) return parts;
    std::vector<CPointList> offset;
    int side = distance < 0 ? 1 - m_nSide : m_nSide;
    CParallelCurveBuilder(GetStyle()).OffsetSegments(side, std::abs(distance), segments, offset);
    if (offset.size() == 1 || IsStraightSource()) return {line};
    CPointList rest = line;
    for (const CPointList& s : offset) {
        CPointList part;
        if (s.size() >= 2) CParallelOffset::TakeSegmentPart(s, rest, part);
        parts.push_back(std::move(part));
    }
    const int first = CParallelOffset::FirstValidIndex(parts), last = CParallelOffset::LastValidIndex(parts);
    if (first < 0) return {};
    if (parts[first].front() != line.front()) parts[first].insert(parts[first].begin(), line.front());
    if (parts[last].back() != line.back()) parts[last].push_back(line.back());
    return parts;
}

void CTIntParallel::BuildTrimmedPreview(bool follow) {
    if (follow) BuildPreview(true);   // chooses the distance and side on the untrimmed offsets
    m_previewLines.clear();
    const int count = EffectiveCount();
    for (int i = 0; i < count; ++i) {
        CPointList line = TrimmedLine(m_nPickSize, DistanceOf(i), m_segments);
        if (line.size() >= 2) m_previewLines.push_back(std::move(line));
    }
}

int CTIntParallel::OnMouseMove(unsigned flags, CPoint point) {
    if (m_nStep == 0) {
        const int result = CTParallel::OnMouseMove(flags, point);
        if (m_pHost) m_pHost->SetToolCursor(kIntParallelCursor);
        return result;
    }
    if (m_pHost) m_pHost->SetToolCursor(kIntParallelCursor);
    m_ptBandEnd = point;
    CGStyle* style = GetStyle();
    if (!style) return 0;
    ClearTipTexts();
    CPickContext& ctx = m_pickContext;
    ctx.m_pPickPattern = m_pOwnerPattern;
    ctx.m_nPickWhat = m_pOwnerPattern ? kPickWhatPieces : kPickWhatDesign;
    ctx.m_nPickSize = m_nPickSize;
    int result = 0;
    if (m_nStep < 3) {
        ctx.m_nPickKinds = m_pOwnerPattern ? kSnapPieceElements : kSnapDesignElements;
        ctx.m_nDesignTypes = kDesignCurve;
        ctx.m_nPieceTypes = 0x203;
        result = CKRVTool::OnMouseMove(flags, point);
        if (!result) {
            ctx.m_nPickKinds = kSnapArea;
            result = CKRVTool::OnMouseMove(flags, point);
        }
    } else {
        ctx.m_nPickKinds = kDefaultPickKinds;
        ctx.m_nDesignTypes = kDefaultDesignTypes;
        ctx.m_nPieceTypes = kDefaultPieceTypes;
        result = CKRVTool::OnMouseMove(flags, point);
        if (!m_bDialogOpen) BuildTrimmedPreview(true);
        else BuildTrimmedPreview(false);
        const CPoint at = style->ViewToModel(point);
        CToolTipText tip;
        if (m_strTyped.empty()) tip.SetLengthText("距离=", m_nDistance, style->GetUnitsPerMM());
        else tip = CToolTipText(0, 0, "距离=" + m_strTyped, 1);
        AddTipText(at.x, at.y, tip);
    }
    SetPrompt(kIdlePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTIntParallel::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_nStep == 0) {
        const int taken = CTParallel::OnLButtonDown(flags, point);
        if (m_nStep == 1) m_nMode = kRefitMode;
        return taken;
    }
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    int result = 1;
    if (m_nStep == 1 || m_nStep == 2) {
        const CBoundary b = BoundaryOf(m_pickContext.m_pick);
        const bool isSource = b.curve && b.curve == m_pSourceCurve;
        if (b.Empty() || isSource || (m_nStep == 2 && b == m_boundary1) || BoundaryPoints(b, m_nPickSize).size() < 2) {
            result = 0;
        } else if (m_nStep == 1) {
            m_boundary1 = b;
            m_nStep = 2;
        } else {
            m_boundary2 = b;
            m_nStep = 3;
        }
    } else if (!m_strTyped.empty()) {
        ApplyTypedInput();
    } else if (m_pickContext.m_pick.m_nKind == kPickPoint) {
        m_nCount = 1;
        BuildTrimmedPreview(true);
        EndOperation();
    } else {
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
        if (!m_pHost || !m_pHost->RunToolDialog(request)) {
            Reset();
        } else {
            m_nDistance = std::abs(request.distance);
            m_nCount = std::abs(request.count);
            m_nSpacing = request.spacing;
            BuildTrimmedPreview(false);
            EndOperation();
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTIntParallel::ApplyTypedInput() {
    if (m_nStep != 3 || m_strTyped.empty()) return 0;
    CGStyle* style = GetStyle();
    const int distance = style ? std::abs(ParseToolLength(m_strTyped, style->GetUnitsPerMM())) : 0;
    if (distance < 1) {
        Reset();
        return 1;
    }
    m_nDistance = distance;
    m_nCount = 1;
    BuildTrimmedPreview(false);
    EndOperation();
    return 1;
}

void CTIntParallel::EndOperation() {
    CGStyle* style = GetStyle();
    bool made = false;
    if (style && m_nStep == 3 && (m_nCount >= 1 || !m_previewLines.empty())) {
        PushUndo();
        CParallelCurveBuilder builder(style);
        const int count = m_nCount > 1 && m_nSpacing != 0 ? m_nCount : 1;
        CGPattern* pattern = m_pOwnerPattern;
        const std::vector<int> sizes = m_pSourceCurve ? builder.GetCurveSizes(m_pSourceCurve)
                                                      : builder.GetSpanSizes(SpanFromPickItem(m_sourceSpan));
        for (int i = 0; i < count; ++i) {
            const int d = DistanceOf(i);
            if (d == 0) continue;
            const std::vector<CPointList> parts = TrimmedParts(m_nPickSize, d);
            if (parts.empty() || parts.size() != m_segmentKinds.size()) continue;
            CtrlPointOwnedList points;
            builder.BuildCtrlPoints(m_nPickSize, pattern, parts, m_segmentKinds, points);
            if (points.size() < 2) continue;
            const COLORREF colour = m_pSourceCurve ? m_pSourceCurve->GetColor() : ToolSettings().currentLineColor;
            std::unique_ptr<CGDCurve> curve = pattern ? std::make_unique<CGDCurve>(pattern, colour, 0)
                                                      : std::make_unique<CGDCurve>(style, colour, 1);
            if (!curve->SetCtrlPoints(std::move(points))) continue;
            if (m_pSourceCurve) {
                curve->SetLineStyle(m_pSourceCurve->GetLineStyle());
                curve->SetLineWidth(m_pSourceCurve->GetLineWidth());
                int mode = 0, variant = 0, amplitude = 0, pitch = 0;
                m_pSourceCurve->GetDecoration(mode, variant, amplitude, pitch);
                curve->SetDecoration(mode, variant, amplitude, pitch);
            } else {
                curve->SetLineStyle(ToolSettings().currentLineType);
                curve->SetLineWidth(ToolSettings().currentLineWidth);
            }
            curve->Recalc();
            CGDCurve* raw = curve.get();
            if (pattern) pattern->AddDesignElement(std::move(curve));
            else style->AddDesignElement(std::move(curve));
            made = true;
            if (!pattern) continue;
            if (sizes.size() > 1) {
                CtrlPointList ctrl;
                raw->GetCtrlPoints(ctrl);
                for (int s = 0; s < style->GetSizeCount(); ++s) {
                    if (s == m_nPickSize) continue;
                    const std::vector<CPointList> sizeParts = TrimmedParts(s, d);
                    if (sizeParts.size() != parts.size()) continue;
                    for (const CGDCtrlPoint* cp : ctrl)
                        if (cp->designPoint) builder.GradeCtrlPoint(m_nPickSize, s, cp->designPoint, parts, sizeParts);
                }
                raw->Recalc();
            }
            builder.WrapAsInternalLine(pattern, raw, sizes);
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

int CTIntParallel::UndoStep() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTIntParallel::Draw(CDrawContext* dc) {
    if (m_nStep == 0) {
        CTParallel::Draw(dc);
        return;
    }
    CKRVTool::Draw(dc);
    if (!dc) return;
    const CToolSettings& settings = ToolSettings();
    CGPattern* frame = m_pOwnerPattern;
    if (m_nStep < 3)
        for (const CPointList& s : m_segments) DrawMarkLine(dc, frame, s, settings.operationMarkColor1);
    if (m_nStep >= 2) DrawMarkLine(dc, frame, BoundaryPoints(m_boundary1, m_nPickSize), settings.operationMarkColor2);
    if (m_nStep == 3) {
        DrawMarkLine(dc, frame, BoundaryPoints(m_boundary2, m_nPickSize), settings.operationMarkColor2);
        for (const CPointList& line : m_previewLines) DrawMarkLine(dc, frame, line, settings.operationMarkColor1);
        const CPickResult& pick = m_pickContext.m_pick;
        if (pick.m_nKind == kPickPoint) DrawMarkTarget(dc, frame, ReferencePoint(), settings.operationMarkColor1);
        else DrawMarkCross(dc, frame, pick.m_pt, settings.operationMarkColor1);
    } else {
        const CBoundary under = BoundaryOf(m_pickContext.m_pick);
        if (!under.Empty()) DrawMarkLine(dc, frame, BoundaryPoints(under, m_nPickSize), settings.operationMarkColor2);
    }
}
