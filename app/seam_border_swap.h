// The frame's "缝份和边线互换" (F5): each selected piece swaps its seam line
// and its edge line through the view's swap tool, one undo step a piece;
// the current tool starts afresh afterwards.
#pragma once

#include <vector>

class CDesignView;
class CGPattern;

// The number of pieces that changed.
int SwapSeamAndBorderOfPieces(CDesignView& view, const std::vector<CGPattern*>& pieces);
