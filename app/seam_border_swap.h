// The frame's "缝份和边线互换" (F5): each selected piece swaps its seam line
// and its edge line through the view's swap tool, one undo step a piece;
// the current tool starts afresh afterwards. A piece with inner outlines
// swaps only the curves of the grade points selected on it with the
// grade-point selection tool (those points leave the selection); with
// another tool in use it stays as it is.
#pragma once

#include <vector>

class CDesignView;
class CGPCurve;
class CGPattern;
class CTSelect;

// The curves of the selected points on the piece, in selection order; the
// selected points of those curves leave the selection.
std::vector<CGPCurve*> TakeSelectedSwapCurves(CTSelect& select, const CGPattern* piece);

// The number of pieces that changed.
int SwapSeamAndBorderOfPieces(CDesignView& view, const std::vector<CGPattern*>& pieces);
