// Pens, moves and lines of the plot context, clipped to the current frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "output/plot/device_plot_dc.h"
#include "geometry/segment_clip.h"
#include "output/plot/plot_clip.h"

namespace {

int DrawRound(double v) { return CPlotterDriver::RoundToInt(v); }

}  // namespace

// Direction of (dx, dy) from +x towards +y in [0, 2 pi).
double PlotDirectionAngle(double dx, double dy) {
    if (dx == 0) return dy == 0 ? 0 : dy > 0 ? M_PI / 2 : 3 * M_PI / 2;
    double a = std::atan(dy / dx);
    if (dx < 0) a += M_PI;
    else if (dy < 0) a += 2 * M_PI;
    return a;
}

void CDevicePlotDC::ChangePen(int mode, int p, int type, double w, double pattern) {
    if (p == pen && type == lineType && w == width && pattern == patternLength && mode == penMode) return;
    pen = p;
    lineType = type;
    width = w;
    patternLength = pattern;
    penMode = mode;
    penChanged = 1;
}

void CDevicePlotDC::SetPen(int p, int type, double w, double pattern) { ChangePen(0, p, type, w, pattern); }
void CDevicePlotDC::SetPenClipMode(int p, int type, double w, double pattern) { ChangePen(1, p, type, w, pattern); }
void CDevicePlotDC::SetPenAltMode(int p, int type, double w, double pattern) { ChangePen(2, p, type, w, pattern); }

void CDevicePlotDC::HandPenOver() {
    if (!penChanged) return;
    penChanged = 0;
    const int type = lineStyleMode != 0 ? 0 : lineType;
    if (penMode == 1) driver->SelectCutTool(pen, type, width, patternLength);
    else if (penMode == 2) driver->SelectAltTool(pen, type, width, patternLength);
    else driver->SelectPen(pen, type, width, patternLength);
}

void CDevicePlotDC::DoMoveTo(int x, int y) {
    curPos = Relative(CPoint(x, y));
    penPos = CPoint(curPos.x + 1, curPos.y);
}

void CDevicePlotDC::DoLineTo(int x, int y) {
    const CPoint target = Relative(CPoint(x, y));
    CPoint a = curPos, b = target;
    if (ClipSegmentEnds(a, b, CRect(0, 0, pageSize.cx, pageSize.cy))) {
        const int testX = typeName == "GGT_RS274D" && curPos.x == 0 ? 1 : curPos.x;
        const bool onBorder =
            testX < 1 || testX >= pageSize.cx || curPos.y < 1 || curPos.y >= pageSize.cy;
        if (penPos != curPos || onBorder) {
            HandPenOver();
            driver->PenUpTo(a.x, TurnY(a.y));
        }
        HandPenOver();
        driver->PenDownTo(b.x, TurnY(b.y));
    }
    curPos = penPos = target;
}

void CDevicePlotDC::Polyline(const CPoint* points, int count) {
    if (!points || count <= 0) return;
    if (!driver->IsCutter() && lineStyleMode != 0 && lineType != 0) {
        DrawLineTypes(points, count);
        return;
    }
    if (driver->IsCutter() || lineStyleMode != 0 || penMode != 1) {
        DoMoveTo(points[0].x, points[0].y);
        for (int i = 1; i < count; ++i) DoLineTo(points[i].x, points[i].y);
        return;
    }
    CutRuns(points, count);
}

void CDevicePlotDC::PolylinePatterned(const CPoint* points, int count, int kind, double periodMM) {
    if (!points || count <= 0) return;
    const double c = units * periodMM;
    if (!(c >= 10) || kind < 1 || kind > 3) {
        Polyline(points, count);
        return;
    }
    struct Phase {
        int length;
        bool drawn;
    };
    const int half = DrawRound(c / 2), tenth = DrawRound(0.1 * c), fifth = DrawRound(0.2 * c);
    std::vector<Phase> phases;
    if (kind == 1) phases = {{half, true}, {half, false}};
    if (kind == 2) phases = {{tenth, true}, {DrawRound(0.9 * c), false}};
    if (kind == 3) phases = {{half, true}, {fifth, false}, {tenth, true}, {fifth, false}};
    const int savedType = driver->CurrentLineType();
    SetPen(driver->CurrentPen(), 0, driver->CurrentWidth(), 3.0);
    std::size_t phase = 0;
    double left = phases[0].length;
    DoMoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        const CPoint p = points[i - 1], q = points[i];
        const double length = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        double at = 0;
        // Every phase is at least one unit long, so each segment ends its phases.
        while (length - at > left) {
            at += left;
            const CPoint split(DrawRound(p.x + (q.x - p.x) * at / length), DrawRound(p.y + (q.y - p.y) * at / length));
            if (phases[phase].drawn) DoLineTo(split.x, split.y);
            else DoMoveTo(split.x, split.y);
            phase = (phase + 1) % phases.size();
            left = phases[phase].length;
        }
        left -= length - at;
        if (phases[phase].drawn) DoLineTo(q.x, q.y);
    }
    SetPen(driver->CurrentPen(), savedType, driver->CurrentWidth(), driver->CurrentPatternLength());
}

