// Where an assistant line's ends cross the piece border, and the notches
// there: a line that starts inside the piece is extended backwards to the
// border, one that starts outside gets its notch where it first enters.
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch_shape.h"
#include "model/pattern.h"

namespace {

// The larger of the outline's two lines (the cut line and the net line) in
// the size; empty without an outline.
CPointList PieceBorder(CGPattern* pattern, int size) {
    CGPPrimitive* outline = nullptr;
    if (!pattern || !pattern->FindSizeElementByType(size, kOutline, outline)) return {};
    CPointList net, cut;
    outline->GetBoundaryLines(size, net, cut);
    return PolygonArea(cut) > PolygonArea(net) ? cut : net;
}

// The line from its first point up to and including its first vertex inside
// the border, continued one millimetre beyond that vertex.
CPointList EnteringPart(const CPointList& line, const CPointList& border, int upm) {
    CPointList part;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        part.push_back(line[i]);
        if (IsPointInPolygon(line[i].x, line[i].y, border)) break;
    }
    double left = upm;
    for (std::size_t j = i; j + 1 < line.size(); ++j) {
        const CPoint a = line[j], b = line[j + 1];
        const double seg = std::hypot(double(b.x - a.x), double(b.y - a.y));
        if (seg >= left && seg > 0) {
            part.push_back(a + CPoint(RoundToInt((b.x - a.x) * left / seg), RoundToInt((b.y - a.y) * left / seg)));
            break;
        }
        left -= seg;
        part.push_back(b);
    }
    return part;
}

}  // namespace

bool CGPAssistantLine::FindStartNotch(CPointList& line, const CPointList& border, int upm, int depth, int width,
                                      CGPShapePoints& out) {
    if (line.size() < 2 || border.size() <= 2) return false;
    CPointList closed = border;
    closed.push_back(border.front());
    const CPoint head = line.front();
    CPointList crossings;
    CPoint crossing;
    if (IsPointInPolygon(head.x, head.y, border)) {
        CPoint ahead;
        PointAtDistanceExtrapolated(upm, line, head, upm, &ahead);
        if (IntersectRayPolyline(ahead, head, closed, crossings) <= 0 || crossings.empty()) return false;
        int dist = 0;
        crossing = NearestListPoint(head, crossings, dist);
        if (crossing != head) line.insert(line.begin(), crossing);
    } else {
        if (IntersectPolylines(EnteringPart(line, border, upm), closed, crossings) <= 0 || crossings.empty())
            return false;
        crossing = crossings.front();
    }
    // The notch points along the line into the piece; a line that has no
    // length after the crossing gives it no direction, and no notch.
    CPoint toward;
    PointAtDistanceExtrapolated(upm, line, crossing, upm, &toward);
    return CalcNotchShapeToward(crossing, toward, depth, width, out);
}

void CGPAssistantLine::Recalc(int size) {
    if (!ValidSize(size)) return;
    CPointList line;
    if (m_pDesignCurve) m_pDesignCurve->CalcPoints(size, line);
    m_rects[size] = m_pDesignCurve ? m_pDesignCurve->GetBoundRect(size) : CRect();
    if (HasEndNotch()) {
        m_aStartNotch[size] = m_aEndNotch[size] = CGPShapePoints();
        const CPointList border = PieceBorder(GetPattern(), size);
        const int upm = UnitsPerMM();
        CGPShapePoints shape;
        if (m_bStartNotch && FindStartNotch(line, border, upm, m_nNotchDepth, m_nNotchWidth, shape))
            m_aStartNotch[size] = shape;
        CPointList reversed;
        ReversePointList(line, reversed);
        if (m_bEndNotch && FindStartNotch(reversed, border, upm, m_nNotchDepth, m_nNotchWidth, shape))
            m_aEndNotch[size] = shape;
    }
    m_modified[size] = 0;
    m_aViewValid[size] = 0;
}

CGPShapePoints CGPAssistantLine::GetStartNotchShape(int size) {
    return Fresh(size) ? m_aStartNotch[size] : CGPShapePoints();
}

CGPShapePoints CGPAssistantLine::GetEndNotchShape(int size) {
    return Fresh(size) ? m_aEndNotch[size] : CGPShapePoints();
}
