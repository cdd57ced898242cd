#include "tools/grading/grading_tool_factory.h"

#include "tools/base/tool_table.h"
#include "tools/grading/arc_grade_tool.h"
#include "tools/grading/assistant_auto_grade_tool.h"
#include "tools/grading/assistant_parallel_grade_tool.h"
#include "tools/grading/aux_point_grade_tool.h"
#include "tools/grading/copy_grade_tool.h"
#include "tools/grading/curve_length_tool.h"
#include "tools/grading/equal_angle_tools.h"
#include "tools/grading/grade_label_tool.h"
#include "tools/grading/parallel_grade_tool.h"
#include "tools/grading/parallel_point_tool.h"
#include "tools/grading/point_segment_tool.h"
#include "tools/grading/select_tool.h"

std::unique_ptr<CKRVTool> CreateGradingTool(int no, IToolHost* host) {
    switch (no) {
    case kToolSelect:
        return std::make_unique<CTSelect>(host);
    case 52:   // CTAssistantCurveParallelGrade
        return std::make_unique<CTAssistantCurveParallelGrade>(host);
    case 53:   // CTParallelPoint
        return std::make_unique<CTParallelPoint>(host);
    case 91:   // CTGradeCircle
        return std::make_unique<CTGradeCircle>(host);
    case 97:   // CTGradeAssistantCurve
        return std::make_unique<CTGradeAssistantCurve>(host);
    case 114:   // CTCopyGradeValue
        return std::make_unique<CTCopyGradeValue>(host);
    case 116:   // CTPointSegmentGrade
        return std::make_unique<CTPointSegmentGrade>(host);
    case 127:   // CTCurveLengthGradeXY
        return std::make_unique<CTCurveLengthGradeXY>(host);
    case 134:   // CTAssistantCurveAutoGrade
        return std::make_unique<CTAssistantCurveAutoGrade>(host);
    case 136:   // CTParallelGrade
        return std::make_unique<CTParallelGrade>(host);
    case 138:   // CTEqualAngleGrade
        return std::make_unique<CTEqualAngleGrade>(host);
    case 139:   // CTEqualAngleGrade_XY
        return std::make_unique<CTEqualAngleGrade_XY>(host);
    case 140:   // CTEqualAngleGrade_Extend
        return std::make_unique<CTEqualAngleGrade_Extend>(host);
    case 141:   // CTGradeDataLabel
        return std::make_unique<CTGradeDataLabel>(host);
    default:
        return nullptr;
    }
}
