#include "geometry/motif_lines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"

namespace {

// More copies than this would only come from a runaway path length or a
// motif of a unit or two; the line stops there instead of exhausting memory.
constexpr long long kMaxCopies = 100000;

// The frame of one path segment: where its unrolled copy on the horizontal
// line through the path's start lies and how it maps back onto the path.
struct CMotifSegmentFrame {
    double sin = 0.0;
    double cos = 1.0;
    CPoint centre;  // the segment's start
    CPoint shift;   // the segment's start minus its unrolled start
    int startX = 0, endX = 0;  // the unrolled x range
};

struct Motif {
    std::vector<CPointList> lines;
    CPoint anchor;
    int w = 0, h = 0;
};

CRect Extent(const Motif& m) {
    CPointList all{m.anchor};
    for (const CPointList& line : m.lines) all.insert(all.end(), line.begin(), line.end());
    return GetPolylineRect(all);
}

void Scale(Motif& m, double t) {
    for (CPointList& line : m.lines)
        for (CPoint& p : line) p = ScalePoint(p.x, p.y, t);
    m.anchor = ScalePoint(m.anchor.x, m.anchor.y, t);
}

std::vector<CMotifSegmentFrame> UnrollPath(const CPointList& path) {
    std::vector<CMotifSegmentFrame> frames(path.size() - 1);
    CPoint start = path.front();
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const CPoint end = start + CPoint(Distance(path[k], path[k + 1]), 0);
        CMotifSegmentFrame& f = frames[k];
        f.centre = path[k];
        f.shift = path[k] - start;
        f.startX = start.x;
        f.endX = end.x;
        GetRotationBetween(start, end, path[k], path[k + 1], f.cos, f.sin);
        start = end;
    }
    return frames;
}

// The first segment whose unrolled range holds x, else the nearer end segment.
const CMotifSegmentFrame& FrameAt(const std::vector<CMotifSegmentFrame>& frames, int x, int y) {
    auto it = std::lower_bound(frames.begin(), frames.end(), x,
                               [](const CMotifSegmentFrame& f, int v) { return f.endX < v; });
    if (it != frames.end() && it->startX <= x) return *it;
    const CPoint p{x, y};
    const int toFirst = Distance(p, {frames.front().startX, y}), toLast = Distance(p, {frames.back().endX, y});
    return toFirst <= toLast ? frames.front() : frames.back();
}

CPoint MapToPath(const CMotifSegmentFrame& f, CPoint unrolled) {
    CPoint p = unrolled + f.shift;
    RotatePoint(p, f.centre.x, f.centre.y, f.sin, f.cos);
    return p;
}

// Copy i of the motif, moved from begin to S, optionally stretched along x
// by t, and turned about S.
void PlaceCopy(const Motif& m, CPoint begin, CPoint at, double t, bool stretch, double sinA, double cosA,
               std::vector<CPointList>& out) {
    for (const CPointList& line : m.lines) {
        CPointList copy = line;
        if (stretch)
            for (CPoint& p : copy) p.x = begin.x + RoundToInt((p.x - double(begin.x)) * t);
        OffsetPointList(copy, at.x - begin.x, at.y - begin.y, copy);
        RotatePointList(copy, at.x, at.y, sinA, cosA, copy);
        out.push_back(std::move(copy));
    }
}

}  // namespace

void RepeatMotifAlongPolyline(const CPointList& pathIn, bool closed,
                              const std::vector<CPointList>& motif, CPoint anchor, int height,
                              int gap, bool fit, std::vector<CPointList>& out) {
    out.clear();
    CPointList path = pathIn;
    if (closed) {
        RemoveDuplicatePointsClosed(path);
        if (path.size() < 3) return;
        path.push_back(path.front());
    } else {
        RemoveDuplicatePoints(path);
        if (path.size() < 2) return;
    }
    Motif m{motif, anchor};
    CRect rect = Extent(m);
    m.w = rect.Width();
    m.h = rect.Height();
    if (m.w == 0 && m.h == 0) return;
    if (height > 0 && height != m.h && m.h > 0) {
        const double t = double(height) / m.h;
        Scale(m, t);
        m.w = RoundToInt(m.w * t);
        m.h = height;
    }
    const long long step = static_cast<long long>(m.w) + gap;
    if (step <= 0) return;  // no copy could advance

    double length = 0.0;
    PolylineLengthD(path, length);
    const double quotient = closed ? length / double(step) : (length + gap) / double(step);
    long long n = fit ? RoundToInt(quotient) : static_cast<long long>(std::trunc(quotient));
    n = std::clamp<long long>(n, 1, kMaxCopies);
    if (fit) {
        const double span = double(n) * m.w + double(n) * gap - (closed ? 0.0 : gap);
        if (span > 0.0) {
            const double t = length / span;
            Scale(m, t);
            gap = RoundToInt(gap * t);
            m.w = RoundToInt(m.w * t);
            m.h = RoundToInt(m.h * t);
        }
    }
    const std::vector<CMotifSegmentFrame> frames = UnrollPath(path);
    rect = Extent(m);
    const CPoint begin{rect.left, m.anchor.y};
    const CPoint origin = path.front();
    for (long long i = 0; i < n; ++i) {
        const CPoint s = origin + CPoint(RoundToInt(double(i) * m.w + double(i) * gap), 0);
        const CPoint r = s + CPoint(m.w, 0);
        const CMotifSegmentFrame& fs = FrameAt(frames, s.x, s.y);
        const CPoint from = MapToPath(fs, s), to = MapToPath(FrameAt(frames, r.x, r.y), r);
        double cosA = fs.cos, sinA = fs.sin;
        if (m.w > 0 && s != r && from != to) {
            const double t = double(Distance(from, to)) / m.w;
            GetRotationBetween(s, r, from, to, cosA, sinA);
            PlaceCopy(m, begin, from, t, std::fabs(t - 1.0) >= DBL_MIN, sinA, cosA, out);
        } else {
            PlaceCopy(m, begin, from, 1.0, false, sinA, cosA, out);
        }
    }
}
