#include "tools/measure/compare_length_state.h"

#include <cmath>
#include <cstdlib>

#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

bool CompareIsOutline(const CGPPrimitive* e) {
    return e && (e->GetType() == kOutline || e->GetType() == kInnerOutline);
}

// The n-th crossing (from 1) of two polylines.
bool CompareNthCrossing(const CPointList& a, const CPointList& b, int n, CPoint& out) {
    CPointList crossings;
    IntersectPolylines(a, b, crossings);
    if (n < 1 || n > static_cast<int>(crossings.size())) return false;
    out = crossings[static_cast<size_t>(n - 1)];
    return true;
}

bool CompareIsClosedList(const CPointList& list) { return list.size() > 2 && list.front() == list.back(); }

// The length along a polyline between two points on it: around a closed
// one as GetClosedOutlinePart cuts it, else between them.
int ComparePartLength(int upm, const CPointList& polyline, CPoint a, CPoint b, bool forwardOnly) {
    if (CompareIsClosedList(polyline)) {
        CPointList part;
        const bool ok = forwardOnly ? GetClosedOutlinePartFwd(upm, polyline, a, b, part)
                                    : GetClosedOutlinePart(upm, polyline, a, b, part);
        return ok ? PolylineLength(part) : 0;
    }
    return GetPolylinePartLength(upm, a, b, polyline);
}

}  // namespace

CGDCurve* CompareShownCurve(const CGPPrimitive* element) {
    if (!element || element->GetType() != kAssistantLine) return nullptr;
    return dynamic_cast<CGDCurve*>(element->GetDesignElement());
}

CPointList ComparePieceLinePolyline(CGPPrimitive* element, int size) {
    CPointList list;
    if (CompareIsOutline(element)) {
        element->GetPoints(size, list);
        if (!list.empty() && list.front() != list.back()) list.push_back(list.front());
    } else if (CGDCurve* curve = CompareShownCurve(element)) {
        curve->CalcPoints(size, list);
    }
    return list;
}

void CCompareLengthState::Clear(CGStyle* style) {
    m_plus.Clear();
    m_minus.Clear();
    m_PlusLengths.clear();
    m_MinusLengths.clear();
    m_pStyle = style;
    m_bRecorded = 0;
    m_bMeasurable = 1;
}

// ---- Checking the picks ----

bool CCompareLengthState::ValidateGroup(const CGStyle* style, const CCompareGroup& group) const {
    size_t entry = 0;
    for (CGDCurve* line : group.designLines) {
        if (style->GetDesignElementIndex(line) < 0) return false;
        if (entry >= group.ends.size() || group.ends[entry].size() != 2) return false;
        for (const CCompareLineEnd& e : group.ends[entry]) {
            if (e.m_pDesignPoint) {
                if (style->GetDesignElementIndex(e.m_pDesignPoint) < 0) return false;
            } else if (e.m_pCrossDesignCurve && style->GetDesignElementIndex(e.m_pCrossDesignCurve) < 0) {
                return false;
            }
        }
        ++entry;
    }
    for (CGPPrimitive* element : group.pieceLines) {
        CGPattern* pattern = element ? element->GetPattern() : nullptr;
        if (!pattern) return false;
        bool inStyle = false;
        for (int i = 0; i < style->GetPatternCount() && !inStyle; ++i) inStyle = style->GetPatternAt(i) == pattern;
        if (!inStyle || pattern->GetElementIndex(element) < 0) return false;
        if (entry >= group.ends.size() || group.ends[entry].size() != 2) return false;
        for (const CCompareLineEnd& e : group.ends[entry]) {
            if (CompareIsOutline(element) && e.m_pPieceCtrlPoint) {
                if (static_cast<CGPCurve*>(element)->GetCtrlPointIndex(e.m_pPieceCtrlPoint) < 0) return false;
                continue;
            }
            if (element->GetType() == kAssistantLine && e.m_pDesignPoint) {
                CGDCurve* curve = CompareShownCurve(element);
                if (!curve || !curve->UsesPoint(e.m_pDesignPoint)) return false;
                continue;
            }
            if (e.m_pCrossPieceElement) {
                if (pattern->GetElementIndex(e.m_pCrossPieceElement) < 0) return false;
            } else if (e.m_pCrossDesignCurve && pattern->GetDesignElementIndex(e.m_pCrossDesignCurve) < 0 &&
                       style->GetDesignElementIndex(e.m_pCrossDesignCurve) < 0) {
                return false;
            }
        }
        ++entry;
    }
    return true;
}

