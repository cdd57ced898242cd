#include <gtest/gtest.h>

#include <cmath>

#include "graded_fixture.h"
#include "tools/grading/copy_grade_tool.h"

namespace {

// A source piece whose corners 0, 1 and 2 carry three different gradings,
// and a target square to its right.
class CopyGradeTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece source, target;
    CTCopyGradeValue* tool = nullptr;

    void SetUp() override {
        source = h.AddGradedPiece({{{0, 0}, 1, {-100, -50}, {100, 50}},
                                   {{1000, 0}, 1, {980, -20}, {1020, 20}},
                                   {{1000, 1000}, 1, {1000, 970}, {1000, 1030}},
                                   {{0, 1000}}});
        target = h.AddGradedPiece({{{3000, 0}, 1, {3000, 7}, {3000, -7}},
                                   {{4000, 0}},
                                   {{4000, 1000}},
                                   {{3000, 1000}}});
        tool = h.Use<CTCopyGradeValue>();
    }
    std::vector<CPoint> Offsets(const CGDPoint* p) const {
        std::vector<CPoint> out;
        for (int s = 0; s < 3; ++s) out.push_back(p->GetPosition(s) - p->GetPosition(kSizeM));
        return out;
    }
};

TEST_F(CopyGradeTool, OneSourceGoesToEveryTargetAndCtrlKeepsTheSource) {
    h.ClickAt(source, {0, 0});
    ASSERT_EQ(tool->GetStep(), 1);
    h.ClickAt(target, {3000, 0}, MK_CONTROL);
    EXPECT_EQ(tool->GetStep(), 1);   // the source stays
    h.ClickAt(target, {4000, 0}, MK_CONTROL);
    h.ClickAt(target, {4000, 1000});
    EXPECT_EQ(tool->GetStep(), 0);
    for (int k : {0, 1, 2}) EXPECT_EQ(Offsets(target.points[k]), Offsets(source.points[0])) << k;
    EXPECT_EQ(Offsets(target.points[3]), std::vector<CPoint>(3));
    EXPECT_EQ(h.UndoSteps(), 3);
    EXPECT_EQ(target.points[0]->GetPosition(kSizeM), CPoint(3000, 0));
}

TEST_F(CopyGradeTool, SourcesAndTargetsPairInPickOrderAndExtraSourcesAreLeft) {
    h.Band(source, {-200, -200}, {1200, 1100});   // the four corners, in outline order
    ASSERT_EQ(tool->GetSources().size(), 4u);
    h.Band(target, {2800, -200}, {4200, 200});    // the two top corners
    EXPECT_EQ(Offsets(target.points[0]), Offsets(source.points[0]));
    EXPECT_EQ(Offsets(target.points[1]), Offsets(source.points[1]));
    EXPECT_EQ(h.UndoSteps(), 1);
}

TEST_F(CopyGradeTool, OneNegatedComponentLeavesTheTargetsOtherComponent) {
    tool->Choices() = {kCopyGradeX, 1, 0};
    h.ClickAt(source, {0, 0});
    h.ClickAt(target, {3000, 0});
    EXPECT_EQ(Offsets(target.points[0]), (std::vector<CPoint>{{100, 7}, {0, 0}, {-100, -7}}));
}

TEST_F(CopyGradeTool, ValuesFromATurnedPieceKeepTheirDirectionOnScreen) {
    source.pattern->SetPlacement(1, CPoint(0, 0), CPoint(500, 500), 3.14159265358979 / 2);
    const CPoint onScreen = source.pattern->PatternVectorToViewPt(100, 50);
    ASSERT_EQ(std::abs(onScreen.x), 50);   // the piece's x runs along the screen's y
    h.ClickAt(source, {0, 0});
    h.ClickAt(target, {3000, 0});
    EXPECT_EQ(Offsets(target.points[0])[kSizeL], onScreen);
}

}  // namespace
