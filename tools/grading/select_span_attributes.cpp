// The span grading methods the grade-point selection sets on its points:
// equal amplitude height (bits 1 and 2 of the control points' attribute
// words) and kept shape (bits 4 and 8) for the spans that end and start at
// the selected points.
#include <algorithm>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/document/grade_spans.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/select_tool.h"

namespace {

// The attribute word of the record's control point (structure first).
int* SpanWordOf(const CGradeSelectedPoint& r) {
    if (r.designCtrlPoint) return &r.designCtrlPoint->extraFlag;
    if (r.patternCtrlPoint) return &r.patternCtrlPoint->m_nAttr1;
    return nullptr;
}

void ChangeSpanBits(const CGradeSelectedPoint& r, int clear, int set) {
    if (r.patternCtrlPoint) r.patternCtrlPoint->m_nAttr1 = (r.patternCtrlPoint->m_nAttr1 & ~clear) | set;
    if (r.designCtrlPoint) r.designCtrlPoint->extraFlag = (r.designCtrlPoint->extraFlag & ~clear) | set;
}

bool SpanRecordOnOutline(const CGradeSelectedPoint& r) {
    return r.pieceElement && (r.pieceElement->GetType() & kOutlineOrInner) && r.patternCtrlPoint;
}

int SpanCtrlIndexOnCurve(const CGPCtrlPoint* c) {
    if (!c || !c->m_pCurve) return -1;
    CCtrlPointPtrs cps;
    c->m_pCurve->GetCtrlPoints(cps);
    auto it = std::find(cps.begin(), cps.end(), c);
    return it == cps.end() ? -1 : static_cast<int>(it - cps.begin());
}

}  // namespace

int CTSelect::GetEndPointAttributes(int& start, int& end) const {
    if (m_selection.empty()) return 0;
    const CGPPrimitive* element = m_selection.front().pieceElement;
    for (const CGradeSelectedPoint& r : m_selection)
        if (r.pieceElement != element) return 0;
    const CGradeSelectedPoint& first = m_selection.front();
    const CGradeSelectedPoint& last = m_selection.back();
    if (!IsLiveGradeRecord(first) || !IsLiveGradeRecord(last) || !SpanWordOf(first) || !SpanWordOf(last)) return 0;
    if (m_selection.size() == 1) {
        start = *SpanWordOf(first) & 0xA;
        end = *SpanWordOf(first) & 0x5;
    } else {
        start = *SpanWordOf(first);
        end = *SpanWordOf(last);
    }
    return 1;
}

void CTSelect::SetSpanGrading(int method) {
    const int firstBit = method == 0 ? kSpanEqualHeightFirst : kSpanFixedShapeFirst;
    const int lastBit = method == 0 ? kSpanEqualHeightLast : kSpanFixedShapeLast;
    const int otherFirst = method == 0 ? kSpanFixedShapeFirst : kSpanEqualHeightFirst;
    const int otherLast = method == 0 ? kSpanFixedShapeLast : kSpanEqualHeightLast;
    int s = 0, e = 0;
    if (!GetEndPointAttributes(s, e)) return;
    const bool both = (s & firstBit) && (e & lastBit);
    const bool either = (s & firstBit) || (e & lastBit);
    if (both || (m_selection.size() == 1 && either)) {
        ClearSpanGrading(method);
        return;
    }
    CGradeSelectedPoint first = m_selection.front();
    CGradeSelectedPoint last = m_selection.back();
    for (std::size_t i = 1; i + 1 < m_selection.size(); ++i)
        if (IsLiveGradeRecord(m_selection[i]))
            ChangeSpanBits(m_selection[i], otherFirst | otherLast, firstBit | lastBit);
    if (!SpanRecordOnOutline(first) && first.designCurve && !first.designCurve->IsClosed()) {
        CtrlPointList cps;
        first.designCurve->GetCtrlPoints(cps);
        auto f = std::find(cps.begin(), cps.end(), first.designCtrlPoint);
        auto l = std::find(cps.begin(), cps.end(), last.designCtrlPoint);
        if (l < f) std::swap(first, last);
    }
    if (first.designElement == last.designElement) {
        ChangeSpanBits(first, otherFirst | otherLast, firstBit | lastBit);
        return;
    }
    ChangeSpanBits(first, otherFirst, firstBit);
    ChangeSpanBits(last, otherLast, lastBit);
}

void CTSelect::ClearSpanGrading(int method) {
    if (m_selection.empty()) return;
    CGradeSelectedPoint first = m_selection.front();
    CGradeSelectedPoint last = m_selection.back();
    if (!IsLiveGradeRecord(first) || !IsLiveGradeRecord(last)) return;
    const int bits = method == 0 ? (kSpanEqualHeightFirst | kSpanEqualHeightLast)
                                 : (kSpanFixedShapeFirst | kSpanFixedShapeLast);
    for (std::size_t i = 1; i + 1 < m_selection.size(); ++i)
        if (IsLiveGradeRecord(m_selection[i]) && (method == 0 || method == 1)) ChangeSpanBits(m_selection[i], bits, 0);
    if (!SpanRecordOnOutline(first)) {
        if (first.designCtrlPoint) first.designCtrlPoint->extraFlag = 0;
        if (last.designCtrlPoint) last.designCtrlPoint->extraFlag = 0;
        return;
    }
    const int c = SpanCtrlIndexOnCurve(first.patternCtrlPoint);
    const int d = SpanCtrlIndexOnCurve(last.patternCtrlPoint);
    bool swap = false;
    for (const CGradeSelectedPoint& r : m_selection) {
        const int k = SpanCtrlIndexOnCurve(r.patternCtrlPoint);
        if (k < 0) continue;
        if (c < d && (k < c || k > d)) swap = true;
        if (d < c && k > d && k < c) swap = true;
    }
    if (swap) std::swap(first, last);
    if (method == 0) {
        ChangeSpanBits(first, kSpanEqualHeightFirst, 0);
        ChangeSpanBits(last, kSpanEqualHeightLast, 0);
    } else if (method == 1) {
        ChangeSpanBits(first, kSpanFixedShapeFirst, 0);
        ChangeSpanBits(last, kSpanFixedShapeLast, 0);
    } else {
        first.patternCtrlPoint->m_nAttr1 = 0;
        last.patternCtrlPoint->m_nAttr1 = 0;
    }
}

int CTSelect::SpanGradingCheck(int method) const {
    const int firstBit = method == 0 ? kSpanEqualHeightFirst : kSpanFixedShapeFirst;
    const int lastBit = method == 0 ? kSpanEqualHeightLast : kSpanFixedShapeLast;
    int s = 0, e = 0;
    if (GetSelectedCount() <= 0 || !GetEndPointAttributes(s, e)) return -1;
    const bool hasFirst = (s & firstBit) != 0, hasLast = (e & lastBit) != 0;
    if (hasFirst && hasLast) return 1;
    if (hasFirst != hasLast) return GetSelectedCount() == 1 ? 1 : 2;
    return 0;
}
