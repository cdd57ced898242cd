// Notch angles of the TIIP import: the file's angle of a notch becomes the
// piece's angle from the bisector of the outline at the notch.
#include <cmath>

#include "exchange/tiip/tiip_reader.h"
#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr double kTiipNotchPi = 3.14159265359;

}  // namespace

bool CTiipReader::NotchAngle(const CPointList& outline, CPoint position, double angle, double& out) const {
    if (!std::isfinite(angle) || outline.size() < 3) return false;
    CPoint back, ahead;
    if (!VertexAtDistanceOnClosedPolyline(outline, position, -m_dScale, &back) ||
        !VertexAtDistanceOnClosedPolyline(outline, position, m_dScale, &ahead))
        return false;
    const double h = AngleBetweenLines(position, back, position, ahead) / 2.0;
    CPoint t = back;
    RotatePoint(t, position.x, position.y, std::sin(h), std::cos(h));
    if (!IsPointInPolygon(t.x, t.y, outline)) RotatePoint(t, position.x, position.y, std::sin(kTiipNotchPi), std::cos(kTiipNotchPi));
    if (t == position) return false;
    out = 360.0 - GetAngle(position, t) * 180.0 / kTiipNotchPi - angle;
    return true;
}

void CTiipReader::FixNotchAngles() {
    const int sizes = m_pStyle->GetSizeCount();
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        for (int q = 0; q < sizes; ++q) {
            CGPPrimitive* outline = nullptr;
            if (!pattern->FindSizeElementByType(q, kOutline, outline)) continue;
            CPointList points;
            outline->GetPoints(q, points);
            for (CGPPrimitive* e : pattern->GetSizeElements(q)) {
                auto* notch = dynamic_cast<CGPNotch*>(e);
                if (!notch || e->GetType() != kNotch) continue;
                const CGPNotchBase::Placement place = notch->GetPlacement();
                CGDPoint* at = place.point1 ? place.point1 : place.point2;
                CGPNotchBase::ShapeParams shape = notch->GetShapeParams();
                if (!at || (shape.angle <= 0.1 && shape.angle >= -0.1)) continue;
                double angle = 0;
                // A notch off its outline keeps the angle as read.
                if (!NotchAngle(points, at->GetPosition(q), shape.angle, angle)) continue;
                // Cut to two decimals; the slack keeps the rounding of pi and of
                // the turned point from cutting 45 down to 44.99.
                shape.angle = std::trunc(angle * 100.0 + std::copysign(1e-6, angle)) / 100.0;
                notch->SetShapeParams(shape);
                notch->Recalc(q);
            }
        }
    }
}
