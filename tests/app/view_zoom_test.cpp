#include <gtest/gtest.h>

#include <QScrollBar>

#include <memory>

#include "app/design_view.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

class ViewZoom : public testing::Test {
protected:
    void SetUp() override {
        style.InsertSize(0, "M", 0, 1, "", 1);
        style.SetViewTransform(10.0, CPoint(0, 0));
        view.resize(400, 300);
        view.SetStyle(&style);
        view.show();
    }
    CGDPoint* AddPoint(int x, int y) {
        auto point = std::make_unique<CGDPoint>(&style, 0, 1);
        point->SetPosition(-1, x, y);
        CGDPoint* raw = point.get();
        style.AddDesignElement(std::move(point));
        return raw;
    }
    CGStyle style;
    CDesignView view;
};

TEST_F(ViewZoom, SetZoomMovesPlacementsWithTheOrigin) {
    CGPattern* pattern = style.AddPattern(std::make_unique<CGPattern>(&style));
    pattern->SetPlacement(1, CPoint(500, 700), CPoint(1, 2), 0.5);
    view.SetZoom(20.0, 100, -50, false);
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    pattern->GetPlacement(inWorkArea, offset, centre, angle);
    EXPECT_EQ(offset, CPoint(600, 650));
    EXPECT_EQ(centre, CPoint(1, 2));
    EXPECT_EQ(inWorkArea, 1);
    EXPECT_DOUBLE_EQ(angle, 0.5);
    EXPECT_EQ(style.GetViewOrigin(), CPoint(100, -50));
}

TEST_F(ViewZoom, ZoomAllWithNothingOrATinyExtentKeepsTheView) {
    view.ZoomAll();
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 10.0);
    AddPoint(5, 5);
    view.ZoomAll();
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 10.0);
    EXPECT_EQ(style.GetViewOrigin(), CPoint(0, 0));
}

TEST_F(ViewZoom, ZoomAllCentresTheExtentWithinTheMargins) {
    AddPoint(0, 0);
    AddPoint(100000, 50000);
    view.ZoomAll();
    CRect e = view.GetDrawingExtent();
    ASSERT_FALSE(e.IsRectEmpty());
    int W = view.viewport()->width(), H = view.viewport()->height();
    double expected = std::max(e.Width() / double(W - 31), e.Height() / double(H - 31));
    EXPECT_DOUBLE_EQ(style.GetViewScale(), expected);
    CPoint tl = style.ModelToView(e.TopLeft()), br = style.ModelToView(e.BottomRight());
    EXPECT_NEAR(tl.x + br.x, W - 1, 2);
    EXPECT_GE(tl.x, 14);
    EXPECT_GE(tl.y, 14);
}

TEST_F(ViewZoom, ScrollBarsOnlyWhenTheDrawingOverflows) {
    AddPoint(100, 100);
    AddPoint(2000, 2000);
    view.UpdateScrollBars();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    AddPoint(40000, 100);
    view.UpdateScrollBars();
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
    // Moving the bar moves the origin from the scroll base.
    view.horizontalScrollBar()->setValue(10);
    EXPECT_EQ(style.GetViewOrigin().x, view.GetScrollBase().x + 100);
}

TEST_F(ViewZoom, ZoomToRectStopsBeforeTheScrollRangePasses30000Pixels) {
    AddPoint(0, 0);
    AddPoint(10000000, 0);
    view.ZoomToRect(0, 0, 10, 10);
    EXPECT_LE(10000000 / style.GetViewScale(), 30000.5);
}

}  // namespace

#include "settings/config_values.h"

namespace {

TEST_F(ViewZoom, RealSizeShowsAModelMillimetreOnAScreenMillimetre) {
    const double saved = Config().ScreenWidthMm;
    Config().ScreenWidthMm = 500.0;
    view.ShowRealSizeScale();
    int pixels = view.screen()->geometry().width();
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 100.0 * 500.0 / pixels);
    EXPECT_EQ(style.GetViewOrigin(), CPoint(0, 0));
    Config().ScreenWidthMm = saved;
}

}  // namespace
