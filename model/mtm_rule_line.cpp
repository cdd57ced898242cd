// The dimension line of a size: the measured path moved sideways by the line
// offset, an arrow head at each end, and the text it shows.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "geometry/point_transforms.h"
#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/text_extents.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/mtm_rule.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr double kArrowHalfAngle = 0.26179938779916667;   // 15 degrees

// Three points: one flank, the tip, the other flank.
CPointList Arrow(CPoint tip, CPoint toward, double length) {
    CPoint q;
    PointAtDistanceToward(tip, toward, length, q);
    CPoint left = q, right = q;
    RotatePoint(left, tip.x, tip.y, std::sin(kArrowHalfAngle), std::cos(kArrowHalfAngle));
    RotatePoint(right, tip.x, tip.y, -std::sin(kArrowHalfAngle), std::cos(kArrowHalfAngle));
    return {left, tip, right};
}

}  // namespace

void CGMTMRule::GetMeasuredPath(int size, CPointList& path) const {
    path.clear();
    const CGPattern* pattern = GetPattern();
    if (!pattern || !m_a || !m_b) return;
    const CPoint a = m_a->GetPosition(size), b = m_b->GetPosition(size);
    if (m_type == kMTMVertical || m_type == kMTMHorizontal) {
        const CPoint s = pattern->PatternToModel(a);
        CPoint e = pattern->PatternToModel(b);
        (m_type == kMTMVertical ? e.x : e.y) = m_type == kMTMVertical ? s.x : s.y;
        path = {pattern->ModelToPattern(s), pattern->ModelToPattern(e)};
    } else if (m_type == kMTMStraight) {
        path = {a, b};
    } else if (m_type == kMTMAlongCurve && a != b) {
        GetCurvePart(size, path);
    }
}

void CGMTMRule::Recalc(int size) {
    if (size < 0 || size >= static_cast<int>(m_lines.size())) return;
    DimensionLine& g = m_lines[size];
    g = DimensionLine();
    g.text = m_formula.GetText();
    CPointList path;
    GetMeasuredPath(size, path);
    if (path.size() >= 2 && m_lineOffset != 0) {
        // Sideways: the direction to the path's end turned a quarter.
        const CPoint p1 = path.front();
        CPoint q = path.back();
        RotatePoint(q, p1.x, p1.y, m_lineOffset > 0 ? -1.0 : 1.0, 0.0);
        CPoint at;
        PointAtDistanceToward(p1, q, std::abs(m_lineOffset), at);
        CPointList moved;
        OffsetPointList(path, at.x - p1.x, at.y - p1.y, moved);
        path = moved;
    }
    g.line = path;
    const CGStyle* style = GetStyle();
    const int upm = style ? style->GetUnitsPerMM() : 1;
    if (g.text.empty())
        g.text = FormatLength(PolylineLength(path), upm, ModelSettings().displayUnit, ModelSettings().displayPrecision);
    if (path.size() >= 2) {
        double length = 0.0;
        PolylineLengthD(path, length);
        // Short lines get arrows a sixth of their length, longer ones 20 mm.
        const double arrow = upm * 120.0 > length ? length / 6.0 : upm * 20.0;
        g.startArrow = Arrow(path[0], path[1], arrow);
        g.endArrow = Arrow(path.back(), path[path.size() - 2], arrow);
        PlaceText(g, upm);
    }
    ClearStale(size);
}

void CGMTMRule::PlaceText(DimensionLine& g, int upm) const {
    const CGPattern* pattern = GetPattern();
    const CGStyle* style = GetStyle();
    if (!pattern || !style || g.line.size() < 2) return;
    double length = 0.0;
    PolylineLengthD(g.line, length);
    CPoint middle = g.line.front();
    PointAtDistanceFromPos(g.line, 0, length / 2.0, &middle);
    const CPoint m = pattern->PatternToModel(middle);
    LOGFONT font;
    style->GetMTMParameters(font);
    CPoint up, along, both;
    GetRotatedTextBox(font, g.text, m, up, along, both, upm / 10.0);
    // The middle of the base line onto the middle of the line.
    const int dx = m.x - RoundToInt((m.x + along.x) / 2.0), dy = m.y - RoundToInt((m.y + along.y) / 2.0);
    const CPoint corners[4] = {m, up, along, both};
    for (int i = 0; i < 4; ++i) g.textBox[i] = pattern->ModelToPattern(CPoint(corners[i].x + dx, corners[i].y + dy));
    const CPoint* b = g.textBox;
    const CPointList box = {b[0], b[2], b[3], b[1], b[0]};
    CPointList crossings;
    if (IntersectPolylines(box, g.line, crossings) < 2 || crossings.size() < 2) return;
    double shortestBefore = std::numeric_limits<double>::max(), shortestAfter = shortestBefore;
    // Keeps part in kept when it is shorter than every part kept before.
    auto keepShorter = [](const CPointList& part, double& shortest, CPointList& kept) {
        double partLength = 0.0;
        PolylineLengthD(part, partLength);
        if (partLength < shortest) {
            shortest = partLength;
            kept = part;
        }
    };
    for (const CPoint& x : crossings) {
        CPointList part;
        if (GetPolylineHead(upm, g.line, x, part)) keepShorter(part, shortestBefore, g.before);
        if (GetPolylineTail(upm, g.line, x, part)) keepShorter(part, shortestAfter, g.after);
    }
    // Both parts or neither.
    if (g.before.size() < 2 || g.after.size() < 2) {
        g.before.clear();
        g.after.clear();
    }
}

const CGMTMRule::DimensionLine& CGMTMRule::GetLine(int size) {
    static const DimensionLine none;
    if (size < 0 || size >= static_cast<int>(m_lines.size())) return none;
    if (IsStale(size)) Recalc(size);
    return m_lines[size];
}

int CGMTMRule::HitTest(int size, CPoint point, double tolerance, CPoint& nearest, double& distance) {
    const DimensionLine& g = GetLine(size);
    return HitPolylines({&g.line, &g.startArrow, &g.endArrow}, point, tolerance, nearest, distance);
}

CRect CGMTMRule::GetPlacedRect(int size, CPoint centre, double sine, double cosine, CPoint offset) {
    const DimensionLine& g = GetLine(size);
    CPointList all = g.line;
    all.insert(all.end(), g.startArrow.begin(), g.startArrow.end());
    all.insert(all.end(), g.endArrow.begin(), g.endArrow.end());
    if (all.size() >= 2) all.insert(all.end(), std::begin(g.textBox), std::end(g.textBox));
    return PlacedRect(all, centre, sine, cosine, offset);
}
