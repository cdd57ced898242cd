// A dimension measures along its piece curve and tells on which side of
// its measured line a point lies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/units.h"
#include "model/model_state.h"
#include "model/mtm_rule.h"
#include "test_kinds.h"

namespace {

struct MTMDimension : ::testing::Test {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));

    // A closed outline: a 10000 x 5000 rectangle, run clockwise on screen.
    TestElement* Rectangle() {
        TestElement* e = AddElement(pattern, kOutline);
        e->outline = {{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}};
        return e;
    }
    // An internal line showing an open structure curve through the points.
    TestElement* Line(std::vector<CGDPoint*> points) {
        TestElement* e = AddElement(pattern, kAssistantLine);
        e->designElement = AddCurve(pattern, std::move(points));
        return e;
    }
};

TEST_F(MTMDimension, AlongACurveMeasuresThePartBetweenThePoints) {
    CGDPoint* corner = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* side = AddPoint(pattern, CPoint(10000, 2000));
    CGDPoint* apex = AddPoint(pattern, CPoint(3000, 4000));
    CGDPoint* last = AddPoint(pattern, CPoint(6000, 0));
    TestElement* outline = Rectangle();
    TestElement* line = Line({corner, apex, last});
    struct Case {
        const char* name;
        CGDPoint *a, *b;
        CGPPrimitive* element;
        int expected;
    };
    const Case cases[] = {
        {"closed: forward from the corner", corner, side, outline, 12000},
        {"closed: forward the other way round", side, corner, outline, 18000},
        {"open: the whole line", corner, last, line, 10000},
        {"open: from its middle", apex, last, line, 5000},
        {"no curve", corner, side, nullptr, 0},
        {"a point off the curve", corner, apex, outline, 0},
    };
    for (const Case& c : cases) {
        CGMTMDimension dim(kMTMAlongCurve, pattern);
        dim.Set(c.a, c.b, c.element, "");
        EXPECT_EQ(dim.MeasureLength(1), c.expected) << c.name;
    }
    CGMTMDimension dim(kMTMAlongCurve, pattern);
    dim.Set(corner, last, line, "");
    std::vector<int> all;
    dim.MeasureAllSizes(all);
    EXPECT_EQ(all, (std::vector<int>{10000, 10000}));
}

TEST_F(MTMDimension, SignedMeasuresGiveTheDistanceWithTheSide) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(pattern, CPoint(30, 100));
    CGDPoint* end = AddPoint(pattern, CPoint(10000, 0));
    TestElement* line = Line({a, end});
    struct Case {
        const char* name;
        int type;
        CGDPoint* to;
        CGPPrimitive* element;
        CPoint one, other;   // mirror images across the measured line
        int distance;
    };
    const Case cases[] = {
        {"vertical: the line runs straight down from the start", kMTMVertical, b, nullptr, {50, 20}, {-50, 20}, 50},
        {"horizontal: the line runs level from the start", kMTMHorizontal, b, nullptr, {10, 70}, {10, -70}, 70},
        {"straight: the line through both points", kMTMStraight, b, nullptr, {100, -30}, {-100, 30}, 104},
        {"along a curve: the part between the points", kMTMAlongCurve, end, line, {5000, 300}, {5000, -300}, 300},
    };
    for (const Case& c : cases) {
        CGMTMDimension dim(c.type, pattern);
        dim.Set(a, c.to, c.element, "");
        const int one = dim.MeasureSigned(1, c.one), other = dim.MeasureSigned(1, c.other);
        EXPECT_EQ(std::abs(one), c.distance) << c.name;
        EXPECT_EQ(other, -one) << c.name;
    }
    // Below the start, right of the vertical line is right of the straight
    // line to a point straight below too.
    CGDPoint* below = AddPoint(pattern, CPoint(0, 100));
    CGMTMDimension vertical(kMTMVertical, pattern), straight(kMTMStraight, pattern);
    vertical.Set(a, b, nullptr, "");
    straight.Set(a, below, nullptr, "");
    EXPECT_EQ(vertical.MeasureSigned(1, CPoint(40, 50)), straight.MeasureSigned(1, CPoint(40, 50)));
}

TEST_F(MTMDimension, SignedMeasuresWithoutALineAreZero) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* same = AddPoint(pattern, CPoint(0, 0));
    TestElement* line = Line({a, same});
    CGMTMDimension along(kMTMAlongCurve, pattern), other(3, pattern), lone(kMTMStraight, pattern);
    along.Set(a, same, line, "");
    other.Set(a, same, nullptr, "");
    lone.Set(a, nullptr, nullptr, "");
    EXPECT_EQ(along.MeasureSigned(0, CPoint(40, 50)), 0);
    EXPECT_EQ(other.MeasureSigned(0, CPoint(40, 50)), 0);
    EXPECT_EQ(lone.MeasureSigned(0, CPoint(40, 50)), 0);
}

