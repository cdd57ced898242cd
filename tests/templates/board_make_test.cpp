#include <cmath>

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "geometry/geometry.h"
#include "model/length_record.h"
#include "templates/board/template_board.h"

namespace {

const std::vector<CPoint> kBoardRect{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}};

CPoint Shifted(CGPattern* pattern, CPoint p) { return pattern->PatternToModel(p); }

double Dist(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CGPLaserTemplate* StartMarkOf(CGPattern* pattern) {
    for (CGPLaserTemplate* t : CBoardFixture::Elements<CGPLaserTemplate>(pattern, kLaserTemplate))
        if (t->GetMode() == kTemplateSquareMark) return t;
    return nullptr;
}

}  // namespace

TEST(BoardMake, ThePieceBecomesARoundedRectangleGrownByItsSpacings) {
    CBoardFixture f;
    CGPattern* piece = f.AddPiece(kBoardRect, CPoint(500, 300), 110);
    CGPCurve* outline = CBoardFixture::Outline(piece);
    CGPLaserTemplate* line = CBoardFixture::AddAlong(piece, outline, 0, 1, CBoardFixture::SewingParams(2));
    auto measure = std::make_unique<CGLengthRecord>(f.style.get());
    measure->AddAlongPieceCurve(1, outline->GetCtrlPointByIndex(1)->m_pPoint, outline->GetCtrlPointByIndex(2)->m_pPoint,
                                outline);
    CGLengthRecord* record = measure.get();
    f.style->AddMeasureRecord(std::move(measure));
    const int measured = record->GetItemLength(0, 1);
    ASSERT_EQ(measured, 660);   // the right edge of the large size

    MakeTemplateBoard(piece, CBoardSpacing{10, 20, 30, 40, kBoardRoundTop, 50}, CBoardContext{});

    // The outline is a new first element; the bounding rectangle is one
    // unit beyond the largest coordinates, then grown.
    ASSERT_EQ(CBoardFixture::Elements<CGPCurve>(piece, kOutline).size(), 1u);
    EXPECT_EQ(piece->GetElementAt(0)->GetType(), kOutline);
    EXPECT_EQ(CBoardFixture::OutlineKinds(piece), (std::vector<int>{16, 8, 16, 16, 8, 16, 16, 16}));
    const std::vector<CPoint> base = CBoardFixture::OutlineCorners(piece, 0);
    const std::vector<CPoint> large = CBoardFixture::OutlineCorners(piece, 1);
    ASSERT_EQ(base.size(), 8u);
    ASSERT_EQ(large.size(), 8u);
    EXPECT_EQ(base[0], Shifted(piece, CPoint(-30, 40)));
    EXPECT_EQ(base[2], Shifted(piece, CPoint(20, -10)));
    EXPECT_EQ(base[6], Shifted(piece, CPoint(1041, 621)));
    EXPECT_EQ(base[7], Shifted(piece, CPoint(-30, 621)));
    EXPECT_EQ(large[6], Shifted(piece, CPoint(1141, 681)));   // the large size is 10 % bigger

    // The old outline is a closed internal line through its control points.
    const auto lines = CBoardFixture::Lines(piece);
    ASSERT_EQ(lines.size(), 1u);
    CGDCurve* former = CBoardFixture::CurveOf(lines[0]);
    ASSERT_NE(former, nullptr);
    EXPECT_TRUE(former->IsClosed());
    EXPECT_EQ(CBoardFixture::CtrlPositions(former, 0), kBoardRect);
    EXPECT_EQ(CBoardFixture::CtrlPositions(former, 1)[2], CPoint(1100, 660));
    // A length measured along the old outline now measures along the line.
    ASSERT_EQ(f.style->GetMeasureRecordCount(), 1);
    EXPECT_EQ(record->GetItem(0).kind, CGLengthRecord::kAlongDesignCurve);
    EXPECT_EQ(record->GetItem(0).design[2], former);
    EXPECT_EQ(record->GetItem(0).element, nullptr);
    EXPECT_EQ(record->GetItemLength(0, 1), measured);

    // The template line now runs on the internal line and extends by its
    // lengths; a start mark at the right bottom comes first in the order.
    std::vector<CGQuiltSegment*> records;
    line->GetLineList(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->m_pCurve, nullptr);
    EXPECT_EQ(records[0]->m_pDesignCurve, former);
    EXPECT_EQ(line->GetParams().startExtendMode, kExtendByLength);
    EXPECT_EQ(line->GetParams().endExtendMode, kExtendByLength);
    EXPECT_EQ(line->GetLinkIndex(), 1);
    CGPLaserTemplate* mark = StartMarkOf(piece);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetLinkIndex(), 0);
    mark->GetLineList(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(static_cast<CGDPoint*>(records[0]->m_pStart)->GetPosition(0), CPoint(1000, 600));
    EXPECT_EQ(static_cast<CGDPoint*>(records[0]->m_pEnd)->GetPosition(0), CPoint(1100, 600));   // 10 mm on
    EXPECT_EQ(static_cast<CGDPoint*>(records[0]->m_pStart)->GetPosition(1), CPoint(1100, 660));
}

