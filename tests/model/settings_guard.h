// Puts back the global drawing settings that a test changes.
#pragma once

#include "model/curves/curve_settings.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/sewing_template/template_settings.h"

struct SettingsGuard {
    CModelSettings model = ModelSettings();
    CCurveSettings curves = CurveSettings();
    CMarkSettings marks = MarkSettings();
    CTemplateSettings templates = TemplateSettings();
    ~SettingsGuard() {
        ModelSettings() = model;
        CurveSettings() = curves;
        MarkSettings() = marks;
        TemplateSettings() = templates;
    }
};
