#include "tools/base/feedback_marks.h"

#include "geometry/draw_primitives.h"
#include "tools/base/tool_settings.h"

float FeedbackPenWidth() { return ToolSettings().lineThickness + 1.0f; }

void DrawFeedbackPolyline(CDrawContext* dc, const CDPointList& points, COLORREF colour) {
    if (points.size() < 2) return;
    DrawPolyline(dc, points, 0, FeedbackPenWidth(), colour);
}

void DrawFeedbackDot(CDrawContext* dc, CDPoint at, COLORREF colour) {
    FillPolygon(dc, CirclePoints(at, ToolSettings().pointHintSize1), 0, 1.0f, colour, colour);
}

void DrawFeedbackCross(CDrawContext* dc, CDPoint at, COLORREF colour) {
    const double h = ToolSettings().pointHintSize2;
    DrawPolyline(dc, {{at.x - h, at.y - h}, {at.x + h, at.y + h}}, 0, FeedbackPenWidth(), colour);
    DrawPolyline(dc, {{at.x - h, at.y + h}, {at.x + h, at.y - h}}, 0, FeedbackPenWidth(), colour);
}

void DrawFeedbackTarget(CDrawContext* dc, CDPoint at, COLORREF colour) {
    DrawFeedbackDot(dc, at, colour);
    DrawFeedbackCross(dc, at, colour);
}
