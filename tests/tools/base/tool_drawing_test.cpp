#include "tools/base/tool_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/recording_draw_context.h"
#include "tests/tools/base/helper_fixture.h"
#include "tools/base/tool_settings.h"

namespace {

TEST(ToolDrawingPolyline, ViewFrameDrawsThreePassesOtherContextsOne) {
    auto style = MakeHelperStyle();
    CToolDrawing draw(style.get());
    const COLORREF red = RGB(255, 0, 0);
    CRecordingDrawContext smooth(DrawKind::Smooth);
    draw.DrawPolyline(nullptr, &smooth, {{0, 0}, {100, 0}}, 0, 1.4f, red);
    ASSERT_EQ(smooth.records.size(), 3u);
    EXPECT_EQ(smooth.records[0].state.pen.color, ToolSettings().viewBackgroundColor);
    EXPECT_EQ(smooth.records[1].state.pen.color, red);
    EXPECT_EQ(smooth.records[2].state.pen.color, red);

    CRecordingDrawContext plain(DrawKind::Plain);
    draw.DrawPolyline(nullptr, &plain, {{0, 0}, {100, 0}}, 2, 1.4f, red);
    ASSERT_EQ(plain.records.size(), 1u);
    EXPECT_EQ(plain.records[0].state.pen.color, red);
    draw.DrawPolyline(nullptr, nullptr, {{0, 0}, {100, 0}}, 0, 1.0f, red);
}

TEST(ToolDrawingPolyline, EmptyListsDrawNothingOnePointClosesOnItself) {
    auto style = MakeHelperStyle();
    CToolDrawing draw(style.get());
    CRecordingDrawContext dc(DrawKind::Plain);
    draw.DrawPolyline(nullptr, &dc, {}, 0, 1.0f, 0);
    draw.DrawClosedPolyline(nullptr, &dc, {}, 0, 1.0f, 0);
    EXPECT_TRUE(dc.records.empty());
    const CPointList one{{40, 40}};
    draw.DrawClosedPolyline(nullptr, &dc, one, 0, 1.0f, 0);
    EXPECT_EQ(dc.records.size(), 1u);
    EXPECT_EQ(one.size(), 1u);
}

TEST(ToolDrawingPolyline, PiecePointsGoThroughThePlacement) {
    auto style = MakeHelperStyle();
    style->SetViewTransform(2.0, CPoint(1000, 0));
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    piece->SetPlacement(1, CPoint(200, 0), CPoint(0, 0), 0.0);
    CToolDrawing draw(style.get());
    CRecordingDrawContext onPiece(DrawKind::Smooth), onStyle(DrawKind::Smooth);
    draw.DrawPolyline(piece, &onPiece, {{200, 0}, {400, 0}}, 0, 1.0f, 0);
    draw.DrawPolyline(nullptr, &onStyle, {{1200, 0}, {1400, 0}}, 0, 1.0f, 0);
    ASSERT_FALSE(onPiece.records.empty());
    ASSERT_FALSE(onStyle.records.empty());
    // Both land on view x 0 and 100: (200 - 200) / 2 and (1200 - 1000) / 2.
    EXPECT_DOUBLE_EQ(onPiece.records[0].points.front().x, 0.0);
    EXPECT_DOUBLE_EQ(onStyle.records[0].points.front().x, 100.0);
    EXPECT_DOUBLE_EQ(onPiece.records[0].points.back().x, 100.0);
}

TEST(ToolDrawingMarks, PointHintSquareAndCircle) {
    CRecordingDrawContext square(DrawKind::Plain);
    CToolDrawing::DrawPointMark(&square, 100, 100, 1);
    ASSERT_FALSE(square.records.empty());
    double minX = 1e9, maxX = -1e9;
    for (const auto& r : square.records) {
        for (const auto& p : r.points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
        if (r.call == DrawCall::Rectangle) {
            minX = std::min<double>(minX, r.rect.left);
            maxX = std::max<double>(maxX, r.rect.right);
        }
    }
    EXPECT_LE(minX, 95.0);
    EXPECT_GE(maxX, 105.0);
    EXPECT_GE(minX, 94.0);
    EXPECT_LE(maxX, 106.0);
    EXPECT_EQ(square.records[0].state.pen.color, ToolSettings().operationMarkColor1);

    CRecordingDrawContext circle(DrawKind::Smooth);
    CToolDrawing::DrawPointMark(&circle, 100, 100, 0);
    ASSERT_EQ(circle.records.size(), 1u);
    // Radius thePointHintSize1 + 2 = 4 pixels.
    for (const auto& p : circle.records[0].points) EXPECT_NEAR(std::hypot(p.x - 100, p.y - 100), 4.0, 0.01);
}

TEST(ToolDrawingFinders, BandSelectsPiecesItMeets) {
    auto style = MakeHelperStyle();
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CToolDrawing draw(style.get());
    std::vector<CGPattern*> out;
    draw.FindPatternsInRect(0, CRect(100, 100, 200, 200), out);   // wholly inside
    EXPECT_EQ(out, std::vector<CGPattern*>{piece});
    draw.FindPatternsInRect(0, CRect(1200, 1200, 900, 900), out);   // reversed, over a corner
    EXPECT_EQ(out, std::vector<CGPattern*>{piece});
    draw.FindPatternsInRect(0, CRect(1200, 1200, 1300, 1300), out);
    EXPECT_TRUE(out.empty());
    ToolSettings().showPieces = 0;
    draw.FindPatternsInRect(0, CRect(100, 100, 200, 200), out);
    ToolSettings().showPieces = 1;
    EXPECT_TRUE(out.empty());
    style->GetSize(1)->SetShown(0);
    draw.FindPatternsInRect(1, CRect(100, 100, 200, 200), out);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(draw.FindPatternAtPoint(500, 500), piece);
    EXPECT_EQ(draw.FindPatternAtPoint(1500, 500), nullptr);
}

}  // namespace
