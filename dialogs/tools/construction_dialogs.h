// The dialogs of the construction tools: the parallel line, ellipse,
// parallelogram and trapezoid dialogs. Lengths are shown and typed in the
// display unit; every edit calls the request's callback so that the tool's
// preview follows.
#pragma once

class QWidget;
class CParallelLineRequest;
class CEllipseRequest;
class CParallelogramRequest;
class CTrapezoidRequest;
class CReverseDivideRequest;
class CShoulderSlopeRequest;

bool RunParallelLineDialog(CParallelLineRequest& request, QWidget* parent);
bool RunEllipseDialog(CEllipseRequest& request, QWidget* parent);
// OK refuses an angle outside 0 to 180 degrees with a message and stays open.
bool RunParallelogramDialog(CParallelogramRequest& request, QWidget* parent);
bool RunTrapezoidDialog(CTrapezoidRequest& request, QWidget* parent);
// The one-way distance, or the total of both sides (halved, rounded half
// away from zero).
bool RunReverseDivideDialog(CReverseDivideRequest& request, QWidget* parent);
// The distance of the graded point from the reference line, per size, and
// the reference mode.
bool RunShoulderSlopeDialog(CShoulderSlopeRequest& request, QWidget* parent);
