// The marks tool feedback is made of, drawn at view positions (client
// pixels): the highlight polyline, the round dot, the diagonal cross and
// the target mark (dot and cross), in the highlight pen (solid, the screen
// line thickness plus one pixel).
#pragma once

#include "platform/drawing_context.h"
#include "platform/types.h"

float FeedbackPenWidth();
void DrawFeedbackPolyline(CDrawContext* dc, const CDPointList& points, COLORREF colour);
void DrawFeedbackDot(CDrawContext* dc, CDPoint at, COLORREF colour);
void DrawFeedbackCross(CDrawContext* dc, CDPoint at, COLORREF colour);
void DrawFeedbackTarget(CDrawContext* dc, CDPoint at, COLORREF colour);