int CCompareLengthState::ValidatePicks(const CGStyle* style) const {
    if (!style) return 0;
    return ValidateGroup(style, m_plus) && ValidateGroup(style, m_minus) ? 1 : 0;
}

// ---- Finding the ends ----

bool CCompareLengthState::FindDesignEnds(int size, CGDCurve* line, const CCompareEnds& ends, CPoint& start,
                                         CPoint& end) {
    CPointList polyline;
    line->CalcPoints(size, polyline);
    CPoint found[2];
    bool ok = ends.size() == 2;
    for (size_t k = 0; ok && k < 2; ++k) {
        const CCompareLineEnd& e = ends[k];
        if (e.m_pDesignPoint) {
            found[k] = e.m_pDesignPoint->GetPosition(size);
        } else if (e.m_pCrossDesignCurve) {
            CPointList other;
            e.m_pCrossDesignCurve->CalcPoints(size, other);
            ok = CompareNthCrossing(polyline, other, e.m_nIndex, found[k]);
        } else {
            ok = false;
        }
    }
    if (!ok) {
        m_bMeasurable = 0;
        return false;
    }
    start = found[0];
    end = found[1];
    return true;
}

bool CCompareLengthState::FindEndOnPiece(int size, const CCompareLineEnd& e, CPoint& out) {
    switch (e.m_nKind) {
    case kCompareEndPoint:
        if (e.m_pDesignPoint) out = e.m_pDesignPoint->GetPosition(size);
        else if (e.m_pPieceCtrlPoint && e.m_pPieceCtrlPoint->m_pPoint) out = e.m_pPieceCtrlPoint->m_pPoint->GetPosition(size);
        else return false;
        return true;
    case kCompareEndCrossing:
        return false;   // resolved by the caller, which has the line's polyline
    case kCompareEndMark: {
        m_bMeasurable = 0;
        auto* drill = dynamic_cast<CGPDrill*>(e.m_pCrossPieceElement);
        if (!drill || !drill->GetPattern() || !drill->GetPattern()->IsSizeElement(size, drill)) return false;
        const int count = drill->GetHoleCount(size);
        if (count <= 0) return false;
        CLineStyleRec hole;
        return drill->GetHole(size, e.m_nIndex < count ? e.m_nIndex : count - 1, out, hole) != 0;
    }
    default:
        return false;
    }
}

bool CCompareLengthState::FindPieceEnds(int size, CGPPrimitive* element, const CCompareEnds& ends, CPoint& start,
                                        CPoint& end) {
    const CPointList polyline = ComparePieceLinePolyline(element, size);
    CPoint found[2];
    bool ok = ends.size() == 2;
    for (size_t k = 0; ok && k < 2; ++k) {
        const CCompareLineEnd& e = ends[k];
        if (e.m_nKind == kCompareEndCrossing) {
            CPointList other;
            if (e.m_pCrossDesignCurve) e.m_pCrossDesignCurve->CalcPoints(size, other);
            else if (e.m_pCrossPieceElement) other = ComparePieceLinePolyline(e.m_pCrossPieceElement, size);
            ok = CompareNthCrossing(polyline, other, e.m_nIndex, found[k]);
        } else {
            ok = FindEndOnPiece(size, e, found[k]);
        }
    }
    if (!ok) {
        m_bMeasurable = 0;
        return false;
    }
    start = found[0];
    end = found[1];
    return true;
}

// ---- Measuring ----

