// Assistant lines on structure curves: the marks of the curve's control
// points, picking control points and grade data labels, and the separate
// pieces of the dashed pen styles.
#include <gtest/gtest.h>

#include "marks_hole_text_fixture.h"
#include "model/curves/curve_settings.h"
#include "model/marks/assistant_line.h"
#include "model/model_state.h"
#include "platform/recording_draw_context.h"
#include "structure_fixture.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

namespace {

// A line on a structure curve through a grade point at (1000, 1000), a
// plain point at (1100, 1000) and a corner at (3000, 1000).
struct CurveLinePiece : MarkPiece {
    explicit CurveLinePiece(std::vector<int> kinds = {1, 1, 1}) : MarkPiece(2) {
        curve = AddKindCurve(pattern, {{1000, 1000}, {1100, 1000}, {3000, 1000}}, kinds);
        curve->GetCtrlPointAt(0)->isGradePoint = 1;
        line = Add(std::make_unique<CGPAssistantLine>(pattern, curve));
    }
    CGDCtrlPoint* Cp(int i) const { return curve->GetCtrlPointAt(i); }
    // A label whose anchor is the point's base-size place plus the offset.
    CGGradeDataLabel* Label(int i, CPoint offset) {
        Cp(i)->gradeLabel = std::make_unique<CGGradeDataLabel>(Cp(i), offset);
        return Cp(i)->gradeLabel.get();
    }
    SettingsGuard guard;
    CGDCurve* curve = nullptr;
    CGPAssistantLine* line = nullptr;
};

}  // namespace

