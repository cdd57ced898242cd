// The corner points of the cutting line per size and their matching to the
// base size.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "model/seam/size_outline_points.h"

namespace {

// 100 units per mm: a 60 x 40 mm rectangle, 1 cm seam of version 103.
struct OutlinePointsFixture : CurveFixture {
    CGPOutline* outline = nullptr;
    OutlinePointsFixture() : CurveFixture(2) {
        outline = AddCorners({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}});
        // The second size is 10 mm wider.
        for (int i : {1, 2}) outline->GetCtrlPointByIndex(i)->m_pPoint->SetPosition(1, {7000, i == 1 ? 0 : 4000});
        for (int i = 0; i < 4; ++i) SetSeam(outline, i, 1000, 1000, 1, 0, 103);
    }
    CGPCtrlPoint* Ctrl(int i) const { return outline->GetCtrlPointByIndex(i); }
};

}  // namespace

TEST(SizeOutlinePoints, ARectangleGivesOneCuttingCornerPerControlPointInEverySize) {
    OutlinePointsFixture f;
    struct Case {
        int size;
        std::vector<CPoint> corners;
    };
    const Case cases[] = {
        {0, {{-1000, -1000}, {7000, -1000}, {7000, 5000}, {-1000, 5000}}},
        {1, {{-1000, -1000}, {8000, -1000}, {8000, 5000}, {-1000, 5000}}},
    };
    for (const Case& c : cases) {
        COutlinePointRecs recs;
        CollectSizeOutline(c.size, f.outline, recs);
        ASSERT_EQ(recs.size(), 4u) << c.size;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(recs[i].pt, c.corners[i]) << c.size << " " << i;
            EXPECT_EQ(recs[i].pCtrlPoint, f.Ctrl(i));
            EXPECT_EQ(recs[i].bOnCtrlPoint, 0);
        }
    }
}

TEST(SizeOutlinePoints, ACurveWithoutSeamGivesNoPoints) {
    CurveFixture f;
    CGPOutline* plain = f.AddCorners({{0, 0}, {6000, 0}, {6000, 4000}});
    COutlinePointRecs recs{{CPoint(1, 1), 0, nullptr}};
    CollectSizeOutline(0, plain, recs);
    EXPECT_TRUE(recs.empty());
    CollectSizeOutline(0, nullptr, recs);
    EXPECT_TRUE(recs.empty());
}

TEST(SizeOutlinePoints, NearPointsOfTwoControlPointsKeepTheFirstUnlessItIsACurvePoint) {
    OutlinePointsFixture f;
    for (int kind : {CPK_CORNER, CPK_CURVE}) {
        f.Ctrl(0)->m_nKind = kind;
        COutlinePointRecs recs{{{0, 0}, 0, f.Ctrl(0)}, {{5, 0}, 0, f.Ctrl(1)}, {{3000, 0}, 0, f.Ctrl(2)}};
        RemoveNearOutlinePoints(100, recs);
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0].pCtrlPoint, kind == CPK_CURVE ? f.Ctrl(1) : f.Ctrl(0));
    }
}

TEST(SizeOutlinePoints, OnlyNeedleThinSpikesAreCut) {
    // A square with a spike at its top right: the tip p between r and s.
    struct Case {
        double openingDeg;
        int shortArm;   // units (100 per mm)
        bool cut;
    };
    const Case cases[] = {{2, 50, true}, {4, 50, false}, {2, 3000, false}};
    for (const Case& c : cases) {
        const double a = c.openingDeg * 3.14159265358979 / 180;
        const CPoint p(10000, 0);
        const CPoint r(p.x - 4000, p.y);   // long arm back to r
        const CPoint s(static_cast<int>(std::lround(p.x - c.shortArm * std::cos(a))),
                       static_cast<int>(std::lround(p.y + c.shortArm * std::sin(a))));
        COutlinePointRecs recs{{{0, 0}, 0, nullptr}, {r, 0, nullptr}, {p, 0, nullptr}, {s, 0, nullptr},
                               {{0, 5000}, 0, nullptr}};
        RemoveOutlineSpikes(100, recs);
        const bool tipLeft = std::any_of(recs.begin(), recs.end(), [&](const COutlinePointRec& x) { return x.pt == p; });
        EXPECT_EQ(!tipLeft, c.cut) << c.openingDeg << " " << c.shortArm;
    }
}

TEST(SizeOutlinePoints, MatchingGivesEverySizeTheBaseSizesRecordCountPerControlPoint) {
    OutlinePointsFixture f;
    CGPCtrlPoint *a = f.Ctrl(0), *b = f.Ctrl(1), *c = f.Ctrl(2);
    auto rec = [](int x, CGPCtrlPoint* p) { return COutlinePointRec{CPoint(x, 0), 0, p}; };
    struct Case {
        COutlinePointRecs base, size, expected;
    };
    const Case cases[] = {
        // three base records, two in the size: the second repeats
        {{rec(0, a), rec(1, b), rec(2, b), rec(3, b), rec(4, c)},
         {rec(10, a), rec(11, b), rec(12, b), rec(14, c)},
         {rec(10, a), rec(11, b), rec(12, b), rec(12, b), rec(14, c)}},
        // two base records, four in the size: the first and the fourth
        {{rec(0, a), rec(1, b), rec(2, b), rec(4, c)},
         {rec(10, a), rec(11, b), rec(12, b), rec(13, b), rec(15, b), rec(16, c)},
         {rec(10, a), rec(11, b), rec(15, b), rec(16, c)}},
        // a control point without a record in the size: the previous
        // record's point when it is its own
        {{rec(0, a), rec(1, b), rec(2, b), rec(4, c)},
         {rec(10, a), rec(11, b), rec(12, b)},
         {rec(10, a), rec(11, b), rec(12, b), {CPoint(), 0, c}}},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        COutlinePointRecs recs = cases[k].size;
        // The seam line of the size, 5 mm right of c.
        const CPointList seam{{-1000, -1000}, {7500, -1000}, {7500, 5000}, {-1000, 5000}};
        MatchSizeOutline(1, cases[k].base, recs, seam);
        COutlinePointRecs expected = cases[k].expected;
        if (k == 2) expected.back().pt = CPoint(7500, 4000);   // nearest seam point to c at (7000, 4000)
        EXPECT_EQ(recs, expected) << k;
    }
}
