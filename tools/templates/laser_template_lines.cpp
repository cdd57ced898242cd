// Template lines from the selection, marks, editing a template's parameters,
// and the order and direction clicks of the sewing-template tool.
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
#include "templates/board/board_elements.h"
#include "templates/board/template_defaults.h"
#include "templates/board/template_order.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/laser_template_tool.h"
#include "tools/templates/template_tool_requests.h"

namespace {

CGPCtrlPoint* SpanEnd(const CPickItem& item, bool last) {
    if (item.m_ctrlPoints.empty()) return nullptr;
    return static_cast<CGPCtrlPoint*>(last ? item.m_ctrlPoints.back() : item.m_ctrlPoints.front());
}

bool IsOutlineItem(const CPickItem& item) {
    return item.m_pPieceElement && (item.m_pPieceElement->GetType() == kOutline ||
                                    item.m_pPieceElement->GetType() == kInnerOutline);
}

// Where a chained item starts and ends along its polyline.
CPoint ChainItemStart(const CPickItem& item) {
    return item.m_nSpanKind ? item.m_polyline.front() : item.m_polyline.back();
}
CPoint ChainItemEnd(const CPickItem& item) { return item.m_nSpanKind ? item.m_polyline.back() : item.m_polyline.front(); }

}  // namespace

