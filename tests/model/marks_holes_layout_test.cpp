// Drill holes and button holes laid out along a structure curve by their
// group mode, size by size.
#include <gtest/gtest.h>

#include "marks_hole_text_fixture.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"

namespace {

struct BetweenCase {
    const char* name;
    int groups, perGroup, spacing, startOffset, endOffset, showFirst, showLast;
    int partEnd;   // the end point lies at (partEnd, 0); the start point at (0, 0)
    std::vector<int> drillX;
    std::vector<int> buttonX;
};

std::vector<int> Xs(const CPointList& points) {
    std::vector<int> xs;
    for (CPoint p : points) {
        EXPECT_EQ(p.y, 0);
        xs.push_back(p.x);
    }
    return xs;
}

template <class Kind> std::vector<int> HoleXs(Kind* e, int size);

template <> std::vector<int> HoleXs(CGPDrill* e, int size) {
    CPointList points;
    CPoint c;
    CLineStyleRec rec;
    for (int i = 0; e->GetHole(size, i, c, rec); ++i) points.push_back(c);
    return Xs(points);
}

template <> std::vector<int> HoleXs(CGPButtonHole* e, int size) {
    std::vector<CGPButtonHoleShape> shapes;
    e->GetHoles(size, shapes);
    CPointList points;
    for (const CGPButtonHoleShape& s : shapes) points.push_back(s.m_ptPos);
    return Xs(points);
}

}  // namespace

TEST(MarksHolesLayout, BetweenStartAndEndPoint) {
    const BetweenCase cases[] = {
        // One group gets one hole at the start offset; the drill also needs
        // room for the spacing of the holes it does not place.
        {"one group, short part", 1, 3, 2000, 3000, 7000, 1, 1, 10000, {}, {3000}},
        {"one group", 1, 3, 2000, 3000, 1000, 1, 1, 10000, {3000}, {3000}},
        // Three groups of two: the first hole on the start offset, the last
        // on the end offset, equal gaps between the groups.
        {"three groups", 3, 2, 1000, 1000, 1000, 1, 1, 20000,
         {1000, 2000, 9500, 10500, 18000, 19000}, {1000, 2000, 9500, 10500, 18000, 19000}},
        {"ends hidden", 3, 2, 1000, 1000, 1000, 0, 0, 20000, {9500, 10500}, {9500, 10500}},
        {"two groups, ends hidden", 2, 1, 0, 1000, 1000, 0, 0, 20000, {}, {}},
        // The button hole only needs the offsets: its groups overlap.
        {"drill does not fit", 3, 2, 1000, 1000, 1000, 1, 1, 4500, {}, {1000, 2000, 1750, 2750, 2500, 3500}},
        {"no groups", 0, 1, 0, 0, 0, 1, 1, 10000, {}, {}},
    };
    for (const BetweenCase& c : cases) {
        MarkPiece piece(1);
        TestCurve* curve = piece.Curve({{0, 0}, {50000, 0}});
        CGDPoint* start = piece.Point({0, 0});
        CGDPoint* end = piece.Point({c.partEnd, 0});
        auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern));
        drill->SetBetween(curve, {c.groups}, start, {c.startOffset}, end, {c.endOffset}, c.showFirst, c.showLast,
                          c.perGroup, {c.spacing}, {});
        auto button = piece.Add(std::make_unique<CGPButtonHole>(piece.pattern));
        button->SetBetween(curve, {c.groups}, start, {c.startOffset}, end, {c.endOffset}, c.showFirst, c.showLast,
                           c.perGroup, {c.spacing}, {});
        EXPECT_EQ(HoleXs(drill, 0), c.drillX) << c.name;
        EXPECT_EQ(HoleXs(button, 0), c.buttonX) << c.name;
    }
}

TEST(MarksHolesLayout, SteppedFromTheStartPoint) {
    struct Case {
        const char* name;
        int groups, perGroup, spacing, startOffset, forward, startX;
        std::vector<int> gaps;
        std::vector<int> x;
    } cases[] = {
        {"gaps between groups", 3, 2, 500, 1000, 1, 0, {2000, 3000}, {1000, 1500, 3500, 4000, 7000, 7500}},
        // Without a further gap the next group lies on the one before.
        {"gaps used up", 3, 2, 500, 1000, 1, 0, {2000}, {1000, 1500, 3500, 4000, 3500, 4000}},
        // A group that runs off the curve stops; a group beyond it gets none.
        {"end of the curve", 2, 3, 1500, 8000, 1, 0, {5000}, {8000, 9500}},
        {"backwards", 1, 2, 500, 1000, 0, 10000, {}, {9000, 8500}},
        {"start offset beyond the end", 1, 1, 0, 20000, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        MarkPiece piece(1);
        TestCurve* curve = piece.Curve({{0, 0}, {10000, 0}});
        CGDPoint* start = piece.Point({c.startX, 0});
        auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern));
        drill->SetFromStart(curve, {c.groups}, start, c.forward, {c.startOffset}, {c.gaps}, c.perGroup, {c.spacing},
                            {});
        auto button = piece.Add(std::make_unique<CGPButtonHole>(piece.pattern));
        button->SetFromStart(curve, {c.groups}, start, c.forward, {c.startOffset}, {c.gaps}, c.perGroup, {c.spacing},
                             {});
        EXPECT_EQ(HoleXs(drill, 0), c.x) << c.name;
        EXPECT_EQ(HoleXs(button, 0), c.x) << c.name;
    }
}

