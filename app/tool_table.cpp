#include "app/tool_table.h"

#include <algorithm>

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

const CToolCommand kToolCommands[] = {
    {24013, 45, 597, 0, 24013},  // CTSeam
    {24017, 78, 609, kRestart, 24017},  // CTFastigiateDart
    {24021, 75, 602, kRestart, 24021},  // CTVDart
    {24177, 2, 616, 0, 24177},  // CTZoom
    {24195, 73, 751, 0, 24195},  // CTProtractor
    {24200, 7, 588, 0, 24200},  // CTEraser
    {24201, 93, 603, 0, 24201},  // CTScissors_R
    {24203, 42, 598, 0, 24203},  // CTNotch
    {24205, 43, 594, 0, 24205},  // CTDrill
    {24206, 5, 583, 0, 24206},  // CTSetsqure
    {24208, 69, 729, 0, 24208},  // CTDividerPoint
    {24219, 38, 700, 0, 24219},  // CTCompasses
    {24220, 8, -2, 0, 24220},  // CTModify
    {24221, 21, 625, 0, 24221},  // CTIPen
    {24228, 3, 581, 0, 24228},  // CTRectangle
    {24229, 4, 582, 0, 24229},  // CTHVLine
    {24233, 55, 721, 0, 24233},  // CTMirrorPaste
    {24235, 39, 701, 0, 24235},  // CTAssemblingModify
    {24237, 82, 836, 0, 24237},  // CTCurveFixLength
    {24246, 37, 697, 0, 24246},  // CTArcConLine
    {24252, 68, 727, 0, 24252},  // CTAngleLine
    {24260, 80, 830, 0, 24260},  // CTRotatePaste
    {24261, 1, 584, 0, 24261},  // CTDefaultTool
    {24265, 63, 741, 0, 24265},  // CTInterlining
    {24270, 40, 2061, 0, 24270},  // CTSelect
    {24273, 11, 824, 0, 24273},  // CTGrainLine
    {24276, 66, 754, 0, 24276},  // CTQuilt
    {24279, 48, 612, kRestart, 24279},  // CTPleat
    {24288, 53, 666, kRestart, 24288},  // CTParallelPoint
    {24289, 52, 2175, kRestart, 24289},  // CTAssistantCurveParallelGrade
    {24291, 54, 671, kRestart, 24291},  // CTDistancePoint
    {24294, 81, 834, 0, 24294},  // CTMoveRotatePaste
    {24301, 56, 722, 0, 24301},  // CTSewUpPttn
    {24310, 51, 663, kRestart, 24310},  // CTSmoothCurve
    {24322, 25, 647, 0, 24322},  // CTMovePaste
    {24323, 46, 653, kRestart, 24323},  // CTPatternToAssistant
    {24331, 36, 646, 0, 24331},  // CT3PointArc
    {24332, 70, 731, 0, 24332},  // CTArcCSE
    {24349, 32, 661, 0, 24349},  // CTTransferDart
    {24350, 23, 644, 0, 24350},  // CTSnipCurve
    {24352, 72, 748, 0, 24352},  // CTCompareLength
    {24353, 57, 737, 0, 24353},  // CTSpreadDart
    {24359, 33, 691, 0, 24359},  // CTCutApart
    {24360, 28, 652, 0, 24360},  // CTDartLine
    {24361, 71, 739, 0, 24361},  // CTPicLib
    {24366, 41, 2269, 0, 24366},  // CTString
    {24368, 60, 738, 0, 24368},  // CTSymmetryAdjust
    {24370, 130, 972, 0, 24370},  // CTScale
    {24376, 44, 590, 0, 24376},  // CTButtonHole
    {24378, 35, 692, 0, 24378},  // CTArcTangent
    {24396, 31, 655, 0, 24396},  // CTShrinkDart
    {24437, 47, 613, kRestart, 24437},  // CTRotatePattern
    {24449, 74, 645, kRestart, 24449},  // CTCurveAdjust
    {24452, 49, 2788, kRestart, 24452},  // CTVHAdjust
    {24455, 50, 662, kRestart, 24455},  // CTAlignSize
    {24496, 20, 611, 0, 24496},  // CTSetLineColorType
    {24497, 67, 775, 0, 24497},  // CTSeamSticth
    {24520, 34, 612, 0, 24520},  // CTDesignPleat
    {24528, 6, 586, 0, 24528},  // CTCurve
    {24529, 26, 637, 0, 24529},  // CTCorner
    {24531, 83, 843, 0, 24531},  // CTParallelModify
    {24533, 29, 635, 0, 24533},  // CTParallel
    {24534, 30, 634, 0, 24534},  // CTIntParallel
    {24535, 24, 636, 0, 24535},  // CTAlign
    {24536, 90, 847, 0, 24536},  // CTInsertPointAtCurve
    {24537, 91, 848, 0, 24537},  // CTGradeCircle
    {24538, 87, 842, 0, 24538},  // CTProportionModify
    {24539, 86, 850, 0, 24539},  // CTSmoothDartPleat
    {24547, 97, 857, 0, 24547},  // CTGradeAssistantCurve
    {24548, 18, 604, 0, 24548},  // CTDividePattern
    {24552, 98, 867, 0, 24552},  // CTSymmetryPattern
    {24553, 99, 869, 0, 24553},  // CTJoinPattern
    {24554, 100, 2238, 0, 24554},  // CTMovePattern
    {24555, 101, 871, 0, 24555},  // CTRelevant
    {24566, 21, 625, 0, 24221},  // CTIPen
    {24567, 8, -2, 0, 24220},  // CTModify
    {24568, 40, 2061, 0, 24270},  // CTSelect
    {24569, 102, 879, 0, 24569},  // CTShrink
    {24574, 107, 884, 0, 24574},  // CTFlipPattern
    {24575, 19, 605, 0, 24575},  // CTInnerScissors
    {24576, 108, 889, 0, 24576},  // CTReplaceCurve
    {24578, 110, 893, 0, 24578},  // CTEqualNotch
    {24579, 112, 894, 0, 24579},  // CTSleeveNotch
    {24603, 114, 905, 0, 24603},  // CTCopyGradeValue
    {24605, 116, 911, 0, 24605},  // CTPointSegmentGrade
    {24608, 117, 916, 0, 24608},  // CTFlouncing
    {24614, 119, 928, 0, 24614},  // CTEllipse
    {24620, 120, 938, 0, 24620},  // CTFoldOutPattern
    {24621, 121, 941, 0, 24621},  // CTAlignXY
    {24622, 122, 944, 0, 24622},  // CTParallelMove_P
    {24623, 123, 946, 0, 24623},  // CTUnParallel_P
    {24624, 124, 949, 0, 24624},  // CTArcSpread
    {24625, 125, 955, 0, 24625},  // CTArcCutLine
    {24701, 126, 961, 0, 24701},  // CTRotateDart
    {24704, 127, 964, 0, 24704},  // CTCurveLengthGradeXY
    {24705, 74, 778, kRestart, 24449},  // CTCurveAdjust in stretch mode
    {24706, 128, 968, 0, 24706},  // CTIncreasePattern
    {24710, 131, 976, kRedraw, 24710},  // CTSetTempAssistantCurve
    {24712, 134, 722, kRedraw, 24712},  // CTAssistantCurveAutoGrade
    {24713, 135, 722, kRedraw, 24713},  // CTModifyNotchType
    {24715, 136, 722, kRedraw, 24715},  // CTParallelGrade
    {24726, 138, 988, kRedraw, 24726},  // CTEqualAngleGrade
    {24727, 139, 990, kRedraw, 24727},  // CTEqualAngleGrade_XY
    {24728, 140, 989, kRedraw, 24728},  // CTEqualAngleGrade_Extend
    {24729, 141, 996, kRedraw, 24729},  // CTGradeDataLabel
    {24732, 142, 625, kRedraw, 24732},  // CTLaserTemplate
    {24734, 147, 1004, kRedraw, 24734},  // CTCreateSide
    {24735, 148, 1007, kRedraw, 24735},  // CTBitmap
    {24736, 150, 1026, kRedraw, 24736},  // CTParallQuadrangle
    {24737, 151, 1027, kRedraw, 24737},  // CTTrapezia
    {24738, 152, 1028, kRedraw, 24738},  // CTZipperWindow
    {24756, 155, -1, 0, 24756},  // CTLineGrade
    {24757, 156, 1047, 0, 24757},  // CTACNotch
    {24760, 157, 1055, 0, 24760},  // CTParallelDesign
    {24761, 160, 603, 0, 24761},  // CTScissors_R
    {24763, 161, 2791, 0, 24763},  // CTGrainLineEx
    {24764, 162, 1064, 0, 24764},  // CTSplit
    {24767, 163, 1066, 0, 24767},  // CTCustomCurveLib
    {24774, 164, 1075, 0, 24774},  // CTAngleBisector
    {24781, 165, 1113, 0, 24781},  // CTGradedNestOfPatterns
    {24787, 143, 1129, 0, 24787},  // CTMotifLib
    {24789, 144, 2794, 0, 24789},  // CTAutoSortTemplate
    {24802, 166, 1159, 0, 24802},  // CTRuleGrade
    {24803, 145, 1163, 0, 24803},  // CTPresserLine
    {24804, 146, 1166, 0, 24804},  // CTStitchParam
};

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
        auto tool = std::make_unique<CPlaceholderTool>(host, ToolClassName(no));
        if (no == kToolScissorsReplace) tool->SetOptionFlag(0);
        tools.push_back(std::move(tool));
    }
    return tools;
}

std::span<const CToolCommand> ToolCommands() { return kToolCommands; }

const CToolCommand* FindToolCommand(int command) {
    auto it = std::find_if(std::begin(kToolCommands), std::end(kToolCommands),
                           [command](const CToolCommand& c) { return c.command == command; });
    return it == std::end(kToolCommands) ? nullptr : &*it;
}
