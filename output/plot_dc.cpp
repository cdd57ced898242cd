#include "output/plot_dc.h"

#include <vector>

void CPlotDC::Polygon(const CPoint* points, int count) {
    if (points == nullptr || count <= 0) {
        Polyline(points, 0);
        return;
    }
    std::vector<CPoint> closed(points, points + count);
    closed.push_back(points[0]);
    Polyline(closed.data(), count + 1);
}
