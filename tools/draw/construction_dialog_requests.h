// The dialogs of the construction tools (parallels, dividers, tangents,
// shapes) as the values a tool hands to its host and takes back. Lengths
// are model units of the style; the window's dialogs show them in the
// display unit. Callbacks let a dialog move the tool's preview while it is
// edited.
#pragma once

#include <functional>
#include <vector>

#include "tools/base/tool_dialog.h"

class CGStyle;

inline constexpr int kParallelLineDialog = 641;   // "等距线": distance, count, spacing

// The parallel line dialog: the distance of the first parallel, how many
// are made, and the signed spacing added for each further one.
class CParallelLineRequest : public CToolDialogRequest {
public:
    CParallelLineRequest() : CToolDialogRequest(kParallelLineDialog) {}
    int unitsPerMM = 10;
    int distance = 0;
    int count = 1;
    int spacing = 0;
    std::function<void(int distance, int count, int spacing)> onEdit;
};

inline constexpr int kEllipseDialog = 931;         // "椭圆"
inline constexpr int kParallelogramDialog = 1030;  // "平行四边形"
inline constexpr int kTrapezoidDialog = 1031;      // "梯形"

// The ellipse dialog: in box mode the box width and height (both edited,
// the preview follows through onEdit); in axis mode the first axis (shown,
// not editable) and the second axis.
class CEllipseRequest : public CToolDialogRequest {
public:
    CEllipseRequest() : CToolDialogRequest(kEllipseDialog) {}
    int unitsPerMM = 10;
    bool boxMode = true;
    int first = 0;
    int second = 0;
    std::function<void(int first, int second)> onEdit;
};

// The parallelogram dialog: the lengths of the horizontal and the slanted
// sides (magnitudes; the tool keeps their directions) and the angle
// between them in degrees, which OK accepts only strictly between 0 and 180.
class CParallelogramRequest : public CToolDialogRequest {
public:
    CParallelogramRequest() : CToolDialogRequest(kParallelogramDialog) {}
    int unitsPerMM = 10;
    int side = 0;
    int slant = 0;
    double angle = 45.0;
    std::function<void(int side, int slant, double angle)> onEdit;
};

// The trapezoid dialog: top, bottom and height (magnitudes) and the shape:
// 0 "等腰", 1 "左直角", 2 "右直角".
class CTrapezoidRequest : public CToolDialogRequest {
public:
    CTrapezoidRequest() : CToolDialogRequest(kTrapezoidDialog) {}
    int unitsPerMM = 10;
    int top = 0;
    int bottom = 0;
    int height = 0;
    int shape = 0;
    std::function<void(int top, int bottom, int height, int shape)> onEdit;
};

inline constexpr int kReverseDivideDialog = 733;   // "线上反向等分点"

// The reverse equal-distance dialog: the one-way distance, which the
// dialog also lets the user give as the total of both sides.
class CReverseDivideRequest : public CToolDialogRequest {
public:
    CReverseDivideRequest() : CToolDialogRequest(kReverseDivideDialog) {}
    int unitsPerMM = 10;
    int distance = 0;
    std::function<void(int distance)> onEdit;
};

inline constexpr int kShoulderSlopeDialog = 670;   // "肩斜线放码"

// The shoulder-slope grading dialog: per size, the distance of the graded
// point from the reference line, and how the point slides: 0
// "与前放码点平行", 1 "与后放码点平行", 2 "与前后点无关".
class CShoulderSlopeRequest : public CToolDialogRequest {
public:
    CShoulderSlopeRequest() : CToolDialogRequest(kShoulderSlopeDialog) {}
    CGStyle* style = nullptr;   // its sizes and groups label the rows
    std::vector<int> distances;
    int mode = 0;
};
