#include "geometry/clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

const CPointList kBigSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

// The clipping as plainly stated: every crossing tries every piece in order.
std::vector<CPointList> NaiveClip(CPointList polyline, CPointList outline) {
    std::vector<CPointList> pieces;
    RemoveDuplicatePoints(polyline);
    if (outline.back() != outline.front()) outline.push_back(outline.front());
    RemoveDuplicatePoints(outline);
    if (outline.size() <= 3 || polyline.size() < 2) return pieces;
    pieces.push_back(polyline);
    CPointList crossings;
    IntersectPolylines(polyline, outline, crossings);
    for (CPoint x : crossings)
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            CPointList head, tail;
            if (!GetPolylineHead(kUpm, pieces[k], x, head) || !GetPolylineTail(kUpm, pieces[k], x, tail)) continue;
            if (head.size() < 2 || tail.size() < 2) continue;
            pieces[k] = head;
            pieces.push_back(tail);
            break;
        }
    std::vector<CPointList> kept;
    for (const CPointList& piece : pieces) {
        CPoint probe;
        if (piece.size() == 2) {
            MidPoint(piece[0], piece[1], probe);
        } else {
            double len = 0;
            PolylineLengthD(piece, len);
            PointAtDistanceFromPos(piece, 0, len / 2, &probe);
        }
        if (PointInPolygonArray(probe, outline.data(), int(outline.size())) == 1) kept.push_back(piece);
    }
    return kept;
}

TEST(ClipPolylineToOutline, KeepsExactlyThePiecesInside) {
    struct Case {
        const char* name;
        CPointList polyline;
        std::vector<CPointList> expected;
    };
    const Case cases[] = {
        {"wholly inside", {{100, 100}, {500, 200}, {900, 100}}, {{{100, 100}, {500, 200}, {900, 100}}}},
        {"wholly outside", {{1100, 100}, {1500, 200}}, {}},
        {"straight through", {{-500, 500}, {1500, 500}}, {{{0, 500}, {1000, 500}}}},
        {"in, out and in again",
         {{500, 500}, {500, 1500}, {700, 1500}, {700, 500}},
         {{{500, 500}, {500, 1000}}, {{700, 1000}, {700, 500}}}},
        {"along an edge is dropped", {{0, 0}, {1000, 0}}, {}},
        {"a single point gives nothing", {{500, 500}, {500, 500}}, {}},
    };
    for (const Case& c : cases) {
        CPointList polyline = c.polyline;
        std::vector<CPointList> out{{{9, 9}}};
        ClipPolylineToOutline(kUpm, polyline, kBigSquare, out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(ClipPolylineToOutline, DegenerateOutlineGivesNothing) {
    CPointList polyline{{-10, 5}, {10, 5}};
    std::vector<CPointList> out;
    ClipPolylineToOutline(kUpm, polyline, {{0, 0}, {0, 0}, {100, 0}}, out);
    EXPECT_TRUE(out.empty());
}

TEST(ClipPolylineToOutline, PieceEndsLieOnTheOutlineAndTheirMiddlesInside) {
    // A wave crossing a circle many times.
    CPointList circle, wave;
    for (int k = 0; k < 90; ++k)
        circle.push_back({int(std::lround(1000 * std::cos(k * M_PI / 45))), int(std::lround(1000 * std::sin(k * M_PI / 45)))});
    for (int x = -1500; x <= 1500; x += 10)
        wave.push_back({x, int(std::lround(1200 * std::sin(x / 150.0)))});
    std::vector<CPointList> out;
    ClipPolylineToOutline(kUpm, wave, circle, out);
    ASSERT_GE(out.size(), 4u);
    CPointList ring = circle;
    ring.push_back(circle.front());
    for (const CPointList& piece : out) {
        EXPECT_LE(DistancePointPolyline(piece.front(), ring), 1.5);
        EXPECT_LE(DistancePointPolyline(piece.back(), ring), 1.5);
        for (std::size_t k = 1; k + 1 < piece.size(); ++k) EXPECT_EQ(PointInPolygon(piece[k], circle), 1);
    }
}

TEST(ClipPolylineToOutline, AgreesWithThePlainRule) {
    std::mt19937 rng(11);
    for (int round = 0; round < 120; ++round) {
        std::uniform_int_distribution<int> coord(-200, 1200);
        CPointList polyline;
        for (int k = 0; k < 3 + round % 30; ++k) polyline.push_back({coord(rng), coord(rng)});
        // A star-shaped outline around the middle of the square.
        CPointList outline;
        std::uniform_int_distribution<int> radius(200, 700);
        for (int k = 0; k < 5 + round % 20; ++k) {
            const double a = 2 * M_PI * k / (5 + round % 20);
            const int r = radius(rng);
            outline.push_back({500 + int(std::lround(r * std::cos(a))), 500 + int(std::lround(r * std::sin(a)))});
        }
        CPointList copy = polyline;
        std::vector<CPointList> out;
        ClipPolylineToOutline(kUpm, copy, outline, out);
        ASSERT_EQ(out, NaiveClip(polyline, outline)) << "round " << round;
    }
}

TEST(ClipPolylineToOutline, ClosedLineStartingOnTheOutlineGivesOnePiecePerCrossingPair) {
    // Starts on the bottom edge, leaves through the right edge, comes back in
    // through it, leaves through the top and returns to its start from outside.
    const CPointList closed{{200, 0},     {200, 500},    {1500, 500},  {1500, 800},  {800, 800},
                            {800, 1500},  {-500, 1500},  {-500, -500}, {200, 0}};
    const std::vector<CPointList> expected{{{200, 0}, {200, 500}, {1000, 500}},
                                           {{1000, 800}, {800, 800}, {800, 1000}}};
    CPointList polyline = closed;
    std::vector<CPointList> out;
    ClipPolylineToOutline(kUpm, polyline, kBigSquare, out);
    EXPECT_EQ(out, expected);
}

TEST(ClipPolylineToOutline, ClosedWavyRingCutByACircleManyTimes) {
    // A closed ring of 4,000 points waving across a circle 80 times: every
    // crossing pair gives one piece inside, and the result is the plain rule's.
    CPointList ring, circle;
    for (int k = 0; k < 4000; ++k) {
        const double a = 2 * M_PI * k / 4000;
        const double r = 10000 + 1500 * std::sin(40 * a + 0.3);
        ring.push_back({int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))});
    }
    ring.push_back(ring.front());
    for (int k = 0; k < 500; ++k)
        circle.push_back({int(std::lround(10000 * std::cos(2 * M_PI * k / 500))),
                          int(std::lround(10000 * std::sin(2 * M_PI * k / 500)))});
    CPointList copy = ring;
    std::vector<CPointList> out;
    ClipPolylineToOutline(kUpm, copy, circle, out);
    EXPECT_EQ(out.size(), 40u);
    EXPECT_EQ(out, NaiveClip(ring, circle));
}

}  // namespace
