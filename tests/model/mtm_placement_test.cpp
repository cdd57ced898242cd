#include <gtest/gtest.h>

#include <memory>

#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "test_kinds.h"

namespace {

struct MTMFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    std::unique_ptr<CGPattern> pattern = std::make_unique<CGPattern>(style.get());
    TestElement* outline = AddElement(pattern.get(), kOutline);

    // A point on the outline: graded and marked as asked.
    CGDPoint* OutlinePoint(CPoint p, int graded, int mark) {
        CGDPoint* point = AddPoint(pattern.get(), p);
        outline->ctrl.push_back({point, graded, mark});
        return point;
    }
    CGMTMRule* Rule(int type, CGDPoint* a, CGDPoint* b, const std::string& formula) {
        auto* rule = static_cast<CGMTMRule*>(pattern->AddMTM(std::make_unique<CGMTMRule>(type, pattern.get())));
        rule->Set(a, b, nullptr, formula);
        return rule;
    }
    CGMTMAxis* Axis(int kind, CGDPoint* origin, std::vector<CGDPoint*> points) {
        auto* axis = static_cast<CGMTMAxis*>(pattern->AddMTM(std::make_unique<CGMTMAxis>(kind, pattern.get())));
        axis->Set(origin, kind, std::move(points), {});
        return axis;
    }
};

TEST(MTMPlacement, WithoutRulesOnlyFollowRecordsBetweenKeyPoints) {
    MTMFixture f;
    CGDPoint* k0 = f.OutlinePoint({0, 0}, 1, 0);
    CGDPoint* p1 = f.OutlinePoint({100, 0}, 0, 0);
    CGDPoint* p2 = f.OutlinePoint({200, 0}, 0, 0);
    CGDPoint* k3 = f.OutlinePoint({300, 100}, 1, 0);
    CGDPoint* p4 = f.OutlinePoint({0, 100}, 0, 0);   // between the last key and the first
    f.pattern->RebuildMTMRecords();
    EXPECT_EQ(f.pattern->GetMTMPointRecordCount(), 3);
    for (CGDPoint* p : {p1, p2, p4}) {
        ASSERT_NE(p->GetMTMRecord(), nullptr);
        EXPECT_EQ(p->GetMTMRecord()->mark, 1);
        EXPECT_FALSE(p->GetMTMRecord()->HasAnyComponent());
    }
    EXPECT_EQ(k0->GetMTMRecord(), nullptr);
    EXPECT_EQ(k3->GetMTMRecord(), nullptr);
}

TEST(MTMPlacement, OpenAssistantCurveHasItsEndsAsKeys) {
    MTMFixture f;
    CGDPoint* a = AddPoint(f.pattern.get(), {0, 0});
    CGDPoint* b = AddPoint(f.pattern.get(), {50, 0});
    CGDPoint* c = AddPoint(f.pattern.get(), {100, 0});
    TestCurve* curve = AddCurve(f.pattern.get(), {a, b, c});
    AddElement(f.pattern.get(), kAssistantLine)->designElement = curve;
    f.pattern->RebuildMTMRecords();
    EXPECT_EQ(f.pattern->GetMTMPointRecordCount(), 1);
    ASSERT_NE(b->GetMTMRecord(), nullptr);
    EXPECT_EQ(b->GetMTMRecord()->mark, 1);
}

