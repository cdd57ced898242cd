// The quilting dialog "绗缝": crossing or one-way lines with their angles,
// the line and wave pickers with their preview, the distances A, B, C,
// period and amplitude, "延长到缝份" and the custom dash.
#pragma once

class QWidget;
class CQuiltRequest;

bool RunQuiltDialog(CQuiltRequest& request, QWidget* parent);
