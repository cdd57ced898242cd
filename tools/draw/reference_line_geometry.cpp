#include "tools/draw/reference_line_geometry.h"

#include <cmath>

#include "geometry/units.h"

namespace {

constexpr double kRefPi = 3.14159265359;
constexpr double kRefHalfPi = 1.570796326795;
constexpr double kRefQuarterPi = 0.7853981633975;
constexpr double kRefThreeQuarterPi = 2.3561944901925;

}  // namespace

CReferenceLine OffsetReferenceLine(const CReferenceLine& picked, int mode, int distance, double angle) {
    const CPoint a = picked.point;
    if (mode == 1) return {1, {a.x, a.y - distance}, 0.0};
    if (mode == 2) return {2, {a.x + distance, a.y}, 0.0};
    const double phi = picked.mode == 1 ? 0.0 : picked.mode == 2 ? kRefHalfPi : picked.angle;
    double theta = 0.0;
    if (phi <= kRefQuarterPi) theta = kRefHalfPi - phi;
    else if (phi < kRefThreeQuarterPi) theta = phi - kRefHalfPi;
    else theta = phi + kRefHalfPi;
    return {3, {a.x + RoundToInt(std::cos(theta) * distance), a.y + RoundToInt(std::sin(theta) * distance)}, angle};
}

double ReferenceLineAngleFromDegrees(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    double a = std::fmod(degrees, 180.0);
    if (a < 0) a += 180.0;
    return (180.0 - a) / 180.0 * kRefPi;
}
