#include <gtest/gtest.h>

#include "grading/point_grade_edits.h"

TEST(GradeAutoSign, TheStepTowardTheCentreWins) {
    // A piece centred at (5000, 10000); p0 is the point in the judged size.
    const CPoint centre(5000, 10000);
    struct Case {
        const char* name;
        CPoint reference;
        int which;
        CPoint p0;
        int angleFlag;
        double angle;
        CPoint expected;
    };
    const Case cases[] = {
        {"right side, X", {300, 7}, kGradeAxisX, {10000, 0}, 0, 0, {-300, 7}},
        {"left side, X", {-300, 7}, kGradeAxisX, {0, 0}, 0, 0, {300, 7}},
        {"top, Y keeps x", {-4, -200}, kGradeAxisY, {5000, 0}, 0, 0, {-4, 200}},
        {"bottom, Y", {0, 200}, kGradeAxisY, {5000, 20000}, 0, 0, {0, -200}},
        {"corner, both", {300, 200}, kGradeAxisXY, {10000, 20000}, 0, 0, {-300, -200}},
        // On the centre's own line both X variants are as near: the first.
        {"tie, X", {-300, 0}, kGradeAxisX, {5000, 0}, 0, 0, {300, 0}},
        // Along an axis turned by 90 degrees a shown -x runs down the piece
        // (y down in the model): inward at the top, outward at the bottom.
        {"turned 90, top", {300, 0}, kGradeAxisX, {5000, 0}, 1, 90, {-300, 0}},
        {"turned 90, bottom", {-300, 0}, kGradeAxisX, {5000, 20000}, 1, 90, {300, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseStepSign(c.reference, c.which, c.p0, centre, c.angleFlag, c.angle), c.expected) << c.name;
}

TEST(GradeAutoSign, TypedMagnitudesTakeTheEqualRulesSigns) {
    // S M L XL, base M; a point on the right of its piece: the equal rule
    // with automatic signs moves S inward, L and XL outward.
    const CGradeSizeLayout layout({4}, {1}, 1);
    const std::vector<CPoint> table = {{0, 0}, {0, 0}, {-500, 0}, {700, 0}};
    // L's 0 is skipped: the reference is the nearest line with a value.
    const CPoint reference = TypedSignReference(table, kGradeAxisX, 0, 0, layout);
    EXPECT_EQ(reference, CPoint(-500, 0));
    std::vector<CPoint> steps(4);
    EqualizeSteps(steps, 0, 0, 0, kGradeAxisX, reference, 0, layout, [](CPoint r) {
        return ChooseStepSign(r, kGradeAxisX, {10000, 0}, {5000, 10000}, 0, 0);
    });
    EXPECT_EQ(steps, (std::vector<CPoint>{{-500, 0}, {0, 0}, {500, 0}, {500, 0}}));
    TakeTypedMagnitudes(steps, table, kGradeAxisX, 0, 0, layout);
    // Each size its own typed magnitude with the rule's sign; S typed 0.
    EXPECT_EQ(steps, (std::vector<CPoint>{{0, 0}, {0, 0}, {500, 0}, {700, 0}}));
}
