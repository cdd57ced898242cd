// The adjust tool's dialogs: the offset of a selection (dX, dY, moving the
// selection live) and the new width and height of a component group.
#pragma once

class QWidget;
class COffsetRequest;
class CScaleRequest;

bool RunOffsetDialog(COffsetRequest& request, QWidget* parent);
bool RunScaleDialog(CScaleRequest& request, QWidget* parent);
