// The dialogs of the seam allowance tool, as the values the tool hands to
// its host and takes back. Lengths are model units of the style; the
// window's dialogs show them in the display unit. The corner lists show the
// corner codes by picture: the same picture stands for one code at the start
// of a segment and for another at its end (seam_corner_types.h maps them).
#pragma once

#include "tools/base/tool_dialog.h"

inline constexpr int kLinkedSeamDialog = 1082;      // "关联缝份", modeless while the linked-seam mode is on
inline constexpr int kAddSeamDialog = 179;          // "加缝份"
inline constexpr int kCornerSeamTypeDialog = 717;   // "拐角缝份类型"
inline constexpr int kPatternSeamDialog = 718;      // "衣片缝份"

// Widths, corner codes and corner parameters of one segment.
class CAddSeamRequest : public CToolDialogRequest {
public:
    CAddSeamRequest() : CToolDialogRequest(kAddSeamDialog) {}
    int unitsPerMM = 10;
    // An inner outline: both widths are shown and typed with the opposite sign.
    bool innerOutline = false;
    bool startListEnabled = true;   // false for a start point on the fold
    bool endListEnabled = true;
    int startType = 1;
    int endType = 1;
    int startWidth = 0;             // fold amount 1 for a fold code
    int endWidth = 0;
    int startExtension = 0;         // extension, fold amount 2 or length 1, by code
    int endExtension = 0;
    int startLength2 = 0;           // length 2 of codes 20 to 22
    int endLength2 = 0;
};

// Corner code and parameters of one control point.
class CCornerSeamTypeRequest : public CToolDialogRequest {
public:
    CCornerSeamTypeRequest() : CToolDialogRequest(kCornerSeamTypeDialog) {}
    int unitsPerMM = 10;
    int type = 1;
    int extension = 0;
    int length2 = 0;
    bool listEnabled = true;
};

// Where the piece seam dialog applies its one width.
enum : int {
    kSeamScopeCurve = 0,       // "仅选择的纸样"
    kSeamScopeWorkArea = 1,    // "工作区中的所有纸样"
    kSeamScopeStyle = 2,       // "款式中所有的纸样"
};

// One width for a whole curve, the work area or the style.
class CPatternSeamRequest : public CToolDialogRequest {
public:
    CPatternSeamRequest() : CToolDialogRequest(kPatternSeamDialog) {}
    int unitsPerMM = 10;
    bool innerOutline = false;
    int width = 0;
    int scope = kSeamScopeCurve;
};
