// The display switches of the configuration reach the settings the model's
// drawing reads: each on its own, through the frame's seam-amount command,
// and without losing the assistant-line switches a design file brought.
#include <memory>

#include "app/design_view.h"
#include "app/display_sync.h"
#include "app/main_frame.h"
#include "doc_test_support.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"

namespace {

struct SwitchRow {
    const char* name;
    int CDisplaySettings::*config;
    int (*model)();
    int changed;   // a value other than the default
};

const SwitchRow kSwitches[] = {
    {"assistant lines", &CDisplaySettings::ShowAssistantLines, [] { return ModelSettings().showAssistantLines; }, 0},
    {"temporary assistant lines", &CDisplaySettings::ShowTempAssistantLines,
     [] { return ModelSettings().showTempAssistantLines; }, 0},
    {"grade points", &CDisplaySettings::ShowGradePoints, [] { return ModelSettings().showGradePoints; }, 0},
    {"non-grade points", &CDisplaySettings::ShowNonGradePoints, [] { return ModelSettings().showNonGradePoints; }, 0},
    {"seam lines", &CDisplaySettings::ShowSeamLines, [] { return ModelSettings().showSeamLines; }, 0},
    {"several size names", &CDisplaySettings::MultipleSizeNamesOnGrainLine,
     [] { return ModelSettings().showSeveralSizeNames; }, 1},
    {"seam amounts", &CDisplaySettings::ShowSeamAmounts, [] { return CurveSettings().showSeamAmounts; }, 0},
    {"stitch lines", &CDisplaySettings::ShowStitchLines, [] { return CurveSettings().showStitchLines; }, 0},
    {"grading annotations", &CDisplaySettings::ShowGradingAnnotations, [] { return CurveSettings().showGradeNotes; }, 1},
    {"pattern error check", &CDisplaySettings::CheckPatternErrors, [] { return CurveSettings().checkPatternErrors; }, 0},
    {"error check types", &CDisplaySettings::ErrorCheckTypes, [] { return CurveSettings().checkElementMask; }, 6},
};

class DisplaySync : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        m_model = ModelSettings();
        m_curves = CurveSettings();
    }
    void TearDown() override {
        ModelSettings() = m_model;
        CurveSettings() = m_curves;
        DocTest::TearDown();
    }
    void ExpectModelFollowsConfig(const char* when) {
        for (const SwitchRow& row : kSwitches) EXPECT_EQ(row.model(), Config().Display.*row.config) << row.name << ", " << when;
    }

private:
    CModelSettings m_model;
    CCurveSettings m_curves;
};

TEST_F(DisplaySync, EachSwitchReachesTheModelOnItsOwn) {
    for (const SwitchRow& row : kSwitches) {
        CDisplaySettings display;
        ASSERT_NE(display.*row.config, row.changed) << row.name;
        ApplyDisplaySettingsToModel(display);
        EXPECT_EQ(row.model(), display.*row.config) << row.name;
        display.*row.config = row.changed;
        ApplyDisplaySettingsToModel(display);
        EXPECT_EQ(row.model(), row.changed) << row.name;
        // No other switch moved with it.
        for (const SwitchRow& other : kSwitches) {
            if (&other == &row) continue;
            EXPECT_EQ(other.model(), display.*other.config) << row.name << " moved " << other.name;
        }
    }
}

TEST_F(DisplaySync, TheSeamAmountCommandCarriesEverySwitch) {
    for (const SwitchRow& row : kSwitches) Config().Display.*row.config = row.changed;
    auto frame = std::make_unique<CMainFrame>();
    frame->AttachDocument(doc.get());
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(frame->OnCommand(ID_SEAM_AMOUNTS));
        ExpectModelFollowsConfig(pass == 0 ? "first toggle" : "second toggle");
    }
    EXPECT_EQ(Config().Display.ShowSeamAmounts, 0);
    frame->AttachDocument(nullptr);
}

TEST_F(DisplaySync, AssistantLineSwitchesOfAFileSurviveTheNextCopy) {
    Decorate("switches");
    ModelSettings().showAssistantLines = 0;
    ModelSettings().showTempAssistantLines = 0;
    ASSERT_EQ(doc->SaveFile(Path("switches.kvt").string(), true), 1);
    Config().Display.ShowAssistantLines = 1;
    Config().Display.ShowTempAssistantLines = 1;
    ApplyDisplaySettingsToModel(Config().Display);
    ASSERT_EQ(doc->OpenFile(Path("switches.kvt").string()), 1);
    EXPECT_EQ(Config().Display.ShowAssistantLines, 0);
    EXPECT_EQ(Config().Display.ShowTempAssistantLines, 0);
    ApplyDisplaySettingsToModel(Config().Display);
    EXPECT_EQ(ModelSettings().showAssistantLines, 0);
    EXPECT_EQ(ModelSettings().showTempAssistantLines, 0);
}

}  // namespace
