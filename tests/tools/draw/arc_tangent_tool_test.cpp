// Tangents to circles and arcs: the constructions over tables of circles,
// then the tool from a point, from an arc, between two circles, and with
// one circle picked twice.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/draw/arc_tangent_geometry.h"
#include "tools/draw/arc_tangent_tool.h"
#include "../tool_harness.h"

namespace {

double TangentTestGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// Whether the line a-b touches the circle at a: the radius to a is as long
// as the circle's and stands square on the line.
void ExpectTouches(const CTangentCircle& c, CPoint a, CPoint b) {
    EXPECT_NEAR(TangentTestGap(c.centre, a), c.radius, 2.0);
    const double rx = a.x - c.centre.x, ry = a.y - c.centre.y, lx = b.x - a.x, ly = b.y - a.y;
    const double len = std::hypot(lx, ly);
    if (len > 0) EXPECT_NEAR((rx * lx + ry * ly) / (c.radius * len), 0.0, 0.005);
}

struct ArcTangentFixture : CToolHarness {
    CTArcTangent* tangent = Use<CTArcTangent>();
    // A full circle of arc points about the centre.
    CGDCurve* AddCircle(CPoint centre, int r) {
        CGDCurve* c = AddLine({AddPoint(centre + CPoint(r, 0)), AddPoint(centre + CPoint(-r / 2, static_cast<int>(std::lround(r * 0.866)))),
                               AddPoint(centre + CPoint(-r / 2, -static_cast<int>(std::lround(r * 0.866))))},
                              1);
        for (int i = 0; i < 3; ++i) c->GetCtrlPointAt(i)->kind = 8;
        c->Recalc();
        return c;
    }
    std::vector<CPoint> NewLineEnds(CGDCurve* except1, CGDCurve* except2 = nullptr) const {
        for (CGDCurve* c : Curves())
            if (c != except1 && c != except2) return CToolHarness::CtrlPositions(c, 0);
        return {};
    }
};

}  // namespace

TEST(ArcTangentGeometry, TangentsFromAPoint) {
    const CTangentCircle circle{{0, 0}, 500};
    const auto lines = TangentsFromPoint(circle, {1000, 0});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, CPoint(250, 433));
    EXPECT_EQ(lines[1].first, CPoint(250, -433));
    for (const auto& l : lines) ExpectTouches(circle, l.first, l.second);
    EXPECT_TRUE(TangentsFromPoint(circle, {100, 100}).empty());
    // On the circle: both tangent points are the point itself.
    const auto on = TangentsFromPoint(circle, {0, 500});
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].first, CPoint(0, 500));
    EXPECT_EQ(on[1].first, CPoint(0, 500));
}

TEST(ArcTangentGeometry, CommonTangentsByHowTheCirclesLie) {
    struct {
        const char* name;
        CTangentCircle c1, c2;
        std::size_t count;
    } cases[] = {
        {"separate: four", {{0, 0}, 500}, {{2000, 0}, 300}, 4},
        {"small one first: four", {{2000, 0}, 300}, {{0, 0}, 500}, 4},
        {"equal radii: four", {{0, 0}, 400}, {{0, 3000}, 400}, 4},
        {"overlapping: the outer two", {{0, 0}, 500}, {{600, 0}, 300}, 2},
        {"one inside the other: none", {{0, 0}, 1000}, {{100, 0}, 200}, 0},
        {"the same circle twice: none", {{700, 700}, 400}, {{700, 700}, 400}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = CommonTangents(c.c1, c.c2);
        ASSERT_EQ(lines.size(), c.count);
        for (const auto& l : lines) {
            ExpectTouches(c.c1, l.first, l.second);
            ExpectTouches(c.c2, l.second, l.first);
        }
    }
}

TEST(ArcTangentGeometry, AThreePointArcKeepsTangentPointsOnItsSide) {
    const CPointList arc = {{-500, 0}, {0, -500}, {500, 0}};
    EXPECT_TRUE(IsOnTangentArc(arc, false, {-354, -354}));
    EXPECT_FALSE(IsOnTangentArc(arc, false, {0, 500}));
    EXPECT_TRUE(IsOnTangentArc(arc, true, {0, 500}));
    CTangentCircle circle;
    EXPECT_TRUE(TangentCircleOf(arc, circle));
    EXPECT_EQ(circle.centre, CPoint(0, 0));
    EXPECT_EQ(circle.radius, 500);
    EXPECT_FALSE(TangentCircleOf({{0, 0}, {100, 0}, {200, 0}}, circle));   // collinear
}

TEST(ArcTangentTool, FromACircleToAPointTheTangentNearerTheCircleClickIsMade) {
    ArcTangentFixture f;
    CGDCurve* circle = f.AddCircle({0, 0}, 1000);
    f.Click({0, 1000});
    ASSERT_EQ(f.tangent->GetStep(), 1);
    f.Move({3000, 0});
    ASSERT_EQ(f.tangent->GetTangentLine().size(), 2u);
    EXPECT_GT(f.tangent->GetTangentLine()[0].y, 0);
    f.Click({3000, 0});
    const auto ends = f.NewLineEnds(circle);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1], CPoint(3000, 0));
    EXPECT_NEAR(ends[0].x, 333, 40);
    EXPECT_NEAR(ends[0].y, 943, 40);
    CPointList drawn;
    circle->CalcPoints(0, drawn);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), ends[0]), drawn.end());   // on a vertex as drawn
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.tangent->GetStep(), 0);
}

TEST(ArcTangentTool, BetweenTwoCirclesTheTangentNearestBothClicksIsMade) {
    ArcTangentFixture f;
    CGDCurve* a = f.AddCircle({0, 0}, 1000);
    CGDCurve* b = f.AddCircle({4000, 0}, 600);
    f.Click({0, -1000});
    f.Click({4000, -600});
    const auto ends = f.NewLineEnds(a, b);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_LT(ends[0].y, -900);   // the outer tangent below both circles
    EXPECT_LT(ends[1].y, -500);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(ArcTangentTool, OneCirclePickedTwiceOrEscMakesNothing) {
    ArcTangentFixture f;
    f.AddCircle({0, 0}, 1000);
    const int before = f.style->GetDesignElementCount();
    f.Click({0, 1000});
    f.Move({0, -1000});
    EXPECT_TRUE(f.tangent->GetTangentLine().empty());
    f.Click({0, -1000});
    EXPECT_EQ(f.tangent->GetStep(), 0);
    f.Click({0, 1000});
    f.Move({3000, 0});
    f.Esc();
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    EXPECT_EQ(f.UndoSteps(), 0);
}
