#include "tools/draw/parallel_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/marks/assistant_line.h"
#include "tests/tools/base/helper_fixture.h"

namespace {

std::vector<CPoint> PositionsOf(CGDCurve* curve, int size) {
    CtrlPointList points;
    curve->GetCtrlPoints(points);
    std::vector<CPoint> out;
    for (const CGDCtrlPoint* cp : points) out.push_back(cp->designPoint->GetPosition(size));
    return out;
}

TEST(ParallelCurveRefit, StraightLineGivesAStraightParallel) {
    struct Case {
        double distance;
        int side;
        std::vector<CPoint> expected;
    };
    const Case cases[] = {
        {100, 0, {{0, 100}, {1000, 100}}},
        {100, 1, {{0, -100}, {1000, -100}}},
        {-100, 0, {{0, -100}, {1000, -100}}},   // negative: the other side
    };
    for (const auto& c : cases) {
        auto style = MakeHelperStyle();
        CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
        CParallelCurveBuilder builder(style.get());
        CGDCurve* made = builder.CommitParallel(0, line, c.distance, c.side);
        ASSERT_NE(made, nullptr);
        EXPECT_GE(style->FindDesignElement(made), 0);
        EXPECT_EQ(made->IsVisible(), 1);
        EXPECT_EQ(PositionsOf(made, 0), c.expected);
        CtrlPointList points;
        made->GetCtrlPoints(points);
        for (const CGDCtrlPoint* cp : points) {
            EXPECT_EQ(cp->kind, 1);
            EXPECT_EQ(cp->isGradePoint, 1);
        }
    }
}

TEST(ParallelCurveRefit, ZeroDistanceOrNoSourceMakesNothing) {
    auto style = MakeHelperStyle();
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    CParallelCurveBuilder builder(style.get());
    const int before = style->GetDesignElementCount();
    EXPECT_EQ(builder.CommitParallel(0, line, 0, 0), nullptr);
    EXPECT_EQ(builder.CommitParallel(0, nullptr, 100, 0), nullptr);
    EXPECT_EQ(style->GetDesignElementCount(), before);
}

TEST(ParallelCurveRefit, SmoothThenStraightKeepsItsKindsAndOneJoint) {
    auto style = MakeHelperStyle();
    CGDCurve* curve = HelperAddCurve(style.get(), {{0, 0}, {500, 300}, {1000, 0}, {1500, 0}}, {1, 2, 1, 1});
    CParallelCurveBuilder builder(style.get());
    CGDCurve* made = builder.CommitParallel(0, curve, 100, 0);
    ASSERT_NE(made, nullptr);
    CtrlPointList points;
    made->GetCtrlPoints(points);
    ASSERT_GE(points.size(), 4u);
    bool smooth = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i]->kind == 2) smooth = true;
        if (points[i]->kind == 1) EXPECT_EQ(points[i]->isGradePoint, 1);
        if (i > 0) EXPECT_NE(points[i]->designPoint, points[i - 1]->designPoint);
    }
    EXPECT_TRUE(smooth);
    EXPECT_EQ(points.front()->kind, 1);
    EXPECT_EQ(points.back()->designPoint->GetPosition(0), CPoint(1500, 100));
    EXPECT_EQ(points[points.size() - 2]->kind, 1);   // the joint is a corner
}

TEST(ParallelCurveMerge, ClosePointsKeepOneByPriority) {
    auto style = MakeHelperStyle();
    CParallelCurveBuilder builder(style.get());
    CGDPoint* a = HelperAddPoint(style.get(), CPoint(0, 0));
    CGDPoint* b = HelperAddPoint(style.get(), CPoint(5, 0));   // 0.05 mm from a
    CGDPoint* far1 = HelperAddPoint(style.get(), CPoint(1000, 0));
    CGDPoint* tangent = HelperAddPoint(style.get(), CPoint(50, 50));
    struct Case {
        int kindPrev, kindCur, gradePrev, gradeCur;
        bool tangentOnCur;
        bool keepPrev;
    };
    const Case cases[] = {
        {2, 2, 0, 0, true, false},   // a tangent point wins
        {1, 2, 0, 0, false, true},   // then a corner
        {2, 8, 0, 0, false, false},  // or an arc point
        {2, 2, 0, 1, false, false},  // then the grade flag
        {2, 2, 0, 0, false, true},   // else the earlier
    };
    for (const auto& c : cases) {
        CtrlPointOwnedList list;
        auto add = [&](CGDPoint* p, int kind, int grade) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = p;
            cp->kind = kind;
            cp->isGradePoint = grade;
            list.push_back(std::move(cp));
            return list.back().get();
        };
        CGDCtrlPoint* prev = add(a, c.kindPrev, c.gradePrev);
        CGDCtrlPoint* cur = add(b, c.kindCur, c.gradeCur);
        if (c.tangentOnCur) cur->startTangentPoint = tangent;
        add(far1, 1, 1);
        builder.MergeCloseCtrlPoints(0, list);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].get(), c.keepPrev ? prev : cur);
    }
}

