// What the drawing of a curve shows, from its kind, its partner, its seam
// and the display switches.
#pragma once

class CGPCurve;

enum : int {
    DF_SEAMLINE = 1,       // the seam-allowance line
    DF_OUTLINE_SEAM = 2,   // the outline, playing the seam line of a pair
    DF_OUTLINE_NET = 4,    // the outline, playing the net line
    DF_SEAMAMOUNT = 8,     // the seam amounts as texts
    DF_STITCH = 16,        // the stitch lines
};

int CalcDrawFlagsRaw(const CGPCurve& curve);
int GetDrawFlags(const CGPCurve& curve);