TEST(BoardMake, OneSizeTooSmallForTheRadiusLeavesEverySizeSquare) {
    CBoardFixture f;
    // Base 100 units wide: 101 grown by nothing is not above 2 x 60;
    // the large size (200 units) would fit.
    CGPattern* piece = f.AddPiece({{0, 0}, {100, 0}, {100, 500}, {0, 500}}, {}, 200);
    CBoardFixture::AddAlong(piece, CBoardFixture::Outline(piece), 0, 1, CBoardFixture::SewingParams(2));
    MakeTemplateBoard(piece, CBoardSpacing{0, 0, 0, 0, kBoardRoundTop, 60}, CBoardContext{});
    EXPECT_EQ(CBoardFixture::OutlineKinds(piece), (std::vector<int>{16, 16, 16, 16}));
    EXPECT_EQ(CBoardFixture::OutlineCorners(piece, 1)[2], Shifted(piece, CPoint(201, 1001)));
}

TEST(BoardMake, SeamLinesAndNotchesBecomeInternalLines) {
    CBoardFixture f;
    CGPattern* piece = f.AddPiece(kBoardRect, CPoint(-200, 100), 110);
    CGPCurve* outline = CBoardFixture::Outline(piece);
    CBoardFixture::SeamEverywhere(outline, 100);
    CGPNotch* notch = CBoardFixture::AddNotch(piece, outline, 0, 300, kNotchV, 60, 40);
    CBoardFixture::AddAlong(piece, outline, 0, 1, CBoardFixture::SewingParams(2));
    CPointList seam0, seam1;
    outline->GetSeamLinePoints(0, seam0);
    outline->GetSeamLinePoints(1, seam1);
    CShapePointsList marks;
    notch->GetOutline(0, marks);   // placed on the seam-allowance line
    ASSERT_EQ(marks.size(), 1u);
    const CGPShapePoints mark = marks[0];
    CRect seamRect = GetPolylineRect(seam0);

    MakeTemplateBoard(piece, CBoardSpacing{}, CBoardContext{});

    // The board encloses the seam-allowance line.
    EXPECT_EQ(CBoardFixture::OutlineCorners(piece, 0)[0], Shifted(piece, seamRect.TopLeft()));
    EXPECT_EQ(CBoardFixture::OutlineCorners(piece, 0)[2], Shifted(piece, seamRect.BottomRight()));
    EXPECT_TRUE(CBoardFixture::Elements<CGPNotchBase>(piece, kNotch).empty());

    // Internal lines: the seam line of each size in that size only, the
    // former outline in both, the notch's V in both.
    int seamLines = 0, vees = 0;
    for (CGPAssistantLine* line : CBoardFixture::Lines(piece)) {
        CGDCurve* curve = CBoardFixture::CurveOf(line);
        ASSERT_NE(curve, nullptr);
        const std::vector<CPoint> at = CBoardFixture::CtrlPositions(curve, 0);
        const bool in0 = piece->IsSizeElement(0, line), in1 = piece->IsSizeElement(1, line);
        if (at.size() == seam0.size() && at == std::vector<CPoint>(seam0.begin(), seam0.end())) {
            EXPECT_TRUE(in0 && !in1);
            ++seamLines;
        } else if (at.size() == seam1.size() && at == std::vector<CPoint>(seam1.begin(), seam1.end())) {
            EXPECT_TRUE(in1 && !in0);
            ++seamLines;
        } else if (at.size() == 3 && !curve->IsClosed()) {
            EXPECT_TRUE(in0 && in1);
            EXPECT_NEAR(Dist(at[0], mark.m_ptBase), 20.0, 1.0);
            EXPECT_NEAR(Dist(at[2], mark.m_ptBase), 20.0, 1.0);
            EXPECT_NEAR(Dist(at[0], at[2]), 40.0, 1.0);
            EXPECT_NEAR(Dist(at[1], mark.m_ptBase), 60.0, 1.0);
            EXPECT_LT(Dist(at[1], mark.m_ptTip), Dist(at[1], mark.m_ptBase));
            ++vees;
        }
    }
    EXPECT_EQ(seamLines, 2);
    EXPECT_EQ(vees, 1);
}

