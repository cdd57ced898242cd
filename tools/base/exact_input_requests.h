// The exact-input dialogs the tool base opens on a click: the move-amount
// dialog (an offset from a point) and the point-position dialog (a length
// or ratio along a curve). While they are open, every edit moves the pick
// through the callbacks so that the feedback follows.
#pragma once

#include <functional>

#include "platform/types.h"
#include "tools/base/tool_dialog.h"

inline constexpr int kMoveAmountDialog = 153;      // "移动量"
inline constexpr int kPointPositionDialog = 166;   // "点的位置"

class CMoveAmountRequest : public CToolDialogRequest {
public:
    CMoveAmountRequest() : CToolDialogRequest(kMoveAmountDialog) {}
    int unitsPerMM = 10;
    int dx = 0;   // model units
    int dy = 0;
    // Called on every edit with the offset now shown.
    std::function<void(int dx, int dy)> onEdit;
};

class CPointPositionRequest : public CToolDialogRequest {
public:
    CPointPositionRequest() : CToolDialogRequest(kPointPositionDialog) {}
    int unitsPerMM = 10;
    CPointList polyline;   // the picked curve
    CPoint picked;         // the clicked position on it
    CPoint reference;      // the end the length is measured from
    int ratioMode = 0;     // 1: the ratio was edited last
    int distance = 0;      // answers: length from the reference, model units
    double ratio = 0.0;    // and its share of the whole length
    // Moves the pick to a point of the curve while the dialog is edited.
    std::function<void(CPoint)> onMove;
    // The button that measures from the other end.
    std::function<void()> onReverse;
};
