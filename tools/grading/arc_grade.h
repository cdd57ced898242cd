// Grading a circular arc of a piece given by three structure points (start,
// a point on the arc, end): per size its centre, radius, angle (degrees) and
// arc length, and moving the three points so that the arc takes a new radius
// and angle about its unchanged centre, one end staying where the radius
// puts it. The state is what the arc grading dialog shows and edits; the
// dialog hands an apply back to the tool that owns the state.
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

class CGDPoint;
class CGPPrimitive;

inline constexpr double kArcDegreesPerRadian = 180.0 / 3.14159265359;

struct CArcGradeRecord {
    double radius = 0;   // model units, not negative
    double angle = 0;    // degrees
    double length = 0;   // model units
    CPoint centre;
    bool operator==(const CArcGradeRecord&) const = default;
};

// The records of every size; false (out empty) when the points of some
// size make no circle or no arc. A full circle's length is 2πr, its angle 360.
bool MeasureArc(const CGDPoint* start, const CGDPoint* middle, const CGDPoint* end, int sizes, bool fullCircle,
                std::vector<CArcGradeRecord>& out);

// The point at distance radius from centre on the ray through p.
CPoint MovePointToRadius(CPoint centre, CPoint p, double radius, int unitsPerMM);

// Moves the three points of every size onto the records' radius about the
// stored centres and turns the free end (the end when fixedStart, else the
// start) by the change of angle, the middle point in proportion to its share
// of the arc. The stored angles become the new ones.
void ApplyArcRecords(CGDPoint* start, CGDPoint* middle, CGDPoint* end, bool fixedStart, int unitsPerMM,
                     const std::vector<CArcGradeRecord>& records, std::vector<CArcGradeRecord>& stored);

// What the dialog shows and the tool sets.
class CArcGradeState {
public:
    int open = 0;         // the dialog window exists
    int fixedStart = 1;   // "切换端点": 1 the start stays, 0 the end stays
    int fullCircle = 0;
    CGPPrimitive* element = nullptr;
    CGDPoint* start = nullptr;
    CGDPoint* middle = nullptr;
    CGDPoint* end = nullptr;
    std::vector<CArcGradeRecord> stored;   // one per size; empty when the arc makes none
    CPoint centre;                         // the first size's centre
    // The owner's apply of edited records (one per size); true when applied.
    std::function<bool(const std::vector<CArcGradeRecord>&)> apply;
    int sizes = 0;

    // Reads the arc of every size into stored; false when it has no values.
    bool InitFromArc();
    // Forgets the arc (the dialog closes).
    void Clear();
};