TEST(MarksHolesLayout, EachSizeHasItsOwnValues) {
    MarkPiece piece(2);
    TestCurve* curve = piece.Curve({{0, 0}, {10000, 0}});
    CGDPoint* start = piece.Point({0, 0});
    CGDPoint* end = piece.Point({10000, 0});
    end->SetPosition(1, {4000, 0});   // the part is shorter in size 1
    auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern));
    drill->SetBetween(curve, {2, 2}, start, {1000, 500}, end, {1000, 500}, 1, 1, 2, {1000, 1000}, {});
    EXPECT_EQ(HoleXs(drill, 0), (std::vector<int>{1000, 2000, 8000, 9000}));
    // Size 1 still holds 500 + 500 + 1000 * 1 * 2; a larger spacing in that
    // size alone leaves it without holes.
    EXPECT_EQ(HoleXs(drill, 1), (std::vector<int>{500, 1500, 2500, 3500}));
    drill->SetBetween(curve, {2, 2}, start, {1000, 500}, end, {1000, 500}, 1, 1, 2, {1000, 2000}, {});
    EXPECT_EQ(HoleXs(drill, 0).size(), 4u);
    EXPECT_TRUE(HoleXs(drill, 1).empty());
}

TEST(MarksHolesLayout, OnAPointOneHoleWhateverTheCounts) {
    MarkPiece piece(2);
    CGDPoint* at = piece.Point({300, 400});
    at->SetPosition(1, {310, 420});
    CHoleLayout layout(2);
    layout.SetAll(at, 1, {5, 5}, nullptr, 1, {100, 100}, nullptr, {}, 1, 1, 3, {50, 50}, {});
    auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern));
    drill->SetData(layout, {});
    auto button = piece.Add(std::make_unique<CGPButtonHole>(piece.pattern));
    button->SetData(layout, CGPButtonHoleShape(6, 30.0, 1000, 200, 0, 0, 0));
    button->SetOption(1);   // no curve: the template's angle stays
    for (int size : {0, 1}) {
        CPoint c;
        CLineStyleRec rec;
        ASSERT_EQ(drill->GetHole(size, 0, c, rec), 1);
        EXPECT_EQ(c, at->GetPosition(size));
        EXPECT_EQ(drill->GetHole(size, 1, c, rec), 0);
        CGPButtonHoleShape shape;
        ASSERT_EQ(button->GetHole(size, 0, shape), 1);
        EXPECT_EQ(shape.m_ptPos, at->GetPosition(size));
        EXPECT_DOUBLE_EQ(shape.m_dAngle, 30.0);
        EXPECT_EQ(button->GetHoleCount(size), 1);
    }
}

TEST(MarksHolesLayout, ClosedCurveWalksWithoutItsRepeatedPoint) {
    auto holes = [](bool repeatFirst) {
        MarkPiece piece(1);
        std::vector<CPoint> square{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
        if (repeatFirst) square.push_back({0, 0});
        TestCurve* curve = piece.Curve(square, true);
        CGDPoint* start = piece.Point({0, 0});
        auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern));
        drill->SetFromStart(curve, {1}, start, 1, {1000}, {}, 3, {15000}, {});
        CPointList out;
        CPoint c;
        CLineStyleRec rec;
        for (int i = 0; drill->GetHole(0, i, c, rec); ++i) out.push_back(c);
        return out;
    };
    const CPointList plain = holes(false);
    EXPECT_EQ(plain, (CPointList{{1000, 0}, {10000, 6000}, {0, 9000}}));
    EXPECT_EQ(holes(true), plain);
}

TEST(MarksHolesLayout, ButtonHolesTurnWithTheCurve) {
    struct Case {
        CPoint from, to;
        double angle;
    } cases[] = {{{0, 0}, {10000, 0}, 0.0}, {{10000, 0}, {0, 0}, 180.0}, {{0, 10000}, {0, 0}, 90.0}};
    for (const Case& c : cases) {
        MarkPiece piece(1);
        TestCurve* curve = piece.Curve({c.from, c.to});
        CGDPoint* start = piece.Point(c.from);
        auto button = piece.Add(std::make_unique<CGPButtonHole>(piece.pattern));
        button->SetFromStart(curve, {1}, start, 1, {2000}, {}, 1, {0}, CGPButtonHoleShape(6, 10.0, 1000, 0, 0, 0, 0));
        button->SetOption(1);
        CGPButtonHoleShape shape;
        ASSERT_EQ(button->GetHole(0, 0, shape), 1);
        EXPECT_NEAR(shape.m_dAngle, 10.0 + c.angle, 1e-9);
        // The slit of kind 6 runs along the curve, 10 degrees off it.
        EXPECT_NEAR(std::hypot(shape.m_aPoints[1].x - shape.m_aPoints[0].x,
                               shape.m_aPoints[1].y - shape.m_aPoints[0].y), 1000.0, 1.5);
    }
}