TEST(ParallelCurveGrading, PiecePointsFollowEverySizeOffset) {
    auto style = MakeHelperStyle(2);
    CGPattern* piece = HelperAddSquarePiece(style.get(), 3000);
    CGDCurve* source = HelperAddCurve(piece, {{0, 500}, {500, 500}, {1000, 500}}, {1, 1, 1});
    CtrlPointList sourcePoints;
    source->GetCtrlPoints(sourcePoints);
    // Size 1 is graded: the line lies 100 lower and is 1.2 times as long.
    sourcePoints[0]->designPoint->SetPosition(1, 0, 600);
    sourcePoints[1]->designPoint->SetPosition(1, 600, 600);
    sourcePoints[2]->designPoint->SetPosition(1, 1200, 600);
    source->Recalc();
    CGPPrimitive* line = piece->AddElement(std::make_unique<CGPAssistantLine>(piece, source));
    piece->AddSizeElement(-1, line);

    CParallelCurveBuilder builder(style.get());
    CGDCurve* made = builder.CommitParallel(0, source, 100, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwnerPattern(), piece);
    EXPECT_EQ(made->IsVisible(), 0);
    EXPECT_EQ(PositionsOf(made, 0), (std::vector<CPoint>{{0, 600}, {500, 600}, {1000, 600}}));
    // Ends follow the ends of the size's offset, the middle keeps its fraction.
    EXPECT_EQ(PositionsOf(made, 1), (std::vector<CPoint>{{0, 700}, {600, 700}, {1200, 700}}));
    int wrapped = 0;
    for (int i = 0; i < piece->GetElementCount(); ++i) {
        const CGPPrimitive* e = piece->GetElementAt(i);
        if (e->GetType() == kAssistantLine && e->GetDesignElement() == made) {
            ++wrapped;
            EXPECT_TRUE(piece->IsSizeElement(0, e));
            EXPECT_TRUE(piece->IsSizeElement(1, e));
        }
    }
    EXPECT_EQ(wrapped, 1);
}

TEST(ParallelCurveCopy, ArcPointsMoveByTheDistanceTangentsStay) {
    auto style = MakeHelperStyle();
    CGDCurve* arc = HelperAddCurve(style.get(), {{0, 0}, {1000, 1000}, {2000, 0}}, {1, 8, 1});
    CParallelCurveBuilder builder(style.get());
    CGDCurve* copy = builder.MakeSourceCopy(arc);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->IsVisible(), 0);
    builder.MoveCopyToOffset(0, copy, 100, 0);
    for (CPoint p : PositionsOf(copy, 0))
        EXPECT_NEAR(std::hypot(p.x - 1000.0, double(p.y)), 1100.0, 2.0) << p.x << "," << p.y;
    EXPECT_EQ(PositionsOf(arc, 0), (std::vector<CPoint>{{0, 0}, {1000, 1000}, {2000, 0}}));
    builder.ResetCopy(0, arc, copy);
    EXPECT_EQ(PositionsOf(copy, 0), PositionsOf(arc, 0));
}

TEST(ParallelCurveCopy, OpenLineEndsGoToTheOffsetEnds) {
    auto style = MakeHelperStyle();
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {500, 0}, {1000, 0}}, {1, 2, 1});
    CParallelCurveBuilder builder(style.get());
    CGDCurve* copy = builder.MakeSourceCopy(line);
    ASSERT_NE(copy, nullptr);
    builder.MoveCopyToOffset(0, copy, -200, 1);   // negative: side 0
    const std::vector<CPoint> moved = PositionsOf(copy, 0);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.front(), CPoint(0, 200));
    EXPECT_EQ(moved.back(), CPoint(1000, 200));
    EXPECT_NEAR(moved[1].y, 200, 2);
    EXPECT_NEAR(moved[1].x, 500, 2);
}

TEST(ParallelCurveCopy, DiscardedCopyLeavesNothing) {
    auto style = MakeHelperStyle();
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    CParallelCurveBuilder builder(style.get());
    const int before = style->GetDesignElementCount();
    CGDCurve* copy = builder.MakeSourceCopy(line);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(style->GetDesignElementCount(), before + 3);
    builder.DiscardCopy(copy);
    EXPECT_EQ(style->GetDesignElementCount(), before);

    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
    CPickItem item;
    item.m_pPieceElement = outline;
    CCtrlPointPtrs corners;
    static_cast<CGPCurve*>(outline)->GetCtrlPoints(corners);
    for (CGPCtrlPoint* cp : corners) item.m_ctrlPoints.push_back(cp);
    item.m_nSpanKind = kSpanClosedPolyline;
    const CParallelSpan span = SpanFromPickItem(item);
    ASSERT_EQ(span.curve, outline);
    const int pieceBefore = piece->GetDesignElementCount();
    CGDCurve* spanCopy = builder.MakeSpanCopy(span);
    ASSERT_NE(spanCopy, nullptr);
    EXPECT_EQ(spanCopy->IsClosed(), 1);
    EXPECT_EQ(spanCopy->GetCtrlPointCount(), 4);
    builder.DiscardCopy(spanCopy);
    EXPECT_EQ(piece->GetDesignElementCount(), pieceBefore);
}

}  // namespace
