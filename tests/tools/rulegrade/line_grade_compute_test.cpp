// The line grading computation on plain values: sides, feet, amounts along
// the line and the per-size positions a line gives its points.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tools/rulegrade/line_grade_compute.h"

namespace {

constexpr int kLgUnits = 10;   // units per mm
constexpr int kLgBase = 1;     // sizes S, M (base), L

std::vector<CPointKind> LgLine(std::vector<CPoint> points, std::vector<int> flags = {}) {
    std::vector<CPointKind> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back({points[i], i < flags.size() ? flags[i] : int(i == 0 || i + 1 == points.size())});
    return out;
}

// q1, q2, q3 of S and L; the base size 0.
std::vector<CPointKind> LgValues(CPoint qS, int q3S, CPoint qL, int q3L) {
    return {{qS, q3S}, {{0, 0}, 0}, {qL, q3L}};
}

}  // namespace

TEST(LineGradeSide, ClassifiesAgainstThePolyline) {
    const CPointList line{{0, 0}, {100, 0}};
    struct Case { CPoint p; double tol; int side; };
    const Case cases[] = {
        {{50, 10}, 1, 1},   {{50, -10}, 1, 2},  {{50, 0}, 1, 3},     {{50, 1}, 2, 3},
        {{-50, 10}, 1, 1},  {{150, -10}, 1, 2}, {{100, 10}, 1, 1},   {{0, -5}, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyLineSide(c.p, line, c.tol), c.side) << c.p.x << "," << c.p.y;
    EXPECT_EQ(ClassifyLineSide({5, 5}, CPointList{{1, 1}}, 1), 0);
    // A bent line: the side is taken at the segment the point's foot falls on.
    const CPointList bent{{0, 0}, {100, 0}, {100, 100}};
    EXPECT_EQ(ClassifyLineSide({50, 10}, bent, 1), 1);
    EXPECT_EQ(ClassifyLineSide({110, 50}, bent, 1), 2);
    EXPECT_EQ(ClassifyLineSide({90, 50}, bent, 1), 1);
}

TEST(LineGradeSide, FeetAreInsertedInsideAndBeyondTheEnds) {
    struct Case { CPoint p; CPoint foot; int size; int at; };
    const Case cases[] = {
        {{30, 20}, {30, 0}, 3, 1}, {{-20, 5}, {-20, 0}, 3, 0}, {{120, 5}, {120, 0}, 3, 2}, {{0, 9}, {0, 0}, 2, 0},
    };
    for (const Case& c : cases) {
        CPointList line{{0, 0}, {100, 0}};
        EXPECT_EQ(InsertLineFoot(c.p, line), c.foot);
        ASSERT_EQ(static_cast<int>(line.size()), c.size);
        EXPECT_EQ(line[c.at], c.foot);
    }
    CPointList single{{4, 4}, {4, 4}};
    EXPECT_EQ(InsertLineFoot({9, 9}, single), CPoint(0, 0));
}

TEST(LineGradeAmounts, RunLinearlyThroughTheIntermediatePoint) {
    const CPointList line{{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}};
    const auto values = LgValues({-10, -30}, -20, {10, 30}, 20);
    const CPoint middle(100, 0);
    struct Case { CPoint f; bool withMiddle; int large; };
    const Case cases[] = {
        {{0, 0}, true, 10},  {{200, 0}, true, 20}, {{100, 0}, true, 30},
        {{50, 0}, true, 20}, {{150, 0}, true, 25}, {{50, 0}, false, 13}, {{150, 0}, false, 18},
    };
    for (const Case& c : cases) {
        const std::vector<int> a = ComputeLineAmounts(c.f, line, c.withMiddle ? &middle : nullptr, values, kLgBase);
        EXPECT_EQ(a[2], c.large) << c.f.x << " " << c.withMiddle;
        EXPECT_EQ(a[0], -c.large) << c.f.x;
        EXPECT_EQ(a[kLgBase], 0);
    }
}

TEST(LineGradeApply, SpreadsThePointsPerSize) {
    // A vertical line x = 100 from y = -100 to y = 300.
    const auto vertical = LgLine({{100, -100}, {100, 300}});
    struct Case {
        const char* name;
        std::vector<CPointKind> line;
        std::vector<CPointKind> values;
        int mode;
        std::optional<CPoint> reference;
        std::vector<CPoint> points;       // base positions
        std::vector<CPoint> small, large;   // expected in S and L
    };
    const Case cases[] = {
        {"both sides take half", vertical, LgValues({-20, 0}, -20, {20, 0}, 20), kLineGradeVertical, {},
         {{50, 100}, {150, 100}, {100, 50}}, {{60, 100}, {140, 100}, {100, 50}}, {{40, 100}, {160, 100}, {100, 50}}},
        {"the reference side stays", vertical, LgValues({-20, 0}, -20, {20, 0}, 20), kLineGradeVertical,
         CPoint(20, 100), {{50, 100}, {150, 100}}, {{50, 100}, {130, 100}}, {{50, 100}, {170, 100}}},
        {"q1 to q3 between the outer feet", vertical, LgValues({0, 0}, 0, {20, 0}, 40), kLineGradeVertical, {},
         {{50, 0}, {50, 200}, {150, 0}, {150, 200}}, {{50, 0}, {50, 200}, {150, 0}, {150, 200}},
         {{40, 0}, {30, 200}, {160, 0}, {170, 200}}},
        {"one point a side: the whole line", vertical, LgValues({0, 0}, 0, {0, 0}, 40), kLineGradeVertical, {},
         {{50, 100}, {150, 100}}, {{50, 100}, {150, 100}}, {{40, 100}, {160, 100}}},
        {"horizontal", LgLine({{-100, 100}, {300, 100}}), LgValues({0, 0}, 0, {20, 0}, 20), kLineGradeHorizontal, {},
         {{50, 20}, {50, 180}}, {{50, 20}, {50, 180}}, {{50, 10}, {50, 190}}},
        {"any direction, one side", LgLine({{0, 0}, {200, 200}}), LgValues({0, 0}, 0, {20, 0}, 20),
         kLineGradeAnyDirection, {}, {{0, 100}}, {{0, 100}}, {{-14, 114}}},
        {"no side reached", vertical, LgValues({0, 0}, 0, {20, 0}, 20), kLineGradeVertical, {},
         {{100, 0}}, {{100, 0}}, {{100, 0}}},
        {"unknown mode", vertical, LgValues({0, 0}, 0, {20, 0}, 20), 7, {}, {{50, 0}}, {{50, 0}}, {{50, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<CPoint>> positions;
        for (CPoint p : c.points) positions.push_back({p, p, p});
        ApplyLineGrade(c.line, c.values, c.mode, c.reference ? &*c.reference : nullptr, kLgBase, kLgUnits,
                       positions);
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(positions[i][0], c.small[i]) << c.name << " point " << i;
            EXPECT_EQ(positions[i][kLgBase], c.points[i]) << c.name << " point " << i;
            EXPECT_EQ(positions[i][2], c.large[i]) << c.name << " point " << i;
        }
    }
}

TEST(LineGradeApply, TwoLinesAddUp) {
    std::vector<std::vector<CPoint>> positions{{{50, 100}, {50, 100}, {50, 100}}, {{150, 100}, {150, 100}, {150, 100}}};
    const auto values = LgValues({0, 0}, 0, {20, 0}, 20);
    ApplyLineGrade(LgLine({{100, -100}, {100, 300}}), values, kLineGradeVertical, nullptr, kLgBase, kLgUnits, positions);
    ApplyLineGrade(LgLine({{120, -100}, {120, 300}}), values, kLineGradeVertical, nullptr, kLgBase, kLgUnits, positions);
    EXPECT_EQ(positions[0][2], CPoint(30, 100));
    EXPECT_EQ(positions[1][2], CPoint(170, 100));
}