TEST(MarksHolesLayout, DamagedCountsStayBounded) {
    MarkPiece piece(1);
    TestCurve* curve = piece.Curve({{0, 0}, {10000, 0}});
    CGDPoint* start = piece.Point({0, 0});
    CGDPoint* end = piece.Point({10000, 0});
    auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern));
    // Zero spacing would let every hole of two billion groups fit.
    drill->SetBetween(curve, {2000000000}, start, {0}, end, {0}, 1, 1, 2000000000, {0}, {});
    drill->Recalc(0);
    EXPECT_EQ(drill->GetHoleCount(0), kMaxHolesPerSize);
    drill->SetFromStart(curve, {2000000000}, start, 1, {0}, {}, 2000000000, {0}, {});
    drill->Recalc(0);
    EXPECT_EQ(drill->GetHoleCount(0), kMaxHolesPerSize);
    // A start beyond the curve gives none, at once.
    drill->SetFromStart(curve, {2000000000}, start, 1, {50000}, {}, 1, {0}, {});
    drill->Recalc(0);
    EXPECT_EQ(drill->GetHoleCount(0), 0);
}

TEST(MarksHolesLayout, SizesInsertedAndRemovedKeepTheirValues) {
    MarkPiece piece(2);
    TestCurve* curve = piece.Curve({{0, 0}, {10000, 0}});
    CGDPoint* start = piece.Point({0, 0});
    auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern));
    drill->SetFromStart(curve, {1, 2}, start, 1, {100, 200}, {{}, {300}}, 1, {0, 0}, {});
    drill->InsertSize(2);   // appended: a copy of the last size
    drill->InsertSize(0);   // in front: a copy of the size that was there
    const CHoleLayout& l = drill->GetLayout();
    EXPECT_EQ(l.m_aGroupCount, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(l.m_aStartOffset, (std::vector<int>{100, 100, 200, 200}));
    EXPECT_EQ(l.m_aGaps[3], std::vector<int>{300});
    EXPECT_TRUE(drill->IsModified(3));
    drill->RemoveSize(1);
    EXPECT_EQ(l.m_aGroupCount, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(drill->GetSizeCount(), 3);
}

TEST(MarksHolesLayout, HitTestNearTheCentreOrTheCircle) {
    MarkPiece piece(1);
    CGDPoint* at = piece.Point({1000, 1000});
    CLineStyleRec rec;
    rec.m_nRadius = 200;
    auto drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern, at, rec));
    CPoint hit;
    double d = 0;
    EXPECT_TRUE(drill->HitTestPoint(0, {1010, 1000}, 20, hit, d));
    EXPECT_NEAR(d, 10.0, 1e-9);
    EXPECT_TRUE(drill->HitTestPoint(0, {1195, 1000}, 20, hit, d));
    EXPECT_NEAR(d, 5.0, 1e-9);
    EXPECT_EQ(hit, CPoint(1000, 1000));
    EXPECT_FALSE(drill->HitTestPoint(0, {1100, 1000}, 20, hit, d));
    rec.m_nRadius = 0;   // still hit at its centre
    drill->SetHoleParams(rec);
    EXPECT_TRUE(drill->HitTestPoint(0, {1000, 1000}, 5, hit, d));
}

TEST(MarksHolesLayout, ScaleKeepsCountsAndTheButtonHoleAngle) {
    MarkPiece piece(1);
    TestCurve* curve = piece.Curve({{0, 0}, {10000, 0}});
    CGDPoint* start = piece.Point({0, 0});
    auto button = piece.Add(std::make_unique<CGPButtonHole>(piece.pattern));
    button->SetFromStart(curve, {3}, start, 1, {101}, {{50}}, 2, {30}, CGPButtonHoleShape(2, 45.0, 1000, 300, 1, 2, 3));
    button->Scale(2.0);
    const CGPButtonHoleShape s = button->GetShape();
    EXPECT_EQ(std::vector<int>({s.m_nKind, s.m_nLength, s.m_nWidth, s.m_nSizeA, s.m_nSizeB, s.m_nSizeC}),
              std::vector<int>({2, 2000, 600, 2, 4, 6}));
    EXPECT_DOUBLE_EQ(s.m_dAngle, 45.0);
    const CHoleLayout& l = button->GetLayout();
    EXPECT_EQ(l.m_aStartOffset[0], 202);
    EXPECT_EQ(l.m_aSpacing[0], 60);
    EXPECT_EQ(l.m_aGaps[0], std::vector<int>{100});
    EXPECT_EQ(l.m_aGroupCount[0], 3);
}
