#include <gtest/gtest.h>

#include <memory>

#include "grading/proportional_grade.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// A style of sizes S, M (base) and L with a piece whose corners are grade
// points, 1000 x 500 as its rectangle counts (the last unit included), and
// an assistant line across it.
struct PropGradeFixture {
    std::unique_ptr<CGStyle> style = std::make_unique<CGStyle>("T", "fixture", "", "", "", 141, 10);
    CGPattern* pattern = nullptr;
    std::vector<CGDPoint*> corners;
    std::vector<CGDPoint*> linePoints;

    explicit PropGradeFixture(CPoint offset = CPoint()) {
        style->InsertSize(0, "S", 0, 1, "", 0);
        style->InsertSize(1, "M", 0, 1, "", 1);
        style->InsertSize(2, "L", 0, 1, "", 0);
        style->SetBaseSize(1);
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto outline = std::make_unique<CGPOutline>(pattern);
        for (CPoint at : {CPoint(0, 0), CPoint(999, 0), CPoint(999, 499), CPoint(0, 499)}) {
            CGDPoint* p = AddPoint(at);
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = p;
            cp->m_bGraded = 1;
            outline->AddCtrlPointTail(std::move(cp));
            corners.push_back(p);
        }
        auto* curve = pattern->AddElement(std::move(outline));
        pattern->AddSizeElement(-1, curve);
        curve->SetModified(-1);

        auto line = std::make_unique<CGDCurve>(pattern, RGB(0, 0, 0), 1);
        CtrlPointOwnedList list;
        for (CPoint at : {CPoint(100, 100), CPoint(900, 400)}) {
            linePoints.push_back(AddPoint(at));
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = linePoints.back();
            cp->isGradePoint = 1;
            list.push_back(std::move(cp));
        }
        line->SetCtrlPoints(std::move(list));
        CGDCurve* raw = line.get();
        pattern->AddDesignElement(std::move(line));
        pattern->AddSizeElement(-1, pattern->AddElement(std::make_unique<CGPAssistantLine>(pattern, raw)));
        pattern->SetPlacement(1, offset, CPoint(0, 0), 0.0);
    }

    CGDPoint* AddPoint(CPoint at) {
        auto point = std::make_unique<CGDPoint>(pattern, RGB(0, 0, 0), 0);
        CGDPoint* raw = point.get();
        pattern->AddDesignElement(std::move(point));
        raw->SetPosition(-1, at);
        return raw;
    }
};

}  // namespace

