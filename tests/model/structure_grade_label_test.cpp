// Grade data labels of grade points: arrow directions and step texts.
#include <gtest/gtest.h>

#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "platform/recording_draw_context.h"
#include "structure_fixture.h"

namespace {

struct LabelCase {
    std::vector<int> xs;   // x of the point per size, y stays 0
    std::vector<std::string> xTexts;
    int xTipDirection;     // sign of xTip.x - anchor.x
};

}  // namespace

TEST(StructureGradeLabel, StepTextsAndArrowDirections) {
    const LabelCase cases[] = {
        {{0, 500, 1000}, {"0.5"}, 1},          // +5 mm every step
        {{0, 500, 1200}, {"0", "0.5", "0.7"}, 1},
        {{0, -500, -1000}, {"0.5"}, -1},       // shrinking: shown without the sign
        {{0, 0, 0}, {"0"}, 1},
    };
    CModelSettings saved = ModelSettings();
    ModelSettings().displayUnit = 2;   // cm
    ModelSettings().displayPrecision = 100;
    for (const LabelCase& c : cases) {
        auto style = MakeStyle(3);
        CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        CGDPoint* p = AddPoint(pattern, {0, 0});
        for (int i = 0; i < 3; ++i) p->SetPosition(i, c.xs[i], 0);
        CGDCtrlPoint cp;
        cp.designPoint = p;
        cp.isGradePoint = 1;
        CGGradeDataLabel label(&cp, {100, 200});
        label.CalcGeometry();
        label.CalcTexts({0, 0}, 0.0, 1.0);
        EXPECT_EQ(label.anchor, CPoint(100, 200));
        EXPECT_EQ(label.xTexts, c.xTexts);
        EXPECT_EQ(label.yTexts, std::vector<std::string>{"0"});
        EXPECT_EQ(label.xTip.x > label.anchor.x ? 1 : -1, c.xTipDirection);
        EXPECT_LT(label.yTip.y, label.anchor.y);   // no growth in y: up the view
    }
    ModelSettings() = saved;
}

TEST(StructureGradeLabel, OneSizeHasNoTexts) {
    auto style = MakeStyle(1);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDCtrlPoint cp;
    cp.designPoint = AddPoint(pattern, {0, 0});
    CGGradeDataLabel label(&cp, {});
    label.CalcTexts({0, 0}, 0.0, 1.0);
    EXPECT_TRUE(label.xTexts.empty());
    EXPECT_TRUE(label.yTexts.empty());
    CGGradeDataLabel orphan;
    orphan.CalcGeometry();
    EXPECT_EQ(orphan.GetDesignPoint(), nullptr);
}

TEST(StructureGradeLabel, DrawnInTheBaseSizeWhileSwitchedOn) {
    auto style = MakeStyle(3);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDCtrlPoint cp;
    cp.designPoint = AddPoint(pattern, {0, 0});
    for (int i = 0; i < 3; ++i) cp.designPoint->SetPosition(i, 500 * i, 0);
    cp.isGradePoint = 1;
    cp.gradeLabel = std::make_unique<CGGradeDataLabel>(&cp, CPoint(100, 100));
    const CPlacementTurn turn;
    CRecordingDrawContext plain, labelled, other;
    cp.DrawMark(&plain, 0, turn, 0, 1.0, {0, 0});
    EXPECT_EQ(cp.gradeLabel->needsUpdate, 1);   // switched off: not drawn
    const int saved = CurveSettings().showGradeNotes;
    CurveSettings().showGradeNotes = 1;
    cp.DrawMark(&other, 1, turn, 0, 1.0, {0, 0});
    EXPECT_EQ(other.records.size(), plain.records.size());
    cp.DrawMark(&labelled, 0, turn, 0, 1.0, {0, 0});
    CurveSettings().showGradeNotes = saved;
    EXPECT_GT(labelled.records.size(), plain.records.size());
    EXPECT_EQ(cp.gradeLabel->needsUpdate, 0);
    EXPECT_EQ(cp.gradeLabel->xTexts.size(), 1u);   // one step for every size
}
