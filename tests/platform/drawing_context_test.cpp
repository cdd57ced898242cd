#include <gtest/gtest.h>

#include "platform/drawing_context.h"
#include "platform/recording_draw_context.h"

namespace {

const CPen kRedDash{PS_DASH, 2.0f, RGB(255, 0, 0)};
const CPen kBlue{PS_SOLID, 1.5f, RGB(0, 0, 255)};
const CBrush kGreen{BS_SOLID, RGB(0, 255, 0)};

LOGFONT Font(int height, int width = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    return lf;
}

TEST(RecordingDrawContext, RecordsCallsInOrderWithThePenInUse) {
    CRecordingDrawContext dc;
    CPen old = dc.SelectObject(kRedDash);
    dc.MoveTo(1, 2);
    dc.LineTo(5, 2);
    dc.LineTo(5, 9);
    dc.SelectObject(kBlue);
    CPointList line = {{0, 0}, {3, 4}, {6, 0}};
    dc.Polyline(line);
    dc.SelectObject(old);
    dc.SetROP2(R2_XORPEN);
    dc.Ellipse(CRect(0, 0, 10, 10));

    ASSERT_EQ(dc.records.size(), 4u);
    const auto& r = dc.records;
    EXPECT_EQ(r[0].call, DrawCall::LineTo);
    EXPECT_EQ(r[0].points, (CDPointList{{1, 2}, {5, 2}}));
    EXPECT_EQ(r[0].state.pen, kRedDash);
    EXPECT_EQ(r[1].points, (CDPointList{{5, 2}, {5, 9}}));
    EXPECT_EQ(r[2].call, DrawCall::Polyline);
    EXPECT_EQ(r[2].points, (CDPointList{{0, 0}, {3, 4}, {6, 0}}));
    EXPECT_EQ(r[2].state.pen, kBlue);
    EXPECT_EQ(r[3].call, DrawCall::Ellipse);
    EXPECT_EQ(r[3].rect, CRect(0, 0, 10, 10));
    EXPECT_EQ(r[3].state.pen, CPen{});
    EXPECT_EQ(r[3].state.rop, R2_XORPEN);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 9));
}

TEST(RecordingDrawContext, SelectingReturnsWhatItReplacesAndScopesPutItBack) {
    CRecordingDrawContext dc;
    const CPen startPen = dc.GetCurrentPen();
    const CBrush startBrush = dc.GetCurrentBrush();
    {
        CSelectObject<CPen> pen(dc, kRedDash);
        CSelectObject<CBrush> brush(dc, kGreen);
        CSelectObject<LOGFONT> font(dc, Font(-30));
        EXPECT_EQ(dc.SelectObject(kBlue), kRedDash);
        dc.Rectangle(CRect(0, 0, 4, 4));
    }
    EXPECT_EQ(dc.GetCurrentPen(), startPen);
    EXPECT_EQ(dc.GetCurrentBrush(), startBrush);
    EXPECT_EQ(dc.GetCurrentFont(), LOGFONT{});
    ASSERT_EQ(dc.records.size(), 1u);
    EXPECT_EQ(dc.records[0].state.pen, kBlue);
    EXPECT_EQ(dc.records[0].state.brush, kGreen);
    EXPECT_EQ(dc.records[0].state.font.lfHeight, -30);
}

TEST(RecordingDrawContext, ModeSettersReturnThePreviousMode) {
    CRecordingDrawContext dc;
    EXPECT_EQ(dc.SetROP2(R2_NOT), R2_COPYPEN);
    EXPECT_EQ(dc.SetPolyFillMode(WINDING), ALTERNATE);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetTextCharacterExtra(3), 0);
    EXPECT_EQ(dc.SetPageUnit(UnitMillimeter), UnitPixel);
    EXPECT_EQ(dc.SetROP2(R2_COPYPEN), R2_NOT);
    EXPECT_EQ(dc.GetPolyFillMode(), WINDING);
}

TEST(RecordingDrawContext, ContoursKeepTheirPointsAndFillMode) {
    CRecordingDrawContext dc;
    dc.SetPolyFillMode(ALTERNATE);
    std::vector<CPointList> contours = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {6, 3}, {6, 6}}};
    dc.PolyPolygon(contours);
    ASSERT_EQ(dc.records.size(), 1u);
    EXPECT_EQ(dc.records[0].call, DrawCall::PolyPolygon);
    EXPECT_EQ(dc.records[0].counts, (std::vector<std::size_t>{4, 3}));
    EXPECT_EQ(dc.records[0].points.size(), 7u);
    EXPECT_EQ(dc.records[0].points[4], CDPoint(3, 3));
    EXPECT_EQ(dc.records[0].state.polyFillMode, ALTERNATE);
}

TEST(RecordingDrawContext, PrintingKindsArePrinting) {
    EXPECT_FALSE(CRecordingDrawContext(DrawKind::Plain).IsPrinting());
    EXPECT_FALSE(CRecordingDrawContext(DrawKind::Smooth).IsPrinting());
    EXPECT_TRUE(CRecordingDrawContext(DrawKind::Print, 600).IsPrinting());
    EXPECT_TRUE(CRecordingDrawContext(DrawKind::PrintPreview).IsPrinting());
    EXPECT_EQ(CRecordingDrawContext(DrawKind::Print, 600).GetDeviceCaps(LOGPIXELSY), 600);
}

struct ExtentCase {
    int height;
    int width;
    std::string text;
    CSize expected;
};

class RecordedExtent : public testing::TestWithParam<ExtentCase> {};

TEST_P(RecordedExtent, FollowsTheFixedMetric) {
    const ExtentCase& c = GetParam();
    CRecordingDrawContext dc;
    dc.SelectObject(Font(c.height, c.width));
    EXPECT_EQ(dc.GetTextExtent(c.text), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordedExtent,
    testing::Values(ExtentCase{-20, 0, "AB", {20, 20}},
                    ExtentCase{20, 0, "AB", {20, 20}},               // cell height measures alike
                    ExtentCase{-20, 0, "\xE4\xB8\xAD\xE6\x96\x87", {40, 20}},   // two CJK characters
                    ExtentCase{-20, 0, "A\xE4\xB8\xAD", {30, 20}},
                    ExtentCase{-20, 6, "A\xE4\xB8\xAD", {18, 20}},   // lfWidth sets the narrow width
                    ExtentCase{0, 0, "A", {8, kDefaultFontHeight}},
                    ExtentCase{-20, 0, "\xFF\xE4\xB8", {30, 20}},    // broken bytes count one each
                    ExtentCase{-20, 0, "", {0, 20}},
                    ExtentCase{-2000000000, 0, "AB", {2000000000, 2000000000}}));

TEST(ScreenDrawContext, AScopeInstallsAContextAndPutsThePreviousBack) {
    CDrawContext& original = ScreenDrawContext();
    CRecordingDrawContext mine;
    {
        CScopedScreenDrawContext scope(mine);
        EXPECT_EQ(&ScreenDrawContext(), &mine);
    }
    EXPECT_EQ(&ScreenDrawContext(), &original);
    SetScreenDrawContext(nullptr);
    EXPECT_EQ(&ScreenDrawContext(), &original);
}

}  // namespace
