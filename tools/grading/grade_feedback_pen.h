// The pen of the grading tools' feedback: the highlight colour, one pixel
// wider than the lines of the screen.
#pragma once

#include "platform/types.h"
#include "tools/base/tool_settings.h"

struct CGradeFeedbackPen {
    COLORREF colour;
    float width;
};

inline CGradeFeedbackPen GradeFeedbackPen() {
    const CToolSettings& settings = ToolSettings();
    return {settings.operationMarkColor1, settings.lineThickness + 1.0f};
}
