#include "tools/base/tool_table.h"

#include <algorithm>

#include "tools/adjust/adjust_tool_factory.h"
#include "tools/curve_edit/curve_edit_tool_factory.h"
#include "tools/dart/dart_tool_factory.h"
#include "tools/dart_transfer/dart_transfer_tool_factory.h"
#include "tools/draw/draw_tool_factory.h"
#include "tools/line_edit/line_edit_tool_factory.h"
#include "tools/move_copy/move_copy_tool_factory.h"
#include "tools/spread_dart/spread_dart_tool_factory.h"
#include "tools/seam/seam_tool_factory.h"
#include "tools/templates/stitch_tool_factory.h"
#include "tools/grading/grading_tool_factory.h"
#include "tools/notch/notch_tool.h"
#include "tools/templates/template_tool_factory.h"
#include "tools/measure/measure_tool_factory.h"
#include "tools/parallel_adjust/parallel_adjust_factory.h"
#include "tools/rulegrade/rule_grade_tool_factory.h"

namespace {

const char* const kToolNames[kToolCount] = {
    "CTDefaultTool", "CTZoom", "CTRectangle", "CTHVLine", "CTSetsqure", "CTCurve", "CTEraser", "CTModify",
    "CTModifyPointCurve", "CTModifyBorder", "CTGrainLine", "CTModifyDrill", "CTModifyNotch", "CTModifyDart",
    "CTModifyPleat", "CTModifyButtonHole", "CTModifyGroupWare", "CTDividePattern", "CTInnerScissors",
    "CTSetLineColorType", "CTIPen", "CTOffsetPoint", "CTSnipCurve", "CTAlign", "CTMovePaste", "CTCorner",
    "CTStretchCurve", "CTDartLine", "CTParallel", "CTIntParallel", "CTShrinkDart", "CTTransferDart",
    "CTCutApart", "CTDesignPleat", "CTArcTangent", "CT3PointArc", "CTArcConLine", "CTCompasses",
    "CTAssemblingModify", "CTSelect", "CTString", "CTNotch", "CTDrill", "CTButtonHole", "CTSeam",
    "CTPatternToAssistant", "CTRotatePattern", "CTPleat", "CTVHAdjust", "CTAlignSize", "CTSmoothCurve",
    "CTAssistantCurveParallelGrade", "CTParallelPoint", "CTDistancePoint", "CTMirrorPaste", "CTSewUpPttn",
    "CTSpreadDart", "CTDesignSpreadDart", "CTPTNSpreadDart", "CTSymmetryAdjust", "CTDesignSymmetryAdjust",
    "CTPTNSymmetryAdjust", "CTInterlining", "CTAssemblingModify_D", "CTAssemblingModify_P", "CTQuilt",
    "CTSeamSticth", "CTAngleLine", "CTDividerPoint", "CTArcCSE", "CTPicLib", "CTCompareLength",
    "CTProtractor", "CTCurveAdjust", "CTVDart", "CTVDart_D", "CTVDart_P", "CTFastigiateDart",
    "CTFastigiateDart_P", "CTRotatePaste", "CTMoveRotatePaste", "CTCurveFixLength", "CTParallelModify",
    "CTParallelModify_D", "CTParallelModify_P", "CTSmoothDartPleat", "CTProportionModify",
    "CTProportionModify_D", "CTProportionModify_P", "CTInsertPointAtCurve", "CTGradeCircle",
    "CTDistanceOfTwoPoints", "CTScissors_R", "CTScissors_P", "CTScissors_M", "CTScissors_A",
    "CTGradeAssistantCurve", "CTSymmetryPattern", "CTJoinPattern", "CTMovePattern", "CTRelevant", "CTShrink",
    "CTVHAdjust_D", "CTVHAdjust_P", "CTHFlipPattern", "CTVFlipPattern", "CTFlipPattern", "CTReplaceCurve",
    "CTAssistantCurveToBorder", "CTEqualNotch", "CTScissors_I", "CTSleeveNotch", "CTJoinPatternEx",
    "CTCopyGradeValue", "CTSeamToBorder", "CTPointSegmentGrade", "CTFlouncing", "CTCloseDart", "CTEllipse",
    "CTFoldOutPattern", "CTAlignXY", "CTParallelMove_P", "CTUnParallel_P", "CTArcSpread", "CTArcCutLine",
    "CTRotateDart", "CTCurveLengthGradeXY", "CTIncreasePattern", "CTGLine", "CTScale",
    "CTSetTempAssistantCurve", "CTCutApart_D", "CTCutApart_P", "CTAssistantCurveAutoGrade",
    "CTModifyNotchType", "CTParallelGrade", "CTMoveRotateModify", "CTEqualAngleGrade",
    "CTEqualAngleGrade_XY", "CTEqualAngleGrade_Extend", "CTGradeDataLabel", "CTLaserTemplate", "CTMotifLib",
    "CTAutoSortTemplate", "CTPresserLine", "CTStitchParam", "CTCreateSide", "CTBitmap", "CTModifyBitmap",
    "CTParallQuadrangle", "CTTrapezia", "CTZipperWindow", "CTTransferDart_D", "CTTransferDart_P",
    "CTLineGrade", "CTACNotch", "CTParallelDesign", "CTParallelDesign_D", "CTParallelDesign_P",
    "CTScissors_R", "CTGrainLineEx", "CTSplit", "CTCustomCurveLib", "CTAngleBisector",
    "CTGradedNestOfPatterns", "CTRuleGrade",
};

// Declaration order: No. 39 stands between 36 and 37; after 142 come 147 to
// 165, then 143, 144, 166, 145, 146.
std::array<int, kToolCount> MakeDeclarationOrder() {
    std::array<int, kToolCount> order{};
    std::size_t k = 0;
    auto add = [&](int from, int to) {
        for (int n = from; n <= to; ++n) order[k++] = n;
    };
    add(1, 36);
    add(39, 39);
    add(37, 38);
    add(40, 142);
    add(147, 165);
    for (int n : {143, 144, 166, 145, 146}) order[k++] = n;
    return order;
}

}  // namespace

