#include "tools/base/grade_point_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/base/grade_run_fixture.h"

namespace {

TEST(GradePointRunRange, ClosedOutlineRunsFromReleaseToPress) {
    GradeRunFixture f;
    std::vector<CPickLink> out;
    CollectGradePointRange(f.Ring(2), f.Ring(5), out);   // pressed on 5, released on 2
    EXPECT_EQ(f.RingOf(out), f.RingPoints({2, 3, 4, 5}));
    CollectGradePointRange(f.Ring(5), f.Ring(2), out);   // pressed on 2, released on 5
    EXPECT_EQ(f.RingOf(out), f.RingPoints({5, 6, 7, 8, 1, 2}));
    f.ring[6]->m_bGraded = 0;
    ModelSettings().showNonGradePoints = 0;
    CollectGradePointRange(f.Ring(5), f.Ring(2), out);
    ModelSettings().showNonGradePoints = 1;
    EXPECT_EQ(f.RingOf(out), f.RingPoints({5, 6, 8, 1, 2}));
}

TEST(GradePointRunRange, OpenLineSameRunEitherWayAndOtherElementsAlone) {
    GradeRunFixture f;
    std::vector<CPickLink> one, two;
    CollectGradePointRange(f.Line(3), f.Line(1), one);
    CollectGradePointRange(f.Line(1), f.Line(3), two);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one, two);
    EXPECT_EQ(one[0].m_pDesignCtrlPoint, f.linePoints[0]);
    CollectGradePointRange(f.Line(2), f.Ring(1), one);
    EXPECT_EQ(one, std::vector<CPickLink>{f.Line(2)});
}

TEST(GradePointRunClicks, PressAndReleaseCases) {
    GradeRunFixture f;
    CGradePointRun run(f.style.get(), kRunOutlineGrade | kRunLineGrade);
    ASSERT_TRUE(run.IsGradePointMode());
    const CPickLink p3 = f.Ring(3);
    EXPECT_EQ(run.CanUndoStep(), 0);
    ASSERT_TRUE(run.ButtonDown(&p3, {1000, 0}));
    EXPECT_EQ(run.CanUndoStep(), 1);
    EXPECT_FALSE(run.ButtonDown(&p3, {1000, 0}));   // a point is held already
    ASSERT_TRUE(run.ButtonUp(&p3, {1000, 0}));
    EXPECT_EQ(run.GetSelection(), std::vector<CPickLink>{p3});
    EXPECT_TRUE(run.IsWaiting());

    run.ButtonDown(&p3, {1000, 0});
    ASSERT_TRUE(run.ButtonUp(nullptr, {3000, 3000}));   // released on empty space
    EXPECT_EQ(run.GetSelection(), std::vector<CPickLink>{p3});

    CGradePointRun plain(f.style.get(), 0x1);
    EXPECT_FALSE(plain.IsGradePointMode());
}

TEST(GradePointRunBand, TakesPointsInsideOncePerPoint) {
    GradeRunFixture f;
    CGradePointRun run(f.style.get(), kRunOutlineGrade | kRunLineGrade);
    ASSERT_TRUE(run.ButtonDown(nullptr, {-10, -10}));
    EXPECT_TRUE(run.IsBandActive());
    EXPECT_EQ(run.CanUndoStep(), 1);
    ASSERT_TRUE(run.ButtonUp(nullptr, {450, 600}));
    EXPECT_FALSE(run.IsBandActive());
    // Outline point 1 (0,0) and 8 (0,500), line points (200,200) and (400,200);
    // the other size repeats none of them.
    ASSERT_EQ(run.GetSelection().size(), 4u);
    for (const auto& link : run.GetSelection()) EXPECT_EQ(link.m_nSize, 0);

    std::vector<CPickLink> onlyLine;
    run.CollectGradePointsInRect({-10, -10}, {450, 600}, f.line, onlyLine);
    EXPECT_TRUE(onlyLine.empty());   // the restricted bits are not asked for
    CGradePointRun narrowed(f.style.get(), NarrowGradePointMask(kRunLineGrade, true));
    narrowed.CollectGradePointsInRect({-10, -10}, {450, 600}, f.line, onlyLine);
    EXPECT_EQ(onlyLine.size(), 2u);
    EXPECT_EQ(NarrowGradePointMask(kRunOutlineGrade | kRunOutlineOther, false),
              kRunElementOutlineGrade | kRunElementOutlineOther);
}

}  // namespace
