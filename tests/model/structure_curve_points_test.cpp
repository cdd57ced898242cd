// Structure curves: the control-point list, the segments their kinds make,
// the polyline of a size and the pieces of the dashed, circle and motif
// pen styles.
#include <gtest/gtest.h>

#include <cmath>

#include "structure_fixture.h"

namespace {

const std::vector<CPoint> kFive = {{0, 0}, {1000, 1000}, {2000, 0}, {3000, 1000}, {4000, 0}};

// (type, positions of its control points in the curve's list) per segment.
using Segments = std::vector<std::pair<int, std::vector<int>>>;

Segments SegmentsOf(const CGDCurve& curve) {
    Segments out;
    int start = kNoCtrlPos;
    int pos = curve.GetSegmentStart(start);
    CtrlPointList segment;
    for (int type; (type = curve.GetNextSegment(start, pos, segment)) != 0;) {
        std::vector<int> at;
        for (const CGDCtrlPoint* cp : segment) at.push_back(curve.FindCtrlPoint(cp));
        out.push_back({type, at});
        if (out.size() > 10) break;
    }
    return out;
}

std::vector<int> KindsOf(const CGDCurve& curve) {
    CtrlPointList list;
    curve.GetCtrlPoints(list);
    std::vector<int> kinds;
    for (const CGDCtrlPoint* cp : list) kinds.push_back(cp->kind);
    return kinds;
}

CPointList Points(CGDCurve& curve, int size = 0) {
    CPointList out;
    curve.CalcPoints(size, out);
    return out;
}

}  // namespace

TEST(StructureCurvePoints, KindsMakeTheirSegments) {
    struct Case {
        std::vector<int> kinds;
        int closed;
        Segments expected;
    };
    const Case cases[] = {
        {{1, 2, 2, 1}, 0, {{kSegSpline, {0, 1, 2, 3}}}},
        {{1, 2, 2, 4, 1}, 0, {{kSegSplineB, {0, 1, 2, 3, 4}}}},
        {{1, 1, 1}, 0, {{kSegStraight, {0, 1, 2}}}},
        {{1, 8, 1}, 0, {{kSegArc, {0, 1, 2}}}},
        {{1, 2}, 0, {{kSegStraight, {0, 1}}}},
        {{1, 1, 2, 2}, 0, {{kSegStraight, {0, 1}}, {kSegSpline, {1, 2, 3}}}},
        {{1, 2, 8, 1}, 0, {{kSegArc, {0, 1, 2, 3}}}},
        {{1, 2, 2, 1, 1}, 1, {{kSegSpline, {0, 1, 2, 3}}, {kSegStraight, {3, 4, 0}}}},
        {{2, 2, 2, 2}, 1, {{kSegClosedSpline, {0, 1, 2, 3}}}},
        {{1, 1, 1}, 1, {{kSegClosedStraight, {0, 1, 2}}}},
        {{8, 8, 8}, 1, {{kSegCircle, {0, 1, 2}}}},
        {{2, 8, 2, 8}, 1, {{kSegClosedStraight, {0, 1, 2, 3}}}},
    };
    for (const Case& c : cases) {
        auto style = MakeStyle(1);
        std::vector<CPoint> at(kFive.begin(), kFive.begin() + c.kinds.size());
        CGDCurve* curve = AddKindCurve(style.get(), at, c.kinds, c.closed);
        // A list without a corner that mixes curve and arc points is only
        // met in files: build it point by point.
        const bool refused = curve->GetCtrlPointCount() == 0;
        for (size_t i = 0; refused && i < c.kinds.size(); ++i) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->kind = c.kinds[i];
            cp->designPoint = AddPoint(style.get(), at[i]);
            curve->InsertCtrlPointAfter(static_cast<int>(i) - 1, std::move(cp));
        }
        ASSERT_EQ(KindsOf(*curve), c.kinds);
        EXPECT_EQ(SegmentsOf(*curve), c.expected) << ::testing::PrintToString(c.kinds) << " closed " << c.closed;
        int type = 0;
        EXPECT_EQ(curve->IsSingleSegment(type), c.expected.size() == 1);
    }
}