int CTLaserTemplate::FindSameSegment(const CPickItem& item, const std::vector<CPickItem>& list) {
    if (!item.m_pPieceElement || list.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const CPickItem& e = list[i];
        if (e.m_pPieceElement != item.m_pPieceElement) continue;
        const int type = e.m_pPieceElement->GetType();
        if (type == kAssistantLine) return static_cast<int>(i);
        if ((type == kOutline || type == kInnerOutline) && e.m_ctrlPoints.size() >= 2 &&
            item.m_ctrlPoints.size() >= 2 && e.m_ctrlPoints.front() == item.m_ctrlPoints.front() &&
            e.m_ctrlPoints.back() == item.m_ctrlPoints.back())
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::vector<CPickItem>> CTLaserTemplate::ChainSegments(std::vector<CPickItem> remaining) {
    std::vector<std::vector<CPickItem>> chains;
    while (!remaining.empty()) {
        bool joined = false;
        for (size_t r = 0; r < remaining.size() && !joined;) {
            CPickItem& item = remaining[r];
            if (!item.m_pPieceElement || item.m_polyline.size() <= 1) {
                remaining.erase(remaining.begin() + r);
                continue;
            }
            for (auto& chain : chains) {
                const CPickItem& first = chain.front();
                const CPickItem& last = chain.back();
                if (first.m_pPieceElement->GetPattern() != item.m_pPieceElement->GetPattern()) continue;
                if (IsOutlineItem(item)) {
                    if (first.m_pPieceElement != item.m_pPieceElement || last.m_pPieceElement != item.m_pPieceElement)
                        continue;
                    if (SpanEnd(item, false) == SpanEnd(last, true)) {
                        item.m_nSpanKind = 1;
                        chain.push_back(item);
                        joined = true;
                    } else if (SpanEnd(item, true) == SpanEnd(first, false)) {
                        item.m_nSpanKind = 1;
                        chain.insert(chain.begin(), item);
                        joined = true;
                    }
                } else if (item.m_pPieceElement->GetType() == kAssistantLine &&
                           first.m_pPieceElement->GetType() == kAssistantLine &&
                           last.m_pPieceElement->GetType() == kAssistantLine) {
                    const CPoint chainStart = ChainItemStart(first), chainEnd = ChainItemEnd(last);
                    if (item.m_polyline.front() == chainEnd) {
                        item.m_nSpanKind = 1;
                        chain.push_back(item);
                        joined = true;
                    } else if (item.m_polyline.back() == chainEnd) {
                        item.m_nSpanKind = 0;
                        chain.push_back(item);
                        joined = true;
                    } else if (item.m_polyline.back() == chainStart) {
                        item.m_nSpanKind = 1;
                        chain.insert(chain.begin(), item);
                        joined = true;
                    } else if (item.m_polyline.front() == chainStart) {
                        item.m_nSpanKind = 0;
                        chain.insert(chain.begin(), item);
                        joined = true;
                    }
                }
                if (joined) break;
            }
            if (joined) remaining.erase(remaining.begin() + r);
            else ++r;
        }
        if (!joined && !remaining.empty()) {
            CPickItem item = remaining.front();
            remaining.erase(remaining.begin());
            item.m_nSpanKind = 1;
            chains.push_back({item});
        }
    }
    return chains;
}

void CTLaserTemplate::PresetNewLine(CSewTemplateRequest& request) const {
    const CTemplateDefaults& d = TemplateDefaults();
    CGStyle* style = GetStyle();
    const int upm = style->GetUnitsPerMM();
    request.unitsPerMM = upm;
    request.sizeCount = style->GetSizeCount();
    request.baseSize = style->GetBaseSize();
    request.mode = kTemplateSewing;
    request.slot = 1;
    request.slotWidth = UnitsFromTenThousandths(d.slotWidth, upm);
    request.startBlank = UnitsFromTenThousandths(d.startBlank, upm);
    request.endBlank = UnitsFromTenThousandths(d.endBlank, upm);
    request.roundEnds = d.roundEnds;
    request.stitchLengths.clear();
    for (int length : d.stitchLengths) request.stitchLengths.push_back(UnitsFromTenThousandths(length, upm));
    request.startExtendMode = kExtendByLength;
    request.endExtendMode = kExtendByLength;
    request.startExtend.assign(request.sizeCount, 0);
    request.endExtend.assign(request.sizeCount, 0);
    request.startTackOn = d.startTackOn;
    request.endTackOn = d.endTackOn;
    request.startTackCount = d.startTackCount;
    request.endTackCount = d.endTackCount;
    request.startTackStitches = d.startTackStitches;
    request.endTackStitches = d.endTackStitches;
    request.startTackStep = d.sameTackStep ? 0 : UnitsFromTenThousandths(d.startTackStep, upm);
    request.endTackStep = d.sameTackStep ? 0 : UnitsFromTenThousandths(d.endTackStep, upm);
    request.motif.clear();
    request.offset = d.offset;
    request.needle = 0;
    request.speed = d.speed;
}

CTemplateParams CTLaserTemplate::ParamsFromRequest(const CSewTemplateRequest& r) {
    CTemplateParams p;
    p.mode = r.mode;
    p.slot = r.slot;
    p.slotWidth = std::abs(r.slotWidth);
    p.startBlank = std::abs(r.startBlank);
    p.endBlank = std::abs(r.endBlank);
    p.roundEnds = r.roundEnds;
    p.stitchLengths = r.stitchLengths;
    p.startExtendMode = r.startExtendMode;
    p.endExtendMode = r.endExtendMode;
    p.startExtend = r.startExtend;
    p.endExtend = r.endExtend;
    p.startTackTimes = r.startTackOn ? r.startTackCount : 0;
    p.endTackTimes = r.endTackOn ? r.endTackCount : 0;
    p.startTackStitches = r.startTackStitches;
    p.endTackStitches = r.endTackStitches;
    p.startTackStep = r.startTackStep;
    p.endTackStep = r.endTackStep;
    p.reversed = 0;
    p.linkIndex = -1;
    p.motif = r.motif;
    p.slotOffset = r.offset;
    p.needle = r.needle;
    p.speed = r.speed;
    const CTemplateDefaults& d = TemplateDefaults();
    p.presserMode = d.presserValue1;
    p.presserLength = UnitsFromTenThousandths(d.presserValue2, r.unitsPerMM);
    p.presserAngle = 0.0;
    return p;
}

void CTLaserTemplate::StoreDefaults(const CSewTemplateRequest& r) const {
    CTemplateDefaults& d = TemplateDefaults();
    const int upm = r.unitsPerMM;
    d.slotWidth = UnitsToTenThousandths(std::abs(r.slotWidth), upm);
    d.startBlank = UnitsToTenThousandths(std::abs(r.startBlank), upm);
    d.endBlank = UnitsToTenThousandths(std::abs(r.endBlank), upm);
    d.roundEnds = r.roundEnds;
    d.stitchLengths.clear();
    for (int length : r.stitchLengths) d.stitchLengths.push_back(UnitsToTenThousandths(length, upm));
    d.startTackOn = r.startTackOn;
    d.endTackOn = r.endTackOn;
    d.startTackCount = r.startTackCount;
    d.endTackCount = r.endTackCount;
    d.startTackStitches = r.startTackStitches;
    d.endTackStitches = r.endTackStitches;
    d.startTackStep = UnitsToTenThousandths(r.startTackStep, upm);
    d.endTackStep = UnitsToTenThousandths(r.endTackStep, upm);
    d.offset = r.offset;
    d.speed = r.speed;
}

void CTLaserTemplate::CreateFromTwoPoints(const CSewTemplateRequest& request) {
    auto record = std::make_unique<CGQuiltSegment>();
    CGPattern* pattern = nullptr;
    if (m_pCurve && m_pFirst && m_pSecond) {
        record->m_pCurve = m_pCurve;
        record->m_pStart = m_pFirst->m_pPoint;
        record->m_pEnd = m_pSecond->m_pPoint;
        pattern = m_pCurve->GetPattern();
    } else {
        record->m_pDesignCurve = m_pDesignCurve;
        record->m_pStart = m_pFirstDesign->designPoint;
        record->m_pEnd = m_pSecondDesign->designPoint;
        pattern = m_pDesignCurve->GetOwnerPattern();
    }
    if (!pattern) return;
    PushUndo();
    CGPLaserTemplate::SegmentList records;
    records.push_back(std::move(record));
    AddTemplateElement(pattern, ParamsFromRequest(request), std::move(records));
}

void CTLaserTemplate::CreateFromSegments(const CSewTemplateRequest& request) {
    PushUndo();
    for (const std::vector<CPickItem>& chain : ChainSegments(m_selected)) {
        if (chain.empty()) continue;
        CGPattern* pattern = chain.front().m_pPieceElement->GetPattern();
        CGPLaserTemplate::SegmentList records;
        for (const CPickItem& item : chain) {
            auto record = std::make_unique<CGQuiltSegment>();
            const bool forward = item.m_nSpanKind != 0;
            if (IsOutlineItem(item)) {
                record->m_pCurve = item.m_pPieceElement;
                CGPCtrlPoint* a = SpanEnd(item, false);
                CGPCtrlPoint* b = SpanEnd(item, true);
                record->m_pStart = forward ? a->m_pPoint : b->m_pPoint;
                record->m_pEnd = forward ? b->m_pPoint : a->m_pPoint;
            } else {
                auto* curve = dynamic_cast<CGDCurve*>(item.m_pDesignElement);
                if (!curve || curve->GetCtrlPointCount() == 0) continue;
                record->m_pDesignCurve = curve;
                CGDPoint* a = curve->GetCtrlPointAt(0)->designPoint;
                CGDPoint* b = curve->GetCtrlPointAt(curve->GetCtrlPointCount() - 1)->designPoint;
                record->m_pStart = forward ? a : b;
                record->m_pEnd = forward ? b : a;
            }
            records.push_back(std::move(record));
        }
        AddTemplateElement(pattern, ParamsFromRequest(request), std::move(records));
    }
}

void CTLaserTemplate::EndOperation() {
    CGStyle* style = GetStyle();
    const bool twoPoints = HasTwoPointSelection();
    if (style && (twoPoints || !m_selected.empty())) {
        if (m_pHost) m_pHost->InvalidateView();
        m_bDialogOpen = 1;
        CSewTemplateRequest request;
        PresetNewLine(request);
        if (m_pHost && m_pHost->RunToolDialog(request) && request.slotWidth != 0) {
            StoreDefaults(request);
            if (twoPoints) CreateFromTwoPoints(request);
            else CreateFromSegments(request);
            CommitUndo();
        }
        m_bDialogOpen = 0;
    }
    Reset();
    CKRVTool::EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
}

CGPattern* CTLaserTemplate::NearestPieceByOutline(CPoint view) const {
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    CGPattern* best = nullptr;
    double bestDist = 0;
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (!p->IsInWorkArea() || p->IsLinkedTwin()) continue;
        CGPPrimitive* e = nullptr;
        if (!p->FindSizeElementByType(base, kOutline, e)) continue;
        auto* outline = dynamic_cast<CGPCurve*>(e);
        if (!outline) continue;
        CPointList line;
        if (CurveCarriesSeam(outline, base)) outline->GetSeamLinePoints(base, line);
        else if (p->IsSymmetric() && !p->IsUnfolded()) outline->GetUnfoldedPoints(base, line);
        else outline->GetPoints(base, line);
        if (line.size() > 2) line.push_back(line.front());
        if (line.empty()) continue;
        const double d = DistancePointPolyline(ViewToPoint(p, view), line);
        if (!best || d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    return best;
}

void CTLaserTemplate::PlaceMark(CGPattern* pattern, CPoint at) {
    CGStyle* style = GetStyle();
    const int upm = style->GetUnitsPerMM();
    PushUndo();
    if (m_nFunction == kFunctionStartMark) {
        std::vector<CGPLaserTemplate*> templates;
        GetTemplateElements(pattern, templates);
        for (CGPLaserTemplate* t : templates)
            if (t->GetMode() == kTemplateSquareMark) pattern->DeleteElement(-1, t);
    }
    const COLORREF colour = ToolSettings().currentLineColor;
    auto record = std::make_unique<CGQuiltSegment>();
    record->m_pStart = AddBoardPointAt(pattern, colour, 0, at);
    record->m_pEnd = AddBoardPointAt(pattern, colour, 0, CPoint(SatAdd(at.x, 10 * upm), at.y));
    CGPLaserTemplate::SegmentList records;
    records.push_back(std::move(record));
    CTemplateParams params = MarkParamsFromDefaults(TemplateDefaults(), m_nFunction, upm, style->GetSizeCount());
    params.slotOffset = TemplateDefaults().offset;
    params.speed = 0;
    CGPLaserTemplate* mark = AddTemplateElement(pattern, params, std::move(records));
    if (m_nFunction == kFunctionStartMark && mark->GetLinkIndex() > 0) {
        std::vector<CGPLaserTemplate*> templates;
        GetTemplateElements(pattern, templates);
        for (CGPLaserTemplate* t : templates)
            if (t != mark) t->SetLinkIndex(t->GetLinkIndex() + 1);
        mark->SetLinkIndex(0);
    }
    CommitUndo();
}

int CTLaserTemplate::EditTemplate(CGPLaserTemplate* t) {
    if (!t || !GetStyle()) return 0;
    CTemplateParams old;
    t->GetParameters(old);
    if (old.mode == kTemplateCircleMark) return 0;
    CSewTemplateRequest request;
    request.unitsPerMM = GetStyle()->GetUnitsPerMM();
    request.sizeCount = GetStyle()->GetSizeCount();
    request.baseSize = GetStyle()->GetBaseSize();
    request.mode = old.mode;
    request.slot = old.slot;
    request.slotWidth = old.slotWidth;
    request.startBlank = old.startBlank;
    request.endBlank = old.endBlank;
    request.roundEnds = old.roundEnds;
    request.stitchLengths = old.stitchLengths;
    request.startExtendMode = old.startExtendMode;
    request.endExtendMode = old.endExtendMode;
    request.startExtend = old.startExtend;
    request.endExtend = old.endExtend;
    request.startTackOn = old.startTackTimes >= 2 ? 1 : 0;
    request.endTackOn = old.endTackTimes >= 2 ? 1 : 0;
    request.startTackCount = old.startTackTimes;
    request.endTackCount = old.endTackTimes;
    request.startTackStitches = old.startTackStitches;
    request.endTackStitches = old.endTackStitches;
    request.startTackStep = old.startTackStep;
    request.endTackStep = old.endTackStep;
    request.motif = old.motif;
    request.offset = old.slotOffset;
    request.needle = old.needle;
    request.speed = old.speed;
    m_bDialogOpen = 1;
    const bool ok = m_pHost && m_pHost->RunToolDialog(request);
    m_bDialogOpen = 0;
    if (!ok) return 0;
    StoreDefaults(request);
    PushUndo();
    CTemplateParams params = ParamsFromRequest(request);
    params.reversed = old.reversed;
    params.linkIndex = old.linkIndex;
    params.presserMode = old.presserMode;
    params.presserLength = old.presserLength;
    params.presserAngle = old.presserAngle;
    t->SetParameters(params, CopyLineRecords(t));
    t->SetModified(-1);
    CommitUndo();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTLaserTemplate::OrderOrDirectionClick(CGPLaserTemplate* t, CPoint view) {
    CGStyle* style = GetStyle();
    if (!t || !style) return 0;
    CGPattern* pattern = t->GetPattern();
    const int base = style->GetBaseSize();
    auto undo = [this] { PushUndo(); };
    const int n = std::abs(std::atoi(m_strTyped.c_str()));
    int acted = 0;
    if (n >= 1) {
        PushUndo();
        const int k = SetOrderNumber(t, n - 1, m_pLastOrdered);
        std::vector<CGPLaserTemplate*> all;
        const int count = GetTemplateElements(pattern, all);
        m_strTyped = k == count - 1 ? std::string() : std::to_string(k + 2);
        CPointList line;
        t->GetLinePoints(m_pickContext.m_pick.m_nSize, line);
        double length = 0, d = 0;
        PolylineLengthD(line, length);
        if (!line.empty()) DistanceD(m_pickContext.m_pick.m_pt, line.back(), d);
        if (!line.empty() && d < length / 3) t->SetReversed(t->IsReversed() ? 0 : 1);
        acted = 1;
    } else {
        const CPoint at = ViewToPoint(pattern, view);
        CPoint quad[4];
        t->GetLabelBox(base, quad);
        const CPointList label{quad[0], quad[2], quad[3], quad[1], quad[0]};
        if (DistancePointPolyline(at, label) < GetSnapTolerance() || PointInPolygon(at, label) == 1) {
            OrderAfterLastClicked(t, m_pLastOrdered, undo);
            acted = 1;
        } else {
            m_pLastOrdered = nullptr;
            acted = SetStartByClick(at, t, undo);
        }
    }
    CommitUndo();
    return acted;
}
