// What a stitch file's preview picture shows: its size at a resolution and
// the threads to draw, each from one stitch to the next in a thread colour.
// The painting itself belongs to the window side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "templates/stitch/stitch_record.h"

// The 20 thread colours (0x00BBGGRR) and the shade pair of an index: the
// centre colour and the edge colour (each channel x 0.628, truncated);
// black is drawn light grey with black edges. -1 is 0, 20 and more wrap.
constexpr int kStitchPaletteSize = 20;
struct CStitchShade {
    COLORREF centre;
    COLORREF edge;
};
CStitchShade StitchShade(int colourIndex);

struct CStitchStroke {
    CPoint from, to;   // pixels, y down
    int colour = 0;    // palette index as the file gave it
};

// The largest picture side (pixels); a larger design gives the blank picture.
constexpr int kStitchPreviewMaxSide = 16384;

struct CStitchPreviewPlan {
    int width = 0, height = 0;   // pixels
    int pixelsPerMetre = 0;
    std::vector<CStitchStroke> strokes;
};

// Truncates toward zero and adds 1 when the rest is above 0.5.
int StitchPreviewRound(double v);
// The plan of records read from a file (absolute positions, 0.1 mm).
CStitchPreviewPlan PlanStitchPreview(const CStitchList& list, int dotsPerInch);
// The plan of a stitch file; an unreadable one gives the blank 4-unit picture.
CStitchPreviewPlan PlanStitchPreviewFile(const std::string& path, int dotsPerInch);