TEST(StructureCurvePoints, KindsThatNeverCloseASegmentStillEnd) {
    // Kind 16 is not one a curve knows: the walk must stop all the same.
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {100, 0}, {200, 0}}, {1, 16, 16}, 1);
    const Segments s = SegmentsOf(*curve);
    EXPECT_LE(s.size(), 2u);
    Points(*curve);
}

TEST(StructureCurvePoints, PolylinesFollowTheirSegments) {
    auto style = MakeStyle(1);
    // The arc through three points at the 0.05 mm step.
    CGDCurve* arc = AddKindCurve(style.get(), {{-1000, 0}, {0, 1000}, {1000, 0}}, {1, 8, 1});
    const CPointList a = Points(*arc);
    ASSERT_GT(a.size(), 10u);
    EXPECT_EQ(a.front(), CPoint(-1000, 0));
    EXPECT_EQ(a.back(), CPoint(1000, 0));
    for (CPoint p : a) EXPECT_NEAR(std::hypot(p.x, p.y), 1000.0, 6.0);
    // The spline passes through its control points.
    CGDCurve* spline = AddKindCurve(style.get(), {kFive[0], kFive[1], kFive[2], kFive[3]}, {1, 2, 2, 1});
    const CPointList s = Points(*spline);
    ASSERT_GT(s.size(), 20u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(std::find(s.begin(), s.end(), kFive[i]), s.end()) << i;
    // A closed curve ends where it began; a straight one is its points.
    CGDCurve* closed = AddKindCurve(style.get(), kFive, {1, 2, 2, 1, 1}, 1);
    const CPointList c = Points(*closed);
    EXPECT_EQ(c.front(), c.back());
    CGDCurve* straight = AddKindCurve(style.get(), {kFive[0], kFive[1]}, {1, 1});
    EXPECT_EQ(Points(*straight), (CPointList{kFive[0], kFive[1]}));
    // Two arc points cannot make a circle.
    CGDCurve* two = AddKindCurve(style.get(), {kFive[0], kFive[1]}, {8, 8}, 1);
    EXPECT_TRUE(Points(*two).empty());
    // A size that is not stale gives its cache.
    EXPECT_EQ(Points(*spline), s);
    EXPECT_FALSE(spline->IsModified(0));
}

TEST(StructureCurvePoints, StoredListBeginsAtTheFirstCorner) {
    auto style = MakeStyle(1);
    EXPECT_EQ(KindsOf(*AddKindCurve(style.get(), {kFive[0], kFive[1], kFive[2], kFive[3]}, {2, 1, 1, 2})),
              (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(KindsOf(*AddKindCurve(style.get(), {kFive[0], kFive[1], kFive[2]}, {2, 4, 2})),
              (std::vector<int>{2, 4, 2}));
    EXPECT_TRUE(KindsOf(*AddKindCurve(style.get(), {kFive[0], kFive[1]}, {2, 8})).empty());
    // Neighbours wrap on a closed curve only.
    CGDCurve* open = AddKindCurve(style.get(), {kFive[0], kFive[1], kFive[2]}, {1, 2, 1});
    CGDCtrlPoint* next = nullptr;
    EXPECT_FALSE(open->GetNextCtrlPointOf(open->GetCtrlPointAt(2), next));
    EXPECT_EQ(next, nullptr);
    open->SetClosed(1);
    EXPECT_FALSE(open->GetNextCtrlPointOf(open->GetCtrlPointAt(2), next));
    EXPECT_EQ(next, open->GetCtrlPointAt(0));
    EXPECT_TRUE(open->GetPrevCtrlPointOf(open->GetCtrlPointAt(2), next));
}

TEST(StructureCurvePoints, DashesAndCirclesAlongTheLine) {
    auto style = MakeStyle(1);   // 100 units per mm
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {10000, 0}}, {1, 1});
    curve->SetLineStyle(kPenDashes);
    curve->SetPieceParams(-1000, 0);   // 10 mm dashes, the gap 0 standing for 10 mm
    std::vector<CPointList> pieces;
    curve->GetPieces(0, pieces);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0].front(), CPoint(0, 0));
    EXPECT_EQ(pieces[0].back(), CPoint(1000, 0));
    EXPECT_EQ(pieces[1].front(), CPoint(2000, 0));
    int length = 0, spacing = 0;
    curve->GetPieceParams(length, spacing);
    EXPECT_EQ(length, 1000);
    EXPECT_EQ(spacing, 1000);

    curve->SetLineStyle(kPenCircles);
    curve->SetPieceParams(200, 2500);
    curve->GetPieces(0, pieces);
    ASSERT_GE(pieces.size(), 4u);
    for (const CPointList& circle : pieces) {
        ASSERT_GE(circle.size(), 4u);
        EXPECT_EQ(circle.front(), circle.back());
    }
}

