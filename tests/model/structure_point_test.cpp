// The structure element base and the design point: stale flags, back
// references, size insertion, picking and the point's record.
#include <gtest/gtest.h>

#include "structure_fixture.h"

TEST(StructurePoint, InsertedSizeContinuesTheGrading) {
    struct Case {
        std::vector<CPoint> before;
        int at;
        CPoint expected;
    };
    const Case cases[] = {
        {{{10, 0}, {20, 0}}, 2, {30, 0}},   // beyond the last two
        {{{10, 0}, {20, 0}}, 1, {15, 0}},   // between
        {{{10, 0}, {20, 0}}, 0, {0, 0}},    // before the first two
        {{{10, 5}, {21, 6}}, 1, {16, 6}},   // halves rounded away from zero
        {{{7, 7}}, 0, {7, 7}},
        {{{7, 7}}, 1, {7, 7}},
    };
    for (const Case& c : cases) {
        auto style = MakeStyle(static_cast<int>(c.before.size()));
        CGDPoint point(style.get(), 0, 1);
        for (size_t i = 0; i < c.before.size(); ++i) point.SetPosition(static_cast<int>(i), c.before[i]);
        for (int i = 0; i < point.GetSizeCount(); ++i) point.ClearModified(i);
        point.InsertSize(c.at);
        EXPECT_EQ(point.GetPosition(c.at), c.expected) << c.at;
        // Only the new size is stale.
        for (int i = 0; i < point.GetSizeCount(); ++i) EXPECT_EQ(point.IsModified(i), i == c.at) << i;
    }
}

TEST(StructurePoint, StaleFlagsOfAnyAndEverySize) {
    auto empty = MakeStyle(0);
    CGDPoint none(empty.get(), 0, 1);
    EXPECT_FALSE(none.IsModified(-1));
    EXPECT_TRUE(none.IsAllModified());
    auto style = MakeStyle(3);
    CGDPoint p(style.get(), 0, 1);
    EXPECT_TRUE(p.IsAllModified());
    p.ClearModified(1);
    EXPECT_TRUE(p.IsModified(-1));
    EXPECT_FALSE(p.IsAllModified());
    p.ClearModified(0);
    p.ClearModified(2);
    EXPECT_FALSE(p.IsModified(-1));
}

TEST(StructurePoint, BackReferenceListsDoNotGrowWithDuplicates) {
    auto style = MakeStyle(1);
    CGDPoint* a = AddPoint(style.get(), {0, 0});
    CGDPoint* b = AddPoint(style.get(), {100, 0});
    // The curve passes twice through a.
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}}, {1});
    CtrlPointOwnedList list;
    for (CGDPoint* p : {a, b, a}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    for (int round = 0; round < 3; ++round) curve->LinkUsers();   // rebuilds that were not preceded by a clear
    EXPECT_EQ(a->GetUsers().size(), 1u);
    EXPECT_EQ(b->GetUsers().size(), 1u);
    a->AddMeasuringRecord(nullptr);
    a->AddMeasuringRecord(nullptr);
    EXPECT_EQ(a->GetDesignDependants().size(), 1u);
    a->AddDesignDependant(nullptr);
    EXPECT_TRUE(a->GetMTMDependants().empty());
}

TEST(StructurePoint, HitExactlyAtTheToleranceIsAMiss) {
    auto style = MakeStyle(1);
    CGDPoint p(style.get(), 0, 0);   // hidden points are still hit
    p.SetPosition(-1, 0, 0);
    CPoint hit;
    double d = 0;
    EXPECT_FALSE(p.HitTest({3, 4}, 5.0, 0, hit, d));
    ASSERT_TRUE(p.HitTest({3, 4}, 5.01, 0, hit, d));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_EQ(hit, CPoint(0, 0));
    int part = 0;
    EXPECT_FALSE(p.FindNearestPoint({3, 4}, 6.0, 0, part, d));
    EXPECT_TRUE(p.GetBoundRect(0).IsRectEmpty());
    p.SetVisible(1);
    EXPECT_TRUE(p.FindNearestPoint({3, 4}, 6.0, 0, part, d));
}

TEST(StructurePoint, RecordRoundTripsWithItsGradeAngle) {
    auto style = MakeStyle(2);
    CGDPoint p(style.get(), 0x123456, 1);
    p.SetPosition(0, 10, -20);
    p.SetPosition(1, 30, 40);
    p.SetParam(12.5);
    const Bytes bytes = RecordOf(p);
    // Type, colour, shown, two positions, the angle.
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + 16 + 8);
    CGDPoint q(style.get(), 0xFFFFFF, 0);
    ASSERT_EQ(ReadRecord(q, bytes), 1);
    EXPECT_EQ(q.GetPosition(1), CPoint(30, 40));
    EXPECT_EQ(q.GetParam(), 12.5);
    EXPECT_FALSE(q.IsModified(-1));
    EXPECT_EQ(RecordOf(q), bytes);
    // A short record fails and leaves the point as it was.
    CGDPoint r(style.get(), 0, 1);
    EXPECT_EQ(ReadRecord(r, Bytes(bytes.begin(), bytes.end() - 4)), 0);
    EXPECT_EQ(r.GetParam(), 0.0);
}

TEST(StructurePoint, CopiedThroughTheMappingOnce) {
    auto style = MakeStyle(1);
    CGDPoint* a = AddPoint(style.get(), {5, 6});
    a->SetParam(3.0);
    std::vector<CGDPPrimitive*> originals, copies;
    EXPECT_EQ(a->GetCopy(originals, copies, false), a);
    CGDPPrimitive* c1 = a->GetCopy(originals, copies, true);
    CGDPPrimitive* c2 = a->GetCopy(originals, copies, true);
    ASSERT_NE(c1, a);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(style->GetDesignElementCount(), 2);
    EXPECT_EQ(static_cast<CGDPoint*>(c1)->GetPosition(0), CPoint(5, 6));
    EXPECT_EQ(static_cast<CGDPoint*>(c1)->GetParam(), 3.0);
}
