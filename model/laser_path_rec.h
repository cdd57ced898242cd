// The two cut paths of one laser template in one size, kept by the pattern
// per size for output: each as a point list and as a point array ready for
// the plot output.
#pragma once

#include "platform/types.h"

class CGPPrimitive;

class CGLaserPathRec {
public:
    void Reset() { *this = CGLaserPathRec(); }
    // Fills the record from the template's paths in the size. Each path is
    // closed when it has more than 2 points; a closed path of more than 3
    // points gets its array. Returns whether any array exists (a record
    // without one is not worth keeping).
    bool Fill(int size, CGPPrimitive* laserTemplate);

    int size = -1;
    CGPPrimitive* element = nullptr;   // the laser template; not owned
    CPointList firstPath;
    CPointList firstPoints;    // empty: no array
    CPointList secondPath;
    CPointList secondPoints;   // empty: no array
};
