#include <cmath>

#include <gtest/gtest.h>

#include "templates/board/board_geometry.h"

TEST(BoardGeometry, GrowMovesEachEdgeOutByItsSpacing) {
    const CBoardSpacing s{10, 20, 30, 40, 0, 0};
    EXPECT_EQ(GrowBoardRect(CRect(0, 0, 100, 60), s), CRect(-30, -10, 140, 80));
    // A rectangle given the wrong way round is normalised first.
    EXPECT_EQ(GrowBoardRect(CRect(100, 60, 0, 0), s), CRect(-30, -10, 140, 80));
}

TEST(BoardGeometry, RoundingFitsTheBoardAndThePreviewByTheirOwnRules) {
    struct Case {
        int side, radius, width, height;
        bool board, preview;
    };
    const Case cases[] = {
        {0, 20, 40, 100, false, false},   // 40 is not more than 2 x 20
        {0, 20, 41, 21, true, true},
        {0, 20, 41, 20, false, false},   // the height must exceed r
        {1, 20, 41, 21, true, true},
        {2, 20, 20, 40, true, false},    // equality is enough for the board's sides 2 and 3
        {3, 20, 19, 40, false, false},
        {2, 20, 20, 39, false, false},
        {2, 20, 21, 41, true, true},
        {0, 0, 100, 100, false, false},  // no radius, no rounding
        {4, 10, 100, 100, false, false}, // no such side
    };
    for (const Case& c : cases) {
        const CRect r(0, 0, c.width, c.height);
        EXPECT_EQ(BoardRoundingFits(r, c.side, c.radius), c.board) << c.side << " " << c.radius << " " << c.width;
        EXPECT_EQ(PreviewRoundingFits(r, c.side, c.radius), c.preview) << c.side << " " << c.radius << " " << c.width;
    }
}

TEST(BoardGeometry, CornerListsRoundTheTwoCornersOfTheSide) {
    const CRect r(0, 0, 100, 60);
    using L = CBoardPointList;
    struct Case {
        int side;
        bool rounded;
        L expected;
    };
    const Case cases[] = {
        {0, true, L{{{0, 10}, 16}, {{3, 3}, 8}, {{10, 0}, 16}, {{90, 0}, 16}, {{97, 3}, 8}, {{100, 10}, 16},
                    {{100, 60}, 16}, {{0, 60}, 16}}},
        {1, true, L{{{0, 0}, 16}, {{100, 0}, 16}, {{100, 50}, 16}, {{97, 57}, 8}, {{90, 60}, 16}, {{10, 60}, 16},
                    {{3, 57}, 8}, {{0, 50}, 16}}},
        {2, true, L{{{0, 10}, 16}, {{3, 3}, 8}, {{10, 0}, 16}, {{100, 0}, 16}, {{100, 60}, 16}, {{10, 60}, 16},
                    {{3, 57}, 8}, {{0, 50}, 16}}},
        {3, true, L{{{0, 0}, 16}, {{90, 0}, 16}, {{97, 3}, 8}, {{100, 10}, 16}, {{100, 50}, 16}, {{97, 57}, 8},
                    {{90, 60}, 16}, {{0, 60}, 16}}},
        {0, false, L{{{0, 0}, 16}, {{100, 0}, 16}, {{100, 60}, 16}, {{0, 60}, 16}}},
    };
    for (const Case& c : cases) EXPECT_EQ(BoardCornerList(r, c.side, 10, c.rounded), c.expected) << c.side;
    // A radius of 0 gives the four corners whatever the side and the flag.
    EXPECT_EQ(BoardCornerList(r, 1, 0, true).size(), 4u);
}

TEST(BoardGeometry, PreviewIsClosedAndItsArcsKeepTheRadius) {
    const CRect r(0, 0, 1000, 600);
    const CPointList square = BoardPreviewOutline(r, 0, 600, 0.5);   // 2 x 600 is not below 1000
    EXPECT_EQ(square, (CPointList{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}}));

    const CPointList rounded = BoardPreviewOutline(r, 0, 100, 0.5);
    ASSERT_GT(rounded.size(), 10u);
    EXPECT_EQ(rounded.front(), rounded.back());
    int onArcs = 0;
    for (CPoint p : rounded) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 1000 && p.y >= 0 && p.y <= 600) << p.x << "," << p.y;
        EXPECT_NE(p, CPoint(0, 0));   // the rounded corners are cut off
        EXPECT_NE(p, CPoint(1000, 0));
        for (CPoint c : {CPoint(100, 100), CPoint(900, 100)})
            if (p.y < 100 && std::abs(p.x - c.x) < 100) {
                EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), 100.0, 1.5);
                ++onArcs;
            }
    }
    EXPECT_GT(onArcs, 6);
    // The bottom corners stay square.
    EXPECT_NE(std::find(rounded.begin(), rounded.end(), CPoint(1000, 600)), rounded.end());
    EXPECT_NE(std::find(rounded.begin(), rounded.end(), CPoint(0, 600)), rounded.end());
}

TEST(BoardGeometry, NotchShapesFollowTheirKind) {
    using L = CBoardPointList;
    struct Case {
        int kind, depth, width;
        std::vector<L> expected;
    };
    const Case cases[] = {
        {1, 50, 40, {L{{{-20, 50}, 1}, {{20, 50}, 1}}, L{{{0, 0}, 1}, {{0, 50}, 1}}}},
        {2, 60, 40, {L{{{20, 0}, 1}, {{0, 60}, 1}, {{-20, 0}, 1}}}},
        {3, 30, 60, {L{{{30, 0}, 1}, {{0, 30}, 1}, {{-30, 0}, 1}}}},   // not deeper than half its width: a V
        {3, 40, 60, {L{{{30, 0}, 1}, {{30, 10}, 1}, {{0, 40}, 8}, {{-30, 10}, 1}, {{-30, 0}, 1}}}},
        {4, 50, 40, {L{{{0, 0}, 1}, {{0, 50}, 1}}}},
        {5, 50, 5, {L{{{3, 0}, 1}, {{3, 50}, 1}, {{-3, 50}, 1}, {{-3, 0}, 1}}}},   // half of 5 rounds to 3
        {6, 50, 40, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(NotchShapePolylines(c.kind, c.depth, c.width), c.expected) << c.kind;
}

TEST(BoardGeometry, RegularTemplateRoundsTheBottomCornersWhenTheRadiusFits) {
    const CBoardPointList rounded = RegularTemplateOutline(CPoint(0, 0), 1000, 500, 100);
    std::vector<int> kinds;
    for (const CBoardPoint& p : rounded) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<int>{16, 16, 16, 8, 16, 16, 8, 16}));
    EXPECT_EQ(rounded[2].pt, CPoint(1000, 400));
    EXPECT_EQ(rounded[4].pt, CPoint(900, 500));
    // 2R = W: square corners.
    EXPECT_EQ(RegularTemplateOutline(CPoint(5, 5), 500, 500, 250),
              (CBoardPointList{{{5, 5}, 16}, {{505, 5}, 16}, {{505, 505}, 16}, {{5, 505}, 16}}));
}

TEST(BoardGeometry, StoredTenThousandthsBecomeInternalUnits) {
    EXPECT_EQ(UnitsFromTenThousandths(30000, 10), 30);    // 3 mm
    EXPECT_EQ(UnitsFromTenThousandths(25000, 100), 250);  // 2.5 mm
    EXPECT_EQ(UnitsFromTenThousandths(-5, 10), 0);
}
