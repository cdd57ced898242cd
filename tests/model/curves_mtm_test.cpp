// Made-to-measure placement reading the control points of piece curves.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "model/mtm_rule.h"

namespace {

// An outline of five corners; points 0 and 4 are graded and marked (fixed).
struct MTMCurve : CurveFixture {
    MTMCurve() : CurveFixture(2) {
        outline = AddCorners({{0, 0}, {4000, 0}, {8000, 0}, {8000, 6000}, {0, 6000}});
        for (int i : {0, 4}) {
            outline->GetCtrlPointByIndex(i)->m_bGraded = 1;
            outline->GetCtrlPointByIndex(i)->SetTag(1);
        }
    }
    CGDPoint* At(int i) const { return outline->GetCtrlPointByIndex(i)->m_pPoint; }
    CGPOutline* outline = nullptr;
};

}  // namespace

TEST(CurveMTM, ARuleAlongTheOutlinePlacesThePointsBetweenItsEnds) {
    MTMCurve f;
    auto* rule = static_cast<CGMTMRule*>(f.pattern->AddMTM(std::make_unique<CGMTMRule>(kMTMAlongCurve, f.pattern)));
    rule->Set(f.At(0), f.At(3), f.outline, "Waist/4");
    f.pattern->RebuildMTMRecords();
    // The rule drives its free end along the outline from the fixed one.
    const CGMTMPointRecord* end = f.At(3)->GetMTMRecord();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->d.reference, f.At(0));
    EXPECT_EQ(end->d.curve, f.outline);
    EXPECT_EQ(end->d.formula, "Waist/4");
    EXPECT_EQ(end->d.vectors[1], CPoint(8000, 6000));
    // The control points between the rule's ends follow both of them.
    for (int i : {1, 2}) {
        const CGMTMPointRecord* r = f.At(i)->GetMTMRecord();
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->a.reference, f.At(0)) << i;
        EXPECT_EQ(r->b.reference, f.At(3)) << i;
        EXPECT_EQ(r->mark, 1) << i;
    }
    EXPECT_EQ(f.At(0)->GetMTMRecord(), nullptr);
    EXPECT_EQ(f.At(4)->GetMTMRecord(), nullptr);
}

TEST(CurveMTM, WithoutRulesTheOutlinePointsFollowTheirKeys) {
    MTMCurve f;
    f.pattern->RebuildMTMRecords();
    // Points 1 to 3 lie between the graded points 0 and 4.
    EXPECT_EQ(f.pattern->GetMTMPointRecordCount(), 3);
    for (int i : {1, 2, 3}) {
        ASSERT_NE(f.At(i)->GetMTMRecord(), nullptr) << i;
        EXPECT_EQ(f.At(i)->GetMTMRecord()->mark, 1) << i;
        EXPECT_FALSE(f.At(i)->GetMTMRecord()->HasAnyComponent()) << i;
    }
}
