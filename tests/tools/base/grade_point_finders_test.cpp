#include "tools/base/grade_point_finders.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/marks/assistant_line.h"
#include "model/model_state.h"
#include "tests/tools/base/helper_fixture.h"

namespace {

// A square piece whose corners are: graded corner, graded curve point,
// plain, plain.
struct GradeFinderFixture {
    std::unique_ptr<CGStyle> style = MakeHelperStyle(2);
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CCtrlPointPtrs corners;

    GradeFinderFixture() {
        CGPPrimitive* outline = nullptr;
        piece->FindSizeElementByType(0, kOutline, outline);
        static_cast<CGPCurve*>(outline)->GetCtrlPoints(corners);
        corners[0]->m_bGraded = 1;
        corners[1]->m_bGraded = 1;
        corners[1]->m_nKind = 2;
    }
    std::vector<CGDPoint*> Points(const std::vector<CGradeBandPoint>& list) const {
        std::vector<CGDPoint*> out;
        for (const auto& r : list) out.push_back(r.point);
        return out;
    }
};

TEST(GradePointFinderBand, ModesAndSwitches) {
    GradeFinderFixture f;
    CGradePointFinder finder(f.style.get());
    std::vector<CGradeBandPoint> out;
    const CPoint a(-10, -10), b(1010, 1010);
    EXPECT_FALSE(finder.CollectGradePointsInRect(0, f.piece, kGradeAndOtherPoints, a, a, -1, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(finder.CollectGradePointsInRect(-1, f.piece, kGradeAndOtherPoints, a, b, -1, out));

    ASSERT_TRUE(finder.CollectGradePointsInRect(0, f.piece, kGradeAndOtherPoints, a, b, -1, out));
    EXPECT_EQ(out.size(), 4u);
    ASSERT_TRUE(finder.CollectGradePointsInRect(0, f.piece, kOtherPointsOnly, b, a, -1, out));
    EXPECT_EQ(f.Points(out), (std::vector<CGDPoint*>{f.corners[2]->m_pPoint, f.corners[3]->m_pPoint}));

    // With grade points hidden only the corner-like grade points are taken.
    CModelSettings& settings = ModelSettings();
    settings.showGradePoints = 0;
    finder.CollectGradePointsInRect(0, f.piece, kGradePointsOnly, a, b, -1, out);
    settings.showGradePoints = 1;
    EXPECT_EQ(f.Points(out), std::vector<CGDPoint*>{f.corners[0]->m_pPoint});
    EXPECT_EQ(out[0].pieceCtrl, f.corners[0]);
    EXPECT_EQ(out[0].size, 0);
}

TEST(GradePointFinderBand, SharedPointTakenOncePerSize) {
    GradeFinderFixture f;
    // An internal line from the outline's corner (0, 0) into the piece.
    auto line = std::make_unique<CGDCurve>(f.piece, 0, 1);
    CtrlPointOwnedList list;
    for (CGDPoint* p : {f.corners[0]->m_pPoint, HelperAddPoint(f.piece, CPoint(500, 500))}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = p;
        cp->isGradePoint = 1;
        list.push_back(std::move(cp));
    }
    line->SetCtrlPoints(std::move(list));
    CGDCurve* curve = line.get();
    f.piece->AddDesignElement(std::move(line));
    CGPPrimitive* assist = f.piece->AddElement(std::make_unique<CGPAssistantLine>(f.piece, curve));
    f.piece->AddSizeElement(-1, assist);
    CGradePointFinder finder(f.style.get());
    std::vector<CGradeBandPoint> out;
    finder.SelectGradePointsInRect(kGradeAndOtherPoints, {-10, -10}, {1010, 1010}, -1, nullptr, -1, out);
    // Five distinct points in each of the two sizes.
    EXPECT_EQ(out.size(), 10u);
    int onLine = 0;
    for (const auto& r : out)
        if (r.curve == curve) ++onLine;
    EXPECT_EQ(onLine, 2);   // (500, 500) in each size; the corner came with the outline
}

TEST(GradePointFinderNearest, SkippedPointGivesWayToTheNextElement) {
    auto style = MakeHelperStyle();
    CGDPoint* nearest = HelperAddPoint(style.get(), CPoint(100, 100));
    CGDPoint* next = HelperAddPoint(style.get(), CPoint(104, 100));
    CGradePointFinder finder(style.get());
    CGDPPrimitive* point = nullptr;
    double distance = -1;
    ASSERT_TRUE(finder.FindNearestDesignPointExcept({100, 100}, 10, nullptr, nullptr, point, distance));
    EXPECT_EQ(point, nearest);
    ASSERT_TRUE(finder.FindNearestDesignPointExcept({100, 100}, 10, nullptr, nearest, point, distance));
    EXPECT_EQ(point, next);
    EXPECT_DOUBLE_EQ(distance, 4.0);
    point = nullptr;
    EXPECT_FALSE(finder.FindNearestDesignPointExcept({100, 100}, 3, nullptr, nearest, point, distance));
    EXPECT_EQ(point, nullptr);
}

TEST(GradePointFinderNearest, PiecePointsSkipTheEditedElement) {
    GradeFinderFixture f;
    CGradePointFinder finder(f.style.get());
    CGPPrimitive* element = nullptr;
    CGDPPrimitive* point = nullptr;
    double distance = 0;
    ASSERT_TRUE(finder.FindNearestPointInPatterns({995, 3}, 20, nullptr, nullptr, element, point, distance));
    EXPECT_EQ(point, f.corners[1]->m_pPoint);
    EXPECT_FALSE(finder.FindNearestPointInPattern(f.piece, 0, {995, 3}, 20, element, nullptr, element, point, distance));
    EXPECT_FALSE(finder.FindNearestPointInPattern(f.piece, 0, {3000, 3000}, 20, nullptr, nullptr, element, point,
                                                  distance));
    CGPPrimitive* line = nullptr;
    int atStart = -1, size = -1;
    CGPShapePoints shape;
    EXPECT_FALSE(finder.FindAssistLineEnd({0, 0}, 20, line, atStart, shape, size, distance));
    EXPECT_EQ(line, nullptr);
}

}  // namespace