TEST(ProportionalGrade, MakeEvenCountsStepsFromEachGroupBase) {
    struct Case {
        const char* name;
        std::vector<int> groups, bases;
        int baseSize, group, position;
        std::vector<int> values, expected;
    };
    const Case cases[] = {
        // 301 over two sizes truncates to 150 a size.
        {"one group", {5}, {2}, 2, 0, 4, {0, 0, 0, 0, 301}, {-300, -150, 0, 150, 300}},
        {"picked below the base", {5}, {2}, 2, 0, 1, {0, -40, 0, 0, 0}, {-80, -40, 0, 40, 80}},
        {"the base picked: unchanged", {3}, {1}, 1, 0, 1, {5, 0, 7}, {5, 0, 7}},
        // Group 1's base is one group away: every group counts from its own base.
        {"a group base of another group", {3, 3}, {1, 1}, 1, 1, 1, {0, 0, 0, 0, 30, 0}, {-30, 0, 30, -30, 30, 30}},
        {"outside the group", {3}, {1}, 1, 0, 3, {1, 0, 2}, {1, 0, 2}},
        {"wrong length", {3}, {1}, 1, 0, 2, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        const CGradeSizeLayout layout(c.groups, c.bases, c.baseSize);
        std::vector<int> values = c.values;
        PropGradeMakeEven(values, c.group, c.position, layout);
        EXPECT_EQ(values, c.expected) << c.name;
    }
}

TEST(ProportionalGrade, PointsScaleAboutTheBaseRectanglesCentreAndMeasureBack) {
    // Placed with the view origin behind the piece: the centre is taken in the placement.
    PropGradeFixture f(CPoint(-3000, -2000));
    // S a quarter narrower and lower, L half as wide again and as high.
    const std::vector<int> dX = {-250, 0, 500}, dY = {-125, 0, 0};
    ASSERT_TRUE(PropGradePattern(*f.pattern, dX, dY, true));
    EXPECT_EQ(f.corners[0]->GetPosition(0), CPoint(125, 62));    // 500 - 500 * 0.75, 250 - 250 * 0.75
    EXPECT_EQ(f.corners[2]->GetPosition(0), CPoint(874, 436));   // truncated
    EXPECT_EQ(f.corners[3]->GetPosition(2), CPoint(-250, 499));
    EXPECT_EQ(f.corners[1]->GetPosition(2), CPoint(1248, 0));
    EXPECT_EQ(f.corners[0]->GetPosition(1), CPoint(0, 0));   // the base size stays
    EXPECT_EQ(f.linePoints[1]->GetPosition(2), CPoint(1100, 400));

    // Measured again, the table comes back but for the truncation.
    std::vector<int> mx, my;
    PropGradeMeasure(*f.style, f.pattern, mx, my);
    ASSERT_EQ(mx.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(mx[i], dX[i], 1) << i;
        EXPECT_NEAR(my[i], dY[i], 1) << i;
    }
}

TEST(ProportionalGrade, WithoutBorderGradingOnlyTheInnerElementsMove) {
    PropGradeFixture f;
    ASSERT_TRUE(PropGradePattern(*f.pattern, {0, 0, 1000}, {0, 0, 500}, false));
    for (CGDPoint* corner : f.corners) EXPECT_EQ(corner->GetPosition(2), corner->GetPosition(1));
    EXPECT_EQ(f.linePoints[0]->GetPosition(2), CPoint(-300, -50));
    // All zero: every graded point takes its base-size place.
    f.corners[1]->SetPosition(0, CPoint(1234, 5));
    ASSERT_TRUE(PropGradePattern(*f.pattern, {0, 0, 0}, {0, 0, 0}, true));
    EXPECT_EQ(f.corners[1]->GetPosition(0), CPoint(999, 0));
    EXPECT_EQ(f.linePoints[0]->GetPosition(2), CPoint(100, 100));
}

TEST(ProportionalGrade, AnEmptyPieceOrAMismatchedTableIsLeftAlone) {
    PropGradeFixture f;
    CGPattern* empty = f.style->AddPattern(std::make_unique<CGPattern>(f.style.get()));
    EXPECT_FALSE(PropGradePattern(*empty, {0, 0, 100}, {0, 0, 100}, true));
    EXPECT_FALSE(PropGradePattern(*f.pattern, {0, 100}, {0, 0, 100}, true));
    EXPECT_EQ(f.corners[1]->GetPosition(2), CPoint(999, 0));
    std::vector<int> mx, my;
    PropGradeMeasure(*f.style, nullptr, mx, my);
    EXPECT_EQ(mx, std::vector<int>(3, 0));
}

TEST(ProportionalGrade, ScopesLeaveLinkedTwinsOut) {
    PropGradeFixture f;
    CGPattern* outside = f.style->AddPattern(std::make_unique<CGPattern>(f.style.get()));
    CGPattern* twin = f.style->AddPattern(std::make_unique<CGPattern>(f.style.get()));
    twin->SetLinkedTwin(1, f.pattern);
    twin->SetInWorkArea(1);
    EXPECT_EQ(PropGradeScopePieces(*f.style, kPropScopeWorkArea, {}), std::vector<CGPattern*>{f.pattern});
    EXPECT_EQ(PropGradeScopePieces(*f.style, kPropScopeAll, {}), (std::vector<CGPattern*>{f.pattern, outside}));
    EXPECT_EQ(PropGradeScopePieces(*f.style, kPropScopeSelected, {outside}), std::vector<CGPattern*>{outside});
}
