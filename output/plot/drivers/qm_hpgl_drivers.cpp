#include "output/plot/drivers/qm_hpgl_drivers.h"

#include <cmath>
#include <cstdlib>

#include "output/plot/device_plot_dc.h"

void CHPGLQMDriver::Close() {
    if (runState > 0) Put(";");
    runState = 0;
}

void CHPGLQMDriver::SelectPen(int p, int t, double w, double l) {
    Close();
    PutF("SP%d;", p == 2 ? 2 : 1);
    if (Changed(t, l)) PutLineType(EHpglLineSet::A, t, l);
    runState = 0;
    RecordPen(p, t, w, l);
}

void CHPGLQMDriver::SetPenColor(int, COLORREF) { Close(); }

void CHPGLQMDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    Put("IN;");
    if (pen != -1) SelectPen(pen, lineType, width, patternLength);
}

int CHPGLQMDriver::BeginFrame(int w, int h, int p) {
    Close();
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    Put("IN;");
    if (pen == -1) {
        PutF("SP1;PU%d,%d;", 0, 0);
    } else {
        SelectPen(pen, lineType, width, patternLength);
        PutF("PU%d,%d;", 0, 0);
    }
    return n;
}

void CHPGLQMDriver::EndPlotFeed(std::uint32_t value) {
    Close();
    PutF("PU%d,%d;PG;", static_cast<int>(value), lastY);
}

void CHPGLQMDriver::EndPlot() {
    Close();
    PutF("PU%d,%d;PG;", frameSize.cx, lastY);
}

void CHPGLQMDriver::FrameAdvanceFeed(int feed) {
    Close();
    PutF("PU%d,%d;PG;", feed, lastY);
}

void CHPGLQMDriver::FrameAdvance() {
    Close();
    PutF("PU%d,%d;PG;", frameSize.cx, lastY);
}

void CHPGLQMDriver::PenUpTo(int x, int y) {
    Close();
    PutMove(false, x, y);
    lastPoint = CPoint(x, y);
}

void CHPGLQMDriver::PenDownTo(int x, int y) {
    const double limit = strokeTextActive ? 7 * joinAngle : joinAngle;
    const double pi = 3.14159265;
    if (runState == 0) {
        PutF("PD%d,%d", x, y);
        runState = 1;
    } else {
        const double a = std::atan2(double(lastPoint.y) - prevPoint.y, double(lastPoint.x) - prevPoint.x);
        const double b = std::atan2(double(y) - lastPoint.y, double(x) - lastPoint.x);
        double d = a - b;
        if (runState == 2) {
            while (d > pi) d -= 2 * pi;
            while (d < -pi) d += 2 * pi;
        }
        d = std::fabs(d);
        if (d >= limit) {
            PutF(";PD%d,%d", x, y);
            runState = 1;
        } else {
            PutF(",%d,%d", x, y);
            runState = 2;
        }
    }
    prevPoint = lastPoint;
    lastPoint = CPoint(x, y);
    lastY = y;
}

void CHPGLQMMJDriver::SelectPen(int p, int t, double w, double l) {
    PutF("SP%d;", p == 2 ? 2 : 1);
    if (Changed(t, l)) PutLineType(EHpglLineSet::A, t, l);
    RecordPen(p, t, w, l);
}

void CHPGLQMMJDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    Put("IN;");
    if (pen != -1) SelectPen(pen, lineType, width, patternLength);
}

int CHPGLQMMJDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    Put("IN;");
    if (pen == -1) {
        PutF("SP1;PU%d,%d;", 0, 0);
    } else {
        SelectPen(pen, lineType, width, patternLength);
        PutF("PU%d,%d;", 0, 0);
    }
    return n;
}

void CHPGLQMMJDriver::TextAt(int x, int y, const std::string& text) {
    const LOGFONT font = context ? context->CurrentFont() : LOGFONT{};
    PutF("PU%d,%d;", x, y);
    PutF("PA%d,%d;", x, y);
    const double theta = font.lfEscapement / 1800.0 * 3.1415926;
    PutF("DI%f,%f;", std::cos(theta), std::sin(theta));
    const double units = GetUnitsPerMM() * 10;
    const double h = font.lfHeight == 0 ? 0.5 : std::abs(font.lfHeight) / units;
    const double w = font.lfWidth == 0 ? h : std::abs(font.lfWidth) / units;
    PutF("SI%f,%f;", w, h);
    Put("LO3;LB" + text + '\x03');
}
