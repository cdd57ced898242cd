// Stitch runs as the stitch line tool writes them into the stitch records of
// an outline's control points. A record has a backward part (a run that
// goes backwards from its point, or the end of a run that arrives there)
// and a forward part (a run that leaves its point). A run between two points
// is the start's forward part (open length 0) plus the end's backward part
// holding only the end offsets A2, B2, C2; a run around the whole outline is
// the forward part (open length) of the curve's only record.
#pragma once

#include <vector>

class CGPCurve;
class CGPCtrlPoint;
struct CStitchHalf;

// The values of one run, in the order the tool hands them on.
struct CStitchValues {
    int lineType = 64;     // three dashed lines
    int curveType = 2;     // zigzag
    int a1 = 0, b1 = 0, c1 = 0;
    int a2 = 0, b2 = 0, c2 = 0;
    int period = 0;
    int amplitude = 0;
    int stop = 1;          // 1: the lines are not extended to the edge line
    int dashOn = 0;
    int dash = 0;
    int gap = 0;
    int length = 0;        // signed run length of a one-point run
    friend bool operator==(const CStitchValues&, const CStitchValues&) = default;
};

// The walk backwards (from the first point on at the last) to the first
// control point with a stitch record; null when the walk comes back.
CGPCtrlPoint* FindPrevStitchPoint(const CGPCtrlPoint* point);

// The values dialog 776 opens with for a point: its backward run (length
// shown negative), else its forward part, else the defaults.
CStitchValues StitchValuesAtPoint(const CGPCtrlPoint* point, const CStitchValues& defaults);
// The values dialog 777 opens with for a run from start to end.
CStitchValues StitchValuesBetween(const CGPCtrlPoint* start, const CGPCtrlPoint* end, const CStitchValues& defaults);

// A one-point run of the values' length (0: around the whole outline);
// no line and no wave switch the point's forward part off.
void ApplyStitchAtPoint(CGPCtrlPoint* point, const CStitchValues& v);
// A run from start forward to end; no line and no wave switch it off.
void ApplyStitchBetween(CGPCtrlPoint* start, CGPCtrlPoint* end, const CStitchValues& v);
// A closed chain of spans: the whole outline from the point.
void ApplyClosedStitchRun(CGPCtrlPoint* point, const CStitchValues& v);
// An open chain: as ApplyStitchBetween, cleaned up first.
void ApplyOpenStitchRun(CGPCtrlPoint* start, CGPCtrlPoint* end, const CStitchValues& v);

// Picked spans (control points in curve order) chained into runs; a run
// whose first and last point are the same is closed.
std::vector<std::vector<CGPCtrlPoint*>> ChainSpansIntoRuns(const std::vector<std::vector<CGPCtrlPoint*>>& spans);

// The sign rules of the stitch dialogs' OK: B, C, period and amplitude are
// taken as absolute values; A and a one-point run's length keep their sign;
// in a run between points A2 takes the sign of A1.
void NormalizeStitchPointValues(CStitchValues& v);
void NormalizeStitchRunValues(CStitchValues& v);

// The pickers' codes: line types 0, 1, 2, 4 ... 8192 (index 0 to 14) and
// curve types 0, 1, 2, 4, 8 (none, sine, zigzag, square, scallop); a code
// outside a table shows as index 0.
int StitchLineTypeCode(int index);
int StitchLineTypeIndex(int code);
int StitchCurveTypeCode(int index);
int StitchCurveTypeIndex(int code);
inline constexpr int kStitchLineTypeCount = 15;
inline constexpr int kStitchCurveTypeCount = 5;
