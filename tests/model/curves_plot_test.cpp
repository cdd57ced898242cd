#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "curve_fixture.h"
#include "geometry/units.h"
#include "model/model_state.h"
#include "model/plot_helpers.h"
#include "platform/archive.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

namespace {

// Restores the program settings a test changes.
const CPointList kRect{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}};

CPointList Closed(CPointList points) {
    points.push_back(points.front());
    return points;
}

CPointList Plotted(const CPointList& points) {
    CPointList out;
    for (CPoint p : points) out.push_back(ModelToViewPt(p, 1.0, {}));
    return out;
}

std::vector<int> LineInts(const CPointList& points) {
    std::vector<int> out{static_cast<int>(points.size())};
    for (CPoint p : points) out.insert(out.end(), {p.x, p.y});
    return out;
}

std::vector<int> TailInts(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::vector<int> out(count);
    if (bytes.size() >= 4 * count) std::memcpy(out.data(), bytes.data() + bytes.size() - 4 * count, 4 * count);
    return out;
}

std::vector<std::uint8_t> CurveExportRecord(CGPattern* p) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    p->Write(ar);
    ar.Close();
    return bytes;
}

}  // namespace

// The export record of the outline: present flag, type, no axis, seam flag,
// the cut line, the other line and no line records.
TEST(CurvePlot, ExportRecordCarriesTheCutLineFirst) {
    for (int width : {1000, -1000}) {
        SCOPED_TRACE(width);
        CurveFixture f;
        CGPOutline* c = f.AddCorners(kRect);
        CurveFixture::SeamEverywhere(c, width);
        const CPointList outline = CurveFixture::Outline(c), seam = CurveFixture::Seam(c);
        ASSERT_NE(seam, outline);
        const auto bytes = CurveExportRecord(f.pattern);
        // A seam outside is the cut line; a seam inside leaves the outline the cut line.
        EXPECT_EQ(c->GetSeamOutside(), width > 0 ? 1 : 0);
        std::vector<int> expected{1, kOutline, 0, 1};
        for (const CPointList* line : width > 0 ? std::vector{&seam, &outline} : std::vector{&outline, &seam}) {
            const auto ints = LineInts(*line);
            expected.insert(expected.end(), ints.begin(), ints.end());
        }
        expected.push_back(0);
        EXPECT_EQ(TailInts(bytes, expected.size()), expected);
        EXPECT_EQ(TailInts(bytes, expected.size() + 1)[0], 1);   // the block count
    }
}

TEST(CurvePlot, PassesSendTheCutAndNetLinesWithTheirPens) {
    enum Line { kOutlineLine, kSeamLine };
    struct Case {
        int width, cutOutline, pass;
        std::vector<std::string> pens;   // without the colour calls
        std::vector<Line> lines;
    };
    // Width 0.35 mm; the outer (cut) type is dashed with 5 mm, the inner (net) type solid with 3 mm.
    const std::string net = "pen 1 type 0 0.350000 3.000000", cut = "pen 1 type 1 0.350000 5.000000",
                      knife = "knife 2 type 1 0.350000 5.000000";
    const Case cases[] = {
        {1000, 1, 0, {net}, {kOutlineLine}},                  // the knife cuts the seam line later
        {1000, 1, 1, {knife}, {kSeamLine}},
        {1000, 0, 0, {cut, net}, {kSeamLine, kOutlineLine}},  // the pen draws the cut line instead
        {-1000, 1, 0, {net}, {kSeamLine}},
        {-1000, 1, 1, {knife}, {kOutlineLine}},
        {0, 0, 0, {net}, {kOutlineLine}},                     // no seam: the outline takes the net pen
        {0, 1, 2, {}, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.width << " cut " << t.cutOutline << " pass " << t.pass);
        SettingsGuard guard;
        ModelSettings().plotDashLength = 50000;
        ModelSettings().plotCutOutline = t.cutOutline;
        ModelSettings().plotPass = t.pass;
        CurveSettings().showSeamAmounts = 0;
        CurveFixture f;
        CGPOutline* c = f.AddCorners(kRect);
        CurveFixture::SeamEverywhere(c, t.width);
        CRecordingPlotDC plot;
        f.pattern->PlotSize(&plot, 0, 1.0, {});
        std::vector<std::string> pens;
        for (const std::string& p : plot.pens)
            if (p.find("colour") == std::string::npos) pens.push_back(p);
        EXPECT_EQ(pens, t.pens);
        std::vector<CPointList> expected;
        for (Line l : t.lines)
            expected.push_back(Plotted(Closed(l == kSeamLine ? CurveFixture::Seam(c) : CurveFixture::Outline(c))));
        EXPECT_EQ(plot.polylines, expected);
    }
}

