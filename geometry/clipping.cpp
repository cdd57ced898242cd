// Each crossing splits the first piece (in array order) that it divides.
// Finding that piece by trying every piece would cost the whole polyline per
// crossing; instead every piece remembers the range of the polyline's
// segments it covers, and a grid of those segments names the few pieces a
// crossing can lie on. They are then tried in array order exactly as before.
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

struct Piece {
    CPointList points;
    int firstSeg = 0;  // polyline segments the piece may cover
    int lastSeg = 0;
};

// The polyline's segments that pass within the location tolerance of x.
std::vector<int> SegmentsNear(SegmentGrid& grid, CPoint x, int reach) {
    std::vector<int> segs;
    grid.Query({x.x - reach, x.y - reach, x.x + reach, x.y + reach}, segs);
    return segs;
}

// Splits the piece at x when x divides it into a head and a tail of two or
// more points each; the tail is appended with the segment range [lo, hi].
bool SplitPiece(int upm, std::vector<Piece>& pieces, std::size_t k, CPoint x, int lo, int hi) {
    Piece& piece = pieces[k];
    CPointList head, tail;
    if (!GetPolylineHead(upm, piece.points, x, head) || !GetPolylineTail(upm, piece.points, x, tail)) return false;
    if (head.size() < 2 || tail.size() < 2) return false;
    Piece rest{std::move(tail), lo, piece.lastSeg};
    piece.points = std::move(head);
    piece.lastSeg = hi;
    pieces.push_back(std::move(rest));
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
        if (SplitPiece(upm, pieces, k, x, *lo, *hi)) return;
    }
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (SplitPiece(upm, pieces, k, x, pieces[k].firstSeg, pieces[k].lastSeg)) return;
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

    std::vector<Piece> pieces{{polyline, 0, static_cast<int>(polyline.size()) - 2}};
    CPointList crossings;
    IntersectPolylines(polyline, closedOutline, crossings);
    SegmentGrid grid(polyline);
    const int reach = static_cast<int>(unitsPerMM * 0.05) + kSplitSlack;
    for (const CPoint& x : crossings) SplitFirstDivided(unitsPerMM, pieces, x, SegmentsNear(grid, x, reach));

    for (Piece& piece : pieces) {
        if (piece.points.size() < 2) continue;
        if (PointInPolygonArray(Probe(piece.points), closedOutline.data(),
                                static_cast<int>(closedOutline.size())) != 1)
            continue;
        out.push_back(std::move(piece.points));
    }
}
