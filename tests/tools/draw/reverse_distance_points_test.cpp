#include "tools/draw/reverse_distance_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/marks/piece_point.h"
#include "tests/tools/base/helper_fixture.h"

namespace {

constexpr int kReverseUpm = 100;

struct ReverseCase {
    std::string name;
    CPointList line;
    CPoint first, cursor;
    bool secondTaken;
    int distance;
    int result;
    CPoint a, b;
    int distanceAfter;
};

TEST(ReverseDistancePoints, TableOfLines) {
    const CPointList open{{0, 0}, {10000, 0}};
    const CPointList square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    const std::vector<ReverseCase> cases = {
        {"follows the cursor", open, {3000, 0}, {5000, 0}, false, 0, 1, {5000, 0}, {1000, 0}, 2000},
        {"typed distance, one side beyond the end", open, {3000, 0}, {5000, 0}, true, 4000, 1, {7000, 0},
         {-1000, 0}, 4000},
        {"zero distance gives P1 twice", open, {3000, 0}, {3000, 0}, true, 0, 1, {3000, 0}, {3000, 0}, 0},
        {"P1 at an end: the other point on the extension", open, {0, 0}, {2500, 0}, false, 0, 1, {2500, 0},
         {-2500, 0}, 2500},
        {"P1 off the line", open, {3000, 500}, {5000, 0}, false, 0, -2, {5000, 0}, {0, 0}, 0},
        {"no line", {}, {3000, 0}, {5000, 0}, false, 0, 0, {5000, 0}, {0, 0}, 0},
        {"closed line both ways", square, {500, 0}, {0, 0}, true, 700, 1, {1000, 200}, {0, 200}, 700},
        {"closed line past half the perimeter folds back", square, {500, 0}, {0, 0}, true, 2500, 1, {1000, 1000},
         {0, 1000}, 2500},
    };
    for (const auto& c : cases) {
        CReverseDistancePoints r;
        r.line = c.line;
        r.first = c.first;
        r.cursor = c.cursor;
        r.secondTaken = c.secondTaken;
        r.second = c.cursor;
        r.distance = c.distance;
        EXPECT_EQ(ComputeReversePoints(kReverseUpm, r), c.result) << c.name;
        EXPECT_EQ(r.a, c.a) << c.name;
        EXPECT_EQ(r.b, c.b) << c.name;
        EXPECT_EQ(r.distance, c.distanceAfter) << c.name;
    }
}

TEST(ReverseDistancePoints, ExtendedPointAndTotals) {
    const CPointList part{{0, 0}, {1000, 0}};
    CPoint out{-7, -7};
    EXPECT_FALSE(PointAtLengthExtended(kReverseUpm, part, 1000, out));
    EXPECT_TRUE(PointAtLengthExtended(kReverseUpm, part, 400, out));
    EXPECT_EQ(out, CPoint(400, 0));
    EXPECT_TRUE(PointAtLengthExtended(kReverseUpm, part, 1500, out));
    EXPECT_EQ(out, CPoint(1500, 0));
    EXPECT_TRUE(PointAtLengthExtended(kReverseUpm, part, -300, out));
    EXPECT_EQ(out, CPoint(1300, 0));
    // A part shorter than the 0.1 mm run-up has no direction.
    EXPECT_FALSE(PointAtLengthExtended(kReverseUpm, {{0, 0}, {3, 0}}, 50, out));
    EXPECT_FALSE(PointAtLengthExtended(kReverseUpm, {{5, 5}, {5, 5}}, 50, out));
    EXPECT_EQ(ReverseDistanceFromTotal(5), 3);
    EXPECT_EQ(ReverseDistanceFromTotal(4), 2);
    EXPECT_EQ(ReverseDistanceFromTotal(-5), -3);
}

TEST(ReverseDistancePoints, PointsOnAPieceGetPieceMarks) {
    auto style = MakeHelperStyle(3);
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    const int elements = piece->GetElementCount();
    std::vector<CGDPoint*> made;
    CreateReversePoints(style.get(), piece, {100, 0}, {900, 0}, {0, 2}, made);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->GetPosition(1), CPoint(900, 0));
    EXPECT_EQ(piece->GetElementCount(), elements + 2);
    const CGPPrimitive* mark = piece->GetElementAt(elements);
    EXPECT_EQ(mark->GetAnchor(), made[0]);
    EXPECT_TRUE(piece->IsSizeElement(0, mark));
    EXPECT_FALSE(piece->IsSizeElement(1, mark));
    EXPECT_TRUE(piece->IsSizeElement(2, mark));

    const int designBefore = style->GetDesignElementCount();
    CreateReversePoints(style.get(), nullptr, {1, 1}, {2, 2}, {}, made);
    EXPECT_EQ(style->GetDesignElementCount(), designBefore + 2);
}

}  // namespace
