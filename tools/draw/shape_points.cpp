#include "tools/draw/shape_points.h"

#include <cmath>
#include <cstdlib>

#include "geometry/point_helpers.h"
#include "geometry/point_transforms.h"

namespace {

constexpr double kShapePi = 3.14159265359;

int ShapeRound(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

CPointList MakeEllipsePoints(CPoint centre, int a, int b, double angle) {
    CPointList out;
    out.reserve(kEllipsePointCount);
    const double sinA = std::sin(angle), cosA = std::cos(angle);
    for (int i = 0; i < kEllipsePointCount; ++i) {
        const double theta = i * 0.2243994752564286;
        const int x = static_cast<int>(centre.x + a * std::cos(theta));
        const int y = static_cast<int>(centre.y + b * std::sin(theta));
        const double dx = double(x) - centre.x, dy = double(y) - centre.y;
        out.push_back({centre.x + ShapeRound(dx * cosA - dy * sinA), centre.y + ShapeRound(dx * sinA + dy * cosA)});
    }
    return out;
}

CPointList ParallelogramCorners(CPoint p, int s, int a, double angleDegrees) {
    const double angle = std::fabs(angleDegrees);
    if (s == 0 || a == 0 || !(angle > 0 && angle < 180)) return {};
    const double e = angle * kShapePi / 180;
    const double f = (s > 0) != (a > 0) ? -e : kShapePi - e;
    CPoint toward(p.x + s, p.y);
    RotatePoint(toward, p.x, p.y, std::sin(f), std::cos(f));
    CPoint d;
    PointAtDistance(d, p, toward, std::abs(a));
    return {p, {p.x + s, p.y}, {d.x + s, d.y}, d};
}

void ParallelogramDefaults(int dx, int dy, int& s, int& a, double& angleDegrees) {
    s = dx + dy;
    a = static_cast<int>(dy / std::sin(0.7853981633975));
    angleDegrees = 45.0;
}

CPointList TrapezoidCorners(CPoint a, int top, int bottom, int height, int shape) {
    if (shape < 0 || shape > 2) shape = kTrapezoidIsosceles;
    if (bottom == 0 || height == 0) return {};
    const int l1 = height > 0 ? top : bottom;
    const int l2 = height > 0 ? bottom : top;
    const int y2 = a.y + height;
    const CPoint b(a.x + l1, a.y);
    CPoint c, d;
    if (shape == kTrapezoidIsosceles) {
        const CPoint m = l1 == 0 ? a : CPoint(ShapeRound((double(a.x) + b.x) / 2), ShapeRound((double(a.y) + b.y) / 2));
        if (height > 0) {
            c = {m.x + bottom / 2, y2};
            d = {m.x - bottom / 2, y2};
        } else if (top == 0) {
            c = d = {m.x, y2};
        } else {
            const int h = std::abs(top / 2);
            c = {bottom < 0 ? m.x - h : m.x + h, y2};
            d = {bottom < 0 ? m.x + h : m.x - h, y2};
        }
    } else if (shape == kTrapezoidRightLeft) {
        if (a.x <= b.x) {
            d = {a.x, y2};
            c = {a.x + std::abs(l2), y2};
        } else {
            c = {b.x, y2};
            d = {b.x + std::abs(l2), y2};
        }
    } else {
        if (a.x > b.x) {
            d = {a.x, y2};
            c = {a.x - std::abs(l2), y2};
        } else {
            c = {b.x, y2};
            d = {b.x - std::abs(l2), y2};
        }
    }
    return {a, b, c, d};
}

void TrapezoidDefaults(int dx, int dy, int& top, int& bottom, int& height) {
    height = dy;
    if (std::abs(dy) < std::abs(dx)) {
        top = std::abs(dx) - std::abs(dy);
        bottom = std::abs(dx) + std::abs(dy);
        if (dx < 0) {
            top = -top;
            bottom = -bottom;
        }
    } else {
        top = 0;
        bottom = dx;
    }
}