TEST(MarksAssistantLinePoints, NearestControlPointByKindAndSwitches) {
    struct Case {
        const char* name;
        CPoint p;
        double tolerance;
        int withGrade, withNonGrade, showGrade, showNonGrade;
        int expected;   // control point, -1 none
        double distance;
    } cases[] = {
        {"nearest of all", {1060, 1000}, 100, 1, 1, 1, 1, 1, 40},
        {"plain points not asked", {1060, 1000}, 100, 1, 0, 1, 1, 0, 60},
        {"grade points hidden", {1040, 1000}, 100, 1, 1, 0, 1, 1, 60},
        {"grade points not asked", {1040, 1000}, 100, 0, 1, 1, 1, 1, 60},
        {"plain points hidden", {1060, 1000}, 100, 1, 1, 1, 0, 0, 60},
        {"a tie keeps the first", {1050, 1000}, 100, 1, 1, 1, 1, 0, 50},
        {"at the tolerance", {1060, 1000}, 40, 1, 1, 1, 1, 1, 40},
        {"beyond the tolerance", {1060, 1000}, 39, 1, 1, 1, 1, -1, 0},
        {"nothing asked is shown", {1060, 1000}, 100, 0, 1, 1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        CurveLinePiece piece;
        ModelSettings().showGradePoints = c.showGrade;
        ModelSettings().showNonGradePoints = c.showNonGrade;
        CGDCtrlPoint* found = nullptr;
        double d = -1;
        const int hit = piece.line->FindNearestCtrlPoint(0, c.p, c.tolerance, found, d, c.withGrade, c.withNonGrade);
        EXPECT_EQ(hit != 0, c.expected >= 0) << c.name;
        if (!hit || c.expected < 0) continue;
        EXPECT_EQ(found, piece.Cp(c.expected)) << c.name;
        EXPECT_DOUBLE_EQ(d, c.distance) << c.name;
    }
}

TEST(MarksAssistantLinePoints, NearestPointAlwaysFindsCornersAndSizesMove) {
    CurveLinePiece piece({1, 2, 1});   // the plain point is a curve point
    ModelSettings().showGradePoints = 0;
    ModelSettings().showNonGradePoints = 0;
    CGDPPrimitive* point = nullptr;
    CGPPrimitive* element = nullptr;
    double d = -1;
    ASSERT_TRUE(piece.line->FindNearestPoint(0, {1000, 1010}, 50, point, element, d));   // hidden, but a corner
    EXPECT_EQ(point, piece.Cp(0)->designPoint);
    EXPECT_EQ(element, piece.line);
    EXPECT_DOUBLE_EQ(d, 10.0);
    // The hidden curve point is passed over for the corner beyond the tolerance.
    EXPECT_FALSE(piece.line->FindNearestPoint(0, {1100, 1000}, 50, point, element, d));
    ModelSettings().showNonGradePoints = 1;
    ASSERT_TRUE(piece.line->FindNearestPoint(0, {1100, 1000}, 50, point, element, d));
    EXPECT_EQ(point, piece.Cp(1)->designPoint);

    // In a graded size the point is found at its place there.
    piece.Cp(2)->designPoint->SetPosition(1, 4000, 1000);
    piece.curve->SetModified(-1);
    piece.line->SetModified(-1);
    CGDCtrlPoint* found = nullptr;
    EXPECT_FALSE(piece.line->FindNearestCtrlPoint(1, {3000, 1000}, 50, found, d, 1, 1));
    ASSERT_TRUE(piece.line->FindNearestCtrlPoint(1, {4000, 1000}, 50, found, d, 1, 1));
    EXPECT_EQ(found, piece.Cp(2));
    void* detail = nullptr;
    ASSERT_TRUE(piece.line->HitTestDistance(1, {4000, 1020}, 50, detail, d));
    EXPECT_EQ(detail, piece.Cp(2)->designPoint);
}

TEST(MarksAssistantLinePoints, ControlPointMarksFollowTheSwitches) {
    CurveLinePiece piece;
    auto marks = [&] {
        CRecordingDrawContext dc;
        piece.line->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
        return dc.records.size();
    };
    const size_t all = marks();
    ModelSettings().showNonGradePoints = 0;
    const size_t gradeOnly = marks();
    ModelSettings().showGradePoints = 0;
    const size_t none = marks();
    EXPECT_EQ(none, 1u);   // the line alone
    EXPECT_GT(gradeOnly, none);
    // The two plain points draw the same mark each.
    EXPECT_GT(all, gradeOnly);
    EXPECT_EQ((all - gradeOnly) % 2, 0u);
    // A hidden line shows no marks either.
    ModelSettings().showGradePoints = 1;
    ModelSettings().showAssistantLines = 0;
    EXPECT_EQ(marks(), 0u);
}

TEST(MarksAssistantLinePoints, NearestGradeLabel) {
    CurveLinePiece piece;
    // Anchors (1000, 1500) and (3000, 6000): their arrows lie far apart.
    CGGradeDataLabel* first = piece.Label(0, {0, 500});
    CGGradeDataLabel* last = piece.Label(2, {0, 5000});
    CGGradeDataLabel* found = nullptr;
    double d = -1;
    ASSERT_TRUE(piece.line->FindNearestGradeLabel(0, {3000, 6003}, 10, found, d));
    EXPECT_EQ(found, last);
    EXPECT_LE(d, 3.0);
    ASSERT_TRUE(piece.line->FindNearestGradeLabel(1, {1000, 1500}, 10, found, d));   // any size
    EXPECT_EQ(found, first);
    EXPECT_FALSE(piece.line->FindNearestGradeLabel(0, {2000, 5000}, 10, found, d));
    // Labels are found even while the view hides them and the line.
    ModelSettings().showAssistantLines = 0;
    EXPECT_TRUE(piece.line->FindNearestGradeLabel(0, {3000, 6003}, 10, found, d));

    // A line on a curve without control points finds none.
    {
        MarkPiece other(1);
        TestCurve* plain = other.Curve({{0, 0}, {1000, 0}});
        auto* l = other.Add(std::make_unique<CGPAssistantLine>(other.pattern, plain));
        CGDCtrlPoint* cp = nullptr;
        EXPECT_FALSE(l->FindNearestGradeLabel(0, {0, 0}, 10, found, d));
        EXPECT_FALSE(l->FindNearestCtrlPoint(0, {0, 0}, 10, cp, d, 1, 1));
    }
}

TEST(MarksAssistantLinePoints, GradeLabelsArePlottedInTheBaseSizeOnly) {
    CurveLinePiece piece;
    piece.Label(0, {0, 500});
    piece.Cp(0)->designPoint->SetPosition(1, 1200, 1100);   // graded: the label has steps to show
    piece.curve->SetModified(-1);
    piece.line->SetModified(-1);
    // A label plots where the view last placed it.
    CurveSettings().showGradeNotes = 1;
    CRecordingDrawContext dc;
    piece.line->Draw(&dc, CPlacement{{}, 1.0, {0, 0}}, 0, 0xFF);
    auto plotted = [&](int size, int pass) {
        ModelSettings().plotPass = pass;
        CRecordingPlotDC plot;
        piece.line->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, size, 0xFF);
        return plot.polylines.size() + plot.texts.size();
    };
    CurveSettings().showGradeNotes = 0;
    const size_t base = plotted(0, 0);
    const size_t graded = plotted(1, 0);
    CurveSettings().showGradeNotes = 1;
    EXPECT_GT(plotted(0, 0), base);
    EXPECT_EQ(plotted(1, 0), graded);
    piece.line->SetKind(kAssistCutLine);   // cut in the cutting pass, without its labels
    const size_t cut = plotted(0, 1);
    CurveSettings().showGradeNotes = 0;
    EXPECT_EQ(plotted(0, 1), cut);
}