TEST(MTMPlacement, RuleFromAFixedPointDrivesTheFreeOneAndChainsOn) {
    MTMFixture f;
    CGDPoint* a = f.OutlinePoint({1000, 0}, 1, 1);   // fixed
    CGDPoint* b = AddPoint(f.pattern.get(), {3000, 500});
    CGDPoint* c = AddPoint(f.pattern.get(), {6000, 700});
    f.Rule(kMTMHorizontal, b, c, "Chest/4");
    f.Rule(kMTMHorizontal, a, b, "Waist/2");
    const CGMTMPointRecord* rb = b->GetMTMRecord();
    const CGMTMPointRecord* rc = c->GetMTMRecord();
    ASSERT_TRUE(rb && rc);
    EXPECT_EQ(rb->a.reference, a);
    EXPECT_EQ(rb->a.formula, "Waist/2");
    EXPECT_EQ(rb->a.factors, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(rb->a.vectors[1], CPoint(2000, 500));
    EXPECT_FALSE(rb->b.IsSet());
    EXPECT_EQ(rc->a.reference, b);
    EXPECT_EQ(rc->a.formula, "Chest/4");
    EXPECT_EQ(a->GetMTMRecord(), nullptr);
}

TEST(MTMPlacement, RuleBetweenTwoConstrainedSidesIsAConflict) {
    MTMFixture f;
    CGDPoint* a = f.OutlinePoint({0, 0}, 1, 1);
    CGDPoint* b = f.OutlinePoint({0, 900}, 1, 1);
    CGMTMRule* rule = f.Rule(kMTMVertical, a, b, "Length");
    EXPECT_EQ(rule->HasConflict(), 1);
    EXPECT_EQ(f.pattern->GetMTMPointRecordCount(), 0);
}

TEST(MTMPlacement, AxisRuleSplitsTheLengthAboutTheOrigin) {
    MTMFixture f;
    CGDPoint* a = f.OutlinePoint({0, 0}, 1, 1);   // fixed
    CGDPoint* origin = AddPoint(f.pattern.get(), {2000, 0});
    CGDPoint* b = AddPoint(f.pattern.get(), {4000, 0});
    CGMTMAxis* axis = f.Axis(1, origin, {});
    CGMTMRule* rule = f.Rule(kMTMHorizontal, a, b, "Hip/2");
    rule->SetAxis(axis, {0.5, 0.5});
    ASSERT_NE(origin->GetMTMRecord(), nullptr);
    EXPECT_EQ(origin->GetMTMRecord()->a.reference, a);
    EXPECT_EQ(origin->GetMTMRecord()->a.factors, (std::vector<double>{0.5, 0.5}));
    ASSERT_NE(b->GetMTMRecord(), nullptr);
    EXPECT_EQ(b->GetMTMRecord()->a.reference, a);
    EXPECT_EQ(b->GetMTMRecord()->a.factors, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(b->GetMTMRecord()->a.vectors[0], CPoint(4000, 0));
}

TEST(MTMPlacement, AxisPointsFollowTheOrigin) {
    MTMFixture f;
    CGDPoint* origin = AddPoint(f.pattern.get(), {0, 0});
    CGDPoint* p = AddPoint(f.pattern.get(), {0, 700});
    f.Axis(1, origin, {p});
    ASSERT_NE(p->GetMTMRecord(), nullptr);
    EXPECT_EQ(p->GetMTMRecord()->a.reference, origin);
    EXPECT_FALSE(p->GetMTMRecord()->b.IsSet());
    EXPECT_EQ(p->GetMTMRecord()->mark, 0);
}

TEST(MTMPlacement, StartPointIsLeftmostThenTopmost) {
    MTMFixture f;
    CGDPoint* p = AddPoint(f.pattern.get(), {500, 0});
    CGDPoint* q = AddPoint(f.pattern.get(), {-50, 30});
    CGDPoint* r = AddPoint(f.pattern.get(), {-50, 10});
    std::vector<CGMTMRule*> rules{f.Rule(kMTMStraight, p, q, ""), f.Rule(kMTMStraight, q, r, "")};
    EXPECT_EQ(f.pattern->FindMTMStartPoint(rules), r);
    EXPECT_EQ(f.pattern->FindMTMStartPoint({}), nullptr);
}

TEST(MTMPlacement, RuleWithoutPointsDoesNotStallTheRebuild) {
    MTMFixture f;
    CGDPoint* a = AddPoint(f.pattern.get(), {0, 0});
    f.Rule(kMTMStraight, a, nullptr, "X");
    f.pattern->RebuildMTMRecords();
    EXPECT_EQ(f.pattern->GetMTMPointRecordCount(), 0);
}

}  // namespace

namespace {

TEST(MTMPlacement, DeletingAPointTakesItsRecordAlong) {
    MTMFixture f;
    CGDPoint* a = AddPoint(f.pattern.get(), {0, 0});
    CGDPoint* b = AddPoint(f.pattern.get(), {50, 0}, 0);   // hidden: goes with its curve
    CGDPoint* c = AddPoint(f.pattern.get(), {100, 0});
    TestCurve* curve = AddCurve(f.pattern.get(), {a, b, c});
    TestElement* line = AddElement(f.pattern.get(), kAssistantLine);
    line->designElement = curve;
    f.pattern->RebuildMTMRecords();
    ASSERT_EQ(f.pattern->GetMTMPointRecordCount(), 1);
    line->designElement = nullptr;
    f.pattern->RemoveDesignElement(curve);
    EXPECT_EQ(f.pattern->FindDesignElement(b), -1);
    EXPECT_EQ(f.pattern->GetMTMPointRecordCount(), 0);
    f.pattern->RebuildMTMRecords();   // touches no deleted point
    EXPECT_EQ(f.pattern->GetMTMPointRecordCount(), 0);
}

}  // namespace