int CCompareLengthState::MeasureDesignLine(int size, CGDCurve* line, const CCompareEnds& ends) {
    // Structure lines are measured in the base size whatever size is filled.
    const int base = m_pStyle->GetBaseSize();
    const int upm = m_pStyle->GetUnitsPerMM();
    const bool points = ends.size() == 2 && ends[0].m_pDesignPoint && ends[1].m_pDesignPoint;
    if (m_nMeasureMode == kCompareLength && points)
        return line->GetPartBetween(base, ends[0].m_pDesignPoint, ends[1].m_pDesignPoint, line->HasPositiveArea());
    (void)size;
    CPoint a, b;
    if (!FindDesignEnds(base, line, ends, a, b)) return 0;
    if (m_nMeasureMode == kCompareWidth) return std::abs(a.x - b.x);
    if (m_nMeasureMode == kCompareHeight) return std::abs(a.y - b.y);
    CPointList polyline;
    line->CalcPoints(base, polyline);
    return ComparePartLength(upm, polyline, a, b, false);
}

int CCompareLengthState::MeasurePieceLine(int size, CGPPrimitive* element, const CCompareEnds& ends) {
    CGPattern* pattern = element->GetPattern();
    if (!pattern || !pattern->IsSizeElement(size, element)) return 0;
    const int upm = m_pStyle->GetUnitsPerMM();
    if (m_nMeasureMode == kCompareLength) {
        if (CompareIsOutline(element)) {
            if (ends.size() == 2 && ends[0].m_pPieceCtrlPoint && ends[1].m_pPieceCtrlPoint) {
                auto* curve = static_cast<CGPCurve*>(element);
                if (ends[0].m_pPieceCtrlPoint == ends[1].m_pPieceCtrlPoint) {
                    CPointList list;
                    curve->GetPoints(size, list);
                    return ClosedPolylineLength(list);
                }
                int span = 0;
                curve->GetSpanLengthAt(size, ends[1].m_pPieceCtrlPoint->GetPos(size), ends[0].m_pPieceCtrlPoint,
                                       ends[1].m_pPieceCtrlPoint, span);
                return span;
            }
            CPoint a, b;
            if (!FindPieceEnds(size, element, ends, a, b)) return 0;
            return ComparePartLength(upm, ComparePieceLinePolyline(element, size), a, b, true);
        }
        CGDCurve* curve = CompareShownCurve(element);
        if (!curve) return 0;
        if (ends.size() == 2 && ends[0].m_pDesignPoint && ends[1].m_pDesignPoint)
            return curve->GetPartBetween(size, ends[0].m_pDesignPoint, ends[1].m_pDesignPoint, curve->HasPositiveArea());
        CPoint a, b;
        if (!FindPieceEnds(size, element, ends, a, b)) return 0;
        CPointList polyline;
        curve->CalcPoints(size, polyline);
        return GetPolylinePartLength(upm, a, b, polyline);
    }
    CPoint a, b;
    if (!FindPieceEnds(size, element, ends, a, b)) return 0;
    // The extent as the piece lies in the work area.
    const CPoint v = pattern->PatternVectorToViewPt(b.x - a.x, b.y - a.y);
    return std::abs(m_nMeasureMode == kCompareWidth ? v.x : v.y);
}

void CCompareLengthState::MeasureGroup(const CCompareGroup& group, int size, std::vector<int>& out) {
    out.assign(static_cast<size_t>(group.LineCount()), 0);
    size_t entry = 0;
    static const CCompareEnds kNoEnds;
    for (CGDCurve* line : group.designLines) {
        const CCompareEnds& ends = entry < group.ends.size() ? group.ends[entry] : kNoEnds;
        out[entry] = MeasureDesignLine(size, line, ends);
        ++entry;
    }
    for (CGPPrimitive* element : group.pieceLines) {
        const CCompareEnds& ends = entry < group.ends.size() ? group.ends[entry] : kNoEnds;
        out[entry] = MeasurePieceLine(size, element, ends);
        ++entry;
    }
}

void CCompareLengthState::MeasureSize(int size) {
    m_bMeasurable = 1;
    if (!m_pStyle) return;
    MeasureGroup(m_plus, size, m_PlusLengths);
    MeasureGroup(m_minus, size, m_MinusLengths);
}
