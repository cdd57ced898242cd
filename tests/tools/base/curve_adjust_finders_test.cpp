#include "tools/base/curve_adjust_finders.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/grade_records.h"
#include "model/model_state.h"
#include "tests/tools/base/helper_fixture.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_settings.h"

namespace {

CGLineGrade* AddAdjustLineGrade(CGPattern* piece, const CPointList& points) {
    auto grade = std::make_unique<CGLineGrade>(piece);
    std::vector<CPointKind> kinds;
    for (CPoint p : points) kinds.push_back({p, 0});
    grade->Set(kinds, std::vector<CPointKind>(piece->GetSizeCount()), 1);
    return piece->AddLineGrade(std::move(grade));
}

CCtrlPointPtrs OutlineCorners(CGPattern* piece) {
    CGPPrimitive* outline = nullptr;
    piece->FindSizeElementByType(0, kOutline, outline);
    CCtrlPointPtrs corners;
    static_cast<CGPCurve*>(outline)->GetCtrlPoints(corners);
    return corners;
}

TEST(CurveAdjustFinderLineGrades, ClickBandSwitchesAndCtrl) {
    auto style = MakeHelperStyle();
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CGLineGrade* across = AddAdjustLineGrade(piece, {{0, 500}, {1000, 500}});
    CGLineGrade* same = AddAdjustLineGrade(piece, {{0, 501}, {1000, 501}});
    AddAdjustLineGrade(piece, {{500, 0}, {500, 200}});
    CCurveAdjustFinder finder(style.get());
    std::vector<CGLineGrade*> out;
    ASSERT_TRUE(finder.FindLineGradesAtPoint(0, 300, 505, out, false, nullptr));
    EXPECT_EQ(out, std::vector<CGLineGrade*>{across});
    ASSERT_TRUE(finder.FindLineGradesAtPoint(0, 300, 505, out, true, nullptr));
    EXPECT_EQ(out, (std::vector<CGLineGrade*>{across, same}));
    EXPECT_FALSE(finder.FindLineGradesAtPoint(MK_CONTROL, 300, 505, out, false, nullptr));
    EXPECT_TRUE(out.empty());

    ToolSettings().showGradeLines = 0;
    const bool hidden = finder.FindLineGradesAtPoint(0, 300, 505, out, false, nullptr);
    const bool givenPiece = finder.FindLineGradesAtPoint(0, 300, 505, out, false, piece);
    ToolSettings().showGradeLines = 1;
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(givenPiece);

    // A band over the lower part meets the two long lines; one of no extent is a click.
    ASSERT_TRUE(finder.FindLineGradesInRect(0, 100, 450, 200, 550, out, nullptr));
    EXPECT_EQ(out.size(), 2u);
    ASSERT_TRUE(finder.FindLineGradesInRect(0, 500, 100, 500, 100, out, nullptr));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(finder.FindLineGradesInRect(MK_CONTROL, 100, 450, 200, 550, out, nullptr));
}

TEST(CurveAdjustFinderPoints, SelectedPieceComesFirst) {
    auto style = MakeHelperStyle();
    CGPattern* plain = HelperAddSquarePiece(style.get(), 1000);
    CGPattern* chosen = HelperAddSquarePiece(style.get(), 1000);
    chosen->SetPlacement(1, CPoint(5, 0), CPoint(0, 0), 0.0);   // its corner lies 5 units off the click
    CCurveAdjustFinder finder(style.get());
    int size = -1;
    CGPCtrlPoint* pc = nullptr;
    CGDCtrlPoint* dc = nullptr;
    ASSERT_TRUE(finder.FindOutlinePointAt(0, 0, 0, size, pc, dc));
    EXPECT_EQ(pc, OutlineCorners(plain)[0]);
    finder.SetSelectedPieces({chosen});
    ASSERT_TRUE(finder.FindOutlinePointAt(0, 0, 0, size, pc, dc));
    EXPECT_EQ(pc, OutlineCorners(chosen)[0]);
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(finder.FindOutlinePointAt(MK_CONTROL, 0, 0, size, pc, dc));
    EXPECT_EQ(pc, nullptr);
}

TEST(CurveAdjustFinderPoints, OnlyPlainPointsShownNeverPicksGradePoints) {
    auto style = MakeHelperStyle();
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CCtrlPointPtrs corners = OutlineCorners(piece);
    corners[0]->m_bGraded = 1;
    CCurveAdjustFinder finder(style.get());
    ModelSettings().showGradePoints = 0;
    int size = -1;
    CGPCtrlPoint* pc = nullptr;
    CGDCtrlPoint* dc = nullptr;
    const bool clicked = finder.FindOutlinePointAt(0, 0, 0, size, pc, dc);
    std::vector<CGPCtrlPoint*> band;
    const bool banded = finder.FindOutlinePointsInRect(0, -10, -10, 1010, 1010, band, size);
    ModelSettings().showGradePoints = 1;
    EXPECT_FALSE(clicked);
    ASSERT_TRUE(banded);
    EXPECT_EQ(band, (std::vector<CGPCtrlPoint*>{corners[1], corners[2], corners[3]}));
    EXPECT_EQ(size, 0);
}

TEST(CurveAdjustFinderSymmetry, AxisInListAndPolylineThroughIt) {
    auto style = MakeHelperStyle();
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CCtrlPointPtrs corners = OutlineCorners(piece);
    CCurveAdjustFinder finder(style.get());
    EXPECT_FALSE(CCurveAdjustFinder::ContainsSymmetryAxis(piece, {corners[0], corners[1]}));
    piece->SetSymmetryAxis(corners[0]->m_pPoint, corners[3]->m_pPoint);   // (0,0) to (0,1000)
    EXPECT_TRUE(CCurveAdjustFinder::ContainsSymmetryAxis(piece, {corners[3], corners[1], corners[0]}));
    EXPECT_FALSE(CCurveAdjustFinder::ContainsSymmetryAxis(piece, {corners[0]}));
    EXPECT_TRUE(finder.TouchesSymmetryAxis(piece, 0, {{-100, 0}, {100, 0}}));
    EXPECT_FALSE(finder.TouchesSymmetryAxis(piece, 0, {{500, 0}, {0, 0}}));        // ends at the first point
    EXPECT_FALSE(finder.TouchesSymmetryAxis(piece, 0, {{0, 1000}, {500, 1000}}));  // starts at the second
    EXPECT_FALSE(finder.TouchesSymmetryAxis(piece, 0, {{500, 500}, {600, 500}}));
    EXPECT_FALSE(finder.TouchesSymmetryAxis(piece, 0, {{0, 0}}));
}

}  // namespace
