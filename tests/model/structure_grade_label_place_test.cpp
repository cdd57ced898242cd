// Grade data labels once drawn: where their text boxes go, what a click
// hits, the rectangle they cover, how they plot, and labels of points that
// are graded by rules.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/grade_records.h"
#include "model/model_state.h"
#include "model/structure/structure_settings.h"
#include "platform/recording_draw_context.h"
#include "structure_fixture.h"
#include "platform/recording_plot_dc.h"

namespace {

// A style of three sizes (100 units per mm) with a point of one pattern at
// the given x per size (y stays 0) and a grade point's label 100 units
// right and below it. Display in cm, two decimals.
struct LabelledPoint {
    std::unique_ptr<CGStyle> style = MakeStyle(3);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDCtrlPoint cp;
    CGGradeDataLabel label;
    CModelSettings saved = ModelSettings();

    explicit LabelledPoint(std::vector<int> xs = {0, 500, 1000}) {
        ModelSettings().displayUnit = 2;
        ModelSettings().displayPrecision = 100;
        cp.designPoint = AddPoint(pattern, {0, 0});
        for (int i = 0; i < 3; ++i) cp.designPoint->SetPosition(i, xs[i], 0);
        cp.isGradePoint = 1;
        label = CGGradeDataLabel(&cp, {100, 100});
    }
    ~LabelledPoint() { ModelSettings() = saved; }
    // Grades the point by an x rule of the length (internal units), written
    // 0 - x for a negative one as the grading tools store it.
    CGGradePoint* GradeByRule(int length) {
        CGGradeRuleList rules = {{4, 1, double(length), ""}};
        if (length < 0) rules = {{4, 1, 0.0, ""}, {1, 2, 0.0, "-"}, {4, 1, double(-length), ""}};
        auto record = std::make_unique<CGGradePoint>(pattern);
        record->Set(cp.designPoint, rules, {}, 0.0);
        return pattern->AddGradePoint(std::move(record));
    }
    void Draw(const CPlacementTurn& turn = {}) {
        CRecordingDrawContext dc;
        label.Draw(&dc, turn, 0, 1.0, {0, 0});
    }
};

CPoint Mid(CPoint a, CPoint b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

}  // namespace

TEST(StructureGradeLabelPlace, TextBoxGoesBeyondTheTip) {
    // A box 40 wide and 20 high at the origin.
    const CGGradeDataLabel::TextBox box = {CPoint(0, 0), CPoint(0, 20), CPoint(40, 0), CPoint(40, 20)};
    struct Case {
        CPoint anchor, tip, move;
    } const cases[] = {
        {{0, 0}, {100, 0}, {100, -10}},    // left edge on the tip
        {{0, 0}, {-100, 0}, {-140, -10}},  // right edge on the tip
        {{0, 0}, {0, 100}, {-20, 100}},    // top edge on the tip
        {{0, 0}, {0, -100}, {-20, -120}},  // bottom edge on the tip
        {{50, 50}, {50, 50}, {50, 40}},    // no direction: the left edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGGradeDataLabel::PlaceTextBox(c.anchor, c.tip, box), c.move) << c.tip.x << "," << c.tip.y;
}

TEST(StructureGradeLabelPlace, HitAndMissedAndPlacedRect) {
    LabelledPoint f;
    EXPECT_TRUE(f.label.GetPlacedRect({}, 0, 0).IsRectEmpty());   // never drawn
    f.Draw();
    // Arrows of 30 mm: x to the right, y up the view.
    ASSERT_EQ(f.label.xTip, CPoint(3100, 100));
    ASSERT_EQ(f.label.yTip, CPoint(100, -2900));
    const CGGradeDataLabel::TextBox& box = f.label.xTextBox;
    const int w = box[2].x - box[0].x, h = box[1].y - box[0].y;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    EXPECT_EQ(Mid(box[0], box[1]), f.label.xTip);   // its left edge sits on the tip
    struct Case {
        CPoint click;
        int hit;
        double distance;
    } const cases[] = {
        {{3100 + w / 2, 100}, 1, 0.0},          // inside the x text
        {{3100 + w / 2, box[0].y + 1}, 1, 0.0}, // near its top edge
        {{3100 + w / 2, box[1].y - 1}, 1, 0.0}, // near its bottom edge
        {{1000, 103}, 1, 3.0},                  // beside the x shaft
        {{97, -1000}, 1, 3.0},                  // beside the y shaft
        {{1000, 120}, 0, DBL_MAX},
        {{2500, 150}, 0, DBL_MAX},              // inside the head, off the shaft
    };
    for (const Case& c : cases) {
        double d = -1;
        EXPECT_EQ(f.label.HitTest(c.click, 5.0, d), c.hit) << c.click.x << "," << c.click.y;
        EXPECT_DOUBLE_EQ(d, c.distance) << c.click.x << "," << c.click.y;
    }
    const CRect rect = f.label.GetPlacedRect({}, 0, 0);
    EXPECT_LE(rect.left, 100);
    EXPECT_LE(rect.top, -2900);
    EXPECT_GE(rect.right, 3100 + w);
    EXPECT_GE(rect.bottom, box[1].y);
    CRect moved = f.label.GetPlacedRect({}, 10, 20);
    EXPECT_EQ(moved.left, rect.left - 10);
    EXPECT_EQ(moved.top, rect.top - 20);
    EXPECT_EQ(moved.right, rect.right - 10);
}

TEST(StructureGradeLabelPlace, RotatedPatternKeepsArrowsAndTextLevel) {
    LabelledPoint f;
    const double angle = std::acos(-1.0) / 2;
    f.pattern->SetPlacement(0, {0, 0}, {0, 0}, angle);
    CPlacementTurn turn;
    turn.sinA = std::sin(angle);
    turn.cosA = std::cos(angle);
    f.Draw(turn);
    auto view = [&](CPoint p) {
        RotatePoint(p, 0, 0, turn.sinA, turn.cosA);
        return p;
    };
    const CPoint a = view(f.label.anchor), x = view(f.label.xTip), y = view(f.label.yTip);
    EXPECT_EQ(a.y, x.y);
    EXPECT_EQ(a.x, y.x);
    EXPECT_EQ(std::abs(y.y - a.y), 3000);
    EXPECT_EQ(x.x - a.x, 3000);   // no growth along the view's x: to the right
    for (const auto* box : {&f.label.xTextBox, &f.label.yTextBox}) {
        const CPoint c0 = view((*box)[0]), c1 = view((*box)[1]), c2 = view((*box)[2]);
        EXPECT_NEAR(c0.y, c2.y, 1);   // the text runs along the view's x
        EXPECT_GT(c2.x, c0.x);
        EXPECT_NEAR(c0.x, c1.x, 1);
        EXPECT_GT(c1.y, c0.y);
    }
}

TEST(StructureGradeLabelPlace, PlotsArrowsAndTextsInThePlottersFont) {
    LabelledPoint f;
    CRecordingPlotDC never;
    f.label.Plot(&never, {}, 1.0, {0, 0});
    EXPECT_TRUE(never.polylines.empty());   // never placed: nothing to plot
    f.Draw();
    for (double scale : {1.0, 10.0}) {
        CRecordingPlotDC plot;
        f.label.Plot(&plot, {}, scale, {0, 0});
        EXPECT_EQ(plot.polylines.size(), 4u) << scale;   // two shafts, two heads
        ASSERT_EQ(plot.texts.size(), 2u);
        EXPECT_EQ(plot.texts[0].text, "0.5");
        EXPECT_EQ(plot.texts[1].text, "0");
        // Label height 3 mm = 300 units; "0.5" is 450 by 300 in the default
        // plotter font, its left edge's middle at the tip (3100, 100).
        EXPECT_EQ(plot.font.lfHeight, RoundToInt(300 / scale));
        EXPECT_EQ(plot.texts[0].p, CPoint(RoundToInt(3100 / scale), RoundToInt(-50 / scale))) << scale;
    }
    // Irregular steps: one line per size, a line height apart.
    LabelledPoint irregular({0, 500, 1200});
    irregular.Draw();
    CRecordingPlotDC plot;
    irregular.label.Plot(&plot, {}, 1.0, {0, 0});
    ASSERT_EQ(plot.texts.size(), 4u);
    EXPECT_EQ(plot.texts[1].text, "0.5");
    EXPECT_EQ(plot.texts[1].p.y - plot.texts[0].p.y, 300);
    EXPECT_EQ(plot.texts[2].p.y - plot.texts[1].p.y, 300);
}

TEST(StructureGradeLabelPlace, RuleGradedPointShowsItsRule) {
    // The point moves 10 mm to the left in every size and its rule says so.
    LabelledPoint f({0, -1000, -2000});
    f.GradeByRule(-1000);
    f.Draw();
    EXPECT_EQ(f.label.xTexts, std::vector<std::string>{"-1"});   // the formula, with its sign
    EXPECT_EQ(f.label.yTexts, std::vector<std::string>{"0"});
    EXPECT_GT(f.label.xTip.x, f.label.anchor.x);   // an axis with rules points along +x
    EXPECT_EQ(Mid(f.label.xTextBox[0], f.label.xTextBox[1]), f.label.xTip);   // placed beyond the tip
    EXPECT_EQ(f.pattern->GetGradePointCount(), 1);
    // Without the record the arrow follows the growth.
    LabelledPoint plain({0, -1000, -2000});
    plain.Draw();
    EXPECT_EQ(plain.label.xTexts, std::vector<std::string>{"1"});
    EXPECT_LT(plain.label.xTip.x, plain.label.anchor.x);
}

TEST(StructureGradeLabelPlace, RecordThePointNoLongerFollowsIsRemoved) {
    LabelledPoint f({0, 1000, 2000});
    f.GradeByRule(1000);
    f.cp.designPoint->SetPosition(2, 2500, 0);   // moved by hand since
    f.Draw();
    EXPECT_EQ(f.pattern->GetGradePointCount(), 0);
    EXPECT_EQ(f.label.xTexts, (std::vector<std::string>{"0", "1", "1.5"}));
}