TEST(MarksAssistantLinePoints, DashedStylesDrawAndPlotTheirPieces) {
    CurveLinePiece piece;
    piece.curve->SetLineStyle(kPenDashes);
    piece.curve->SetPieceParams(2, 1);
    piece.curve->SetLineWidth(2);
    piece.curve->SetModified(-1);
    std::vector<CPointList> pieces;
    piece.curve->GetPieces(0, pieces);
    ASSERT_GT(pieces.size(), 2u);

    CRecordingPlotDC plot;
    piece.line->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0xFF);
    EXPECT_EQ(plot.polylines, pieces);
    // Solid pieces with the curve's pen width times the unit plot pen.
    ASSERT_FALSE(plot.pens.empty());
    EXPECT_EQ(plot.pens.front(), "pen 1 type 0 0.700000 3.000000");

    ModelSettings().showGradePoints = 0;
    ModelSettings().showNonGradePoints = 0;
    CRecordingDrawContext dc;
    piece.line->Draw(&dc, CPlacement{{}, 1.0, {0, 0}}, 0, 0xFF);
    ASSERT_EQ(dc.records.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CDPointList& drawn = dc.records[i].points;
        ASSERT_GE(drawn.size(), pieces[i].size());
        for (size_t k = 0; k < pieces[i].size(); ++k)
            EXPECT_EQ(drawn[k], CDPoint(pieces[i][k].x, pieces[i][k].y)) << i << " " << k;
    }
}

TEST(MarksAssistantLinePoints, ShownGradeLabelsWidenThePlacedRectangle) {
    CurveLinePiece piece;
    piece.Label(2, {0, 5000});   // anchor (3000, 6000), well off the line
    CurveSettings().showGradeNotes = 1;
    CRecordingDrawContext dc;
    piece.line->Draw(&dc, CPlacement{{}, 1.0, {0, 0}}, 0, 0xFF);
    const CRect withLabels = piece.line->CalcPlacedRect(0, 0, 0, 0.0, 1.0, 100, 0);
    EXPECT_TRUE(withLabels.PtInRect({2900, 5990}));   // the anchor, moved by the offset
    CurveSettings().showGradeNotes = 0;
    const CRect lineOnly = piece.line->CalcPlacedRect(0, 0, 0, 0.0, 1.0, 100, 0);
    EXPECT_EQ(lineOnly, CRect(900, 1000, 2901, 1001));
}

