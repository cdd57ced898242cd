#include "platform/plot_dc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing_context.h"
#include "platform/text_lines.h"

void CPlotDC::Polygon(const CPoint* points, int count) {
    if (points == nullptr || count <= 0) {
        Polyline(points, 0);
        return;
    }
    std::vector<CPoint> closed(points, points + count);
    closed.push_back(points[0]);
    Polyline(closed.data(), count + 1);
}

CSize CPlotDC::GetTextExtent(const std::string& text, int height, int* lineCount) const {
    const double h = std::fabs(static_cast<double>(height));
    const int lines = CountTextLines(text);
    double widest = 0.0;
    for (int n = 0; n < lines; ++n) {
        const std::string line = GetTextLine(text, n);
        double width = 0.0;
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t len = Utf8CharLength(line, i);
            width += len == 1 ? h / 2.0 : h;
            i += std::max<std::size_t>(len, 1);
        }
        widest = std::max(widest, width);
    }
    if (lineCount != nullptr) *lineCount = lines;
    return {static_cast<int>(std::lround(std::min(widest, 2.0e9))),
            static_cast<int>(std::lround(std::min(h * lines, 2.0e9)))};
}
