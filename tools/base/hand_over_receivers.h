// What a tool takes from another tool that hands it a gesture: the smart
// pen hands selected lines to the eraser and the move tool, and two selected
// lines to the corner tool. A tool that can take them implements the
// interface; the handing tool asks for it with dynamic_cast and treats a
// tool without it as refusing.
#pragma once

#include <vector>

#include "tools/base/pick_records.h"

class CGDPPrimitive;
class CGPPrimitive;

class ISelectionReceiver {
public:
    virtual ~ISelectionReceiver() = default;
    // Structure elements, piece elements and, at the same positions as the
    // piece elements, the size each was selected in.
    virtual void TakeSelection(const std::vector<CGDPPrimitive*>& design, const std::vector<CGPPrimitive*>& pieces,
                               const std::vector<int>& sizes) = 0;
};

class ILinePairReceiver {
public:
    virtual ~ILinePairReceiver() = default;
    // Each pick is a whole structure curve (kind 512, the style's base size)
    // or a whole internal line (kind 1024, with its piece and the size it
    // was selected in). The press that follows chooses the parts that remain.
    virtual void TakeLinePair(const CPickResult& first, const CPickResult& second) = 0;
};
