#include "app/tool_settings_sync.h"

#include "app/curve_lib_line_styles.h"
#include "settings/config_values.h"
#include "settings/theme.h"
#include "tools/base/tool_settings.h"

void SyncToolSettings(bool smallestSegment) {
    const auto& config = Config();
    CToolSettings& tools = ToolSettings();
    tools.lengthUnit = config.Display.DisplayUnit;
    tools.lengthPrecision = config.Display.DisplayPrecision;
    tools.precisionAsDenominator = config.Display.PrecisionAsDenominator;
    tools.pointHintSize1 = config.Display.PointMarkSize1;
    tools.pointHintSize2 = config.Display.PointMarkSize2;
    tools.pointHintSize3 = config.Display.PointMarkSize3;
    tools.lineThickness = config.Display.ScreenLineThickness;
    tools.operationMarkColor1 = config.Theme.Colors[kOperationMark1];
    tools.operationMarkColor2 = config.Theme.Colors[kOperationMark2];
    tools.sizeHintColor = config.Theme.Colors[kDimensionHint];
    tools.viewBackgroundColor = config.Theme.Colors[kViewBackground];
    tools.currentLineColor = config.CurrentLineColor;
    tools.currentLineType = config.CurrentLineStyle;
    tools.currentLineWidth = config.CurrentLineWidth;
    tools.smallestSegment = smallestSegment ? 1 : 0;
    tools.showChordHeights = config.ShowChordHeights;
    tools.showOnePattern = config.ShowOnePattern;
    tools.shapeRepeatMode = config.CustomCurveType;
    tools.shapeStretch = config.CustomCurveStretch;
    tools.shapeCount = config.CustomCurveCount;
    tools.notch.kind = config.NotchType;
    tools.notch.depth = config.NotchDepth;
    tools.notch.width = config.NotchWidth;
    tools.notch.angle = config.NotchAngle;
    tools.notch.command = config.NotchOutputCommand;
    tools.notch.count = config.NotchCount;
    tools.notch.spacing = config.DoubleNotchSpacing;
    tools.notch.cornerSeamAllowance = config.CornerNotchSeamAllowance;
}

void SyncToolLineShape(const CCurveLibLineStyle& style) {
    CToolLineShape& shape = ToolSettings().currentLineShape;
    shape.name = style.path;
    shape.unitsPerMM = style.value;
    shape.shapes = style.groups;
    shape.anchor = style.extent;
}