TEST(BoardMake, AnExistingStartMarkIsKeptAndTheOrderStays) {
    CBoardFixture f;
    CGPattern* piece = f.AddPiece(kBoardRect);
    CGPCurve* outline = CBoardFixture::Outline(piece);
    CTemplateParams markParams = MarkParamsFromDefaults(CTemplateDefaults{}, kTemplateSquareMark, 10, 2);
    markParams.linkIndex = 0;
    CGPLaserTemplate* mark = CBoardFixture::AddAlong(piece, outline, 2, 2, markParams);
    CGPLaserTemplate* line = CBoardFixture::AddAlong(piece, outline, 0, 1, CBoardFixture::SewingParams(2));
    MakeTemplateBoard(piece, CBoardSpacing{}, CBoardContext{});
    EXPECT_EQ(StartMarkOf(piece), mark);
    EXPECT_EQ(CBoardFixture::Elements<CGPLaserTemplate>(piece, kLaserTemplate).size(), 2u);
    EXPECT_EQ(mark->GetLinkIndex(), 0);
    EXPECT_EQ(line->GetLinkIndex(), 1);
}

TEST(BoardMake, ASymmetricPieceIsUnfoldedAndItsTemplatesMirrored) {
    CBoardFixture f;
    // The right half of a piece whose fold runs along x = 0 (the outline
    // runs from the first axis point straight to the second).
    CGPattern* piece = f.AddPiece({{0, 0}, {500, 0}, {500, 600}, {0, 600}});
    CGPCurve* outline = CBoardFixture::Outline(piece);
    piece->SetSymmetryAxis(outline->GetCtrlPointByIndex(3)->m_pPoint, outline->GetCtrlPointByIndex(0)->m_pPoint);
    CGPLaserTemplate* toAxis = CBoardFixture::AddAlong(piece, outline, 1, 0, CBoardFixture::SewingParams(2));
    CGPLaserTemplate* side = CBoardFixture::AddAlong(piece, outline, 1, 2, CBoardFixture::SewingParams(2));

    MakeTemplateBoard(piece, CBoardSpacing{}, CBoardContext{});

    EXPECT_FALSE(piece->IsSymmetric());
    EXPECT_EQ(CBoardFixture::OutlineCorners(piece, 0)[0], Shifted(piece, CPoint(-500, 0)));
    EXPECT_EQ(CBoardFixture::OutlineCorners(piece, 0)[2], Shifted(piece, CPoint(501, 601)));

    // The former outline runs around the whole piece.
    CGDCurve* former = nullptr;
    for (CGPAssistantLine* l : CBoardFixture::Lines(piece))
        if (CBoardFixture::CurveOf(l)->IsClosed()) former = CBoardFixture::CurveOf(l);
    ASSERT_NE(former, nullptr);
    std::vector<CPoint> around = CBoardFixture::CtrlPositions(former, 0);
    std::sort(around.begin(), around.end(), [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(around, (std::vector<CPoint>{{-500, 0}, {-500, 600}, {0, 0}, {0, 600}, {500, 0}, {500, 600}}));

    // The line that ends on the fold goes on over the other half.
    std::vector<CGQuiltSegment*> records;
    toAxis->GetLineList(records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(static_cast<CGDPoint*>(records[0]->m_pStart)->GetPosition(0), CPoint(500, 0));
    EXPECT_EQ(static_cast<CGDPoint*>(records[1]->m_pStart)->GetPosition(0), CPoint(0, 0));
    EXPECT_EQ(static_cast<CGDPoint*>(records[1]->m_pEnd)->GetPosition(0), CPoint(-500, 0));

    // The line away from the fold gets a mirrored twin, last in the order.
    const auto templates = CBoardFixture::Elements<CGPLaserTemplate>(piece, kLaserTemplate);
    ASSERT_EQ(templates.size(), 4u);   // start mark, the two lines, the twin
    CGPLaserTemplate* twin = templates.back();
    ASSERT_NE(twin, side);
    twin->GetLineList(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(static_cast<CGDPoint*>(records[0]->m_pStart)->GetPosition(0), CPoint(-500, 0));
    EXPECT_EQ(static_cast<CGDPoint*>(records[0]->m_pEnd)->GetPosition(0), CPoint(-500, 600));
    EXPECT_EQ(twin->GetLinkIndex(), 3);
}

TEST(BoardMake, NullPiecesAndPiecesWithoutOutlineDoNotBreak) {
    MakeTemplateBoard(nullptr, CBoardSpacing{}, CBoardContext{});
    CopyNotchShapes(nullptr, nullptr, 0);
    RedirectCurveDependants(nullptr, nullptr);
    CBoardFixture f;
    CGPattern* empty = f.style->AddPattern(std::make_unique<CGPattern>(f.style.get()));
    MakeTemplateBoard(empty, CBoardSpacing{1, 1, 1, 1, 0, 5}, CBoardContext{});
    EXPECT_EQ(empty->GetElementCount(), 0);   // no board around nothing
    EXPECT_EQ(BoardSourceRect(empty, 0), CRect());
}
