#include <gtest/gtest.h>
#include <cstring>

#include "curve_fixture.h"
#include "model/marks/mark_settings.h"
#include "model/marks/notch.h"
#include "model/marks/notch_shape.h"
#include "model/marks/piece_point.h"
#include "model/model_state.h"
#include "model/plot_helpers.h"
#include "model/stream_format.h"
#include "platform/archive.h"
#include "platform/recording_draw_context.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

namespace {

std::vector<int> WrittenInts(CGPPrimitive& e, bool record) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    if (record) e.WriteRecord(0, ar, 0);
    else e.Write(ar);
    ar.Close();
    std::vector<int> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// A 100 mm square outline with a 10 mm seam and a notch 50 mm along its
// first side.
CGPNotch* NotchHalfwayAlongSquare(CurveFixture& f) {
    CGPOutline* curve = f.AddCorners({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    CurveFixture::SeamEverywhere(curve, 1000);
    return static_cast<CGPNotch*>(f.pattern->AddElement(
        std::make_unique<CGPNotch>(f.pattern, curve, curve->GetCtrlPointByIndex(0)->m_pPoint, 5000, 1, 0)));
}

}  // namespace

TEST(MarksBase, StaleFlagsFollowTheSizes) {
    CurveFixture f(4);
    CGPPoint point(f.pattern, AddPoint(f.pattern, {10, 20}));
    for (int s = 0; s < 4; ++s) point.GetBoundRect(s);
    point.SetModified(2);
    EXPECT_EQ((std::vector<bool>{point.IsModified(0), point.IsModified(1), point.IsModified(2), point.IsModified(3)}),
              (std::vector<bool>{false, false, true, false}));
    point.GetBoundRect(2);
    point.InsertSize(4);   // appended, stale
    EXPECT_EQ(point.GetSizeCount(), 5);
    EXPECT_TRUE(point.IsModified(4));
    EXPECT_FALSE(point.IsModified(3));
    point.SetModified(1);
    point.RemoveSize(0);   // every later size moves down
    EXPECT_TRUE(point.IsModified(0));
    EXPECT_FALSE(point.IsModified(1));
    point.SetModified(-1);
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(point.IsModified(s));
    // Without an owner nobody is told, and nothing breaks.
    point.SetPattern(nullptr);
    point.SetModified(-1);
    EXPECT_EQ(point.GetStyle(), nullptr);
}

TEST(MarksBase, PlacedRectanglesAndDefaultColours) {
    CurveFixture f(2);
    f.style->GetSize(1)->SetColor(0x123456);
    CGPPoint point(f.pattern, AddPoint(f.pattern, {10, 20}));
    EXPECT_TRUE(point.IsPlacedModified(0));
    f.pattern->SetPlacement(0, {5, 5}, {0, 0}, 1.0);
    EXPECT_EQ(point.GetPlacedRect(0), CRect());   // the base keeps no placed rectangle
    EXPECT_FALSE(point.IsPlacedModified(0));
    EXPECT_EQ(point.DefaultColour(1), 0x123456u);
    f.pattern->SetLinkedTwinFlag(1);
    EXPECT_EQ(point.DefaultColour(1), MarkSettings().shadowColour);
}

TEST(MarksBase, LinkedAndFollowingKindsAreWrittenAsTheirPlainKind) {
    const std::pair<int, int> codes[] = {{kOutlineEx, kOutline},     {kInnerOutlineEx, kInnerOutline},
                                         {kLinkedNotch, kNotch},     {kLinkedDart, kDart},
                                         {kLinkedPleat, kPleat},     {kGrainLine, kGrainLine},
                                         {kPicture, kPicture}};
    for (auto [code, plain] : codes) EXPECT_EQ(CGPPrimitive::RecordTypeCode(code), plain) << code;
    CurveFixture f(1);
    CGPOutline* curve = f.AddCorners({{0, 0}, {10000, 0}, {10000, 10000}});
    CGPLinkedNotch linked(f.pattern, curve, 0, curve->GetCtrlPointByIndex(0)->m_pPoint);
    EXPECT_EQ(WrittenInts(linked, false).at(0), kLinkedNotch);
    EXPECT_EQ(WrittenInts(linked, true).at(0), kNotch);
}

TEST(MarksPoint, APointSitsOnItsAnchorInEverySize) {
    CurveFixture f(2);
    CGDPoint* anchor = AddPoint(f.pattern, {1000, 2000});
    CGPPoint point(f.pattern, anchor);
    EXPECT_EQ(point.GetBoundRect(0), CRect(1000, 2000, 1002, 2001));
    anchor->SetPosition(1, 3000, 4000);
    point.SetModified(1);
    EXPECT_EQ(point.GetBoundRect(1), CRect(3000, 4000, 3002, 4001));
    EXPECT_EQ(point.GetBoundRect(0), CRect(1000, 2000, 1002, 2001));
    CPoint hit;
    double d = 0;
    EXPECT_TRUE(point.HitTestPoint(0, {1003, 2004}, 6, hit, d));
    EXPECT_EQ(hit, CPoint(1000, 2000));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_FALSE(point.HitTestPoint(0, {1003, 2004}, 5, hit, d));   // strictly within
    void* detail = nullptr;
    ASSERT_TRUE(point.HitTestDistance(0, {1000, 2001}, 6, detail, d));
    EXPECT_EQ(detail, static_cast<CGDPPrimitive*>(anchor));
    EXPECT_FALSE(point.RefersToDesign(nullptr));
    CGPPoint bare(f.pattern);
    EXPECT_FALSE(bare.RefersToDesign(nullptr));
    EXPECT_FALSE(bare.HitTestPoint(0, {0, 0}, 100, hit, d));
    // The record: one int; the per-size record: the position and a 0.
    f.pattern->NumberDesignElements();
    EXPECT_EQ(WrittenInts(point, false), (std::vector<int>{kPiecePoint, f.pattern->GetDesignElementIndex(anchor)}));
    EXPECT_EQ(WrittenInts(point, true), (std::vector<int>{kPiecePoint, 1000, 2000, 0}));
}

TEST(MarksPoint, AHalfPieceShowsItsPointsTwice) {
    SettingsGuard guard;
    CurveFixture f(1);
    CGPPoint point(f.pattern, AddPoint(f.pattern, {1000, 2000}));
    auto dots = [&] {
        CRecordingDrawContext dc;
        point.Draw(&dc, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
        CRecordingPlotDC plot;
        point.Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
        return std::pair{dc.records.size(), plot.polylines.size() + plot.strokes.size()};
    };
    const auto once = dots();
    ASSERT_GT(once.first, 0u);
    ASSERT_GT(once.second, 0u);
    f.pattern->SetSymmetryAxis(AddPoint(f.pattern, {0, 0}), AddPoint(f.pattern, {0, 100}));
    EXPECT_EQ(dots(), std::pair(2 * once.first, 2 * once.second));
    f.pattern->SetUnfolded(1);
    EXPECT_EQ(dots(), once);
}

TEST(MarksShape, RecordsAndTheirOutlines) {
    // The corners lie half the width to either side of the tip, moved back onto the line.
    const CGPShapePoints s = CalcNotchShapePoints({0, 0}, {0, 1000}, 400);
    EXPECT_EQ(s, CGPShapePoints({0, 0}, {0, 1000}, {-200, 0}, {200, 0}, {200, 1000}, {-200, 1000}));
    EXPECT_EQ(s.GetBoundRect(), CRect(-200, 0, 201, 1001));
    const CGPShapePoints flat = CalcNotchShapePoints({7, 9}, {7, 9}, 400);
    EXPECT_EQ(flat, CGPShapePoints({7, 9}, {7, 9}, {7, 9}, {7, 9}, {7, 9}, {7, 9}));
    EXPECT_EQ(flat.GetBoundRect(), CRect(7, 9, 8, 10));
    CGPShapePoints toward;
    EXPECT_FALSE(CalcNotchShapeToward({5, 5}, {5, 5}, 100, 40, toward));   // no direction
    EXPECT_TRUE(CalcNotchShapeToward({0, 0}, {0, 100}, 1000, 400, toward));
    EXPECT_EQ(toward, s);
    CPoint hit;
    double d = 0;
    EXPECT_FALSE(s.HitTest(9, {0, 500}, 100, hit, d));
    EXPECT_TRUE(s.HitTest(kNotchV, {100, 500}, 100, hit, d));
    // The drawn shapes by kind, at 10 units per pixel.
    const std::pair<int, std::vector<std::size_t>> kinds[] = {
        {kNotchT, {2, 2}}, {kNotchV, {3}}, {kNotchI, {2}}, {kNotchBox, {4}}, {0, {}}, {6, {}}};
    for (const auto& [kind, sizes] : kinds) {
        std::vector<CPointList> lines;
        NotchShapePolylines(s, kind, 400, 10.0, lines);
        std::vector<std::size_t> got;
        for (const CPointList& l : lines) got.push_back(l.size());
        EXPECT_EQ(got, sizes) << kind;
    }
}

TEST(MarksShape, TheUIsRoundedByTheOutputScale) {
    const CGPShapePoints deep = CalcNotchShapePoints({0, 0}, {0, 1000}, 400);
    std::vector<CPointList> lines;
    NotchShapePolylines(deep, kNotchU, 400, 10.0, lines);   // two sides and the bottom arc
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0].size(), 3u);
    EXPECT_EQ(lines[1], (CPointList{{-200, 0}, {-200, 800}}));
    EXPECT_EQ(lines[2], (CPointList{{200, 0}, {200, 800}}));
    NotchShapePolylines(deep, kNotchU, 400, 200.0, lines);   // half width 1 pixel: a stroke
    EXPECT_EQ(lines, (std::vector<CPointList>{{{0, 0}, {0, 1000}}}));
    const CGPShapePoints shallow = CalcNotchShapePoints({0, 0}, {0, 100}, 400);
    NotchShapePolylines(shallow, kNotchU, 400, 10.0, lines);   // one arc through the outer corners
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].front(), CPoint(-200, 0));
    EXPECT_EQ(lines[0].back(), CPoint(200, 0));
    NotchShapePolylines(deep, kNotchU, 400, 0.0, lines);   // no scale: treated as 1, no division by zero
    EXPECT_EQ(lines.size(), 3u);
}

