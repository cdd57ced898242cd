// The dialogs of the grading tools, as the values a tool hands to its host
// and takes back. Lengths are model units; the window's dialogs show them
// in the display unit.
#pragma once

#include <string>
#include <vector>

#include "tools/base/tool_dialog.h"
#include "tools/grading/arc_grade.h"
#include "tools/grading/aux_point_grade.h"
#include "tools/grading/copy_grade_values.h"

inline constexpr int kParallelGradeDialog = 986;   // "平行放码"
inline constexpr int kGradeDistanceRequestDialog = 992;   // "距离"
inline constexpr int kCopyGradeDialog = 907;              // "拷贝放码量"
inline constexpr int kArcGradeDialog = 849;               // "圆弧放码"
inline constexpr int kAuxPointGradeDialog = 846;          // "辅助线点放码"
inline constexpr int kPatternScopeDialog = 118;           // "选择纸样"

class CGStyle;

// The size groups a per-size table shows: per group its size count and the
// position of its group base in it ("档差" and "均码" walk them).
struct CGradeDialogGroups {
    std::vector<int> sizeCounts;
    std::vector<int> basePositions;
    void ReadFrom(const CGStyle* style);
};

// One column per chosen line, one row per size: the distance of the line
// in that size from its base-size position (the base size stays 0). The
// parallel grading dialog shows them as steps, relative or absolute.
class CParallelGradeRequest : public CToolDialogRequest {
public:
    CParallelGradeRequest() : CToolDialogRequest(kParallelGradeDialog) {}
    explicit CParallelGradeRequest(int dialogId) : CToolDialogRequest(dialogId) {}
    int unitsPerMM = 10;
    int baseSize = 0;
    std::vector<std::string> sizeNames;
    std::vector<std::string> lineLabels;
    std::vector<std::vector<int>> values;   // [line][size]
    CGradeDialogGroups groups;
};

// One column of per-size distances of a point from a vertex; every size,
// the base size too, takes its value.
class CGradeDistanceRequest : public CParallelGradeRequest {
public:
    CGradeDistanceRequest() : CParallelGradeRequest(kGradeDistanceRequestDialog) {
        baseSize = -1;
        lineLabels = {"距离"};
    }
};

// The modeless choices of the copy-grade-value tool: shown beside the view
// while the tool is current (show), hidden when it is left. The dialog
// writes every click into the tool's choices at once.
class CCopyGradeDialogRequest : public CToolDialogRequest {
public:
    CCopyGradeDialogRequest() : CToolDialogRequest(kCopyGradeDialog) {}
    CCopyGradeChoices* choices = nullptr;
    bool show = true;
};

// The modeless arc grading dialog: shown (made the first time) over the
// tool's arc state, reloaded from it, or closed (show false).
class CArcGradeDialogRequest : public CToolDialogRequest {
public:
    CArcGradeDialogRequest() : CToolDialogRequest(kArcGradeDialog) {}
    CArcGradeState* state = nullptr;
    int unitsPerMM = 10;
    std::vector<std::string> sizeNames;
    int baseSize = 0;
    CGradeDialogGroups groups;
    bool show = true;
};

// The modeless dialog of the assistant-line point grading tool over the
// tool's state: shown (made the first time) and refilled, or closed.
class CAuxPointGradeDialogRequest : public CToolDialogRequest {
public:
    CAuxPointGradeDialogRequest() : CToolDialogRequest(kAuxPointGradeDialog) {}
    CAuxPointGradeState* state = nullptr;
    int unitsPerMM = 10;
    std::vector<std::string> sizeNames;
    int baseSize = 0;
    CGradeDialogGroups groups;
    bool show = true;
};

// The modal choice of the pieces a command acts on: 0 the selected pieces,
// 1 those in the work area, 2 all pieces ("选中纸样", "工作区纸样",
// "所有纸样"), under the caption given.
class CPatternScopeRequest : public CToolDialogRequest {
public:
    CPatternScopeRequest() : CToolDialogRequest(kPatternScopeDialog) {}
    std::string title;
    int scope = 2;
};
