#include "tools/base/curve_part_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/marks/assistant_line.h"
#include "tests/tools/base/helper_fixture.h"

namespace {

std::vector<int> KindsOf(const CtrlPointOwnedList& list) {
    std::vector<int> kinds;
    for (const auto& cp : list) kinds.push_back(cp->kind);
    return kinds;
}

struct ModeKindsCase {
    std::string name;
    CPointList points;
    int mode;
    std::vector<int> kinds;
};

TEST(CurvePartBuilderKinds, ModeGivesKinds) {
    const CPointList open5{{0, 0}, {100, 50}, {200, 0}, {300, 50}, {400, 0}};
    const CPointList closed5{{0, 0}, {100, 50}, {200, 0}, {100, -50}, {0, 0}};
    const std::vector<ModeKindsCase> cases = {
        {"two points are a straight line whatever the mode", {{0, 0}, {100, 0}}, 1, {1, 1}},
        {"two points as an arc", {{0, 0}, {100, 0}}, 32, {1, 1}},
        {"open spline", open5, 1, {1, 2, 2, 2, 1}},
        {"closed spline", closed5, 1, {2, 2, 2, 2, 2}},
        {"closed spline of mode 4", closed5, 4, {2, 2, 2, 2, 2}},
        {"polyline", open5, 8, {1, 1, 1, 1, 1}},
        {"arc", {{0, 0}, {100, 100}, {200, 0}}, 32, {1, 8, 1}},
        {"circle", {{0, 0}, {100, 100}, {200, 0}}, 64, {8, 8, 8}},
        {"unknown mode", open5, 3, {1, 1, 1, 1, 1}},
        {"empty", {}, 1, {}},
    };
    for (const auto& c : cases) {
        auto style = MakeHelperStyle();
        CCurvePartBuilder builder(style.get());
        CtrlPointOwnedList out;
        builder.MakeCtrlPoints(0, nullptr, c.points, c.mode, out);
        EXPECT_EQ(KindsOf(out), c.kinds) << c.name;
        for (const auto& cp : out) EXPECT_EQ(cp->isGradePoint, 0) << c.name;
    }
}

TEST(CurvePartBuilderPoints, ExistingPointIsReusedAndPiecePointsAreGraded) {
    auto style = MakeHelperStyle();
    CGDPoint* existing = HelperAddPoint(style.get(), CPoint(100, 0));
    CCurvePartBuilder builder(style.get());
    const int before = style->GetDesignElementCount();
    EXPECT_EQ(builder.FindOrCreateDesignPoint(0, nullptr, CPoint(100, 0)), existing);
    EXPECT_EQ(style->GetDesignElementCount(), before);
    CGDPoint* made = builder.FindOrCreateDesignPoint(0, nullptr, CPoint(7, 9));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(style->GetDesignElementCount(), before + 1);
    EXPECT_EQ(made->GetPosition(1), CPoint(7, 9));

    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    const int pieceBefore = piece->GetDesignElementCount();
    CtrlPointOwnedList out;
    builder.MakeCtrlPoints(0, piece, {{0, 0}, {500, 100}, {1000, 0}}, 1, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]->isGradePoint, 1);
    EXPECT_EQ(out[1]->isGradePoint, 0);
    EXPECT_EQ(out[2]->isGradePoint, 1);
    // The two ends are the outline's corner points: only the middle is new.
    EXPECT_EQ(out[0]->designPoint->GetOwnerPattern(), piece);
    EXPECT_EQ(piece->GetDesignElementCount(), pieceBefore + 1);
}

TEST(CurvePartBuilderMerge, NeighboursOnOnePointKeepOne) {
    struct Case {
        int kindA, kindB;
        bool keepA;
    };
    const Case cases[] = {{1, 2, true}, {1, 8, true}, {2, 1, false}, {2, 8, false},
                          {8, 1, false}, {8, 2, true}, {4, 8, true}};
    for (const auto& c : cases) {
        CGDPoint* shared = reinterpret_cast<CGDPoint*>(0x1000);
        CtrlPointOwnedList list;
        for (int kind : {c.kindA, c.kindB}) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->kind = kind;
            cp->designPoint = shared;
            list.push_back(std::move(cp));
        }
        const CGDCtrlPoint* a = list[0].get();
        const CGDCtrlPoint* b = list[1].get();
        CCurvePartBuilder::MergeDuplicateCtrlPoints(list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].get(), c.keepA ? a : b) << c.kindA << "," << c.kindB;
    }
}

TEST(CurvePartBuilderCopy, ReverseCopySwapsTangentsAndOrder) {
    CGDPoint* p[4] = {reinterpret_cast<CGDPoint*>(0x10), reinterpret_cast<CGDPoint*>(0x20),
                      reinterpret_cast<CGDPoint*>(0x30), reinterpret_cast<CGDPoint*>(0x40)};
    CGDCtrlPoint a, b;
    a.designPoint = p[0];
    a.startTangentPoint = p[2];
    b.designPoint = p[1];
    b.endTangentPoint = p[3];
    CtrlPointOwnedList out;
    CCurvePartBuilder::CopyCtrlPoints({&a, &b}, out, false);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->designPoint, p[1]);
    EXPECT_EQ(out[0]->startTangentPoint, p[3]);
    EXPECT_EQ(out[1]->designPoint, p[0]);
    EXPECT_EQ(out[1]->endTangentPoint, p[2]);
}

