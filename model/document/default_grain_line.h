// A piece's default grain line: across or along the box of its outline as
// the piece lies in the work area, by the program's default direction, and
// cut to the given largest length when one is set.
#pragma once

class CGPattern;

struct CGrainLineDefaults {
    int direction = 0;          // 0 both ways across, 1 both ways along, 2 up, 3 down, 4 left, 5 right
    int maxLengthTenThousandths = 0;   // 1/10000 mm; 0: as long as the piece makes it
};

// Gives the piece its default grain line, or re-lays an existing one along
// its own direction. Nothing without an outline in the base size, or for a
// direction outside 0 to 5.
void CreateDefaultGrainLine(CGPattern* pattern, const CGrainLineDefaults& defaults);

// Moves every grain line of the piece that does not lie inside it back in:
// across the middle of the piece's box, then each end still outside pulled
// 1 mm inside the cut line, in every size. True when a grain line moved.
bool FitGrainLinesInside(CGPattern* pattern);
