// What a dimension measures: the distance between its points in the work
// area, or the length of its piece curve between them, and how far a point
// lies to either side of the line it measures along.
#include <cmath>

#include "geometry/lines.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/mtm_rule.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

bool CGMTMRule::GetCurvePart(int size, CPointList& part) const {
    part.clear();
    CGStyle* style = GetStyle();
    if (!m_a || !m_b || !m_curve || !style) return false;
    CPointList polyline;
    bool closed = true;
    if (m_curve->GetType() & kOutlineOrInner) {
        if (!m_curve->GetPoints(size, polyline)) return false;
    } else if (m_curve->GetType() == kAssistantLine && m_curve->GetDesignElement()) {
        CGDPPrimitive* shown = m_curve->GetDesignElement();
        std::vector<CMTMCtrlPoint> ctrl;
        closed = false;
        shown->GetMTMCtrlPoints(ctrl, closed);
        if (!shown->CalcPoints(size, polyline)) return false;
    } else {
        return false;
    }
    const CPoint a = m_a->GetPosition(size), b = m_b->GetPosition(size);
    const int upm = style->GetUnitsPerMM();
    if (closed) GetClosedOutlinePartFwd(upm, polyline, a, b, part);
    else GetPolylinePart(upm, polyline, a, b, part);
    return part.size() >= 2;
}

int CGMTMRule::MeasureSigned(int size, CPoint point) const {
    const CGPattern* pattern = GetPattern();
    if (!pattern || !m_a || !m_b) return 0;
    if (m_type == kMTMAlongCurve) {
        CPointList part;
        if (m_a->GetPosition(size) == m_b->GetPosition(size) || !GetCurvePart(size, part)) return 0;
        const int d = RoundToInt(DistancePointPolyline(point, part));
        return IsPointLeftOfPolyline(point, part) ? d : -d;
    }
    if (m_type != kMTMVertical && m_type != kMTMHorizontal && m_type != kMTMStraight) return 0;
    const CPoint a = pattern->PatternToModel(m_a->GetPosition(size));
    CPoint b = pattern->PatternToModel(m_b->GetPosition(size));
    const CPoint p = pattern->PatternToModel(point);
    if (m_type == kMTMVertical) b.x = a.x;
    if (m_type == kMTMHorizontal) b.y = a.y;
    const int d = RoundToInt(DistancePointLineThrough(p, a, b));
    return IsPointLeftOfLine(p, a, b) ? d : -d;
}

void CGMTMRule::MeasureAllSizes(std::vector<int>& lengths) const {
    const CGStyle* style = GetStyle();
    lengths.assign(style ? style->GetSizeCount() : 0, 0);
    for (size_t i = 0; i < lengths.size(); ++i) lengths[i] = MeasureLength(static_cast<int>(i));
}