TEST(MarksNotchOutput, HalfPiecesTwiceAndDrawOnlyNotchesStayOffTheKnife) {
    SettingsGuard guard;
    CurveFixture f(1);
    CGPNotch* notch = NotchHalfwayAlongSquare(f);
    notch->SetShapeParams({kNotchI, 500, 0, 0.0, 1, 0, 0, 0});
    auto drawn = [&] {
        CRecordingDrawContext dc;
        notch->Draw(&dc, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
        return dc.records.size();
    };
    const std::size_t once = drawn();
    ASSERT_GT(once, 0u);
    f.pattern->SetSymmetryAxis(AddPoint(f.pattern, {0, 0}), AddPoint(f.pattern, {0, 100}));
    EXPECT_EQ(drawn(), 2 * once);
    f.pattern->SetSymmetryAxis(nullptr, nullptr);
    auto plotted = [&](int pass) {
        ModelSettings().plotPass = pass;
        CRecordingPlotDC plot;
        notch->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
        return plot.polylines.size();
    };
    EXPECT_GT(plotted(2), 0u);    // drawing pass
    EXPECT_EQ(plotted(1), 0u);    // draw only: the knife leaves it
    notch->SetShapeParams({kNotchI, 500, 0, 0.0, 0, 0, 0, 0});
    EXPECT_GT(plotted(1), 0u);
    // With the notch-circle setting each plotted notch gets a closed circle.
    const std::size_t plain = plotted(2);
    MarkSettings().markNotchesOnCut = 1;
    ModelSettings().plotPass = 2;
    CRecordingPlotDC plot;
    notch->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    ASSERT_GT(plot.polylines.size(), plain);
    const CPointList& circle = plot.polylines.back();
    EXPECT_EQ(circle.front(), circle.back());
    // 8 mm around the base on the line the knife cuts (the outline here).
    EXPECT_EQ(circle.front(), CPoint(5000 + 800, 0));
}

TEST(MarksNotchOutput, ACuttingTableTakesTheNotchesAsRecords) {
    SettingsGuard guard;
    CurveFixture f(1);
    CGPNotch* notch = NotchHalfwayAlongSquare(f);
    notch->SetShapeParams({kNotchBox, 500, 300, 0.0, 0, 0, 0, 0});
    const CPlacement place{{}, 10.0, {-2000, 100}};
    auto cut = [&] {
        ModelSettings().plotPass = 1;
        CRecordingPlotDC plot;
        plot.cutter = 1;
        notch->Plot(&plot, place, 0, 0);
        EXPECT_TRUE(plot.polylines.empty() && plot.strokes.empty());   // no lines for the knife
        return plot.notches;
    };
    // The outline's mark: the six points mapped like every plotted point, in
    // the order base, inner end, the mouth corners, the bottom corners.
    CShapePointsList marks;
    notch->GetOutline2(0, marks);
    ASSERT_EQ(marks.size(), 1u);
    const auto records = cut();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, kNotchBox);
    const CPointList expected = marks[0].Points();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(records[0].p[i], ModelToViewPt(expected[i], 10.0, {-2000, 100})) << i;
    EXPECT_EQ(records[0].p[0], CPoint(700, -10));
    // A piece shown as a half hands over the mirror image too.
    f.pattern->SetSymmetryAxis(AddPoint(f.pattern, {0, 0}), AddPoint(f.pattern, {0, 100}));
    EXPECT_EQ(cut().size(), 2u);
    f.pattern->SetSymmetryAxis(nullptr, nullptr);
    // A draw-only notch gives the knife nothing.
    notch->SetShapeParams({kNotchBox, 500, 300, 0.0, 1, 0, 0, 0});
    EXPECT_TRUE(cut().empty());
}
