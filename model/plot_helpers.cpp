#include "model/plot_helpers.h"

#include "geometry/units.h"

#include <array>
#include <cmath>

namespace {

// sin 45 degrees, as the mark was always drawn.
const double kDiagonal = std::sin(0.7853981633975);

// The tips of the mark in model units, in the order A, B, C, D (the
// horizontal and vertical rays) and E, F, G, H (the diagonals).
std::array<CPoint, 8> MarkTips(CPoint p, double size) {
    const int r = RoundToInt(size);
    const int d = RoundToInt(kDiagonal * size);
    return {{
        {SatSub(p.x, r), p.y}, {SatAdd(p.x, r), p.y}, {p.x, SatSub(p.y, r)}, {p.x, SatAdd(p.y, r)},
        {SatSub(p.x, d), SatSub(p.y, d)}, {SatAdd(p.x, d), SatAdd(p.y, d)},
        {SatAdd(p.x, d), SatSub(p.y, d)}, {SatSub(p.x, d), SatAdd(p.y, d)},
    }};
}

// The octagon goes round the tips: A, E, C, G, B, F, D, H and back to A.
constexpr int kOctagonOrder[] = {0, 4, 2, 6, 1, 5, 3, 7, 0};

void PlotOctagon(CPlotDC& plot, const std::array<CPoint, 8>& tips) {
    plot.DoMoveTo(tips[0].x, tips[0].y);
    for (std::size_t i = 1; i < std::size(kOctagonOrder); ++i) {
        const CPoint& q = tips[static_cast<std::size_t>(kOctagonOrder[i])];
        plot.DoLineTo(q.x, q.y);
    }
}

std::array<CPoint, 8> MappedTips(CPoint p, double size, double scale, CPoint origin) {
    auto tips = MarkTips(p, size);
    for (auto& q : tips) q = ModelToViewPt(q, scale, origin);
    return tips;
}

// A zero or undefined scale maps every point nowhere; nothing is plotted.
bool UsableScale(double scale) { return scale != 0.0 && std::isfinite(scale); }

CPointList Mapped(const CPointList& points, double scale, CPoint origin) {
    CPointList out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(ModelToViewPt(p, scale, origin));
    return out;
}

}  // namespace

CPoint ModelToViewPt(CPoint p, double scale, CPoint origin) {
    CPoint v;
    ModelToViewXY(p.x, p.y, scale, origin.x, origin.y, v.x, v.y);
    return v;
}

void PlotPointMark(CPlotDC* plot, CPoint p, double size, double scale, int originX, int originY) {
    if (plot == nullptr || !UsableScale(scale)) return;
    const CPoint origin(originX, originY);
    const auto tips = MappedTips(p, size, scale, origin);
    for (std::size_t ray = 0; ray < 8; ray += 2) {
        plot->DoMoveTo(tips[ray].x, tips[ray].y);
        plot->DoLineTo(tips[ray + 1].x, tips[ray + 1].y);
    }
    PlotOctagon(*plot, tips);
    PlotOctagon(*plot, MappedTips(p, size / 2.0, scale, origin));
}

void PlotPointList(CPlotDC* plot, const CPointList& points, double scale, int originX, int originY) {
    if (plot == nullptr || !UsableScale(scale)) return;
    const CPointList mapped = Mapped(points, scale, {originX, originY});
    plot->Polyline(mapped.data(), static_cast<int>(mapped.size()));
}

void PlotPointPolygon(CPlotDC* plot, const CPointList& points, double scale, int originX, int originY) {
    if (plot == nullptr || !UsableScale(scale)) return;
    const CPointList mapped = Mapped(points, scale, {originX, originY});
    plot->Polygon(mapped.data(), static_cast<int>(mapped.size()));
}
