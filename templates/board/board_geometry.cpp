#include "templates/board/board_geometry.h"

#include <cstdint>

#include "geometry/arcs.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"

namespace {

// One corner of a rectangle: the corner, its two tangent points at r along
// the edges (in walking order) and the centre of its rounding.
struct BoardCornerFrame {
    CPoint corner, first, second, centre;
};

BoardCornerFrame BoardCornerAt(const CRect& r, int corner, int radius) {
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    switch (corner) {
    case 0:
        return {{L, T}, {L, SatAdd(T, radius)}, {SatAdd(L, radius), T}, {SatAdd(L, radius), SatAdd(T, radius)}};
    case 1:
        return {{R, T}, {SatSub(R, radius), T}, {R, SatAdd(T, radius)}, {SatSub(R, radius), SatAdd(T, radius)}};
    case 2:
        return {{R, B}, {R, SatSub(B, radius)}, {SatSub(R, radius), B}, {SatSub(R, radius), SatSub(B, radius)}};
    default:
        return {{L, B}, {SatAdd(L, radius), B}, {L, SatSub(B, radius)}, {SatAdd(L, radius), SatSub(B, radius)}};
    }
}

CPoint BoardArcMiddle(const BoardCornerFrame& f, int radius) {
    CPoint mid;
    PointAtDistanceToward(f.centre, f.corner, radius, mid);
    return mid;
}

}  // namespace

CRect GrowBoardRect(CRect rect, const CBoardSpacing& spacing) {
    rect.NormalizeRect();
    rect.left = SatSub(rect.left, spacing.left);
    rect.top = SatSub(rect.top, spacing.top);
    rect.right = SatAdd(rect.right, spacing.right);
    rect.bottom = SatAdd(rect.bottom, spacing.bottom);
    rect.NormalizeRect();
    return rect;
}

bool BoardRoundingFits(const CRect& grown, int side, int radius) {
    if (radius <= 0 || side < 0 || side > 3) return false;
    const std::int64_t w = std::int64_t(grown.right) - grown.left, h = std::int64_t(grown.bottom) - grown.top;
    const std::int64_t r = radius;
    if (side <= kBoardRoundBottom) return w > 2 * r && h > r;
    return w >= r && h >= 2 * r;
}

bool PreviewRoundingFits(const CRect& grown, int side, int radius) {
    if (radius <= 0 || side < 0 || side > 3) return false;
    const std::int64_t w = std::int64_t(grown.right) - grown.left, h = std::int64_t(grown.bottom) - grown.top;
    const std::int64_t r = radius;
    if (side <= kBoardRoundBottom) return 2 * r < w && r < h;
    return r < w && 2 * r < h;
}

bool BoardSideRoundsCorner(int side, int corner) {
    switch (side) {
    case kBoardRoundTop:
        return corner == 0 || corner == 1;
    case kBoardRoundBottom:
        return corner == 2 || corner == 3;
    case kBoardRoundLeft:
        return corner == 0 || corner == 3;
    case kBoardRoundRight:
        return corner == 1 || corner == 2;
    default:
        return false;
    }
}

CBoardPointList BoardCornerList(const CRect& grown, int side, int radius, bool rounded) {
    CBoardPointList out;
    const bool round = rounded && radius > 0;
    for (int corner = 0; corner < 4; ++corner) {
        const BoardCornerFrame f = BoardCornerAt(grown, corner, radius);
        if (!round || !BoardSideRoundsCorner(side, corner)) {
            out.push_back({f.corner, 16});
            continue;
        }
        out.push_back({f.first, 16});
        out.push_back({BoardArcMiddle(f, radius), 8});
        out.push_back({f.second, 16});
    }
    return out;
}

CPointList BoardPreviewOutline(const CRect& grown, int side, int radius, double tol) {
    CPointList out;
    const bool round = PreviewRoundingFits(grown, side, radius);
    for (int corner = 0; corner < 4; ++corner) {
        const BoardCornerFrame f = BoardCornerAt(grown, corner, radius);
        if (!round || !BoardSideRoundsCorner(side, corner)) {
            out.push_back(f.corner);
            continue;
        }
        CPointList arc;
        ArcThrough3PointsToPolylineEx(f.first, BoardArcMiddle(f, radius), f.second, arc, tol);
        out.insert(out.end(), arc.begin(), arc.end());
    }
    if (!out.empty()) out.push_back(out.front());
    return out;
}

std::vector<CBoardPointList> NotchShapePolylines(int kind, int depth, int width) {
    const int h = RoundToInt(width / 2.0);
    const CPoint O(0, 0), D(0, depth), R0(h, 0), L0(-h, 0), RD(h, depth), LD(-h, depth);
    switch (kind) {
    case 1:
        return {{{LD, 1}, {RD, 1}}, {{O, 1}, {D, 1}}};
    case 2:
        return {{{R0, 1}, {D, 1}, {L0, 1}}};
    case 3:
        if (depth > h) return {{{R0, 1}, {{h, depth - h}, 1}, {D, 8}, {{-h, depth - h}, 1}, {L0, 1}}};
        return {{{R0, 1}, {D, 1}, {L0, 1}}};
    case 4:
        return {{{O, 1}, {D, 1}}};
    case 5:
        return {{{R0, 1}, {RD, 1}, {LD, 1}, {L0, 1}}};
    default:
        return {};
    }
}

CBoardPointList RegularTemplateOutline(CPoint corner, int width, int height, int radius) {
    const CRect rect(corner.x, corner.y, SatAdd(corner.x, width), SatAdd(corner.y, height));
    const bool rounded = radius > 0 && std::int64_t(2) * radius < width && radius < height;
    return BoardCornerList(rect, kBoardRoundBottom, radius, rounded);
}
