// Walking along a notch's line: the curve's outline as a closed ring of
// vertices tagged at dart and pleat openings. The step from a vertex tagged
// 1 to the next tagged 2 is the opening itself and is never walked or
// counted, in either direction. Every walk is bounded: a line without
// counted length gives no position, and a distance beyond one turn is
// reduced by whole turns (each brings the walk back where it began).
#pragma once

#include <vector>

#include "model/curves/ctrl_point.h"
#include "platform/types.h"

// A point on the ring and the step (from vertex seg to the next) it lies on.
struct CWalkPos {
    int seg = 0;
    CPoint at;
};

class CNotchWalkLine {
public:
    explicit CNotchWalkLine(CTaggedPointList vertices);

    int Count() const { return static_cast<int>(m_v.size()); }
    // The last vertex equal to p, -1 when none.
    int FindVertex(CPoint p) const;
    // The step from vertex seg to the next is an opening.
    bool IsGap(int seg) const;
    // Length of one turn without the openings.
    double CountedLength() const { return m_length; }
    // Length from vertex a forward to vertex b (0 for a == b).
    double LengthBetween(int a, int b) const;
    // The position at the vertex, ready to walk either way.
    CWalkPos AtVertex(int index) const { return {index, m_v[index].pt}; }
    // Walks distance >= 0 from `from`, forward for dir > 0. keepBeforeGap
    // stops at an opening met before any length was counted. False when the
    // ring has fewer than two vertices or no counted length.
    bool Walk(CWalkPos from, int dir, double distance, CWalkPos& out, bool keepBeforeGap = false) const;

private:
    CTaggedPointList m_v;
    double m_length = 0;
};
