// The stitch runs of one output file, in the order the machine works them:
// what the run assembly of a piece hands to the stitch-file writer.
#pragma once

#include <vector>

// One point of a run, in millimetres (model axes), with its speed code.
struct CSewTemplateItem {
    double x = 0.0;
    double y = 0.0;
    int code = 0;
};

// Group kinds.
enum : int {
    kSewGroupOrigin = 0,    // its first point is the design origin
    kSewGroupSewing = 1,    // every point is a stitch
    kSewGroupStop = 2,      // a stop at its first point
    kSewGroupLaser = 3,     // bracketed lines: laser, knife, pen
    kSewGroupKnife = 4,
    kSewGroupPen = 5,
    kSewGroupMarker = 6,    // a marker at its first point (the presser line's end)
};

// Needle numbers of the bracketed kinds.
enum : int { kSewNeedleLaser = 10, kSewNeedleKnife = 11, kSewNeedlePen = 12 };

struct CSewTemplateGroup {
    std::vector<CSewTemplateItem> points;
    int kind = kSewGroupSewing;
    int needle = 0;
};

using CSewTemplateGroupList = std::vector<CSewTemplateGroup>;
