#include "geometry/segment_clip.h"

#include <limits>

namespace {

int SegmentClipRound(double v) {
    const double r = v >= 0 ? v + 0.5 : v - 0.5;
    if (!(r < 2147483647.0)) return v != v ? 0 : std::numeric_limits<int>::max();
    if (!(r > -2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int SegmentClipOutcode(CPoint p, const CRect& r) {
    int code = 0;
    if (p.x < r.left) code |= 1;
    else if (p.x > r.right) code |= 2;
    if (p.y < r.top) code |= 4;
    else if (p.y > r.bottom) code |= 8;
    return code;
}

}  // namespace

bool ClipSegmentEnds(CPoint& a, CPoint& b, const CRect& r) {
    int ca = SegmentClipOutcode(a, r), cb = SegmentClipOutcode(b, r);
    for (int guard = 0; guard < 16; ++guard) {
        if ((ca | cb) == 0) return true;
        if (ca & cb) return false;
        const bool first = ca != 0;
        const int code = first ? ca : cb;
        CPoint p;
        const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        if (code & 1) p = CPoint(r.left, a.y + SegmentClipRound((y2 - y1) / (x2 - x1) * (r.left - x1)));
        else if (code & 2) p = CPoint(r.right, a.y + SegmentClipRound((y2 - y1) / (x2 - x1) * (r.right - x1)));
        else if (code & 4) p = CPoint(a.x + SegmentClipRound((x2 - x1) / (y2 - y1) * (r.top - y1)), r.top);
        else p = CPoint(a.x + SegmentClipRound((x2 - x1) / (y2 - y1) * (r.bottom - y1)), r.bottom);
        if (first) {
            a = p;
            ca = SegmentClipOutcode(a, r);
        } else {
            b = p;
            cb = SegmentClipOutcode(b, r);
        }
    }
    return false;
}
