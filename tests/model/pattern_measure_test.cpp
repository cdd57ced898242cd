// Area and perimeter of pieces, and change propagation between elements.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_kinds.h"

namespace {

CPointList Rect(int l, int t, int r, int b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }

CPointList Reversed(CPointList list) {
    std::reverse(list.begin(), list.end());
    return list;
}

const CPointList kLShape = {{0, 0}, {4000, 0}, {4000, 1000}, {1000, 1000}, {1000, 3000}, {0, 3000}};

TEST(PatternMeasure, AreaAndPerimeterAreExact) {
    struct Case {
        const char* name;
        CPointList net, cut;
        double netArea, cutArea, netPerimeter, cutPerimeter;
    };
    const Case cases[] = {
        {"rectangle", Rect(0, 0, 4000, 3000), Rect(-100, -100, 4100, 3100), 12e6, 13.44e6, 14000, 14800},
        {"clockwise rectangle", Reversed(Rect(0, 0, 4000, 3000)), {}, 12e6, 12e6, 14000, 14000},
        {"L-shape", kLShape, {}, 6e6, 6e6, 14000, 14000},
        // The line with the larger area is the cut line whichever slot holds it.
        {"swapped lines", Rect(-100, -100, 4100, 3100), Rect(0, 0, 4000, 3000), 12e6, 13.44e6, 14000, 14800},
    };
    for (const Case& c : cases) {
        auto style = MakeStyle(2);
        CGPattern pattern(style.get());
        TestElement* outline = AddElement(&pattern, kOutline);
        outline->outline = c.net;
        outline->cut = c.cut;
        EXPECT_DOUBLE_EQ(pattern.GetArea(1, 0), c.netArea) << c.name;
        EXPECT_DOUBLE_EQ(pattern.GetArea(1, 1), c.cutArea) << c.name;
        EXPECT_DOUBLE_EQ(pattern.GetPerimeter(1, 0), c.netPerimeter) << c.name;
        EXPECT_DOUBLE_EQ(pattern.GetPerimeter(1, 1), c.cutPerimeter) << c.name;
    }
}

TEST(PatternMeasure, InnerOutlinesAreHolesDoubledOnSymmetricPieces) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    AddElement(&pattern, kOutline)->outline = Rect(0, 0, 4000, 3000);
    TestElement* hole = AddElement(&pattern, kInnerOutline);
    hole->outline = Rect(1000, 1000, 2000, 1500);
    hole->cut = Rect(1100, 1100, 1900, 1400);   // the cut line of a hole lies inside it
    EXPECT_DOUBLE_EQ(pattern.GetArea(0, 0), 12e6 - 500000);
    EXPECT_DOUBLE_EQ(pattern.GetArea(0, 1), 12e6 - 800 * 300);
    EXPECT_DOUBLE_EQ(pattern.GetPerimeter(0, 0), 14000 + 3000);
    EXPECT_DOUBLE_EQ(pattern.GetPerimeter(0, 1), 14000 + 2200);

    CGDPoint* p1 = AddPoint(&pattern, {0, 0});
    CGDPoint* p2 = AddPoint(&pattern, {0, 3000});
    pattern.SetSymmetryAxis(p1, p2);
    EXPECT_DOUBLE_EQ(pattern.GetArea(0, 0), 12e6 - 2 * 500000);
    EXPECT_DOUBLE_EQ(pattern.GetPerimeter(0, 0), 14000 + 2 * 3000);
}

TEST(PatternMeasure, NothingToMeasureGivesZero) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    AddElement(&pattern, kText);
    EXPECT_EQ(pattern.GetArea(0, 0), 0.0);
    EXPECT_EQ(pattern.GetPerimeter(0, 1), 0.0);
    EXPECT_FALSE(pattern.IsPointInPiece(0, {1, 1}));
}

TEST(PatternMeasure, PointInPieceFollowsTheLShape) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    AddElement(&pattern, kOutline)->outline = kLShape;
    EXPECT_TRUE(pattern.IsPointInPiece(0, {500, 2500}));
    EXPECT_TRUE(pattern.IsPointInPiece(0, {3500, 500}));
    EXPECT_FALSE(pattern.IsPointInPiece(0, {3000, 2000}));   // the notch of the L
}

TEST(ChangePropagation, AttachmentCycleTerminatesAndReachesEveryMember) {
    auto style = MakeStyle(2);
    CGPattern pattern(style.get());
    TestElement* a = AddElement(&pattern, kOutline);
    TestElement* b = AddElement(&pattern, kNotch);
    TestElement* c = AddElement(&pattern, kAssistantLine);
    TestElement* bystander = AddElement(&pattern, kText);
    // a -> b -> c -> a: each follows the one before it.
    b->follows = {a};
    c->follows = {b};
    a->follows = {c};
    pattern.NotifyElementChanged(a, 1);
    EXPECT_EQ(a->changeCount, 1);
    EXPECT_EQ(b->changeCount, 1);
    EXPECT_EQ(c->changeCount, 1);
    EXPECT_EQ(bystander->changeCount, 0);
    // A second change starts afresh.
    pattern.NotifyElementChanged(b, 1);
    EXPECT_EQ(a->changeCount, 2);
    EXPECT_EQ(b->changeCount, 2);
    EXPECT_EQ(c->changeCount, 2);
}

TEST(ChangePropagation, SelfAttachmentTerminates) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    TestElement* a = AddElement(&pattern, kNotch);
    a->follows = {a};
    pattern.NotifyElementChangedForSize(0, a, 1);
    EXPECT_EQ(a->changeCount, 1);
}

}  // namespace
