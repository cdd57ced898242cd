#include <gtest/gtest.h>

#include <memory>

#include "grading/grade_arithmetic.h"
#include "grading/point_grade_edits.h"
#include "grading/point_grade_values.h"
#include "model/style.h"

namespace {

// A style with the given (size name, group name, group-base flag) sizes.
std::unique_ptr<CGStyle> ArithmeticStyle(const std::vector<std::tuple<const char*, const char*, int>>& sizes,
                                         int base) {
    auto style = std::make_unique<CGStyle>();
    for (const auto& [name, group, flag] : sizes)
        style->InsertSize(style->GetSizeCount(), name, 0, 1, group, flag);
    style->SetBaseSize(base);
    return style;
}

std::unique_ptr<CGStyle> OneGroupSMLXL() {
    return ArithmeticStyle({{"S", "", 0}, {"M", "", 0}, {"L", "", 0}, {"XL", "", 0}}, 1);
}

// 150A 160A 170A (base 160A) and 150B 160B 170B with no flag: group B's base is its last size.
std::unique_ptr<CGStyle> TwoGroups() {
    auto s = ArithmeticStyle({{"150A", "A", 0}, {"160A", "A", 0}, {"170A", "A", 0},
                              {"150B", "B", 0}, {"160B", "B", 0}, {"170B", "B", 0}}, 1);
    return s;
}

}  // namespace

