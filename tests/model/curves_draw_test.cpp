#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "model/curves/curve_draw_flags.h"
#include "model/model_state.h"
#include "platform/recording_draw_context.h"

namespace {

// Restores the display switches a test changes.
struct SwitchGuard {
    CModelSettings model = ModelSettings();
    CCurveSettings curves = CurveSettings();
    ~SwitchGuard() {
        ModelSettings() = model;
        CurveSettings() = curves;
    }
};

TEST(CurveDraw, FlagsFollowKindPartnerAndSwitches) {
    SwitchGuard guard;
    CurveFixture f;
    CGPOutline* o = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(o, 1000);
    CurveFixture::Seam(o);
    EXPECT_EQ(GetDrawFlags(*o), DF_SEAMLINE | DF_OUTLINE_NET | DF_SEAMAMOUNT | DF_STITCH);
    ModelSettings().showSeamLines = 0;
    EXPECT_EQ(GetDrawFlags(*o), DF_OUTLINE_NET | DF_STITCH);
    ModelSettings().showSeamLines = 1;

    auto* x = f.AddCurve<CGPOutlineEx>({{{0, 0}}, {{10000, 0}}, {{10000, 6000}}});
    CurveFixture::SeamEverywhere(x, 1000);
    x->SetSource(o, 0);
    CurveFixture::Seam(x);
    EXPECT_EQ(GetDrawFlags(*x), DF_OUTLINE_NET | DF_SEAMAMOUNT | DF_STITCH);
    ModelSettings().showSeamLines = 0;
    EXPECT_EQ(GetDrawFlags(*x), DF_STITCH);
    ModelSettings().showSeamLines = 1;
    x->SetSource(o, 1);
    EXPECT_EQ(GetDrawFlags(*x), DF_OUTLINE_SEAM);
}

TEST(CurveDraw, DrawsOutlineSeamLineAmountsAndMarkers) {
    SwitchGuard guard;
    CurveFixture f;
    CGPOutline* o = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(o, 1000);
    CRecordingDrawContext dc(DrawKind::Smooth);
    o->DrawDefault(&dc, CPlacement{{}, 100.0, {0, 0}}, 0);
    int solid = 0, dotted = 0, texts = 0;
    for (const CDrawRecord& r : dc.records) {
        if (r.call == DrawCall::Polyline && r.points.size() == 5) (r.state.pen.style == PS_SOLID ? solid : dotted)++;
        if (r.call == DrawCall::TextOut) ++texts;
    }
    EXPECT_EQ(solid, 1);    // the outline, closed
    EXPECT_EQ(dotted, 1);   // the seam line
    EXPECT_EQ(texts, 4);    // one amount per seam section

    ModelSettings().showSeamLines = 0;
    CRecordingDrawContext plain(DrawKind::Smooth);
    o->DrawDefault(&plain, CPlacement{{}, 100.0, {0, 0}}, 0);
    for (const CDrawRecord& r : plain.records) {
        EXPECT_NE(r.call, DrawCall::TextOut);
        if (r.call == DrawCall::Polyline) { EXPECT_EQ(r.state.pen.style, PS_SOLID); }
    }
}

TEST(CurveDraw, HalfOfASymmetricPieceWithFoldLine) {
    SwitchGuard guard;
    CurveFixture f;
    CGPOutline* o = f.AddCorners({{0, 0}, {5000, 0}, {5000, 6000}, {0, 6000}});
    f.pattern->SetSymmetryAxis(o->GetCtrlPointByIndex(3)->m_pPoint, o->GetCtrlPointByIndex(0)->m_pPoint);
    o->SetModified(-1);
    CRecordingDrawContext dc(DrawKind::Smooth);
    o->DrawDefault(&dc, CPlacement{{}, 100.0, {0, 0}}, 0);
    bool foldLine = false, openHalf = false;
    for (const CDrawRecord& r : dc.records) {
        if (r.call != DrawCall::Polyline) continue;
        foldLine |= r.state.pen.style == PS_DASHDOT && r.points.size() == 2;
        openHalf |= r.state.pen.style == PS_SOLID && r.points.size() == 4;
    }
    EXPECT_TRUE(foldLine);
    EXPECT_TRUE(openHalf);
}

}  // namespace

namespace {

TEST(CurveDraw, OneGradePointMeasuresTheWholeOutline) {
    SwitchGuard guard;
    CurveSettings().showSegmentLengths = 1;
    ModelSettings().displayUnit = 3;
    ModelSettings().displayPrecision = 1;
    CurveFixture f;
    CGPOutline* o = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    o->GetCtrlPointByIndex(2)->m_bGraded = 1;
    CRecordingDrawContext dc(DrawKind::Smooth);
    o->DrawDefault(&dc, CPlacement{{}, 10.0, {0, 0}}, 0);
    std::vector<std::string> texts;
    for (const CDrawRecord& r : dc.records)
        if (r.call == DrawCall::TextOut) texts.push_back(r.text);
    EXPECT_EQ(texts, std::vector<std::string>{"320"});
}

}  // namespace
