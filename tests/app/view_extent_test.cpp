// The view's extent facilities: the work-area band in the fit, the ruler
// zero and the transform the rulers follow, pieces in and out of the work
// area, zooming about a point, free placement and fitting the pieces.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

#include "app/design_view.h"
#include "app/view_pattern_selection.h"
#include "fixture_outline.h"
#include "geometry/view_mapping.h"
#include "model/design_element.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

class ViewExtent : public testing::Test {
protected:
    void SetUp() override {
        style.InsertSize(0, "M", 0, 1, "", 1);
        style.SetViewTransform(10.0, CPoint(0, 0));
        view.resize(400, 300);
        view.SetStyle(&style);
        view.show();
    }
    void TearDown() override { PatternSelection().Clear(); }
    void AddPoint(int x, int y) {
        auto point = std::make_unique<CGDPoint>(&style, 0, 1);
        point->SetPosition(-1, x, y);
        style.AddDesignElement(std::move(point));
    }
    CGPattern* Piece(int w, int h) {
        return AddFixturePiece(style, {{0, 0}, {w, 0}, {w, h}, {0, h}}, style.GetViewOrigin());
    }
    // The model rectangle the view shows.
    CRect Shown() {
        double s = style.GetViewScale();
        CPoint o = style.GetViewOrigin();
        CPoint br = ViewToModelPt(CPoint(view.viewport()->width() - 1, view.viewport()->height() - 1), s, o.x, o.y);
        return CRect(o, br);
    }

    CGStyle style;
    CDesignView view;
};

TEST_F(ViewExtent, FitAllTakesInTheWholeBandWhenItsLinesShow) {
    AddPoint(0, 0);
    AddPoint(100000, 50000);
    view.SetPlotPaper(CPlotPaper{890, -1, 0, 0});
    view.UpdateWorkAreaBounds();
    ASSERT_EQ(view.GetWorkAreaTop(), view.GetWorkAreaBottom() - 89000);
    view.ZoomAll();
    EXPECT_GT(Shown().top, view.GetWorkAreaTop());
    view.SetWorkAreaLinesShown(true);
    view.ZoomAll();
    EXPECT_LE(Shown().top, view.GetWorkAreaTop());
    EXPECT_GE(Shown().bottom, 50000);
    view.SetWorkAreaLinesShown(false);
}

TEST_F(ViewExtent, TheRulersFollowTheTransformAndTheirZero) {
    QSignalSpy transform(&view, &CDesignView::viewTransformChanged);
    QSignalSpy zero(&view, &CDesignView::rulerZeroChanged);
    view.SetZoom(20.0, 300, -40, false);
    ASSERT_EQ(transform.count(), 1);
    EXPECT_DOUBLE_EQ(transform.at(0).at(0).toDouble(), 20.0);
    EXPECT_EQ(transform.at(0).at(1).toPoint(), QPoint(300, -40));
    view.SetRulerZero(1200, 800);
    ASSERT_EQ(zero.count(), 1);
    EXPECT_EQ(zero.at(0).at(0).toPoint(), QPoint(1200, 800));
    EXPECT_EQ(style.GetRulerOrigin(), CPoint(1200, 800));
}

TEST_F(ViewExtent, PiecesGoInAndOutOfTheWorkAreaKeepingTheirPlace) {
    CGPattern* a = Piece(1000, 1000);
    CGPattern* b = Piece(1000, 1000);
    b->SetPlacement(1, CPoint(70, 80), CPoint(5, 6), 0.25);
    PatternSelection().Add(CPatternSelection::kSelected, a);
    view.TakePatternsOutOfWorkArea();
    EXPECT_FALSE(a->IsInWorkArea());
    EXPECT_FALSE(b->IsInWorkArea());
    EXPECT_TRUE(PatternSelection().GetList(CPatternSelection::kSelected).empty());
    view.PutPatternInWorkArea(*b);
    EXPECT_TRUE(b->IsInWorkArea());
    EXPECT_EQ(b->GetPlacementOffset(), CPoint(70, 80));
    EXPECT_EQ(b->GetRotationCentre(), CPoint(5, 6));
    EXPECT_DOUBLE_EQ(b->GetRotationAngle(), 0.25);
}

TEST_F(ViewExtent, ANewStyleEmptiesTheSelectionAndTheUndoLists) {
    CGPattern* a = Piece(1000, 1000);
    PatternSelection().Add(CPatternSelection::kMark1, a);
    int cleared = 0;
    view.SetUndoClearer([&] { ++cleared; });
    style.SetRulerOrigin(CPoint(5, 5));
    view.ResetViewForStyle();
    EXPECT_FALSE(PatternSelection().IsInAnyList(a));
    EXPECT_EQ(style.GetRulerOrigin(), CPoint(0, 0));
    view.SetStyle(nullptr);
    view.ResetViewForStyle();   // also without a style
    EXPECT_EQ(cleared, 2);
}

TEST_F(ViewExtent, ZoomByFactorKeepsThePointOnScreen) {
    CPoint model(1234, 987);
    CPoint before = style.ModelToView(model);
    view.ZoomByFactorAt(2.0, model);
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 5.0);
    CPoint after = style.ModelToView(model);
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
}

TEST_F(ViewExtent, FreePlacementGoesWhereLessZoomingOutIsNeeded) {
    CSize object(10000, 10000);
    EXPECT_EQ(view.FindFreePlacement(object, CPoint(7, 8)), CPoint(7, 8));   // no piece
    CGPattern* wide = Piece(100000, 10000);
    CRect e = view.GetPatternExtent();
    // A wide, low extent in a wide window: below it.
    EXPECT_EQ(view.FindFreePlacement(object, CPoint()), CPoint(e.left, e.bottom + 6000));
    int flag = 0;
    CPoint offset, centre;
    double angle = 0;
    wide->GetPlacement(flag, offset, centre, angle);
    wide->SetPlacement(0, offset, centre, angle);
    Piece(10000, 100000);
    e = view.GetPatternExtent();
    EXPECT_EQ(view.FindFreePlacement(object, CPoint()), CPoint(e.right + 6000, e.top));
}

TEST_F(ViewExtent, FittingThePiecesCentresThemInTheClient) {
    AddPoint(-500000, -500000);   // structure lines play no part
    Piece(20000, 10000);
    view.FitPatternsToClient();
    CRect e = view.GetPatternExtent();
    CPoint tl = style.ModelToView(e.TopLeft()), br = style.ModelToView(e.BottomRight());
    int w = view.viewport()->width(), h = view.viewport()->height();
    EXPECT_NEAR(tl.x + br.x, w - 1, 2);
    EXPECT_NEAR(tl.y + br.y, h - 1, 2);
    EXPECT_GE(std::min(tl.x, tl.y), Config().ZoomAllMargin - 1);
}

}  // namespace
