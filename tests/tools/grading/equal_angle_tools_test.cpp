#include <gtest/gtest.h>

#include <cmath>

#include "geometry/circles.h"
#include "geometry/polylines.h"
#include "graded_fixture.h"
#include "tools/grading/equal_angle.h"
#include "tools/grading/equal_angle_tools.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

double AngleAt(CPoint p, CPoint next, CPoint prev) { return AngleBetweenLines(p, next, p, prev); }

// A right-angled corner C between A and B (and a fourth corner D): A and B
// move apart by 10 mm in size L and together in size S.
class EqualAngleTools : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}, 1, {100, 0}, {-100, 0}},
                                  {{1000, 1000}},
                                  {{2000, 0}, 1, {1900, 0}, {2100, 0}},
                                  {{1000, -1000}}});
    }
    CGDPoint* A() const { return piece.points[0]; }
    CGDPoint* C() const { return piece.points[1]; }
    CGDPoint* B() const { return piece.points[2]; }
};

TEST_F(EqualAngleTools, OneClickKeepsTheAngleBetweenTheNeighboursInEverySize) {
    h.Use<CTEqualAngleGrade>();
    h.ClickAt(piece, {1000, 1000});
    ASSERT_EQ(h.UndoSteps(), 1);
    const double base = AngleAt(C()->GetPosition(kSizeM), B()->GetPosition(kSizeM), A()->GetPosition(kSizeM));
    for (int s : {kSizeS, kSizeL}) {
        EXPECT_NEAR(AngleAt(C()->GetPosition(s), B()->GetPosition(s), A()->GetPosition(s)), base, 0.002) << s;
        // The side from A keeps its base direction (45 degrees).
        const CPoint side = C()->GetPosition(s) - A()->GetPosition(s);
        EXPECT_EQ(side.x, side.y) << s;
    }
    EXPECT_EQ(C()->GetPosition(kSizeL), CPoint(1000, 1100));
    EXPECT_EQ(C()->GetPosition(kSizeS), CPoint(1000, 900));
    EXPECT_EQ(C()->GetPosition(kSizeM), CPoint(1000, 1000));
}

TEST_F(EqualAngleTools, APointWhoseNeighboursAreOneGradePointIsNotGraded) {
    piece.ctrl[3]->m_bGraded = 0;
    piece.ctrl[2]->m_bGraded = 0;
    h.Use<CTEqualAngleGrade>();
    h.ClickAt(piece, {1000, 1000});
    EXPECT_EQ(h.UndoSteps(), 0);
}

TEST(EqualAngleGeometry, ThreePointFormsOnAnAxisOrAtADistance) {
    // Base angle at V from O to E: 90 degrees (E above V, O to its right).
    const double a = AngleBetweenLines({0, 0}, {1000, 0}, {0, 0}, {0, -1000});
    const double s = std::sin(a), c = std::cos(a);
    CPoint out;
    // E moves along X onto the kept direction through the graded vertex.
    ASSERT_TRUE(EqualAngleOnAxis({100, -1000}, {50, 0}, {1000, 0}, s, c, {10, 0}, out));
    EXPECT_EQ(out, CPoint(50, -1000));
    // An axis along the kept direction never meets it: the size stays.
    EXPECT_FALSE(EqualAngleOnAxis({100, -1000}, {50, 0}, {1000, 0}, s, c, {0, 10}, out));
    EXPECT_EQ(EqualAngleAtDistance({100, -1000}, {50, 0}, {1000, 0}, s, c, 500), CPoint(50, -500));
    EXPECT_EQ(EqualAngleAtDistance({100, -1000}, {50, 0}, {1000, 0}, s, c, 0), CPoint(50, 0));
}

TEST_F(EqualAngleTools, TheExtendToolPutsTheEndAtTheDialogsDistances) {
    h.host.dialogAnswers[kGradeDistanceRequestDialog] = [](CToolDialogRequest& r) {
        auto& request = static_cast<CGradeDistanceRequest&>(r);
        request.values[0][kSizeL] = 0;   // onto the vertex
        return true;
    };
    h.Use<CTEqualAngleGrade_Extend>();
    h.ClickAt(piece, {0, 0});        // the end that moves: A
    h.ClickAt(piece, {1000, 1000});  // the vertex C
    h.ClickAt(piece, {2000, 0});     // the other end B
    ASSERT_EQ(h.host.dialogsShown, std::vector<int>{kGradeDistanceRequestDialog});
    EXPECT_EQ(A()->GetPosition(kSizeL), C()->GetPosition(kSizeL));
    EXPECT_EQ(A()->GetPosition(kSizeM), CPoint(0, 0));
    EXPECT_EQ(h.UndoSteps(), 1);
    // Left as proposed, size S keeps its edge length.
    double d = 0;
    DistanceD(A()->GetPosition(kSizeS), C()->GetPosition(kSizeS), d);
    EXPECT_NEAR(d, std::hypot(900.0, 1000.0), 1.5);
}

}  // namespace
