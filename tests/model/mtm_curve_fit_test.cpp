// A point driven along a piece curve lands where the curve between it and
// its reference is as long as the formula says; the curve's other points
// follow, and a length that cannot be reached moves nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "model/model_state.h"
#include "model/mtm_rule.h"
#include "model/structure/mtm_curve_fit.h"
#include "model/structure/mtm_point_recalc.h"
#include "test_kinds.h"

namespace {

class MTMCurveFit : public ::testing::Test {
protected:
    MTMCurveFit() : saved(ModelSettings()) {
        ModelSettings().displayUnit = 2;   // cm: "15" is 150 mm, 15000 units
        ModelSettings().displayPrecision = 10;
    }
    ~MTMCurveFit() override { ModelSettings() = saved; }

    // A closed outline through the points; the graded ones are its keys.
    TestElement* Outline(std::vector<CGDPoint*> points, std::vector<int> graded) {
        TestElement* e = AddElement(pattern, kOutline);
        for (size_t i = 0; i < points.size(); ++i) e->ctrl.push_back({points[i], graded[i], 1});
        return e;
    }
    // An internal line showing an open structure curve through the points.
    TestElement* Line(std::vector<CGDPoint*> points) {
        TestElement* e = AddElement(pattern, kAssistantLine);
        e->designElement = AddCurve(pattern, points);
        return e;
    }

    CModelSettings saved;
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
};

TEST_F(MTMCurveFit, ADrivenPointSlidesToTheFormulasLengthAlongTheCurve) {
    CGDPoint* reference = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* point = AddPoint(pattern, CPoint(10000, 0));
    CGDPoint* corner1 = AddPoint(pattern, CPoint(30000, 5000));
    CGDPoint* corner2 = AddPoint(pattern, CPoint(0, 5000));
    TestElement* outline = Outline({reference, point, corner1, corner2}, {0, 0, 1, 1});
    auto rule = std::make_unique<CGMTMDimension>(kMTMAlongCurve, pattern);
    rule->Set(reference, point, outline, "15");
    pattern->AddMTM(std::move(rule));
    pattern->ClearMTMPointRecords();
    CGMTMPointRecord* record = pattern->AddMTMPointRecord();
    record->point = point;
    record->d = {reference, outline, "15", {1.0, 1.0}, {CPoint(), CPoint()}};
    point->SetMTMRecord(record);

    const CPoint p = RecalcMTMPoint(*point, 1);
    EXPECT_NEAR(p.x, 15000, 10);
    EXPECT_EQ(p.y, 0);
    // The keys on either side hold; the base size is left as it was.
    EXPECT_EQ(corner1->GetPosition(1), CPoint(30000, 5000));
    EXPECT_EQ(corner2->GetPosition(1), CPoint(0, 5000));
    EXPECT_EQ(point->GetPosition(0), CPoint(10000, 0));
    EXPECT_GT(outline->changeCount, 0);
}

TEST_F(MTMCurveFit, WithoutAMatchingDimensionTheCurveRuleDoesNothing) {
    CGDPoint* reference = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* point = AddPoint(pattern, CPoint(10000, 0));
    CGDPoint* corner = AddPoint(pattern, CPoint(0, 5000));
    TestElement* outline = Outline({reference, point, corner}, {0, 0, 1});
    CGMTMPointRecord* record = pattern->AddMTMPointRecord();
    record->point = point;
    record->d = {reference, outline, "15", {1.0, 1.0}, {CPoint(), CPoint()}};
    point->SetMTMRecord(record);
    EXPECT_EQ(RecalcMTMPoint(*point, 1), CPoint(10000, 0));
}

TEST_F(MTMCurveFit, BulgingMovesThePointsBetweenAlongTheirPerpendiculars) {
    CGDPoint* start = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* middle = AddPoint(pattern, CPoint(5000, 1000));
    CGDPoint* end = AddPoint(pattern, CPoint(10000, 0));
    TestElement* line = Line({start, middle, end});
    const double target = 2.0 * std::hypot(5000.0, 3000.0);
    ASSERT_TRUE(FitCurveLength(*end, 1, line, start, end, target, CurveFit::Bulging));
    EXPECT_EQ(start->GetPosition(1), CPoint(0, 0));
    EXPECT_EQ(end->GetPosition(1), CPoint(10000, 0));
    EXPECT_EQ(middle->GetPosition(1).x, 5000);
    EXPECT_NEAR(middle->GetPosition(1).y, 3000, 5);
}

TEST_F(MTMCurveFit, SlidingMovesTheStartWhenTheStartIsDriven) {
    CGDPoint* start = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* end = AddPoint(pattern, CPoint(10000, 0));
    TestElement* line = Line({start, end});
    ASSERT_TRUE(FitCurveLength(*start, 1, line, start, end, 4000.0, CurveFit::Sliding));
    EXPECT_NEAR(start->GetPosition(1).x, 6000, 10);
    EXPECT_EQ(end->GetPosition(1), CPoint(10000, 0));
}

TEST_F(MTMCurveFit, LengthsThatCannotBeReachedMoveNothing) {
    struct Case {
        const char* name;
        CPoint end;        // where the curve's end lies; the start is at the origin
        double target;
        CurveFit mode;
        bool fits;
    };
    const Case cases[] = {
        {"already within a tenth of a millimetre", {10000, 0}, 10005.0, CurveFit::Sliding, true},
        {"more than ten times as long", {10000, 0}, 150000.0, CurveFit::Sliding, false},
        {"less than a tenth as long", {10000, 0}, 500.0, CurveFit::Sliding, false},
        {"a curve without length", {0, 0}, 5000.0, CurveFit::Sliding, false},
        {"no length asked for", {10000, 0}, 0.0, CurveFit::Sliding, false},
        {"a negative length", {10000, 0}, -5000.0, CurveFit::Sliding, false},
        {"nothing between the ends to bulge", {10000, 0}, 12000.0, CurveFit::Bulging, false},
    };
    for (const Case& c : cases) {
        CGDPoint* start = AddPoint(pattern, CPoint(0, 0));
        CGDPoint* end = AddPoint(pattern, c.end);
        end->SetPosition(1, CPoint(77, 77));
        TestElement* line = Line({start, end});
        EXPECT_EQ(FitCurveLength(*end, 1, line, start, end, c.target, c.mode), c.fits) << c.name;
        EXPECT_EQ(end->GetPosition(1), c.fits ? c.end : CPoint(77, 77)) << c.name;
    }
}

TEST_F(MTMCurveFit, PointsThatAreNotTheCurvesAreRefused) {
    CGDPoint* start = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* end = AddPoint(pattern, CPoint(10000, 0));
    CGDPoint* stranger = AddPoint(pattern, CPoint(5000, 5000));
    TestElement* line = Line({start, end});
    EXPECT_FALSE(FitCurveLength(*stranger, 1, line, start, end, 12000.0, CurveFit::Sliding));
    EXPECT_FALSE(FitCurveLength(*end, 1, line, stranger, end, 12000.0, CurveFit::Sliding));
    EXPECT_FALSE(FitCurveLength(*end, 1, nullptr, start, end, 12000.0, CurveFit::Sliding));
    EXPECT_FALSE(FitCurveLength(*end, 5, line, start, end, 12000.0, CurveFit::Sliding));
    EXPECT_EQ(end->GetPosition(1), CPoint(10000, 0));
}

}  // namespace