TEST_F(MTMDimension, TheDimensionLineRunsBesideTheMeasuredPathWithArrows) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(pattern, CPoint(30, 100));
    struct Case {
        const char* name;
        int type, offset;
        CPointList line;
    };
    const Case cases[] = {
        {"vertical on the path", kMTMVertical, 0, {{0, 0}, {0, 100}}},
        {"horizontal on the path", kMTMHorizontal, 0, {{0, 0}, {30, 0}}},
        {"vertical, offset one way", kMTMVertical, 20, {{20, 0}, {20, 100}}},
        {"vertical, offset the other way", kMTMVertical, -20, {{-20, 0}, {-20, 100}}},
    };
    for (const Case& c : cases) {
        CGMTMDimension dim(c.type, pattern);
        dim.Set(a, b, nullptr, "");
        dim.SetLineOffset(c.offset);
        CPointList line = dim.GetLine(1).line;
        // Which side a sign goes to is the offset's business; both signs
        // must give mirror images.
        if (c.offset < 0 && !line.empty() && line[0].x > 0)
            for (CPoint& p : line) p.x = -p.x;
        if (c.offset > 0 && !line.empty() && line[0].x < 0)
            for (CPoint& p : line) p.x = -p.x;
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(dim.GetLine(1).startArrow.size(), 3u) << c.name;
        EXPECT_EQ(dim.GetLine(1).startArrow[1], dim.GetLine(1).line.front()) << c.name;
        EXPECT_EQ(dim.GetLine(1).endArrow[1], dim.GetLine(1).line.back()) << c.name;
    }
    CGMTMDimension plus(kMTMVertical, pattern), minus(kMTMVertical, pattern);
    plus.Set(a, b, nullptr, "");
    minus.Set(a, b, nullptr, "");
    plus.SetLineOffset(20);
    minus.SetLineOffset(-20);
    EXPECT_EQ(plus.GetLine(1).line[0].x, -minus.GetLine(1).line[0].x);
    EXPECT_NE(plus.GetLine(1).line[0].x, 0);
}

TEST_F(MTMDimension, ArrowsAreASixthOfAShortLineAndTwentyMillimetresOtherwise) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    const std::pair<int, double> cases[] = {{11999, 11999 / 6.0}, {12000, 2000.0}, {50000, 2000.0}};
    for (auto [length, arrow] : cases) {
        CGDPoint* b = AddPoint(pattern, CPoint(length, 0));
        CGMTMDimension dim(kMTMStraight, pattern);
        dim.Set(a, b, nullptr, "");
        const CPointList& head = dim.GetLine(0).startArrow;
        ASSERT_EQ(head.size(), 3u);
        const double flank = std::hypot(double(head[0].x - head[1].x), double(head[0].y - head[1].y));
        EXPECT_NEAR(flank, arrow, 1.5) << length;
        // The flanks open 15 degrees to either side of the line.
        EXPECT_NEAR(std::fabs(double(head[0].y)), arrow * std::sin(0.26179938779916667), 1.5) << length;
        EXPECT_EQ(head[0].y, -head[2].y) << length;
    }
}

TEST_F(MTMDimension, TheTextIsTheFormulaOrTheMeasuredLength) {
    CModelSettings saved = ModelSettings();
    ModelSettings().displayUnit = 2;
    ModelSettings().displayPrecision = 10;
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(pattern, CPoint(12500, 0));
    CGMTMDimension measured(kMTMStraight, pattern), given(kMTMStraight, pattern);
    measured.Set(a, b, nullptr, "");
    given.Set(a, b, nullptr, "10");
    EXPECT_EQ(measured.GetLine(0).text, FormatLength(12500, 100, 2, 10));
    EXPECT_EQ(given.GetLine(0).text, "10");
    ModelSettings() = saved;
}

TEST_F(MTMDimension, TheLineAndItsArrowsAreHitAndBounded) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(pattern, CPoint(60000, 0));
    CGMTMDimension dim(kMTMHorizontal, pattern);
    dim.Set(a, b, nullptr, "");
    CPoint nearest;
    double distance = 0.0;
    EXPECT_TRUE(dim.HitTest(0, CPoint(30000, 4), 5.0, nearest, distance));
    EXPECT_EQ(nearest, CPoint(30000, 0));
    const CPoint flank = dim.GetLine(0).startArrow[0];
    EXPECT_TRUE(dim.HitTest(0, flank, 1.0, nearest, distance));
    EXPECT_FALSE(dim.HitTest(0, CPoint(30000, 3000), 5.0, nearest, distance));
    EXPECT_EQ(distance, std::numeric_limits<double>::max());
    // The arrow flanks reach beyond the line on both sides.
    const CRect r = dim.GetPlacedRect(0, CPoint(), 0.0, 1.0, CPoint(0, 0));
    EXPECT_LT(r.top, -400);
    EXPECT_GT(r.bottom, 400);
    EXPECT_EQ(r.left, 0);
    // A dimension along a curve with its ends together has no line.
    TestElement* line = Line({a, a});
    CGMTMDimension along(kMTMAlongCurve, pattern);
    along.Set(a, a, line, "");
    EXPECT_TRUE(along.GetLine(0).line.empty());
    EXPECT_TRUE(along.GetLine(0).startArrow.empty());
    EXPECT_FALSE(along.HitTest(0, CPoint(), 5.0, nearest, distance));
}

}  // namespace
