// Work-area placement of a pattern and the mappings between view, pattern
// and model coordinates. A pattern point p lies in model space at
// R(p) - offset + view origin, R turning by the angle about the centre.
#include <cmath>

#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// (x, y) turned about c by (sinA, cosA).
void Turn(double x, double y, CPoint c, double sinA, double cosA, double& outX, double& outY) {
    RotatePointD(x, y, c.x, c.y, sinA, cosA, outX, outY);
}

// A vector (x, y) turned by angle about the origin, in whole units.
void TurnVector(int x, int y, double angle, int& outX, int& outY) {
    double X = 0, Y = 0;
    Turn(x, y, CPoint(), std::sin(angle), std::cos(angle), X, Y);
    outX = RoundToInt(X);
    outY = RoundToInt(Y);
}

}  // namespace

void CGPattern::SetPlacement(int inWorkArea, CPoint offset, CPoint centre, double angle) {
    m_inWorkArea = inWorkArea;
    m_offset = offset;
    m_centre = centre;
    m_angle = angle;
    // A source passes its placement to its shadow, which keeps its own work-area flag.
    if (!m_linkedTwin && m_partner && m_partner != this)
        m_partner->SetPlacement(m_partner->m_inWorkArea, offset, centre, angle);
    RefreshSize(-1);
}

void CGPattern::GetPlacement(int& inWorkArea, CPoint& offset, CPoint& centre, double& angle) const {
    inWorkArea = m_inWorkArea;
    offset = m_offset;
    centre = m_centre;
    angle = m_angle;
}

void CGPattern::GetPlacementTransform(int& inWorkArea, CPoint& offset, CPoint& centre, double& scale,
                                      double& sinA, double& cosA) const {
    inWorkArea = m_inWorkArea;
    offset = m_offset;
    centre = m_centre;
    scale = m_style ? m_style->GetViewScale() : 1.0;
    sinA = std::sin(m_angle);
    cosA = std::cos(m_angle);
}

void CGPattern::StorePlacementMemory(int slot, int inWorkArea, CPoint offset, CPoint centre, double angle) {
    if (slot < 0 || slot >= kPlacementMemorySlots) return;
    m_memory[slot] = {1, inWorkArea, offset, centre, angle};
}

int CGPattern::GetPlacementMemory(int slot, int& inWorkArea, CPoint& offset, CPoint& centre, double& angle) const {
    if (slot < 0 || slot >= kPlacementMemorySlots) return 0;
    const PlacementMemory& m = m_memory[slot];
    inWorkArea = m.inWorkArea;
    offset = m.offset;
    centre = m.centre;
    angle = m.angle;
    return m.stored;
}

CPoint CGPattern::ViewToPattern(CPoint view) const { return ViewToPatternList(view.x, view.y); }

CPoint CGPattern::ViewToPatternList(double x, double y) const {
    const double scale = m_style ? m_style->GetViewScale() : 1.0;
    double px = 0, py = 0;
    Turn(x * scale + m_offset.x, y * scale + m_offset.y, m_centre, std::sin(-m_angle), std::cos(-m_angle), px, py);
    return {RoundToInt(px), RoundToInt(py)};
}

void CGPattern::PatternToViewD(CPoint p, double& x, double& y) const {
    const double scale = m_style ? m_style->GetViewScale() : 1.0;
    double X = 0, Y = 0;
    Turn(p.x, p.y, m_centre, std::sin(m_angle), std::cos(m_angle), X, Y);
    x = (X - m_offset.x) / scale;
    y = (Y - m_offset.y) / scale;
}

CPoint CGPattern::PatternToView(CPoint p) const {
    double x = 0, y = 0;
    PatternToViewD(p, x, y);
    return {RoundToInt(x), RoundToInt(y)};
}

void CGPattern::ViewVectorToPattern(int x, int y, int& outX, int& outY) const {
    TurnVector(x, y, -m_angle, outX, outY);
}

CPoint CGPattern::ViewVectorToPatternPt(int x, int y) const {
    CPoint p;
    ViewVectorToPattern(x, y, p.x, p.y);
    return p;
}

void CGPattern::PatternVectorToView(int x, int y, int& outX, int& outY) const {
    TurnVector(x, y, m_angle, outX, outY);
}

CPoint CGPattern::PatternVectorToViewPt(int x, int y) const {
    CPoint p;
    PatternVectorToView(x, y, p.x, p.y);
    return p;
}

CPoint CGPattern::PatternToModel(CPoint p) const {
    double X = 0, Y = 0;
    Turn(p.x, p.y, m_centre, std::sin(m_angle), std::cos(m_angle), X, Y);
    const CPoint origin = m_style ? m_style->GetViewOrigin() : CPoint();
    return CPoint(RoundToInt(X - m_offset.x), RoundToInt(Y - m_offset.y)) + origin;
}

CPoint CGPattern::ModelToPattern(CPoint p) const {
    const CPoint origin = m_style ? m_style->GetViewOrigin() : CPoint();
    const CPoint q = p - origin + m_offset;
    double X = 0, Y = 0;
    Turn(q.x, q.y, m_centre, std::sin(-m_angle), std::cos(-m_angle), X, Y);
    return {RoundToInt(X), RoundToInt(Y)};
}
