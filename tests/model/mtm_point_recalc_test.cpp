// A structure point driven by a made-to-measure record takes its position
// of a size from the record's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/model_state.h"
#include "model/structure/mtm_point_recalc.h"
#include "test_kinds.h"

namespace {

// One rule: its reference point's position in size 1 (the reference sits
// at the origin in the base size), formula, base factor and base offset.
struct Rule {
    CPoint reference;
    const char* formula;
    double factor;
    CPoint offset;
};

struct Case {
    const char* name;
    std::optional<Rule> a, b, c;
    CPoint expected;   // the point's position of size 1; it starts at (250, 700) in the base size
    int mark = 0;
};

class MTMPointRecalc : public ::testing::Test {
protected:
    MTMPointRecalc() : saved(ModelSettings()) {
        ModelSettings().displayUnit = 2;   // cm: "10" is 100 mm, 10000 units
        ModelSettings().displayPrecision = 10;
    }
    ~MTMPointRecalc() override { ModelSettings() = saved; }

    CPoint Run(const Case& c) {
        CGDPoint* point = AddPoint(pattern, CPoint(250, 700));
        point->SetPosition(1, CPoint(900, 900));
        CGMTMPointRecord* record = pattern->AddMTMPointRecord();
        record->point = point;
        record->mark = c.mark;
        point->SetMTMRecord(record);
        const std::pair<const std::optional<Rule>*, CGMTMComponent*> rules[] = {
            {&c.a, &record->a}, {&c.b, &record->b}, {&c.c, &record->c}};
        for (auto [rule, component] : rules) {
            if (!*rule) continue;
            CGDPoint* reference = AddPoint(pattern, CPoint(0, 0));
            reference->SetPosition(1, (*rule)->reference);
            component->reference = reference;
            component->formula = (*rule)->formula;
            component->factors = {(*rule)->factor, 1.0};
            component->vectors = {(*rule)->offset, CPoint()};
        }
        return RecalcMTMPoint(*point, 1);
    }

    CModelSettings saved;
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
};

TEST_F(MTMPointRecalc, RulesMovePointsAsTheirFormulasSay) {
    const Case cases[] = {
        {"no rule in use: the base position", {}, {}, {}, {250, 700}},
        {"placed on a curve: the stored position stands", {}, {}, {}, {900, 900}, 1},
        {"x beside the reference, on the side of the base offset, scaled",
         Rule{{1500, 40}, "10", 0.5, {-5000, 3}}, {}, {}, {-3500, 700}},
        {"y below the reference", {}, Rule{{0, 300}, "10", 1.0, {-1, 10}}, {}, {250, 10300}},
        {"straight distance along the base direction", {}, {}, Rule{{100, 100}, "10", 1.0, {3, 4}}, {6100, 8100}},
        {"straight distance with x set solves y, below when the base offset is", Rule{{0, 0}, "6", 1.0, {1, 0}}, {},
         Rule{{0, 500}, "10", 1.0, {0, -2}}, {6000, -7500}},
        {"x already as far as the distance: y on the reference", Rule{{0, 0}, "12", 1.0, {1, 0}}, {},
         Rule{{0, 500}, "10", 1.0, {0, 9}}, {12000, 500}},
        {"straight distance with y set solves x", {}, Rule{{0, 0}, "8", 1.0, {0, 1}},
         Rule{{100, 0}, "10", 1.0, {-4, 0}}, {-5900, 8000}},
        {"an empty formula follows the reference alone", Rule{{70, 0}, "", 1.0, {1, 0}}, {}, {}, {70, 700}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c), c.expected) << c.name;
}

TEST_F(MTMPointRecalc, AStraightDistanceWithoutDirectionKeepsThePointWhereItIs) {
    // The point lay on its reference in the base size: there is no direction
    // to measure the distance along.
    const Case c{"", {}, {}, Rule{{100, 100}, "10", 1.0, {0, 0}}, {250, 700}};
    const CPoint p = Run(c);
    EXPECT_EQ(p, CPoint(250, 700));
}

TEST_F(MTMPointRecalc, DrivenReferencesAreBroughtUpToDateFirstAndCyclesEnd) {
    CGDPoint* root = AddPoint(pattern, CPoint(0, 0));
    root->SetPosition(1, CPoint(400, 0));
    CGDPoint* middle = AddPoint(pattern, CPoint(1000, 0));
    CGDPoint* end = AddPoint(pattern, CPoint(3000, 0));
    auto drive = [&](CGDPoint* p, CGDPoint* from, const char* formula) {
        CGMTMPointRecord* r = pattern->AddMTMPointRecord();
        r->point = p;
        r->a = {from, nullptr, formula, {1.0, 1.0}, {CPoint(1, 0), CPoint(1, 0)}};
        p->SetMTMRecord(r);
    };
    drive(middle, root, "1");   // 1 cm right of the root
    drive(end, middle, "2");    // 2 cm right of the middle
    EXPECT_EQ(RecalcMTMPoint(*end, 1), CPoint(400 + 1000 + 2000, 0));
    EXPECT_EQ(middle->GetPosition(1), CPoint(1400, 0));
    // A cycle of records ends at the point it started from.
    drive(root, end, "1");
    const CPoint p = RecalcMTMPoint(*end, 1);
    EXPECT_EQ(p.y, 0);
}

TEST_F(MTMPointRecalc, APointWithoutRecordOrSizeIsLeftAlone) {
    CGDPoint* point = AddPoint(pattern, CPoint(10, 20));
    point->SetPosition(1, CPoint(30, 40));
    EXPECT_EQ(RecalcMTMPoint(*point, 1), CPoint(30, 40));
    CGMTMPointRecord* record = pattern->AddMTMPointRecord();
    record->point = point;
    point->SetMTMRecord(record);
    EXPECT_EQ(RecalcMTMPoint(*point, 7), CPoint());   // no such size
    EXPECT_EQ(point->GetPosition(1), CPoint(30, 40));
}

}  // namespace
