#include <gtest/gtest.h>

#include "geometry/polylines.h"

#include "graded_fixture.h"
#include "tools/grading/grading_dialog_requests.h"
#include "tools/grading/parallel_grade_geometry.h"
#include "tools/grading/parallel_grade_tool.h"

namespace {

TEST(ParallelGradeGeometry, AnOffsetMovesToTheArrowSideAndZeroKeepsTheShape) {
    const CPointList base{{0, 0}, {1000, 0}};
    EXPECT_EQ(ParallelSpanPolyline(base, 0, 10), base);
    const CPointList plus = ParallelSpanPolyline(base, 50, 10);
    const CPointList minus = ParallelSpanPolyline(base, -50, 10);
    ASSERT_EQ(plus.size(), 2u);
    ASSERT_EQ(minus.size(), 2u);
    EXPECT_EQ(std::abs(plus[0].y), 50);
    EXPECT_EQ(plus[0].y, -minus[0].y);
    EXPECT_EQ(plus[1].x - plus[0].x, 1000);
}

// Two spans that no longer meet after one moved: trimmed at their crossing,
// or extended until they meet.
TEST(ParallelGradeGeometry, NeighbouringSpansAreJoinedAgain) {
    struct Case {
        const char* name;
        CPointList a, b;
        CPoint joint;
    };
    const Case cases[] = {
        {"extended", {{0, 0}, {1000, 0}}, {{1050, 100}, {1050, 1000}}, {1050, 0}},
        {"trimmed", {{0, 0}, {1100, 0}}, {{1050, -100}, {1050, 1000}}, {1050, 0}},
    };
    for (const Case& c : cases) {
        CPointList a = c.a, b = c.b;
        EXPECT_EQ(JoinParallelSpans(a, b, 10), 1) << c.name;
        EXPECT_EQ(a.back(), c.joint) << c.name;
        EXPECT_EQ(b.front(), c.joint) << c.name;
        EXPECT_EQ(JoinParallelSpans(a, b, 10), 0) << c.name;   // joined spans stay
    }
}

class ParallelGradeTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CTParallelGrade* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}, {{0, 1000}}});
        tool = h.Use<CTParallelGrade>();
    }
};

TEST_F(ParallelGradeTool, ClickingASpanTwiceLeavesItUnchosen) {
    h.ClickAt(piece, {500, 0});
    ASSERT_EQ(tool->GetChosenLines().size(), 1u);
    h.ClickAt(piece, {500, 0});
    EXPECT_TRUE(tool->GetChosenLines().empty());
}

TEST_F(ParallelGradeTool, RightButtonWithNothingChosenOpensNoDialog) {
    h.RightClick(CPoint(5000, 5000));
    EXPECT_TRUE(h.host.dialogsShown.empty());
}

// The square is one closed span: +5 mm moves every side out to the arrow
// side in size L, -5 mm in; the other sizes keep their shape.
TEST_F(ParallelGradeTool, TheChosenSpanMovesByItsValueInThatSizeOnly) {
    const std::vector<CPoint> base{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const std::vector<CPoint> outward{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int value : {50, -50}) {
        CGradedHarness run;
        CGradedPiece square = run.AddGradedPiece({{base[0]}, {base[1]}, {base[2]}, {base[3]}});
        run.Use<CTParallelGrade>();
        run.host.dialogAnswers[kParallelGradeDialog] = [value](CToolDialogRequest& r) {
            auto& request = static_cast<CParallelGradeRequest&>(r);
            EXPECT_EQ(request.lineLabels, std::vector<std::string>{"L > 0"});
            request.values[0][kSizeL] = value;
            return true;
        };
        run.ClickAt(square, {500, 0});
        run.tool->OnRButtonDown(MK_RBUTTON, run.At(square, {2000, 2000}));
        ASSERT_EQ(run.host.dialogsShown, std::vector<int>{kParallelGradeDialog});
        EXPECT_EQ(run.UndoSteps(), 1);
        for (std::size_t k = 0; k < base.size(); ++k) {
            EXPECT_EQ(square.points[k]->GetPosition(kSizeL), base[k] + CPoint(outward[k].x * value, outward[k].y * value))
                << value << " corner " << k;
            EXPECT_EQ(square.points[k]->GetPosition(kSizeS), base[k]);
            EXPECT_EQ(square.points[k]->GetPosition(kSizeM), base[k]);
        }
    }
}

TEST_F(ParallelGradeTool, SeveralLinesAreLabelledInTheOrderChosen) {
    CGradedPiece other = h.AddGradedPiece({{{3000, 0}}, {{4000, 0}}, {{4000, 1000}}});
    std::vector<std::string> labels;
    h.host.dialogAnswers[kParallelGradeDialog] = [&labels](CToolDialogRequest& r) {
        labels = static_cast<CParallelGradeRequest&>(r).lineLabels;
        return false;
    };
    h.ClickAt(other, {3500, 0});
    h.ClickAt(piece, {500, 0});
    h.tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {2000, 2000}));
    EXPECT_EQ(h.host.dialogsShown, std::vector<int>{kParallelGradeDialog});
    EXPECT_EQ(labels, (std::vector<std::string>{"L1 > 0", "L2 > 0"}));
    // Cancel changes nothing and lets the lines go.
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_TRUE(tool->GetChosenLines().empty());
}

}  // namespace

namespace {

// An assistant line whose start sits on the graded outline (attached to it)
// moves that end with the outline; its free end stays.
TEST(ParallelGradeAttachedLines, AnAttachedEndFollowsTheGradedOutline) {
    CGradedHarness h;
    CGradedPiece square = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}, {{0, 1000}}});
    std::vector<CGDPoint*> ends{CGradedHarness::AddPiecePoint(square, {500, 0}),
                                CGradedHarness::AddPiecePoint(square, {500, 500})};
    CGPAssistantLine* line = CGradedHarness::AddAssistantLine(square, ends);
    line->SetLineParams({2, square.outline, nullptr, nullptr}, {1, nullptr, nullptr, nullptr});

    h.Use<CTParallelGrade>();
    h.host.dialogAnswers[kParallelGradeDialog] = [](CToolDialogRequest& r) {
        static_cast<CParallelGradeRequest&>(r).values[0][kSizeL] = 50;
        return true;
    };
    h.ClickAt(square, {200, 0});
    h.tool->OnRButtonDown(MK_RBUTTON, h.At(square, {2000, 2000}));
    ASSERT_EQ(h.UndoSteps(), 1);
    const CPoint moved = ends[0]->GetPosition(kSizeL);
    EXPECT_EQ(moved.y, -50);
    EXPECT_NEAR(moved.x, 500, 60);
    EXPECT_EQ(ends[0]->GetPosition(kSizeM), CPoint(500, 0));
    EXPECT_EQ(ends[1]->GetPosition(kSizeL), CPoint(500, 500));
}

}  // namespace
