// Grading one end of an assistant line along the piece outline: in every
// size the end lies at a distance along the outline from positioning point A
// (mode 0, "距离某边线点距离") or at a ratio of the outline between A and B
// (mode 1, "两边线点间比例"). The state is what the dialog "辅助线点放码"
// shows and edits; the tool that owns it makes the changes.
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

class CGDCtrlPoint;
class CGDPoint;
class CGPAssistantLine;
class CGPCurve;

class CAuxPointGradeState {
public:
    int open = 0;
    int mode = 0;            // 0 distance from A, 1 ratio between A and B
    int anchorPicking = 0;   // "更改定位点": the next outline point clicked moves A or B
    int forwardAP = 1;       // P is reached from A walking forward along the outline
    int forwardAB = 1;       // the part from A to B that holds P is the forward part
    int detach = 0;          // P is an outline point: the next apply gives the line its own point
    CGDPoint* point = nullptr;
    CGDPoint* anchorA = nullptr;
    CGDPoint* anchorB = nullptr;
    CGPCurve* outline = nullptr;
    CGPAssistantLine* line = nullptr;
    CGDCtrlPoint* lineCtrl = nullptr;
    std::vector<double> values;   // one per size: a length (mode 0) or a ratio (mode 1)
    // The owner's apply of edited values; true when applied.
    std::function<bool(const std::vector<double>&)> apply;
    // The owner recomputes the values (after a change of mode).
    std::function<void()> refill;

    void Clear();
};