TEST(StructureCurvePoints, MotifPiecesAndCopies) {
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {10000, 0}}, {1, 1});
    curve->SetLineStyle(kPenMotif);
    std::vector<CPointList> pieces;
    // Without a figure the curve shows as its line.
    curve->GetPieces(0, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (CPointList{{0, 0}, {10000, 0}}));

    CGDCurveParam param;
    param.motifShapes = {{{0, 0}, {200, 0}, {200, 300}}};
    param.placementMode = kMotifByCount;
    struct Case {
        int mode, count, spacing;
        size_t copies;
    };
    const Case cases[] = {{kMotifByCount, 1, 0, 2}, {kMotifByCount, -3, 0, 3}, {kMotifBySpacing, 2, 0, 1},
                          {kMotifBySpacing, 2, 2500, 5}, {kMotifContinuous, 2, 0, 0}};
    for (const Case& c : cases) {
        param.placementMode = c.mode;
        param.copyCount = c.count;
        param.spacing = c.spacing;
        curve->SetParamRecord(param);
        std::vector<CGDCurveParam> copies;
        curve->PlaceMotifCopies(Points(*curve), false, copies);
        EXPECT_EQ(copies.size(), c.copies) << c.mode << " " << c.count;
    }
    // Two copies by count sit on the two ends of an open line.
    param.placementMode = kMotifByCount;
    param.copyCount = 2;
    curve->SetParamRecord(param);
    curve->GetPieces(0, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].front(), CPoint(0, 0));
    EXPECT_EQ(pieces[1].front(), CPoint(10000, 0));
}

TEST(StructureCurvePoints, MotifScalesBetweenItsEndsAndSurvivesAFlatBox) {
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {10000, 0}}, {1, 1});
    CGDCurveParam param;
    param.placementMode = kMotifByCount;
    param.copyCount = 3;
    param.motifShapes = {{{0, 0}, {1000, 0}, {1000, 1000}}};
    param.startScaleX = param.startScaleY = 1.0;
    param.endScaleX = param.endScaleY = 3.0;
    curve->SetParamRecord(param);
    std::vector<CGDCurveParam> copies;
    curve->PlaceMotifCopies(Points(*curve), false, copies);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1].motifShapes[0][2], CPoint(5000 + 2000, 2000));   // twice the size about its place
    EXPECT_EQ(copies[2].motifShapes[0][2], CPoint(10000 + 3000, 3000));
    // A figure of no height (and one of no extent at all), with a reference
    // height and scales: nothing divides by zero.
    for (const CPointList& flat : {CPointList{{0, 0}, {1000, 0}}, CPointList{{5, 5}, {5, 5}}}) {
        param.motifShapes = {flat};
        param.refHeight = 500;
        curve->SetParamRecord(param);
        curve->PlaceMotifCopies(Points(*curve), false, copies);
        ASSERT_EQ(copies.size(), 3u);
        for (const CGDCurveParam& c : copies)
            for (CPoint p : c.motifShapes[0]) {
                EXPECT_LT(std::abs(p.x), 100000);
                EXPECT_LT(std::abs(p.y), 100000);
            }
        curve->SetLineStyle(kPenMotif);
        std::vector<CPointList> pieces;
        curve->GetPieces(0, pieces);
        param.placementMode = kMotifContinuous;
        curve->SetParamRecord(param);
        curve->GetPieces(0, pieces);
        param.placementMode = kMotifByCount;
    }
}

TEST(StructureCurvePoints, TinySpacingOnALongLineIsCapped) {
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {2000000000, 0}}, {1, 1});
    CGDCurveParam param;
    param.placementMode = kMotifBySpacing;
    param.spacing = -1;
    param.motifShapes = {{{0, 0}, {1, 1}}};
    curve->SetParamRecord(param);
    std::vector<CGDCurveParam> copies;
    curve->PlaceMotifCopies(Points(*curve), false, copies);
    EXPECT_EQ(copies.size(), 100000u);
}
