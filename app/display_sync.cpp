#include "app/display_sync.h"

#include <utility>

#include "model/curves/curve_settings.h"
#include "model/model_state.h"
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
};

constexpr std::pair<int CDisplaySettings::*, int CCurveSettings::*> kCurveSwitches[] = {
    {&CDisplaySettings::ShowSeamAmounts, &CCurveSettings::showSeamAmounts},
    {&CDisplaySettings::ShowStitchLines, &CCurveSettings::showStitchLines},
    {&CDisplaySettings::ShowGradingAnnotations, &CCurveSettings::showGradeNotes},
    {&CDisplaySettings::CheckPatternErrors, &CCurveSettings::checkPatternErrors},
    {&CDisplaySettings::ErrorCheckTypes, &CCurveSettings::checkElementMask},
};

}  // namespace

void ApplyDisplaySettingsToModel(const CDisplaySettings& display) {
    CModelSettings& model = ModelSettings();
    for (auto [from, to] : kModelSwitches) model.*to = display.*from;
    CCurveSettings& curves = CurveSettings();
    for (auto [from, to] : kCurveSwitches) curves.*to = display.*from;
}

void TakeDocumentDisplaySwitches(CDisplaySettings& display) {
    display.ShowAssistantLines = ModelSettings().showAssistantLines;
    display.ShowTempAssistantLines = ModelSettings().showTempAssistantLines;
}
