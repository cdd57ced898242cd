// Roles a few tools play for the view beyond the tool interface: carrying
// pieces under the cursor (the zoom tool, the move-pattern tool) and
// holding selected grade points (the grade-point selection). The view asks
// a tool for a role with dynamic_cast; a tool without it plays no part.
#pragma once

#include <vector>

#include "platform/types.h"

class CGPattern;

class IPieceCarrier {
public:
    // A carried piece and the point where it was grabbed, in piece coordinates.
    struct CCarriedPiece {
        CGPattern* pattern;
        CPoint grab;
    };
    virtual ~IPieceCarrier() = default;
    virtual bool IsCarryingPieces() const = 0;
    virtual std::vector<CCarriedPiece> GetCarriedPieces() const = 0;
    // The view zoomed or panned and put the pieces back under the cursor:
    // the new cursor point and the new placement offsets, in carried order.
    virtual void OnCarriedPiecesMoved(CPoint cursor, const std::vector<CPoint>& offsets) = 0;
    // The zoom tool redraws its cursor after a zoom by wheel or keypad.
    virtual void ResetCursorFlag() {}
};

class IGradePointSelection {
public:
    virtual ~IGradePointSelection() = default;
    virtual int GetSelectedCount() const = 0;
};
