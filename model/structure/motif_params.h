// The motif of a structure curve drawn as a repeated figure (pen style 130):
// the figure's point lists from the motif library and how copies of it are
// laid along the curve. The curve holds one record and stores it with itself.
#pragma once

#include <vector>

#include "model/draw_forward.h"
#include "platform/drawing_context.h"
#include "platform/types.h"

// Ways the copies are placed.
enum : int { kMotifContinuous = 1, kMotifByCount = 2, kMotifBySpacing = 3 };

class CGDCurveParam {
public:
    // Every field back to its default, no shapes.
    void Reset();
    // Reads the body of a record of the document version; 0 on a damaged
    // stream (the record then keeps what it read).
    int Read(CArchive& ar, int version);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar, int version);

    friend bool operator==(const CGDCurveParam&, const CGDCurveParam&) = default;

    std::vector<CPointList> motifShapes;
    CPoint motifAnchor;          // the point of the figure put on the curve
    int refHeight = 0;           // 0: own size; else the figure's height in model units
    int placementMode = kMotifContinuous;
    int fitFlag = 0;             // continuous: a whole number of copies fills the curve
    int spacing = 0;
    int copyCount = 2;
    double startScaleX = 1.0;
    double startScaleY = 1.0;
    double endScaleX = 1.0;
    double endScaleY = 1.0;
};

