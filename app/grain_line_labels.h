// Grain lines carry labels that name the shown sizes and use the display
// fonts: after either changes, every grain line is drawn anew.
#pragma once

class CGStyle;

// Marks every grain line of every piece stale for all sizes.
void MarkGrainLinesStale(CGStyle& style);
