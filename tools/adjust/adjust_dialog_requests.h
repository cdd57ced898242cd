// The dialogs the adjust tool opens, as parameter structs.
#pragma once

#include <functional>

#include "tools/base/tool_dialog.h"

inline constexpr int kOffsetDialog = 788;   // dX and dY of a selection's move

class COffsetRequest : public CToolDialogRequest {
public:
    COffsetRequest() : CToolDialogRequest(kOffsetDialog) {}
    int unitsPerMM = 10;
    int dx = 0;   // model units, y up as the dialog shows it
    int dy = 0;
    // Called on every edit with the offset now shown.
    std::function<void(int dx, int dy)> onEdit;
};

inline constexpr int kScaleDialog = 176;   // "比例": new width and height of a component

class CScaleRequest : public CToolDialogRequest {
public:
    CScaleRequest() : CToolDialogRequest(kScaleDialog) {}
    int unitsPerMM = 10;
    int oldWidth = 0;   // model units
    int oldHeight = 0;
    int width = 0;      // answers
    int height = 0;
};
