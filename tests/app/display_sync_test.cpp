// The display switches of the configuration reach the settings the model's
// drawing reads: each on its own, through the frame's seam-amount command,
// and without losing the assistant-line switches a design file brought.
#include <memory>

#include "app/design_view.h"
#include "app/display_sync.h"
#include "app/main_frame.h"
#include "doc_test_support.h"
#include "model/curves/curve_settings.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/records/record_settings.h"
#include "model/sewing_template/template_settings.h"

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
    {"grain lines", &CDisplaySettings::ShowGrainLines, [] { return MarkSettings().showGrainLines; }, 0},
    {"notch marks on cut", &CDisplaySettings::CutNotchMarks, [] { return MarkSettings().markNotchesOnCut; }, 1},
    {"grain-line length", &CDisplaySettings::GrainLineMaxLength, [] { return MarkSettings().grainLineLength; }, 1234567},
    {"quilting lines", &CDisplaySettings::ShowQuiltingLines, [] { return RecordSettings().showQuiltLines; }, 0},
    {"plot line width", &CDisplaySettings::PlotLineWidth, [] { return ModelSettings().plotLineWidth; }, 5000},
    {"line type 1", &CDisplaySettings::PlotDash1, [] { return ModelSettings().plotDashLength; }, 41000},
    {"line type 2", &CDisplaySettings::PlotDash2, [] { return ModelSettings().plotDashLength2; }, 42000},
    {"line type 3", &CDisplaySettings::PlotDash3, [] { return ModelSettings().plotDashLength3; }, 43000},
    {"cut outline", &CDisplaySettings::CutOutline, [] { return ModelSettings().plotCutOutline; }, 0},
    {"holding length", &CDisplaySettings::FixedSegmentLength, [] { return ModelSettings().plotHoldLength; }, 45000},
    {"cut length", &CDisplaySettings::CutSegmentLength, [] { return ModelSettings().plotCutLength; }, 46000},
    {"net outline", &CDisplaySettings::PlotNetOutline, [] { return ModelSettings().plotNetOutline; }, 0},
    {"outer outline dashed", &CDisplaySettings::OuterOutlineDashed, [] { return ModelSettings().plotOuterLineType; }, 0},
    {"inner outline dashed", &CDisplaySettings::InnerOutlineDashed, [] { return ModelSettings().plotInnerLineType; }, 1},
    {"shadows to the marker", &CDisplaySettings::SaveShadowsToMarker, [] { return ModelSettings().exportShadowLines; }, 1},
};

class DisplaySync : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        m_model = ModelSettings();
        m_curves = CurveSettings();
        m_marks = MarkSettings();
        m_templates = TemplateSettings();
        m_records = RecordSettings();
    }
    void TearDown() override {
        ModelSettings() = m_model;
        CurveSettings() = m_curves;
        MarkSettings() = m_marks;
        TemplateSettings() = m_templates;
        RecordSettings() = m_records;
        DocTest::TearDown();
    }
    void ExpectModelFollowsConfig(const char* when) {
        for (const SwitchRow& row : kSwitches) EXPECT_EQ(row.model(), Config().Display.*row.config) << row.name << ", " << when;
    }

private:
    CModelSettings m_model;
    CCurveSettings m_curves;
    CMarkSettings m_marks;
    CTemplateSettings m_templates;
    CRecordSettings m_records;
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

TEST_F(DisplaySync, TemplateColoursAndGrainLineLabelsReachTheModel) {
    CDisplaySettings display;
    display.SewingTemplateColor1 = RGB(1, 2, 3);
    display.SewingTemplateColors.back() = RGB(4, 5, 6);
    display.LaserTemplateColor = RGB(7, 8, 9);
    display.GrainLineTextAbove = "&S";
    display.GrainLineFont.lfHeight = 0;   // no font in the file
    const LOGFONT marksFont = MarkSettings().grainLineFont;
    ApplyDisplaySettingsToModel(display);
    EXPECT_EQ(TemplateSettings().sewColours[0], RGB(1, 2, 3));
    EXPECT_EQ(TemplateSettings().sewColours[7], RGB(4, 5, 6));
    EXPECT_EQ(TemplateSettings().laserColour, RGB(7, 8, 9));
    EXPECT_EQ(MarkSettings().grainLineText1, "&S");
    EXPECT_EQ(MarkSettings().grainLineFont, marksFont);

    display.GrainLineFont.lfHeight = 70000;
    display.GrainLineFont.lfFaceName = "Serif";
    ApplyDisplaySettingsToModel(display);
    EXPECT_EQ(MarkSettings().grainLineFont, display.GrainLineFont);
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