const char* ToolClassName(int no) { return no >= 1 && no <= kToolCount ? kToolNames[no - 1] : ""; }

std::span<const int> ToolDeclarationOrder() {
    static const std::array<int, kToolCount> order = MakeDeclarationOrder();
    return order;
}

std::vector<std::unique_ptr<CKRVTool>> CreateTools(IToolHost* host) {
    std::vector<std::unique_ptr<CKRVTool>> tools;
    tools.reserve(kToolCount);
    for (int no = 1; no <= kToolCount; ++no) {
        std::unique_ptr<CKRVTool> built = CreateDrawTool(no, host);
        if (!built) built = CreateCurveEditTool(no, host);
        if (!built) built = CreateLineEditTool(no, host);
        if (!built) built = CreateDartTool(no, host);
        if (!built) built = CreateSpreadDartTool(no, host);
        if (!built) built = CreateDartTransferTool(no, host);
        if (!built) built = CreateMoveCopyTool(no, host);
        if (!built) built = CreateAdjustTool(no, host);
        if (!built) built = CreateSeamTool(no, host);
        if (!built) built = CreateStitchTool(no, host);
        if (!built) built = CreateGradingTool(no, host);
        if (!built) built = CreateTemplateTool(no, host);
        if (!built) built = CreateMeasureTool(no, host);
        if (!built) built = CreateParallelAdjustTool(no, host);
        if (!built) built = CreateRuleGradeTool(no, host);
        if (!built) built = CreateNotchTool(no, host);
        if (built) {
            tools.push_back(std::move(built));
            continue;
        }
        auto tool = std::make_unique<CPlaceholderTool>(host, ToolClassName(no));
        if (no == kToolScissorsReplace) tool->SetOptionFlag(0);
        tools.push_back(std::move(tool));
    }
    return tools;
}
