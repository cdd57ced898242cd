// The sewing order and direction of a piece's template lines: putting a
// template right after the one clicked before, giving it a typed number,
// and making the clicked end of a line its start. The start mark (mode 3)
// always stays first. Each operation calls beforeChange once, right before
// it changes the model (the tool records its undo step there).
#pragma once

#include <functional>

#include "platform/types.h"

class CGPLaserTemplate;

using CBeforeOrderChange = std::function<void()>;

// Puts t right after last (at the front when last is on another piece or
// not in the order), the start mark first, and numbers the piece's
// templates 0, 1, ... when t's place changed; last becomes t. Nothing when
// t is null or already last.
void OrderAfterLastClicked(CGPLaserTemplate* t, CGPLaserTemplate*& last, const CBeforeOrderChange& beforeChange);

// Gives t the place k in the piece's order (the end when there are fewer
// templates), the start mark first; last becomes t. Answers t's new index
// (k unchanged for a null template). The caller has recorded the undo step.
int SetOrderNumber(CGPLaserTemplate* t, int k, CGPLaserTemplate*& last);

// Reverses the line when the point (piece coordinates) lies nearer its end
// than its start, along a closed line by the way round; 1 when reversed.
int SetStartByClick(CPoint point, CGPLaserTemplate* t, const CBeforeOrderChange& beforeChange);