TEST(CurvePartBuilderLists, ReduceAndNearest) {
    CPointList line{{0, 0}, {0, 0}, {10, 0}, {20, 0}, {30, 0}};
    CPointList reduced;
    CCurvePartBuilder::ReducePolyline(line, {{20, 0}, {99, 99}}, reduced);
    EXPECT_EQ(reduced, (CPointList{{0, 0}, {20, 0}, {30, 0}}));
    EXPECT_EQ(line.size(), 4u);
    const std::vector<CPointList> lists{{{0, 100}, {100, 100}}, {{0, 1}, {100, 1}}, {{0, 1}, {100, 1}}};
    EXPECT_EQ(CCurvePartBuilder::FindNearestList({{0, 0}, {50, 0}}, lists), 1);
    EXPECT_EQ(CCurvePartBuilder::FindNearestList({}, lists), -1);
    EXPECT_EQ(CCurvePartBuilder::FindNearestList({{0, 0}}, {}), -1);
}

TEST(CurvePartBuilderPart, WholeSegmentReusesItsControlPoints) {
    auto style = MakeHelperStyle();
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    CtrlPointList own;
    line->GetCtrlPoints(own);
    CCurvePartBuilder builder(style.get());
    CtrlPointOwnedList out;
    builder.BuildCurvePartCtrlPoints(0, line, {{1000, 0}, {500, 0}, {0, 0}}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->designPoint, own[1]->designPoint);
    EXPECT_EQ(out[1]->designPoint, own[0]->designPoint);
}

TEST(CurvePartBuilderPart, TwoSegmentCurveNeverKeepsTwinNeighbours) {
    auto style = MakeHelperStyle();
    // A straight segment then an arc through three points.
    CGDCurve* curve =
        HelperAddCurve(style.get(), {{0, 0}, {1000, 0}, {1500, 500}, {2000, 0}}, {1, 1, 8, 1});
    CPointList polyline;
    curve->CalcPoints(0, polyline);
    ASSERT_GE(polyline.size(), 4u);
    CCurvePartBuilder builder(style.get());
    CtrlPointOwnedList out;
    builder.BuildCurvePartCtrlPoints(0, curve, polyline, out);
    ASSERT_GE(out.size(), 3u);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) EXPECT_NE(out[i]->designPoint, out[i + 1]->designPoint);
    EXPECT_EQ(out.front()->designPoint->GetPosition(0), CPoint(0, 0));
    EXPECT_EQ(out.back()->designPoint->GetPosition(0), CPoint(2000, 0));
}

TEST(CurvePartBuilderPart, MakeCurvePartAddsACurveLikeTheSource) {
    auto style = MakeHelperStyle();
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    line->SetLineStyle(2);
    line->SetLineWidth(3);
    CCurvePartBuilder builder(style.get());
    const int before = style->GetDesignElementCount();
    EXPECT_EQ(builder.MakeCurvePart(0, line, {{400, 0}}), nullptr);
    EXPECT_EQ(style->GetDesignElementCount(), before);

    CGDCurve* part = builder.MakeCurvePart(0, line, {{200, 0}, {600, 0}});
    ASSERT_NE(part, nullptr);
    EXPECT_GE(style->FindDesignElement(part), 0);
    EXPECT_EQ(part->GetLineStyle(), 2);
    EXPECT_EQ(part->GetLineWidth(), 3);
    CtrlPointList points;
    part->GetCtrlPoints(points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->designPoint->GetPosition(1), CPoint(200, 0));
    EXPECT_EQ(points[1]->designPoint->GetPosition(1), CPoint(600, 0));
}

TEST(CurvePartBuilderPart, OnAPieceThePartIsAnInternalLineOfEverySize) {
    auto style = MakeHelperStyle(3);
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CGDCurve* line = HelperAddCurve(piece, {{0, 500}, {1000, 500}}, {1, 1});
    CCurvePartBuilder builder(style.get());
    CGDCurve* part = builder.MakeCurvePart(0, line, {{0, 500}, {400, 500}});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetOwnerPattern(), piece);
    CGPPrimitive* internal = nullptr;
    for (int s = 0; s < 3; ++s) {
        ASSERT_TRUE(piece->FindSizeElementByType(s, kAssistantLine, internal)) << s;
        EXPECT_EQ(static_cast<CGPAssistantLine*>(internal)->GetDesignCurve(), part);
    }
}

TEST(CurvePartBuilderMap, ControlPointsFollowTheTargetByLength) {
    auto style = MakeHelperStyle();
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    CGDPoint* snap = HelperAddPoint(style.get(), CPoint(2050, 2080));
    CtrlPointList points;
    line->GetCtrlPoints(points);
    CCurvePartBuilder builder(style.get());
    // The source runs along x, the target twice as long along y; the end
    // lands within 1.1 mm of a candidate point and snaps onto it.
    builder.MapCtrlPointsAlongPolyline(0, points, {{0, 0}, {1000, 0}}, {{0, 0}, {1000, 0}},
                                       {{2000, 0}, {2000, 2000}}, {snap});
    EXPECT_EQ(points[0]->designPoint->GetPosition(0), CPoint(2000, 0));
    EXPECT_EQ(points[1]->designPoint->GetPosition(0), CPoint(2050, 2080));
    // Lists of different lengths change nothing.
    builder.MapCtrlPointsAlongPolyline(0, points, {{0, 0}, {1000, 0}}, {{0, 0}}, {{0, 0}, {5, 5}}, {});
    EXPECT_EQ(points[0]->designPoint->GetPosition(0), CPoint(2000, 0));
}

}  // namespace