void CDevicePlotDC::PolylineFromList(const CPointList& points) {
    if (!points.empty()) Polyline(points.data(), static_cast<int>(points.size()));
}

void CDevicePlotDC::PolygonFromList(const CPointList& points) {
    if (points.size() <= 1) return;
    CPointList closed = points;
    closed.push_back(points.front());
    PolylineFromList(closed);
}

void CDevicePlotDC::Rectangle(int x1, int y1, int x2, int y2) {
    const CPoint r[] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}};
    Polyline(r, 5);
}

void CDevicePlotDC::Circle(int cx, int cy, int radius) {
    double step = std::acos(1.0 - 1.0 / radius);
    if (!(step == step)) step = 3.0 * M_PI / 180;
    step = std::clamp(step, 3.0 * M_PI / 180, 10.0 * M_PI / 180);
    CPointList points;
    for (double a = 0; a < 2 * M_PI; a += step)
        points.emplace_back(DrawRound(cx + radius * std::cos(a)), DrawRound(cy + radius * std::sin(a)));
    points.emplace_back(DrawRound(cx + radius * std::cos(2 * M_PI)), DrawRound(cy + radius * std::sin(2 * M_PI)));
    PolylineFromList(points);
}

void CDevicePlotDC::Ellipse(int left, int top, int right, int bottom) {
    Circle(DrawRound((left + double(right)) / 2), DrawRound((top + double(bottom)) / 2),
           std::abs(DrawRound((double(right) - left) / 2)));
}

void CDevicePlotDC::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    const double cx = (double(left) + right) / 2, cy = (double(top) + bottom) / 2, r = (double(right) - left) / 2;
    double a1 = PlotDirectionAngle(xs - cx, ys - cy), a2 = PlotDirectionAngle(xe - cx, ye - cy);
    if (xs == xe && ys == ye) {
        a1 = 0;
        a2 = -2 * M_PI;
    } else {
        while (a2 >= a1) a2 -= 2 * M_PI;
    }
    const double step = 3.0 * M_PI / 180;
    CPointList points;
    for (double a = a1; a > a2; a -= step) points.emplace_back(DrawRound(cx + r * std::cos(a)), DrawRound(cy + r * std::sin(a)));
    points.emplace_back(DrawRound(cx + r * std::cos(a2)), DrawRound(cy + r * std::sin(a2)));
    PolylineFromList(points);
}

void CDevicePlotDC::DrillAt(int x, int y, int kind, int size) {
    const CPoint d = ToDriver(CPoint(x, y));
    driver->DrillAt(d.x, d.y, kind, size);
}

void CDevicePlotDC::AddNotch(int kind, const CPoint* six) {
    CPoint d[6];
    for (int i = 0; i < 6; ++i) d[i] = ToDriver(six[i]);
    driver->AddNotch(kind, d);
}

void CDevicePlotDC::CutterText(int x, int y, const std::string& text) {
    const CPoint d = ToDriver(CPoint(x, y));
    driver->CutterText(d.x, d.y, text);
}

void CDevicePlotDC::PauseAt(int x, int y) {
    const CPoint d = ToDriver(CPoint(x, y));
    driver->PauseAt(d.x, d.y);
}

void CDevicePlotDC::DrawBitmap(const CPoint& c1, const CPoint& c2, const CPoint& c3, const CPoint& c4,
                               bool transparent, COLORREF key, int w, int h, int stride, int pixelFormat,
                               const std::uint8_t* rows) {
    const CPoint a = ToDriver(c1), b = ToDriver(c2), c = ToDriver(c3), d = ToDriver(c4);
    driver->PlotImage(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, transparent ? 1 : 0, static_cast<int>(key), w, h, stride,
                      pixelFormat, rows);
}
