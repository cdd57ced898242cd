// What drill holes put on the screen and on the plot output in each pass.
#include <gtest/gtest.h>

#include <cmath>

#include "marks_hole_text_fixture.h"
#include "model/marks/drill_hole.h"
#include "model/model_state.h"
#include "platform/recording_draw_context.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

namespace {

double Radius(const CDrawRecord& r, CDPoint centre) {
    double most = 0;
    for (CDPoint p : r.points) most = std::max(most, std::hypot(p.x - centre.x, p.y - centre.y));
    return most;
}

}  // namespace

TEST(MarksHolesDraw, PlotPasses) {
    SettingsGuard guard;
    struct Case {
        int pass, operation, knifeCuts;
        std::size_t circles, strokes;
        bool knife;
        int cutter = 0;      // a cutting table takes its drill tools' holes as records
        int drillKind = 0;   // the record's kind, 0 for none
    } cases[] = {
        {1, 0, 1, 1, 0, true},    // the cutting pass cuts drilled holes
        {1, 1, 1, 0, 0, false},   // and nothing else
        {1, 2, 1, 0, 0, false},
        {1, 4, 1, 0, 0, false},
        {0, 0, 1, 0, 0, false},   // left to the cutting pass
        {0, 0, 0, 1, 4, false},
        {0, 1, 1, 0, 4, false},
        {2, 3, 1, 1, 4, false},
        {0, 7, 0, 0, 0, false},   // no such operation
        {1, 0, 1, 1, 0, true, 1},   // the table's knife cuts drilled holes
        {1, 1, 1, 0, 0, false, 1},
        {1, 2, 1, 0, 0, false, 1, 2},   // "Drill M43"
        {1, 3, 1, 0, 0, false, 1, 3},   // "Drill M44"
        {1, 4, 1, 0, 0, false, 1, 5},   // "Drill M45"
        {1, 7, 1, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        ModelSettings().plotPass = c.pass;
        ModelSettings().plotCutOutline = c.knifeCuts;
        MarkPiece piece(1);
        auto* drill = piece.Add(
            std::make_unique<CGPDrill>(piece.pattern, piece.Point({1000, 1000}), CLineStyleRec{c.operation, 100}));
        CRecordingPlotDC plot;
        plot.cutter = c.cutter;
        drill->Plot(&plot, CPlacement{{}, 10.0, {0, 0}}, 0, 3);
        ASSERT_EQ(plot.drills.size(), c.drillKind ? 1u : 0u) << c.pass << " " << c.operation;
        if (c.drillKind) {
            EXPECT_EQ(plot.drills[0].kind, c.drillKind);
            EXPECT_EQ(plot.drills[0].p, CPoint(100, 100));
        }
        EXPECT_EQ(plot.polylines.size(), c.circles) << c.pass << " " << c.operation;
        EXPECT_EQ(plot.strokes.size(), c.strokes) << c.pass << " " << c.operation;
        const bool knife = std::any_of(plot.pens.begin(), plot.pens.end(),
                                       [](const std::string& p) { return p.rfind("knife", 0) == 0; });
        EXPECT_EQ(knife, c.knife) << c.pass << " " << c.operation;
        if (c.circles) {
            // A hole of 1 mm is cut as a circle of at least 2 mm (20 plot units).
            for (CPoint p : plot.polylines[0])
                EXPECT_NEAR(std::hypot(p.x - 100.0, p.y - 100.0), 20.0, 1.0);
        }
    }
}

TEST(MarksHolesDraw, SmallHolesKeepTheirMarkAndFoldedPiecesMirror) {
    MarkPiece piece(1);
    auto* drill = piece.Add(
        std::make_unique<CGPDrill>(piece.pattern, piece.Point({1000, 1000}), CLineStyleRec{0, 200}));
    // The smooth path draws the circle's points as they are.
    CRecordingDrawContext dc(DrawKind::Smooth);
    drill->Draw(&dc, CPlacement{{}, 1000.0, {0, 0}}, 0, 0xFF);   // the hole is 0.2 pixels wide
    ASSERT_FALSE(dc.records.empty());
    EXPECT_NEAR(Radius(dc.records[0], {1, 1}), 2.0, 0.01);
    const std::size_t single = dc.records.size();

    piece.pattern->SetSymmetryAxis(piece.Point({0, 0}), piece.Point({0, 5000}));
    piece.pattern->SetUnfolded(1);
    CRecordingDrawContext unfolded(DrawKind::Smooth);
    drill->Draw(&unfolded, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    EXPECT_EQ(unfolded.records.size(), single);
    piece.pattern->SetUnfolded(0);
    CRecordingDrawContext folded(DrawKind::Smooth);
    drill->Draw(&folded, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    ASSERT_EQ(folded.records.size(), 2 * single);
    // The mirror image lies about the axis x = 0.
    EXPECT_NEAR(Radius(folded.records[single], {-100, 100}), 20.0, 0.6);
}