TEST(CurvePlot, PenLinesTakeTheSizeColour) {
    SettingsGuard guard;
    CurveFixture f;
    CGPOutline* c = f.AddCorners(kRect);
    CurveFixture::SeamEverywhere(c, 1000);
    CRecordingPlotDC plot;
    f.pattern->PlotSize(&plot, 0, 1.0, {});
    const std::string colour = "pen 1 colour " + std::to_string(f.style->GetSize(0)->GetColor());
    EXPECT_EQ(plot.pens.back(), colour);
}

// A partner that plays the net line and encloses more than the outline: the
// partner is the cut line, the outline (the seam member) the net line.
TEST(CurvePlot, PartnerPairSharesTheCutSide) {
    SettingsGuard guard;
    CurveFixture f;
    CGPOutline* outline = f.AddCorners(kRect);
    auto* partner = f.AddCurve<CGPOutlineEx>(
        {{{-1000, -1000}}, {{11000, -1000}}, {{11000, 6000}}, {{-1000, 6000}}});
    partner->SetSource(outline, 0);
    outline->SetPartner(partner);
    outline->CalcCutAndSeamLines();
    EXPECT_EQ(outline->GetSeamOutside(), 0);
    EXPECT_EQ(partner->GetSeamOutside(), 0);
    EXPECT_TRUE(outline->IsPartnerFlagClear());
    EXPECT_FALSE(partner->IsPartnerFlagClear());
    EXPECT_EQ(partner->CalcPlotFlagsRaw(), PF_CUT_OUTLINE);
    EXPECT_EQ(outline->CalcPlotFlagsRaw(), PF_STITCH | PF_PEN_OUTLINE_NET);
    ModelSettings().plotNetOutline = 0;
    EXPECT_EQ(outline->CalcPlotFlagsRaw(), PF_STITCH);
    ModelSettings().plotPass = 1;
    EXPECT_EQ(partner->GetPlotFlags(), PF_CUT_OUTLINE);
    EXPECT_EQ(outline->GetPlotFlags(), 0);
}

TEST(CurvePlot, SeamAmountsAreWrittenInTheAllowanceInThePenPassOnly) {
    for (int pass : {0, 1}) {
        SettingsGuard guard;
        ModelSettings().plotPass = pass;
        CurveFixture f;
        CGPOutline* c = f.AddCorners(kRect);
        CurveFixture::SeamEverywhere(c, 1000);
        CRecordingPlotDC plot;
        f.pattern->PlotSize(&plot, 0, 2.0, {});
        if (pass == 1) {
            EXPECT_TRUE(plot.texts.empty());
            continue;
        }
        // Mid-edge, halfway out into the 10 mm allowance: the 3.5 mm text
        // height plus half of what the allowance has left.
        std::vector<CPoint> expected;
        for (CPoint p : {CPoint(5000, -675), CPoint(10675, 2500), CPoint(5000, 5675), CPoint(-675, 2500)})
            expected.push_back(ModelToViewPt(p, 2.0, {}));
        std::vector<CPoint> at;
        const CModelSettings& s = ModelSettings();
        const std::string text = FormatLength(1000, 100, s.displayUnit, s.displayPrecision) + GetUnitName(s.displayUnit);
        for (const auto& t : plot.texts) {
            at.push_back(t.p);
            EXPECT_EQ(t.text, text);
            EXPECT_EQ(t.font.lfHeight, 175);   // 350 model units at 2 units per plot unit
        }
        auto less = [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::sort(at.begin(), at.end(), less);
        std::sort(expected.begin(), expected.end(), less);
        EXPECT_EQ(at, expected);
    }
}

// The fold line of a half piece shown whole: line type 3 with the type-3
// pattern length as set, no lower bound, between the axis points.
TEST(CurvePlot, APieceShownWholePlotsItsFoldLine) {
    SettingsGuard guard;
    ModelSettings().plotDashLength3 = 5000;
    ModelSettings().plotCutOutline = 0;   // the pen draws the cut line
    CurveSettings().showSeamAmounts = 0;
    CurveFixture f;
    CGPOutline* c = f.AddCorners(kRect);
    f.pattern->SetSymmetryAxis(c->GetCtrlPointByIndex(3)->m_pPoint, c->GetCtrlPointByIndex(0)->m_pPoint);
    f.pattern->SetUnfolded(1);
    CRecordingPlotDC plot;
    f.pattern->PlotSize(&plot, 0, 1.0, {});
    ASSERT_GE(plot.pens.size(), 2u);
    EXPECT_EQ(plot.pens[plot.pens.size() - 2], "pen 1 type 3 0.350000 0.500000");
    ASSERT_FALSE(plot.polylines.empty());
    EXPECT_EQ(plot.polylines.back(), Plotted({{0, 5000}, {0, 0}}));
    // The whole outline is plotted, not the half.
    CPointList whole;
    c->GetUnfoldedPoints(0, whole);
    EXPECT_GT(whole.size(), kRect.size());
    EXPECT_EQ(plot.polylines.front(), Plotted(Closed(whole)));
}
