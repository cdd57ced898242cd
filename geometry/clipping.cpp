// Each crossing splits the first piece (in array order) that it divides.
// Finding that piece by trying every piece would cost the whole polyline per
// crossing; instead every piece remembers the range of the polyline's
// segments it covers, and a grid of those segments names the few pieces a
// crossing can lie on. They are then tried in array order exactly as before,
// each located on its few points near the crossing. The pieces' inside test
// uses an index of the outline's edges.
#include "geometry/clipping.h"

#include <algorithm>

#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_grid.h"
#include "geometry/segment_primitives.h"

using geometry_detail::SegmentBox;
using geometry_detail::SegmentGrid;

namespace {

// Split points are rounded onto the segments they cut, so a piece may stray
// a unit or two from the polyline's own segments.
constexpr int kSplitSlack = 8;

// A piece is the range [begin, end) of its own buffer. Buffer index i holds
// polyline vertex i + offset, or a split point on a polyline segment next to
// it, so piece segment i lies on polyline segment i + offset. Splitting keeps
// the buffer for the tail (overwriting one point) and copies only the head,
// which along a line cut in order is the short side.
struct Piece {
    CPointList buf;
    int begin = 0, end = 0;
    int offset = 0;
    int firstSeg = 0;  // polyline segments the piece may cover
    int lastSeg = 0;
    int Size() const { return end - begin; }
    CPointList Points() const { return CPointList(buf.begin() + begin, buf.begin() + end); }
};

// The polyline's segments that pass within the location tolerance of x.
std::vector<int> SegmentsNear(SegmentGrid& grid, CPoint x, int reach) {
    std::vector<int> segs;
    grid.Query({x.x - reach, x.y - reach, x.x + reach, x.y + reach}, segs);
    return segs;
}

// Locates x on the piece's buffer indices [from, to] (the piece's own points
// when the whole piece is given), as Locate on the piece would: every piece
// segment within reach of x lies inside that window. Indices are of the buffer.
bool LocateOnPiece(int upm, const Piece& piece, int from, int to, CPoint x, int& start, int& vertex, int& end,
                   CPoint& at) {
    const CPointList window(piece.buf.begin() + from, piece.buf.begin() + to + 1);
    double dist = 0.0;
    if (!FindPointOnPolyline(window, upm * 0.05, x, &at, &dist, &start, &vertex, &end)) return false;
    start += from;
    end += from;
    if (vertex >= 0) vertex += from;
    return true;
}

// Splits the piece at x when x divides it into a head and a tail of two or
// more points each (a line whose ends meet at x is not divided there); the
// tail is appended with the segment range [lo, hi]. x is looked for on
// buffer indices [from, to].
bool SplitPiece(int upm, std::vector<Piece>& pieces, std::size_t k, CPoint x, int from, int to, int lo, int hi) {
    Piece& piece = pieces[k];
    if (piece.Size() < 2) return false;
    int start = -1, vertex = -1, end = -1;
    CPoint at;
    if (!LocateOnPiece(upm, piece, from, to, x, start, vertex, end, at)) return false;
    const CPoint front = piece.buf[piece.begin], back = piece.buf[piece.end - 1];
    if (front == back && at == front) return false;
    // Head: buf[begin, end) and the located point; tail: the located point
    // and buf[start + 1, piece end). Repeats at the joins are dropped.
    const int headSize = (end - piece.begin) + (piece.buf[end - 1] == at ? 0 : 1);
    const int tailSize = (piece.end - start - 1) + (piece.buf[start + 1] == at ? 0 : 1);
    if (headSize < 2 || tailSize < 2) return false;
    Piece head;
    head.buf.assign(piece.buf.begin() + piece.begin, piece.buf.begin() + end);
    if (head.buf.back() != at) head.buf.push_back(at);
    head.begin = 0;
    head.end = static_cast<int>(head.buf.size());
    head.offset = piece.offset + piece.begin;
    head.firstSeg = piece.firstSeg;
    head.lastSeg = hi;
    Piece tail = std::move(piece);
    if (tail.buf[start + 1] == at) {
        tail.begin = start + 1;
    } else {
        tail.buf[start] = at;
        tail.begin = start;
    }
    tail.firstSeg = lo;
    pieces[k] = std::move(head);
    pieces.push_back(std::move(tail));
    return true;
}

// Splits the first piece x divides; the tail is appended. Pieces whose
// segments pass far from x are tried only when no near one is divided.
void SplitFirstDivided(int upm, std::vector<Piece>& pieces, CPoint x, const std::vector<int>& near) {
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        auto lo = std::lower_bound(near.begin(), near.end(), piece.firstSeg);
        if (lo == near.end() || *lo > piece.lastSeg) continue;
        auto hi = std::upper_bound(near.begin(), near.end(), piece.lastSeg) - 1;
        // The piece's points around the near segments.
        const int from = std::clamp(*lo - piece.offset, piece.begin, piece.end - 1);
        const int to = std::clamp(*hi + 1 - piece.offset, piece.begin, piece.end - 1);
        if (to > from && SplitPiece(upm, pieces, k, x, from, to, *lo, *hi)) return;
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        if (SplitPiece(upm, pieces, k, x, piece.begin, piece.end - 1, piece.firstSeg, piece.lastSeg)) return;
    }
}

// The point halfway along the piece, where it is tested against the outline.
CPoint Probe(const CPointList& piece) {
    CPoint probe = piece.front();
    if (piece.size() == 2) {
        MidPoint(piece[0], piece[1], probe);
        return probe;
    }
    double length = 0.0;
    PolylineLengthD(piece, length);
    PointAtDistanceFromPos(piece, 0, length / 2.0, &probe);
    return probe;
}

}  // namespace

void ClipPolylineToOutline(int unitsPerMM, CPointList& polyline, const CPointList& outline,
                           std::vector<CPointList>& out) {
    out.clear();
    RemoveDuplicatePoints(polyline);
    CPointList closedOutline = outline;
    if (!closedOutline.empty() && closedOutline.back() != closedOutline.front())
        closedOutline.push_back(closedOutline.front());
    RemoveDuplicatePoints(closedOutline);
    // A single point has no inside part to keep.
    if (closedOutline.size() <= 3 || polyline.size() < 2) return;

    const int last = static_cast<int>(polyline.size());
    std::vector<Piece> pieces;
    pieces.push_back({polyline, 0, last, 0, 0, last - 2});
    CPointList crossings;
    IntersectPolylines(polyline, closedOutline, crossings);
    SegmentGrid grid(polyline);
    const int reach = static_cast<int>(unitsPerMM * 0.05) + kSplitSlack;
    for (const CPoint& x : crossings) SplitFirstDivided(unitsPerMM, pieces, x, SegmentsNear(grid, x, reach));

    IndexedRing ring(closedOutline.data(), static_cast<int>(closedOutline.size()));
    for (const Piece& piece : pieces) {
        if (piece.Size() < 2) continue;
        CPointList points = piece.Points();
        if (ring.Classify(Probe(points)) != 1) continue;
        out.push_back(std::move(points));
    }
}
