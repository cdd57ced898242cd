// Drawing and plotting sewing templates: the view caches, the label's
// least height, the colours and symbols of the kinds, and which passes of a
// knife plotter cut or draw what.
#include <gtest/gtest.h>

#include "model/model_state.h"
#include "model/sewing_template/template_settings.h"
#include "platform/recording_draw_context.h"
#include "sewing_template_fixture.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

namespace {

// Restores the settings a test changes.
int CountCalls(const CRecordingDrawContext& dc, DrawCall call) {
    int n = 0;
    for (const CDrawRecord& r : dc.records) n += r.call == call;
    return n;
}

const CDrawRecord* FirstText(const CRecordingDrawContext& dc) {
    for (const CDrawRecord& r : dc.records)
        if (r.call == DrawCall::TextOut) return &r;
    return nullptr;
}

}  // namespace

TEST(SewingTemplateDraw, ViewListsAreRebuiltOnlyWhenTheTransformOrSizeChanges) {
    TemplateFixture f;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {50 * kMM, 0}}, TemplateFixture::Sewing(4 * kMM));
    CRecordingDrawContext dc;
    t->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, 0);
    t->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, 0);
    EXPECT_EQ(t->GetViewRebuildCount(), 1);
    t->Draw(&dc, CPlacement{{}, 20.0, {0, 0}}, 0, 0);
    EXPECT_EQ(t->GetViewRebuildCount(), 2);
    t->Draw(&dc, CPlacement{{0, 0, 0.5, 0.8660254037844386}, 20.0, {0, 0}}, 0, 0);
    EXPECT_EQ(t->GetViewRebuildCount(), 3);
    t->SetModified(0);
    t->Draw(&dc, CPlacement{{0, 0, 0.5, 0.8660254037844386}, 20.0, {0, 0}}, 0, 0);
    EXPECT_EQ(t->GetViewRebuildCount(), 4);
}

TEST(SewingTemplateDraw, LabelIsAtLeastSixteenPixelsHigh) {
    SettingsGuard guard;
    TemplateSettings().labelFont.lfHeight = 10000;   // 1 mm
    struct Case {
        double scale;
        int height;   // model units
    };
    for (const Case& c : {Case{1.0, 100}, Case{10.0, 160}}) {
        TemplateFixture f;
        CGPLaserTemplate* t = f.AddStraight({{0, 0}, {50 * kMM, 0}}, TemplateFixture::Sewing(4 * kMM));
        CRecordingDrawContext dc;
        t->Draw(&dc, CPlacement{{}, c.scale, {0, 0}}, 0, 0);
        const CDrawRecord* text = FirstText(dc);
        ASSERT_NE(text, nullptr) << c.scale;
        EXPECT_EQ(text->text, "1");
        EXPECT_NEAR(std::abs(text->state.font.lfHeight), c.height / c.scale, 1) << c.scale;
        CPoint box[4];
        t->GetLabelBox(0, box);
        EXPECT_EQ(box[0].x, -(box[1].y - box[0].y)) << "placed one text height before the start";
    }
}

TEST(SewingTemplateDraw, ColoursFollowKindAndNeedle) {
    SettingsGuard guard;
    TemplateFixture f;
    const CTemplateSettings& s = TemplateSettings();
    struct Case {
        int mode, needle;
        COLORREF colour;
    };
    const Case cases[] = {{kTemplateSewing, 0, s.sewColours[0]}, {kTemplateSewing, 1, s.sewColours[1]},
                          {kTemplateSewing, 2, s.sewColours[0]}, {kTemplateLaser, 0, s.laserColour},
                          {kTemplateKnife, 0, s.knifeColour},   {kTemplatePen, 0, s.penColour},
                          {kTemplateSquareMark, 0, s.sewColours[0]}};
    for (const Case& c : cases) {
        CTemplateParams p;
        p.mode = c.mode;
        p.needle = c.needle;
        CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}}, p);
        EXPECT_EQ(t->TemplateColour(0), c.colour) << c.mode << " " << c.needle;
    }
}

TEST(SewingTemplateDraw, LaserLinesShowTheirSymbolSewingLinesNone) {
    TemplateFixture f;
    CTemplateParams sewing;
    CTemplateParams laser;
    laser.mode = kTemplateLaser;
    CRecordingDrawContext plain, marked;
    f.AddStraight({{0, 0}, {10 * kMM, 0}}, sewing)->Draw(&plain, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    f.AddStraight({{0, 0}, {10 * kMM, 0}}, laser)->Draw(&marked, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    EXPECT_EQ(CountCalls(marked, DrawCall::Polyline) - CountCalls(plain, DrawCall::Polyline), 9);
}

TEST(SewingTemplateDraw, ClosedLineShowsItsSewingDirection) {
    TemplateFixture f;
    const int s = 40 * kMM;
    CRecordingDrawContext open, closed;
    f.AddStraight({{0, 0}, {s, 0}, {s, s}, {0, s}})->Draw(&open, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    f.AddStraight({{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}})->Draw(&closed, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    EXPECT_EQ(CountCalls(closed, DrawCall::Polyline) - CountCalls(open, DrawCall::Polyline), 3);
}

TEST(SewingTemplateDraw, KnifePlotterCutsSlotsAndDrawsCrosses) {
    SettingsGuard guard;
    TemplateSettings().knifePlotter = 1;
    TemplateFixture f;
    CGPLaserTemplate* line = f.AddStraight({{0, 0}, {10 * kMM, 0}}, TemplateFixture::Sewing(4 * kMM));
    CTemplateParams square;
    square.mode = kTemplateSquareMark;
    CGPLaserTemplate* mark = f.AddStraight({{0, 0}}, square);
    struct Case {
        int pass;
        size_t linePolylines, markPolylines;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{2, 0, 2}, Case{0, 1, 0}}) {
        ModelSettings().plotPass = c.pass;
        CRecordingPlotDC plotLine, plotMark;
        line->Plot(&plotLine, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
        mark->Plot(&plotMark, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
        EXPECT_EQ(plotLine.polylines.size(), c.linePolylines) << c.pass;
        EXPECT_EQ(plotMark.polylines.size(), c.markPolylines) << c.pass;
        if (c.linePolylines) {
            ASSERT_EQ(plotLine.pens.size(), 1u);
            EXPECT_EQ(plotLine.pens[0].substr(0, 5), "knife");
            EXPECT_EQ(plotLine.polylines[0].front(), plotLine.polylines[0].back()) << "closed";
        }
    }
}
