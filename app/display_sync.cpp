#include "app/display_sync.h"

#include <utility>

#include "model/curves/curve_settings.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/records/record_settings.h"
#include "model/sewing_template/template_settings.h"
#include "settings/display_settings.h"

namespace {

// Switches of the same meaning on both sides, one row each.
constexpr std::pair<int CDisplaySettings::*, int CModelSettings::*> kModelSwitches[] = {
    {&CDisplaySettings::ShowAssistantLines, &CModelSettings::showAssistantLines},
    {&CDisplaySettings::ShowTempAssistantLines, &CModelSettings::showTempAssistantLines},
    {&CDisplaySettings::ShowGradePoints, &CModelSettings::showGradePoints},
    {&CDisplaySettings::ShowNonGradePoints, &CModelSettings::showNonGradePoints},
    {&CDisplaySettings::ShowSeamLines, &CModelSettings::showSeamLines},
    {&CDisplaySettings::MultipleSizeNamesOnGrainLine, &CModelSettings::showSeveralSizeNames},
    {&CDisplaySettings::PlotLineWidth, &CModelSettings::plotLineWidth},
    {&CDisplaySettings::PlotDash1, &CModelSettings::plotDashLength},
    {&CDisplaySettings::PlotDash2, &CModelSettings::plotDashLength2},
    {&CDisplaySettings::PlotDash3, &CModelSettings::plotDashLength3},
    {&CDisplaySettings::CutOutline, &CModelSettings::plotCutOutline},
    {&CDisplaySettings::FixedSegmentLength, &CModelSettings::plotHoldLength},
    {&CDisplaySettings::CutSegmentLength, &CModelSettings::plotCutLength},
    {&CDisplaySettings::PlotNetOutline, &CModelSettings::plotNetOutline},
    {&CDisplaySettings::OuterOutlineDashed, &CModelSettings::plotOuterLineType},
    {&CDisplaySettings::InnerOutlineDashed, &CModelSettings::plotInnerLineType},
    {&CDisplaySettings::SaveShadowsToMarker, &CModelSettings::exportShadowLines},
};

constexpr std::pair<int CDisplaySettings::*, int CCurveSettings::*> kCurveSwitches[] = {
    {&CDisplaySettings::ShowSeamAmounts, &CCurveSettings::showSeamAmounts},
    {&CDisplaySettings::ShowStitchLines, &CCurveSettings::showStitchLines},
    {&CDisplaySettings::ShowGradingAnnotations, &CCurveSettings::showGradeNotes},
    {&CDisplaySettings::CheckPatternErrors, &CCurveSettings::checkPatternErrors},
    {&CDisplaySettings::ErrorCheckTypes, &CCurveSettings::checkElementMask},
};

constexpr std::pair<int CDisplaySettings::*, int CMarkSettings::*> kMarkSwitches[] = {
    {&CDisplaySettings::CutNotchMarks, &CMarkSettings::markNotchesOnCut},
    {&CDisplaySettings::CutNotchMarkRadius, &CMarkSettings::notchMarkRadius},
    {&CDisplaySettings::ShowGrainLines, &CMarkSettings::showGrainLines},
    {&CDisplaySettings::ShowPatternInfoOnGrainLine, &CMarkSettings::grainLineInfoText},
    {&CDisplaySettings::ScaleGrainLineTexts, &CMarkSettings::grainLineTextScaled},
    {&CDisplaySettings::GrainLineMaximumMode, &CMarkSettings::grainLineFixedSize},
    {&CDisplaySettings::GrainLineMaxLength, &CMarkSettings::grainLineLength},
    {&CDisplaySettings::GrainLineSecondLength, &CMarkSettings::grainLineArrowLength},
};

void ApplyToMarks(const CDisplaySettings& display) {
    CMarkSettings& marks = MarkSettings();
    for (auto [from, to] : kMarkSwitches) marks.*to = display.*from;
    marks.shadowColour = display.ShadowColor;
    marks.grainLineText1 = display.GrainLineTextAbove;
    marks.grainLineText2 = display.GrainLineTextBelow;
    // A settings file without a grain-line font keeps the marks' own.
    if (display.GrainLineFont.lfHeight != 0) marks.grainLineFont = display.GrainLineFont;
}

void ApplyToTemplates(const CDisplaySettings& display) {
    CTemplateSettings& templates = TemplateSettings();
    templates.sewColours[0] = display.SewingTemplateColor1;
    for (std::size_t i = 0; i < display.SewingTemplateColors.size(); ++i)
        templates.sewColours[i + 1] = display.SewingTemplateColors[i];
    templates.laserColour = display.LaserTemplateColor;
    templates.knifeColour = display.KnifeTemplateColor;
    templates.penColour = display.PenTemplateColor;
}

}  // namespace

void ApplyDisplaySettingsToModel(const CDisplaySettings& display) {
    CModelSettings& model = ModelSettings();
    for (auto [from, to] : kModelSwitches) model.*to = display.*from;
    CCurveSettings& curves = CurveSettings();
    for (auto [from, to] : kCurveSwitches) curves.*to = display.*from;
    ApplyToMarks(display);
    ApplyToTemplates(display);
    RecordSettings().showQuiltLines = display.ShowQuiltingLines;
}

void TakeDocumentDisplaySwitches(CDisplaySettings& display) {
    display.ShowAssistantLines = ModelSettings().showAssistantLines;
    display.ShowTempAssistantLines = ModelSettings().showTempAssistantLines;
}
