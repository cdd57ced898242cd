// The dialogs of the drafting tools, as the values a tool hands to its
// host and takes back. Lengths are model units of the style; the window's
// dialogs show them in the display unit. Callbacks let a dialog move the
// tool's preview while it is edited.
#pragma once

#include <functional>

#include "platform/types.h"
#include "tools/base/tool_dialog.h"

inline constexpr int kLengthDialog = 164;          // "长度"
inline constexpr int kLengthAngleDialog = 886;     // "长度和角度"
inline constexpr int kRectangleDialog = 115;       // "矩形": width and height
inline constexpr int kOffsetPointDialog = 883;     // "偏移": the offsets X and Y
inline constexpr int kHVLineDialog = 816;          // "水平垂直线": the two extents
inline constexpr int kCompassesDialog = 702;       // "单圆规": the radius
inline constexpr int kDoubleCompassesDialog = 703; // "双圆规": the two radii

// One length.
class CLengthRequest : public CToolDialogRequest {
public:
    explicit CLengthRequest(int dialogId = kLengthDialog) : CToolDialogRequest(dialogId) {}
    int unitsPerMM = 10;
    int length = 0;
    std::function<void(int length)> onEdit;
};

// An offset shown as its length and angle (degrees, counter-clockwise on
// screen: the angle of (dx, -dy)).
class CLengthAngleRequest : public CToolDialogRequest {
public:
    CLengthAngleRequest() : CToolDialogRequest(kLengthAngleDialog) {}
    int unitsPerMM = 10;
    int dx = 0;
    int dy = 0;
    std::function<void(int dx, int dy)> onEdit;
};

// Two lengths (width and height, the two radii, dx and dy, the two legs).
class CTwoLengthsRequest : public CToolDialogRequest {
public:
    explicit CTwoLengthsRequest(int dialogId) : CToolDialogRequest(dialogId) {}
    int unitsPerMM = 10;
    int first = 0;
    int second = 0;
    std::function<void(int first, int second)> onEdit;
};
