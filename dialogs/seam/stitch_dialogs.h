// The stitch line dialogs "缝迹线": a run from one point with a signed
// length (776) and a run between two points or along spans, with end
// offsets A2, B2, C2 of their own (777). Both show the line and wave
// pickers with their preview; B, C, period and amplitude are stored as
// absolute values, A keeps its sign (A2 takes A1's).
#pragma once

class QWidget;
class CStitchLineRequest;

bool RunStitchPointDialog(CStitchLineRequest& request, QWidget* parent);
bool RunStitchRunDialog(CStitchLineRequest& request, QWidget* parent);