TEST(MarksAssistantLinePoints, HitReportsTheControlPointsAroundTheSpan) {
    struct Case {
        const char* name;
        CPoint p;
        double tolerance;
        bool hits;
        int before, after;   // positions in the curve's control-point list
        CPoint foot;
        double distance;
    } cases[] = {
        {"long span", {2000, 1005}, 10, true, 1, 2, {2000, 1000}, 5},
        {"short span", {1050, 998}, 10, true, 0, 1, {1050, 1000}, 2},
        {"at the tolerance", {2000, 1010}, 10, true, 1, 2, {2000, 1000}, 10},
        {"beyond the tolerance", {2000, 1011}, 10, false, 0, 0, {}, 0},
        {"outside the line's bounds", {5000, 1000}, 10, false, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        CurveLinePiece piece;
        int d1 = -7, d2 = -7;
        CPoint hit;
        double d = -1;
        ASSERT_EQ(piece.line->HitTest(0, c.p, c.tolerance, d1, d2, hit, d), c.hits) << c.name;
        if (!c.hits) continue;
        EXPECT_EQ(d1, c.before) << c.name;
        EXPECT_EQ(d2, c.after) << c.name;
        EXPECT_EQ(hit, c.foot) << c.name;
        EXPECT_DOUBLE_EQ(d, c.distance) << c.name;
    }
    // The polyline has many more vertices than the curve has control points:
    // a span of a curved stretch still names its control points.
    CurveLinePiece curved({1, 2, 1});
    curved.Cp(1)->designPoint->SetPosition(-1, 2000, 1500);
    curved.curve->SetModified(-1);
    curved.line->SetModified(-1);
    CPointList polyline;
    curved.curve->CalcPoints(0, polyline);
    ASSERT_GT(polyline.size(), 3u);
    const CPoint onSecondHalf = polyline[polyline.size() * 3 / 4];
    int d1 = -7, d2 = -7;
    CPoint hit;
    double d = -1;
    ASSERT_TRUE(curved.line->HitTest(0, onSecondHalf, 5, d1, d2, hit, d));
    EXPECT_EQ(d1, 1);
    EXPECT_EQ(d2, 2);
    EXPECT_EQ(curved.curve->GetCtrlPointCount(), 3);   // the curve is not changed
    // A hidden line is not hit.
    ModelSettings().showAssistantLines = 0;
    EXPECT_FALSE(curved.line->HitTest(0, onSecondHalf, 5, d1, d2, hit, d));
}

TEST(MarksAssistantLinePoints, DecoratedCurveShowsItsPlainPolyline) {
    // Without and with a decoration (a wave 100 high): the line's bounds and
    // its plotted polyline follow the curve's plain polyline, not the wave.
    for (int kind : {1, 2}) {
        CurveLinePiece piece;
        piece.curve->SetDecoration(kind, 1, 100, 200);
        piece.line->SetModified(-1);
        int mode = 0, variant = 0, amplitude = 0, pitch = 0;
        piece.curve->GetOffsetParams(mode, variant, amplitude, pitch);
        EXPECT_EQ(mode, kind);
        EXPECT_EQ(amplitude, 100);
        CPointList plain, decorated, cached;
        piece.curve->CalcPoints(0, plain);
        piece.curve->GetDecoratedPoints(0, decorated);
        piece.curve->GetPoints(0, cached);
        EXPECT_EQ(cached, plain) << kind;
        if (kind != 1) {
            ASSERT_NE(decorated, plain);
        }

        CPointList shown;
        ASSERT_TRUE(piece.line->GetDesignPoints(0, shown));
        EXPECT_EQ(shown, plain) << kind;
        CurveSettings().showGradeNotes = 0;
        EXPECT_EQ(piece.line->CalcPlacedRect(0, 0, 0, 0.0, 1.0, 0, 0), CRect(1000, 1000, 3001, 1001)) << kind;
        CRecordingPlotDC plot;
        piece.line->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0xFF);
        ASSERT_FALSE(plot.polylines.empty());
        EXPECT_EQ(plot.polylines.front(), plain) << kind;
    }
}
