#include "output/plot/plotter_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "output/plot/plot_out_file.h"

void CPlotterDriver::SelectCutTool(int p, int type, double w, double pattern) {
    SelectPen(p, type, w, pattern);
    cutToolSelected = 1;
}

void CPlotterDriver::SelectAltTool(int p, int type, double w, double pattern) { SelectCutTool(p, type, w, pattern); }

void CPlotterDriver::SelectPen(int p, int type, double w, double pattern) { RecordPen(p, type, w, pattern); }

void CPlotterDriver::SetPenColor(int p, COLORREF c) {
    if (p < 0) return;
    colour = c;
    colourDirty = 0;
}

void CPlotterDriver::BeginPlot(int w, int h, int /*pen*/) {
    frameSize = CSize(w, h);
    ++pageCounter;
}

void CPlotterDriver::BeginVariablePlot(int w, int h, int /*advance*/) { frameSize = CSize(w, h); }

void CPlotterDriver::EndPlotFeed(std::uint32_t packed) {
    frameSize = CSize(static_cast<std::int16_t>(packed & 0xFFFF), static_cast<std::int16_t>(packed >> 16));
}

int CPlotterDriver::BeginFrame(int w, int h, int /*pen*/) {
    frameSize = CSize(w, h);
    return ++pageCounter;
}

void CPlotterDriver::BeginVariableFrame(int w, int h, int /*advance*/) { frameSize = CSize(w, h); }

int CPlotterDriver::GetPenColor(int p, COLORREF* colourOut) const {
    if (p <= 0 || colourDirty != 0) return 0;
    if (colourOut) *colourOut = colour;
    return 1;
}

int CPlotterDriver::RoundToInt(double v) {
    const double r = v >= 0 ? v + 0.5 : v - 0.5;
    if (!(r < 2147483647.0)) return v != v ? 0 : std::numeric_limits<int>::max();
    if (!(r > -2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int CPlotterDriver::SnapToSegment(CPoint p, double tolerance, CPoint a, CPoint b, CPoint* out) {
    CPoint answer;
    double distance = 0;
    auto dist = [](CPoint u, CPoint v) { return std::hypot(double(u.x) - v.x, double(u.y) - v.y); };
    if (p == a || p == b) {
        answer = p;
    } else if (a == b) {
        answer = a;
        distance = dist(p, a);
    } else {
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const double t = ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / (dx * dx + dy * dy);
        CPoint foot(a.x == b.x ? a.x : RoundToInt(a.x + t * dx), a.y == b.y ? a.y : RoundToInt(a.y + t * dy));
        const bool inX = foot.x >= std::min(a.x, b.x) && foot.x <= std::max(a.x, b.x);
        const bool inY = foot.y >= std::min(a.y, b.y) && foot.y <= std::max(a.y, b.y);
        if (inX && inY) {
            answer = foot;
            distance = std::fabs((double(p.x) - a.x) * dy - (double(p.y) - a.y) * dx) / std::hypot(dx, dy);
        } else {
            const double da = dist(p, a), db = dist(p, b);
            answer = db < da ? b : a;
            distance = std::min(da, db);
        }
    }
    if (distance > tolerance) return 0;
    if (out) *out = answer;
    return 1;
}

void CPlotterDriver::Put(const std::string& text) { out->Write(text); }

void CPlotterDriver::PutF(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) throw CPlotWriteError("A plot command could not be formatted.");
    out->Write(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}
