#include "exchange/hpgl/hpgl_records.h"

#include <cmath>
#include <limits>

double HpglDistance(const CHpglPoint& p, const CHpglPoint& q) {
    return std::sqrt((q.y - p.y) * (q.y - p.y) + (p.x - q.x) * (p.x - q.x));
}

CHpglPoint HpglMidPoint(const CHpglPoint& p, const CHpglPoint& q) { return {(p.x + q.x) / 2.0, (p.y + q.y) / 2.0}; }

int HpglTrunc(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

long long HpglBoxWidth(const CRect& r) { return static_cast<long long>(r.right) - r.left; }
long long HpglBoxHeight(const CRect& r) { return static_cast<long long>(r.bottom) - r.top; }
bool HpglBoxEmpty(const CRect& r) { return HpglBoxWidth(r) <= 0 || HpglBoxHeight(r) <= 0; }

void CHpglStroke::AddPoint(const CHpglPoint& p) {
    points.push_back(p);
    if (box.left > p.x) box.left = HpglTrunc(p.x);
    if (box.right < p.x) box.right = HpglTrunc(p.x);
    if (box.top > p.y) box.top = HpglTrunc(p.y);
    if (box.bottom < p.y) box.bottom = HpglTrunc(p.y);
}

void CHpglStroke::InsertPoint(std::size_t at, const CHpglPoint& p) {
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), p);
    if (box.left > p.x) box.left = HpglTrunc(p.x);
    if (box.right < p.x) box.right = HpglTrunc(p.x);
    if (box.top > p.y) box.top = HpglTrunc(p.y);
    if (box.bottom < p.y) box.bottom = HpglTrunc(p.y);
}

void CHpglStroke::UpdateBox() {
    if (points.empty()) {
        box = CRect(0, 0, 0, 0);
        return;
    }
    double minX = 2147483647.0, minY = 2147483647.0, maxX = -2147483648.0, maxY = -2147483648.0;
    for (const CHpglPoint& p : points) {
        if (p.x < minX) minX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.x > maxX) maxX = p.x;
        if (p.y > maxY) maxY = p.y;
    }
    box = CRect(HpglTrunc(minX), HpglTrunc(minY), HpglTrunc(maxX), HpglTrunc(maxY));
}

void CHpglStroke::UpdateCentre() {
    if (points.empty()) return;
    double sx = 0.0, sy = 0.0;
    for (const CHpglPoint& p : points) {
        sx += p.x;
        sy += p.y;
    }
    centre = {sx / static_cast<double>(points.size()), sy / static_cast<double>(points.size())};
}

double CHpglStroke::SignedArea() const {
    double area = 0.0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CHpglPoint& a = points[i];
        const CHpglPoint& b = points[(i + 1) % n];
        area += (a.y + b.y) * (b.x - a.x) * 0.5;
    }
    return area;
}

void CHpglStroke::JoinStroke(const CHpglStroke& other) {
    if (other.points.size() <= 1) return;
    if (points.empty()) {
        points = other.points;
        return;
    }
    const double d[4] = {HpglDistance(other.Head(), Head()), HpglDistance(other.Head(), Tail()),
                         HpglDistance(other.Tail(), Head()), HpglDistance(other.Tail(), Tail())};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[best]) best = i;
    std::vector<CHpglPoint> joined;
    joined.reserve(points.size() + other.points.size());
    switch (best) {
    case 0:   // other reversed, then this
        joined.assign(other.points.rbegin(), other.points.rend());
        joined.insert(joined.end(), points.begin(), points.end());
        points = std::move(joined);
        break;
    case 1:
        points.insert(points.end(), other.points.begin(), other.points.end());
        break;
    case 2:   // other in order, then this
        joined = other.points;
        joined.insert(joined.end(), points.begin(), points.end());
        points = std::move(joined);
        break;
    default:
        points.insert(points.end(), other.points.rbegin(), other.points.rend());
        break;
    }
}

void CHpglStroke::ClearPoints() {
    points.clear();
    pointFlags.clear();
    box = CRect(0, 0, 0, 0);
}

void CHpglStroke::RemoveMarked(const std::vector<char>& mask) {
    std::size_t out = 0;
    const bool flags = pointFlags.size() == points.size();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i < mask.size() && mask[i]) continue;
        points[out] = points[i];
        if (flags) pointFlags[out] = pointFlags[i];
        ++out;
    }
    points.resize(out);
    if (flags) pointFlags.resize(out);
}
