// Notches where assistant lines end at the piece outline: the end under
// the cursor, and a notch on the outline where the line (continued
// straight) meets it, measured the shorter way from the nearest grade
// point in every size.
#pragma once

#include "platform/types.h"

class CGPAssistantLine;
class CGPattern;
class CGPNotch;
struct CToolNotchDefaults;

struct CNotchLineTarget {
    CGPAssistantLine* line = nullptr;
    int end = 0;   // 0 the line's first end, 1 its last
    bool operator==(const CNotchLineTarget&) const = default;
};

// The first shown assistant line of the piece whose first or last point in
// the size lies within tol of q (piece coordinates).
bool FindNotchLineEndAt(CGPattern* pattern, int size, CPoint q, double tol, CNotchLineTarget& out);

// The notch on the piece's outline where the target's end meets it; null
// when the piece has no outline, the line meets it in some size nowhere,
// or a notch already sits there in every size. The line's own end-notch
// flags stay as they were (a line without end notches takes the default
// kind and sizes for them).
CGPNotch* AddNotchAtLineEnd(const CNotchLineTarget& target, const CToolNotchDefaults& defaults);
