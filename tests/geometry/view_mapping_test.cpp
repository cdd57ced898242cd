#include <gtest/gtest.h>

#include "geometry/view_mapping.h"

namespace {

const CPlacementTurn kNoTurn{};

TEST(ViewMapping, RoundTripAndHalfPixelRounding) {
    EXPECT_EQ(ModelToViewPt({1000, -1000}, 25, 0, 0), CPoint(40, -40));
    EXPECT_EQ(ViewToModelPt({40, -40}, 25, 0, 0), CPoint(1000, -1000));
    struct Case { int model; double scale; int view; };
    const Case cases[] = {{12, 25, 0}, {13, 25, 1}, {-12, 25, 0}, {-13, 25, -1}, {25, 50, 1}, {-25, 50, -1}};
    for (const Case& c : cases) {
        int x = 99, y = 99;
        ModelToViewXY(c.model, 0, c.scale, 0, 0, x, y);
        EXPECT_EQ(x, c.view) << c.model << " at scale " << c.scale;
        EXPECT_EQ(y, 0);
    }
}

TEST(ViewMapping, ViewToModelRoundsTheProductBeforeAddingTheOrigin) {
    int x = 0, y = 0;
    ViewToModelXY(1, 1, 0.3, 7, 7, x, y);
    EXPECT_EQ(CPoint(x, y), CPoint(7, 7));
    ViewToModelXY(2, 2, 0.3, 7, 7, x, y);
    EXPECT_EQ(CPoint(x, y), CPoint(8, 8));
    // Sub-pixel positions are multiplied before they are rounded.
    EXPECT_EQ(ViewToModelPtD({0.4, -0.4}, 3, 0, 0), CPoint(1, -1));
}

TEST(ViewMapping, OriginMapsToZeroAndWholeStepsToWholePixels) {
    double x = 1, y = 1;
    ModelToViewD(123457, -98765, 7.3, 123457, -98765, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    for (int k = -3; k <= 3; ++k) EXPECT_EQ(ModelToViewPt({500 + 20 * k, 9}, 20, 500, 9), CPoint(k, 0));
}

TEST(ViewMapping, ExtremeModelPointsDoNotOverflow) {
    double x = 0, y = 0;
    ModelToViewD(2147483647, -2147483647, 1.0, -2147483647, 2147483647, x, y);
    EXPECT_DOUBLE_EQ(x, 4294967294.0);
    EXPECT_DOUBLE_EQ(y, -4294967294.0);
    EXPECT_EQ(ModelToViewPt({2147483647, 0}, 1.0, -2147483647, 0).x, 2147483646);   // clamped
}

TEST(ViewMapping, ZeroTurnEqualsThePlainMappingForEveryCentre) {
    const CPoint centres[] = {{0, 0}, {1234, -77}, {-5000, 5000}};
    for (CPoint c : centres) {
        CPlacementTurn turn{c.x, c.y, 0.0, 1.0};
        for (CPoint m : {CPoint(13, -13), CPoint(1001, 2999), CPoint(-37, 48)}) {
            EXPECT_EQ(ModelToViewRotatedPt(m, 25, 10, 20, turn), ModelToViewPt(m, 25, 10, 20));
            CDPoint d = ModelToViewRotatedPtD(m, 25, 10, 20, turn), e = ModelToViewPtD(m, 25, 10, 20);
            EXPECT_EQ(d, e);
            EXPECT_EQ(ViewToModelRotatedPt(m, 2.5, 10, 20, turn), ViewToModelPt(m, 2.5, 10, 20));
        }
    }
}

TEST(ViewMapping, QuarterTurnRotatesBeforeScaling) {
    CPlacementTurn quarter{0, 0, 1.0, 0.0};
    double x = 0, y = 0;
    ModelToViewRotatedD(100, 0, 10, 0, 0, quarter, x, y);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 10.0, 1e-12);
    // View to model turns the unrounded model point: 0.3 * 5 = 1.5 would
    // round to 2 first, but turned it lands on (-1.5, 1.5) -> (-2, 2).
    EXPECT_EQ(ViewToModelRotatedPt({5, 5}, 0.3, 0, 0, quarter), CPoint(-2, 2));
}

TEST(ViewMapping, ListFormsKeepOrderAndRepeatsAndEmptyTheOutput) {
    CPlacementTurn turn{50, 50, 0.6, 0.8};
    CPointList in = {{0, 0}, {100, 0}, {100, 0}, {0, 100}};
    CDPointList outD = {{9, 9}};
    ModelToViewRotatedList(in, 4, 0, 0, turn, outD);
    ASSERT_EQ(outD.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(outD[i], ModelToViewRotatedPtD(in[i], 4, 0, 0, turn));
    CPointList outP = {{1, 1}};
    ModelToViewRotatedPtList({}, 4, 0, 0, turn, outP);
    EXPECT_TRUE(outP.empty());
    ViewToModelRotatedList(in, 4, 0, 0, turn, outP);
    ASSERT_EQ(outP.size(), 4u);
    EXPECT_EQ(outP[1], outP[2]);
}

}  // namespace
