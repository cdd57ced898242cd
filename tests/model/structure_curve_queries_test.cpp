// What tools ask a structure curve: points near the cursor, part lengths,
// and keeping a point at its place on the curve over the sizes.
#include <gtest/gtest.h>

#include "structure_fixture.h"

TEST(StructureCurveQueries, NearestControlPointWithinTheTolerance) {
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {1000, 0}, {2000, 0}}, {1, 1, 1});
    CGDCtrlPoint* cp = nullptr;
    double d = 0;
    ASSERT_TRUE(curve->FindCtrlPointNear({1003, 4}, 5.0, 0, cp, d));   // exactly at the tolerance
    EXPECT_EQ(cp, curve->GetCtrlPointAt(1));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_FALSE(curve->FindCtrlPointNear({1003, 5}, 5.0, 0, cp, d));
    CGDPPrimitive* tangent = nullptr;
    EXPECT_FALSE(curve->FindTangentPointNear({1000, 0}, 5.0, 0, tangent, cp, d));
    CGDPoint* t = AddPoint(style.get(), {1500, 500});
    curve->GetCtrlPointAt(1)->endTangentPoint = t;
    ASSERT_TRUE(curve->FindTangentPointNear({1500, 498}, 5.0, 0, tangent, cp, d));
    EXPECT_EQ(tangent, t);
    EXPECT_EQ(cp, curve->GetCtrlPointAt(1));
}

TEST(StructureCurveQueries, PartLengths) {
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {1000, 0}, {1000, 1000}}, {1, 1, 1});
    CGDPoint* a = curve->GetCtrlPointAt(0)->designPoint;
    CGDPoint* c = curve->GetCtrlPointAt(2)->designPoint;
    EXPECT_EQ(curve->GetPartBetween(0, a, c, true), 2000);
    // A point off the curve: the straight distance.
    CGDPoint* off = AddPoint(style.get(), {0, 5000});
    EXPECT_EQ(curve->GetPartBetween(0, a, off, true), 5000);
    // An open curve whose ends share a point, asked for that point twice.
    CtrlPointOwnedList list;
    for (CGDPoint* p : {a, curve->GetCtrlPointAt(1)->designPoint, c, a}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    EXPECT_NEAR(curve->GetPartBetween(0, a, a, true), 2000 + 1414, 1);
}

TEST(StructureCurveQueries, PointKeepsItsFractionBetweenControlPoints) {
    auto style = MakeStyle(2);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {1000, 0}, {2000, 0}}, {1, 1, 1});
    // Size 1 is graded: the middle stretch is twice as long there.
    curve->GetCtrlPointAt(1)->designPoint->SetPosition(1, 1000, 0);
    curve->GetCtrlPointAt(2)->designPoint->SetPosition(1, 3000, 0);
    curve->SetModified(-1);
    CGDPoint* p = AddPoint(style.get(), {1500, 0});
    curve->PlacePointOnCurve(0, p);
    EXPECT_EQ(p->GetPosition(1), CPoint(2000, 0));
    // On a control point it takes that point's places.
    CGDPoint* q = AddPoint(style.get(), {2000, 0});
    curve->PlacePointOnCurve(0, q);
    EXPECT_EQ(q->GetPosition(1), CPoint(3000, 0));
    // 0.02 mm off the curve: nothing changes.
    CGDPoint* r = AddPoint(style.get(), {500, 2});
    curve->PlacePointOnCurve(0, r);
    EXPECT_EQ(r->GetPosition(1), CPoint(500, 2));
    // The control-point list is never changed by the search.
    CPoint foot;
    double d = 0;
    int before = 0, at = 0, after = 0;
    ASSERT_TRUE(curve->FindCtrlPointsAround(0, 1.0, {500, 0}, foot, d, before, at, after));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(at, kNoCtrlPos);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(curve->GetCtrlPointCount(), 3);
}

TEST(StructureCurveQueries, NearestSegmentAndTheControlPointsAroundTheFoot) {
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {1000, 0}, {2000, 1000}, {3000, 0}}, {1, 1, 2, 1});
    CGDCtrlPoint *before = nullptr, *after = nullptr;
    CPoint foot;
    double d = 0;
    int type = 0;
    CtrlPointList segment;
    ASSERT_TRUE(curve->FindNearestSegment(0, {500, 3}, 5.0, before, after, foot, d, type, segment));
    EXPECT_EQ(type, kSegStraight);
    EXPECT_EQ(foot, CPoint(500, 0));
    EXPECT_EQ(before, curve->GetCtrlPointAt(0));
    EXPECT_EQ(after, curve->GetCtrlPointAt(1));
    // On the point where the straight run meets the spline: the earlier
    // segment, after wrapping to its first point.
    ASSERT_TRUE(curve->FindNearestSegment(0, {1000, 0}, 5.0, before, after, foot, d, type, segment));
    EXPECT_EQ(type, kSegStraight);
    EXPECT_EQ(before, curve->GetCtrlPointAt(1));
    EXPECT_EQ(after, curve->GetCtrlPointAt(0));
    ASSERT_TRUE(curve->FindNearestSegment(0, {3000, 0}, 5.0, before, after, foot, d, type, segment));
    EXPECT_EQ(type, kSegSpline);
    EXPECT_FALSE(curve->FindNearestSegment(0, {500, 300}, 5.0, before, after, foot, d, type, segment));
}