TEST(GradeArithmetic, StepsAndValuesOfTheWorkedExamples) {
    struct Case {
        std::unique_ptr<CGStyle> style;
        std::vector<int> steps, values;
    };
    Case cases[] = {
        {OneGroupSMLXL(), {-8, 0, 10, 12}, {-8, 0, 10, 22}},
        {TwoGroups(), {-10, 0, 10, -5, -5, 12}, {-10, 0, 10, 2, 7, 12}},
        // Base first: every size accumulates upward; base last: downward.
        {ArithmeticStyle({{"a", "", 0}, {"b", "", 0}, {"c", "", 0}}, 0), {0, 3, 4}, {0, 3, 7}},
        {ArithmeticStyle({{"a", "", 0}, {"b", "", 0}, {"c", "", 0}}, 2), {3, 4, 0}, {7, 4, 0}},
        // Same group name separated by another group: three groups.
        {ArithmeticStyle({{"a", "X", 0}, {"b", "Y", 0}, {"c", "X", 0}}, 1), {5, 0, 6}, {5, 0, 6}},
        {ArithmeticStyle({{"only", "", 0}}, 0), {4}, {4}},
    };
    for (auto& c : cases) {
        std::vector<int> values, steps;
        GradeStepsToValues(c.steps, values, c.style.get());
        EXPECT_EQ(values, c.values);
        GradeValuesToSteps(c.values, steps, c.style.get());
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(GradeArithmetic, GroupOffsetsOfTwoGroupsAndPointForms) {
    auto style = TwoGroups();
    const CGradeSizeLayout layout(style.get());
    std::vector<CPoint> values = {{-10, 1}, {0, 0}, {10, -1}, {2, 2}, {7, 3}, {12, 4}};
    std::vector<CPoint> offsets, back, steps, again;
    GradePointValuesToGroupOffsets(values, offsets, layout);
    EXPECT_EQ(offsets, (std::vector<CPoint>{{-10, 1}, {0, 0}, {10, -1}, {-10, -2}, {-5, -1}, {12, 4}}));
    GradePointGroupOffsetsToValues(offsets, back, style.get());
    EXPECT_EQ(back, values);
    GradePointValuesToSteps(values, steps, style.get());
    GradePointStepsToValues(steps, again, style.get());
    EXPECT_EQ(again, values);
    EXPECT_EQ(steps[5], CPoint(12, 4));   // group base chained to the base size
    EXPECT_EQ(steps[3], CPoint(-5, -1));
}

TEST(GradeArithmetic, MakeEvenAndEqualTruncateTowardZero) {
    struct Case {
        std::vector<int> in;
        int mode, g, k, all;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{-8, 0, 10, 25}, kGradeArrayValues, 0, 3, 0, {-12, 0, 12, 24}},   // -25 / 2 = -12
        {{-8, 0, 10, 15}, kGradeArraySteps, 0, 3, 0, {-15, 0, 15, 15}},
        {{-8, 0, 10, 15}, kGradeArraySteps, 0, 0, 0, {-8, 0, 8, 8}},
        {{-8, 0, 10, 22}, kGradeArrayValues, 0, 1, 0, {-8, 0, 10, 22}},    // base size picked
        {{-8, 0, 10, 22}, 3, 0, 3, 0, {-8, 0, 10, 22}},                    // unknown mode
        {{-8, 0, 10, 22}, kGradeArrayValues, -1, 3, 0, {-8, 0, 10, 22}},
    };
    auto style = OneGroupSMLXL();
    for (const auto& c : cases) {
        std::vector<int> a = c.in;
        GradeMakeEven(a, c.mode, c.g, c.k, c.all, style.get());
        EXPECT_EQ(a, c.out);
    }
    std::vector<int> v = {-8, 0, 10, 22};
    GradeMakeEqual(v, kGradeArrayValues, 0, 2, 0, style.get());
    EXPECT_EQ(v, (std::vector<int>{10, 10, 10, 10}));
    std::vector<int> s = {-8, 0, 10, 12};
    GradeMakeEqual(s, kGradeArraySteps, 0, 0, 0, style.get());
    EXPECT_EQ(s, (std::vector<int>{0, 0, 0, 0}));
}

TEST(GradeArithmetic, MakeEvenAcrossGroupBordersAndAllGroups) {
    auto style = TwoGroups();
    // Values: group bases 1 (base) and 5; picking group B's base evens the
    // slope between group bases only.
    std::vector<int> v = {-10, 0, 10, 2, 7, 13};
    GradeMakeEven(v, kGradeArrayValues, 1, 2, 0, style.get());
    EXPECT_EQ(v, (std::vector<int>{-10, 0, 10, 2, 7, 13}));   // d = (0 - 13) / 1: v[5] = 0 - (-13)
    // Steps in all groups from a pick inside group A.
    std::vector<int> s = {-4, 0, 10, -5, -5, 12};
    GradeMakeEven(s, kGradeArraySteps, 0, 2, 1, style.get());
    EXPECT_EQ(s, (std::vector<int>{-10, 0, 10, -10, -10, 12}));
    std::vector<int> one = {-4, 0, 10, -5, -5, 12};
    GradeMakeEven(one, kGradeArraySteps, 0, 2, 0, style.get());
    EXPECT_EQ(one, (std::vector<int>{-10, 0, 10, -5, -5, 12}));
}

TEST(PointGradeValues, ModesAnglesAndRoundTrip) {
    auto style = ArithmeticStyle({{"S", "", 0}, {"M", "", 0}, {"L", "", 0}, {"XL", "", 0}, {"XXL", "", 0}}, 1);
    const CGradeSizeLayout layout(style.get());
    const std::vector<CPoint> pos = {{90, 5}, {100, 0}, {110, -5}, {125, -10}, {140, -20}};
    struct Case {
        int mode, angleFlag;
        double angle;
        std::vector<CPoint> expect;
    };
    const Case cases[] = {
        {kStepRelative, 0, 0, {{-10, 5}, {0, 0}, {10, -5}, {15, -5}, {15, -10}}},
        {kStepAbsolute, 0, 0, {{-10, 5}, {0, 0}, {10, -5}, {25, -10}, {40, -20}}},
        {kStepSmallToLarge, 0, 0, {{-10, 5}, {-10, 5}, {-15, 5}, {-15, 10}, {0, 0}}},
        // Angle 0 with the flag: y shown up.
        {kStepAbsolute, 1, 0, {{-10, -5}, {0, 0}, {10, 5}, {25, 10}, {40, 20}}},
        // (10, 0) turned by 90 degrees is (0, 10), shown as y -10.
        {kStepAbsolute, 1, 90, {{-5, 10}, {0, 0}, {5, -10}, {10, -25}, {20, -40}}},
    };
    for (const auto& c : cases) {
        const auto steps = ComputeStepsFromPositions(pos, c.mode, c.angleFlag, c.angle, layout);
        EXPECT_EQ(steps, c.expect) << "mode " << c.mode << " angle " << c.angle;
        auto absolute = steps;
        ValuesToAbsolute(c.mode, absolute, layout);
        EXPECT_EQ(PositionsFromAbsolute(pos, absolute, c.mode, c.angleFlag, c.angle, layout), pos);
    }
    // An odd angle keeps the positions within the rounding of the turn.
    const auto steps = ComputeStepsFromPositions(pos, kStepRelative, 1, 33.3, layout);
    auto absolute = steps;
    ValuesToAbsolute(kStepRelative, absolute, layout);
    const auto back = PositionsFromAbsolute(pos, absolute, kStepRelative, 1, 33.3, layout);
    for (std::size_t i = 0; i < pos.size(); ++i) {
        EXPECT_NEAR(back[i].x, pos[i].x, 3);
        EXPECT_NEAR(back[i].y, pos[i].y, 3);
    }
}

TEST(PointGradeValues, SmallToLargeKeepsGroupsApartAndGroupBasesInPlace) {
    auto style = ArithmeticStyle({{"S", "1", 0}, {"M", "1", 1}, {"L", "1", 0}, {"XL", "2", 0}, {"XXL", "2", 0}}, 1);
    const CGradeSizeLayout layout(style.get());
    const std::vector<CPoint> pos = {{90, 0}, {100, 0}, {110, 0}, {130, 0}, {145, 0}};
    const auto steps = ComputeStepsFromPositions(pos, kStepSmallToLarge, 0, 0, layout);
    EXPECT_EQ(steps[0], CPoint(-10, 0));
    EXPECT_EQ(steps[1], CPoint(-10, 0));
    EXPECT_EQ(steps[2], CPoint(0, 0));
    EXPECT_EQ(steps[4], CPoint(0, 0));
    auto edited = steps;
    edited[3] = CPoint(-20, 0);   // XL 20 below XXL, the group base
    ValuesToAbsolute(kStepSmallToLarge, edited, layout);
    const auto moved = PositionsFromAbsolute(pos, edited, kStepSmallToLarge, 0, 0, layout);
    EXPECT_EQ(moved[4], pos[4]);
    EXPECT_EQ(moved[3], CPoint(125, 0));
}

TEST(PointGradeEdits, EqualFromATypedReference) {
    auto s3 = ArithmeticStyle({{"S", "", 0}, {"M", "", 0}, {"L", "", 0}}, 1);
    const CGradeSizeLayout l3(s3.get());
    std::vector<CPoint> steps(3);
    EqualizeSteps(steps, kStepRelative, 0, 2, kGradeAxisX, CPoint(10, 0), 0, l3);
    EXPECT_EQ(steps, (std::vector<CPoint>{{-10, 0}, {0, 0}, {10, 0}}));

    auto s5 = ArithmeticStyle({{"XS", "", 0}, {"S", "", 0}, {"M", "", 0}, {"L", "", 0}, {"XL", "", 0}}, 2);
    const CGradeSizeLayout l5(s5.get());
    std::vector<CPoint> abs5(5);
    EqualizeSteps(abs5, kStepAbsolute, 0, 3, kGradeAxisX, CPoint(20, 0), 0, l5);
    EXPECT_EQ(abs5, (std::vector<CPoint>{{-40, 0}, {-20, 0}, {0, 0}, {20, 0}, {40, 0}}));
    std::vector<CPoint> fromXL(5);
    EqualizeSteps(fromXL, kStepAbsolute, 0, 4, kGradeAxisX, CPoint(20, 0), 0, l5);
    EXPECT_EQ(fromXL[4], CPoint(20, 0));
    EXPECT_EQ(fromXL[3], CPoint(10, 0));

    std::vector<CPoint> s2l(5, CPoint(1, 7));
    EqualizeSteps(s2l, kStepSmallToLarge, 0, 1, kGradeAxisX, CPoint(6, 0), 0, l5);
    EXPECT_EQ(s2l, (std::vector<CPoint>{{6, 7}, {6, 7}, {6, 7}, {6, 7}, {0, 7}}));
}

TEST(PointGradeEdits, NegateAndZeroOneGroupOrAll) {
    auto style = TwoGroups();
    const CGradeSizeLayout layout(style.get());
    const std::vector<CPoint> start = {{1, 2}, {0, 0}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    auto a = start;
    NegateOrZeroSteps(a, kNegateX, 1, layout);
    EXPECT_EQ(a, (std::vector<CPoint>{{1, 2}, {0, 0}, {3, 4}, {-5, 6}, {-7, 8}, {-9, 10}}));
    auto b = start;
    NegateOrZeroSteps(b, kZeroY, -1, layout);
    for (const CPoint& p : b) EXPECT_EQ(p.y, 0);
    auto c = start;
    NegateOrZeroSteps(c, kNegateXY, 0, layout);
    EXPECT_EQ(c[0], CPoint(-1, -2));
    EXPECT_EQ(c[3], CPoint(5, 6));
}

// The double forms: the worked tables of two groups, exact quotients and the
// buttons' edits in values and steps.
TEST(GradeArithmeticDouble, ConversionsOverOneAndTwoGroups) {
    struct Case {
        std::unique_ptr<CGStyle> style;
        std::vector<double> values, steps;
    };
    Case cases[] = {
        // S M L XL, base L, no group-base flag.
        {ArithmeticStyle({{"S", "", 0}, {"M", "", 0}, {"L", "", 0}, {"XL", "", 0}}, 2), {10, 12, 14, 17},
         {-2, -2, 14, 3}},
        // Two groups S M L, base M in group 0, group base M flagged in group 1.
        {ArithmeticStyle({{"S", "0", 0}, {"M", "0", 0}, {"L", "0", 0}, {"S", "1", 0}, {"M", "1", 1}, {"L", "1", 0}},
                         1),
         {10, 12, 14, 20, 22, 25}, {-2, 12, 2, -2, 10, 3}},
        // Base size first, fractions kept.
        {ArithmeticStyle({{"a", "", 0}, {"b", "", 0}, {"c", "", 0}}, 0), {1.5, 1.75, 2.5}, {1.5, 0.25, 0.75}},
        {ArithmeticStyle({{"only", "", 0}}, 0), {4.25}, {4.25}},
    };
    for (auto& c : cases) {
        std::vector<double> steps, values;
        GradeValuesToStepsD(c.values, steps, c.style.get());
        EXPECT_EQ(steps, c.steps);
        GradeStepsToValuesD(c.steps, values, c.style.get());
        EXPECT_EQ(values, c.values);
    }
    // A source of the wrong length gives nothing rather than reading past it.
    std::vector<double> out = {1};
    GradeStepsToValuesD({1, 2}, out, cases[0].style.get());
    EXPECT_TRUE(out.empty());
}

TEST(GradeArithmeticDouble, MakeEvenAndEqualInBothModes) {
    auto one = ArithmeticStyle({{"S", "", 0}, {"M", "", 0}, {"L", "", 0}, {"XL", "", 0}}, 2);
    auto two = ArithmeticStyle({{"S", "0", 0}, {"M", "0", 0}, {"L", "0", 0}, {"S", "1", 0}, {"M", "1", 1},
                                {"L", "1", 0}}, 1);
    // Three groups: a | b (base) | c d, the last group's base its last size.
    auto three = ArithmeticStyle({{"a", "0", 0}, {"b", "1", 0}, {"c", "2", 0}, {"d", "2", 0}}, 1);
    struct Case {
        const CGStyle* style;
        std::vector<double> in;
        bool even;
        int mode, g, k, all;
        std::vector<double> out;
    };
    const Case cases[] = {
        // S picked in values: m = (10 - 14) / 2.
        {one.get(), {10, 12, 14, 17}, true, kGradeArrayValues, 0, 0, 0, {10, 12, 14, 16}},
        // The same pick in steps: c = -2.
        {one.get(), {-2, -2, 14, 3}, true, kGradeArraySteps, 0, 0, 0, {-2, -2, 14, 2}},
        // An odd span divides exactly: m = (11 - 14) / 2.
        {one.get(), {11, 12, 14, 17}, true, kGradeArrayValues, 0, 0, 0, {11, 12.5, 14, 15.5}},
        // The base size picked, a pick of -1, an unknown mode: no change.
        {one.get(), {10, 12, 14, 17}, true, kGradeArrayValues, 0, 2, 0, {10, 12, 14, 17}},
        {one.get(), {10, 12, 14, 17}, true, kGradeArrayValues, -1, 0, 0, {10, 12, 14, 17}},
        {one.get(), {10, 12, 14, 17}, false, kGradeArrayValues, 0, -1, 0, {10, 12, 14, 17}},
        {one.get(), {10, 12, 14, 17}, false, 3, 0, 1, 0, {10, 12, 14, 17}},
        // The last group's base picked in values: only the group bases move,
        // onto the line through the base value: d = (10 - 20) / 1.
        {three.get(), {4, 10, 18, 20}, true, kGradeArrayValues, 2, 1, 1, {0, 10, 18, 20}},
        // A pick inside group 0 in values with all groups: each group grades about its own base.
        {two.get(), {9, 12, 14, 20, 22, 25}, true, kGradeArrayValues, 0, 0, 1, {9, 12, 15, 19, 22, 25}},
        // Values equal: the selected group only, whatever the flag says.
        {two.get(), {10, 12, 14, 20, 22, 25}, false, kGradeArrayValues, 0, 2, 1, {14, 14, 14, 20, 22, 25}},
        // Steps equal: every entry but the group bases', in every group with the flag.
        {two.get(), {-2, 12, 2, -2, 10, 3}, false, kGradeArraySteps, 0, 2, 1, {0, 12, 0, 0, 10, 0}},
        {two.get(), {-2, 12, 2, -2, 10, 3}, false, kGradeArraySteps, 1, 0, 0, {-2, 12, 2, 0, 10, 0}},
        // Steps even on the last group's base: c = -10 below the base group, 10 above.
        {three.get(), {-6, 10, -2, 10}, true, kGradeArraySteps, 2, 1, 0, {-10, 10, -2, 10}},
    };
    for (const auto& c : cases) {
        std::vector<double> a = c.in;
        if (c.even)
            GradeMakeEvenD(&a, c.mode, c.g, c.k, c.all, c.style);
        else
            GradeMakeEqualD(&a, c.mode, c.g, c.k, c.all, c.style);
        EXPECT_EQ(a, c.out) << "even " << c.even << " mode " << c.mode << " g " << c.g << " k " << c.k;
    }
    GradeMakeEvenD(nullptr, kGradeArrayValues, 0, 0, 0, one.get());   // a null array is left alone
}
