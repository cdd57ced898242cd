// The program started off screen with a fixture style: the window is
// rendered to a picture and the piece is found where the mapping puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "app/design_app.h"
#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "fixture_outline.h"
#include "geometry/view_mapping.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "settings/theme.h"

namespace {

QColor RenderColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(ViewRender, TheWindowShowsThePieceWhereTheMappingPutsIt) {
    CDesignApp app;
    ASSERT_TRUE(app.InitInstance({"qmkvt"}));
    CMainFrame* frame = app.GetMainFrame();
    frame->resize(1200, 800);
    CDesignView* view = frame->GetDesignView();
    CGStyle* style = app.GetDocument()->GetStyle();
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(view->GetStyle(), style);

    // A 200 x 150 mm piece, placed in the work area.
    view->SetZoom(100.0, -5000, -4000, true);
    CGPattern* pattern = AddFixturePiece(*style, {{0, 0}, {20000, 0}, {20000, 15000}, {0, 15000}}, style->GetViewOrigin());
    QApplication::processEvents();

    QImage shot = frame->grab().toImage();
    QTemporaryDir dir;
    ASSERT_TRUE(shot.save(dir.filePath("window.png")));
    QPoint port = view->viewport()->mapTo(frame, QPoint(0, 0));
    auto pixel = [&](CPoint model) {
        CPoint v = ModelToViewPt(model, 100.0, pattern->GetPlacementOffset().x, pattern->GetPlacementOffset().y);
        return shot.pixelColor(port + QPoint(v.x, v.y));
    };
    const QColor fill = RenderColour(Config().Theme.Colors[kUnselectedPiece]);
    const QColor background = RenderColour(view->GetBackgroundColor());
    EXPECT_EQ(pixel({10000, 7500}), fill);
    EXPECT_EQ(pixel({500, 500}), fill);
    EXPECT_EQ(pixel({-1000, 7500}), background);
    EXPECT_EQ(pixel({21000, 7500}), background);
    EXPECT_NE(pixel({10000, 0}), background);   // the outline
    // The smooth path puts the piece in the same place.
    Config().SmoothCurves = 1;
    QImage smooth = view->RenderImage();
    Config().SmoothCurves = 0;
    CPoint inside = ModelToViewPt({10000, 7500}, 100.0, pattern->GetPlacementOffset().x, pattern->GetPlacementOffset().y);
    CPoint outside = ModelToViewPt({21000, 7500}, 100.0, pattern->GetPlacementOffset().x, pattern->GetPlacementOffset().y);
    EXPECT_EQ(smooth.pixelColor(inside.x, inside.y), fill);
    EXPECT_EQ(smooth.pixelColor(outside.x, outside.y), background);
    // The idle prompt counts the piece.
    EXPECT_EQ(frame->GetStatusPromptId(), 57345);
    app.ExitInstance(0);
}

}  // namespace
