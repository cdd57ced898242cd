// Knife cutting with bridges, and line types the plot context draws itself.
#include <algorithm>
#include <cmath>

#include "output/plot/device_plot_dc.h"
#include "geometry/segment_clip.h"
#include "output/plot/plot_clip.h"

namespace {

int KnifeRound(double v) { return CPlotterDriver::RoundToInt(v); }

double KnifeDistance(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// A run measured along its length: cumulative distance at every point.
struct CKnifePath {
    std::vector<CPoint> points;
    std::vector<double> at;
    double length = 0;
    bool closed = false;

    explicit CKnifePath(std::vector<CPoint> run) : points(std::move(run)) {
        at.resize(points.size());
        for (std::size_t i = 1; i < points.size(); ++i) at[i] = at[i - 1] + KnifeDistance(points[i - 1], points[i]);
        length = at.empty() ? 0 : at.back();
        closed = points.size() > 2 && points.front() == points.back();
    }
    // The point at path distance s (wrapping on closed runs), rounded.
    CPoint PointAt(double s) const {
        if (closed && length > 0) s = std::fmod(std::fmod(s, length) + length, length);
        s = std::clamp(s, 0.0, length);
        const std::size_t i = std::upper_bound(at.begin(), at.end(), s) - at.begin();
        if (i >= points.size()) return points.back();
        const double seg = at[i] - at[i - 1];
        const double back = seg > 0 ? (at[i] - s) / seg : 0;
        return CPoint(KnifeRound(points[i].x - (double(points[i].x) - points[i - 1].x) * back),
                      KnifeRound(points[i].y - (double(points[i].y) - points[i - 1].y) * back));
    }
};

}  // namespace

void CDevicePlotDC::CutRuns(const CPoint* points, int count) {
    const int savedPen = pen, savedType = lineType, savedMode = penMode;
    const double savedWidth = width, savedPattern = patternLength;
    const CPoint a = Unmap(CPoint(pageRect.left, pageRect.top));
    const CPoint b = Unmap(CPoint(pageRect.left + pageSize.cx, pageRect.top + pageSize.cy));
    const CRect frame(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    std::vector<CPoint> run;
    for (int i = 0; i + 1 < count; ++i) {
        CPoint s = points[i], e = points[i + 1];
        if (!ClipSegmentEnds(s, e, frame)) {
            if (!run.empty()) CutRunWithBridges(std::move(run));
            run.clear();
            continue;
        }
        if (!run.empty() && run.back() != s) {
            CutRunWithBridges(std::move(run));
            run.clear();
        }
        if (run.empty()) run.push_back(s);
        run.push_back(e);
    }
    if (!run.empty()) CutRunWithBridges(std::move(run));
    ChangePen(savedMode, savedPen, lineStyleMode != 0 ? 0 : savedType, savedWidth, savedPattern);
}

void CDevicePlotDC::CutRunWithBridges(std::vector<CPoint> run) {
    auto cutPen = [&] { SetPenClipMode(1, 0, 0.35, 3.0); };
    auto bridgePen = [&] { SetPenClipMode(1, 2, 0.35, bridgePattern); };
    auto drawAll = [&](const std::vector<CPoint>& pts) {
        DoMoveTo(pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) DoLineTo(pts[i].x, pts[i].y);
    };
    if (run.empty()) return;
    if (typeName == "WILD" || bridgeLength == 0) {
        cutPen();
        drawAll(run);
        return;
    }
    if (run.size() < 2) return;
    const CKnifePath path(std::move(run));
    const double L = KnifeRound(path.length), B = bridgeLength, C = cutLength;
    if (4 * B >= L) {
        bridgePen();
        drawAll(path.points);
        return;
    }
    // Corners: the path turns by more than 45 degrees within a millimetre.
    const std::size_t m = path.points.size();
    const std::size_t unique = path.closed ? m - 1 : m;
    std::vector<double> corners;
    for (std::size_t i = path.closed ? 0 : 1; i < (path.closed ? unique : m - 1); ++i) {
        auto reach = [&](int dir, double& got) {
            std::size_t j = i;
            got = 0;
            for (std::size_t k = 0; k < unique && got < units; ++k) {
                std::size_t next;
                if (dir < 0) {
                    if (j == 0 && !path.closed) break;
                    next = j == 0 ? unique - 1 : j - 1;
                } else {
                    if (j + 1 >= m && !path.closed) break;
                    next = j + 1 >= unique ? (j + 1) % unique : j + 1;
                    if (!path.closed && j + 1 >= m) break;
                }
                got += KnifeDistance(path.points[j], path.points[next]);
                j = next;
            }
            return path.points[j];
        };
        double back = 0, fore = 0;
        const CPoint pb = reach(-1, back), pf = reach(1, fore);
        if (back <= 0.1 * units || fore <= 0.1 * units) continue;
        const CPoint q = path.points[i];
        double angle = std::fabs(PlotDirectionAngle(pb.x - q.x, pb.y - q.y) - PlotDirectionAngle(pf.x - q.x, pf.y - q.y));
        if (angle > M_PI) angle = 2 * M_PI - angle;
        if (angle < 3 * M_PI / 4) corners.push_back(path.at[i]);
    }
    if (corners.empty() || !path.closed) corners.insert(corners.begin(), B / 2);
    if (!path.closed) corners.push_back(path.length - B / 2);
    // Bridge zones centred on the corners, overlapping ones merged.
    std::vector<std::pair<double, double>> zones;
    for (double c : corners) {
        double s = c - B / 2, e = c + B / 2;
        if (!path.closed) s = std::max(0.0, s), e = std::min(path.length, e);
        if (!zones.empty() && s <= zones.back().second) zones.back().second = std::max(zones.back().second, e);
        else zones.emplace_back(s, e);
    }
    if (path.closed && zones.size() > 1 && zones.back().second >= zones.front().first + path.length) {
        zones.front().first = zones.back().first - path.length;
        zones.pop_back();
    }
    // Draws along the path from s to e (e > s): the vertices between, then
    // the point at e.
    auto alongOrdered = [&](double s, double e) {
        // Vertices strictly between s and e, in path order, lap by lap.
        const double total = path.closed ? path.length : 0;
        for (int lap = -1; lap <= 1; ++lap) {
            if (!path.closed && lap != 0) continue;
            for (std::size_t i = 1; i < m; ++i) {
                const double v = path.at[i] + lap * total;
                if (v > s && v < e) DoLineTo(path.points[i].x, path.points[i].y);
            }
        }
        const CPoint p = path.PointAt(e);
        DoLineTo(p.x, p.y);
    };
    const CPoint start = path.PointAt(zones.front().first);
    DoMoveTo(start.x, start.y);
    for (std::size_t z = 0; z < zones.size(); ++z) {
        bridgePen();
        alongOrdered(zones[z].first, zones[z].second);
        const double stretchEnd =
            z + 1 < zones.size() ? zones[z + 1].first : path.closed ? zones.front().first + path.length : path.length;
        const double v = stretchEnd - zones[z].second;
        if (v <= 0) continue;
        double c = C, D = 1;
        if (v > C && C + B > 0) {
            D = KnifeRound((v + B) / (C + B));
            if (B < v + B - D * (B + C)) D += 1;
            D = std::max(1.0, D);
            c = (v + B) / D - B;
        }
        double s = zones[z].second;
        for (int piece = 0; piece < D && s < stretchEnd; ++piece) {
            cutPen();
            const double e = std::min(stretchEnd, s + std::max(c, 0.0));
            alongOrdered(s, e);
            s = e;
            if (s >= stretchEnd) break;
            bridgePen();
            const double eb = std::min(stretchEnd, s + B);
            alongOrdered(s, eb);
            s = eb;
        }
        if (s < stretchEnd) {
            cutPen();
            alongOrdered(s, stretchEnd);
        }
    }
}

void CDevicePlotDC::DrawLineTypes(const CPoint* points, int count) {
    if (count < 2 || (count == 2 && points[0] == points[1])) return;
    const double u = units;
    double r = lineType == 1 ? u * (dashLength + gapLength) : u * patternLength;
    if (lineType == 3 && patternLength < 1) r = u;
    else if (patternLength < 0.5 && lineType != 1) r = 0.5 * u;
    double phase[4];
    if (lineType == 1) {
        phase[0] = u * dashLength, phase[1] = u * gapLength, phase[2] = phase[3] = 0;
    } else if (lineType == 3) {
        phase[0] = 0.7 * r, phase[1] = phase[2] = phase[3] = 0.1 * r;
    } else {
        phase[0] = phase[1] = 0.5 * r, phase[2] = phase[3] = 0;
    }
    if (phase[0] + phase[1] + phase[2] + phase[3] < 1) {
        DoMoveTo(points[0].x, points[0].y);
        for (int i = 1; i < count; ++i) DoLineTo(points[i].x, points[i].y);
        return;
    }
    auto drawPiece = [&](const std::vector<CPoint>& piece, double length, bool completed) {
        if (KnifeRound(length) <= 1 || piece.size() < 2) return;
        if (lineStyleMode == 1) {
            DoMoveTo(piece[0].x, piece[0].y);
            for (std::size_t i = 1; i < piece.size(); ++i) DoLineTo(piece[i].x, piece[i].y);
        } else if (completed) {
            const CKnifePath p(piece);
            DrawOctagon(p.PointAt(p.length / 2), length / 2);
        }
    };
    int k = 0;
    double acc = 0;
    std::vector<CPoint> piece{points[0]};
    for (int i = 1; i < count; ++i) {
        const CPoint p = points[i - 1], q = points[i];
        const double d = KnifeDistance(p, q);
        double used = 0;
        while (d - used >= phase[k] - acc) {
            used += phase[k] - acc;
            const double back = d > 0 ? (d - used) / d : 0;
            const CPoint split(KnifeRound(q.x - (double(q.x) - p.x) * back), KnifeRound(q.y - (double(q.y) - p.y) * back));
            piece.push_back(split);
            if (k % 2 == 0) drawPiece(piece, phase[k], true);
            piece.assign(1, split);
            k = (k + 1) % 4;
            acc = 0;
        }
        acc += d - used;
        piece.push_back(q);
    }
    if (k % 2 == 0 && lineStyleMode == 1 && std::fabs(acc - phase[k]) >= 0.5) drawPiece(piece, acc, false);
}

void CDevicePlotDC::DrawOctagon(CPoint c, double h) {
    const double a = 0.78539815, hc = h * std::cos(a), hs = h * std::sin(a);
    const CPoint v[] = {{c.x + KnifeRound(h), c.y},        {c.x + KnifeRound(hc), c.y - KnifeRound(hs)},
                        {c.x, c.y - KnifeRound(h)},        {c.x - KnifeRound(hc), c.y - KnifeRound(hs)},
                        {c.x - KnifeRound(h), c.y},        {c.x - KnifeRound(hc), c.y + KnifeRound(hs)},
                        {c.x, c.y + KnifeRound(h)},        {c.x + KnifeRound(hc), c.y + KnifeRound(hs)}};
    DoMoveTo(v[0].x, v[0].y);
    for (int i = 1; i < 8; ++i) DoLineTo(v[i].x, v[i].y);
    DoLineTo(v[0].x, v[0].y);
}
