// The corner points of a curve's seam-allowance (cutting) line, per size,
// each tagged with the control point whose corner made it, and the matching
// of one size's points to the base size's, so that the cutting line has the
// same points in every size. The seam and edge swap places a new outline on
// these points; the AAMA/ASTM writer builds its graded cutting outline from
// them.
#pragma once

#include <vector>

#include "platform/types.h"

class CGPCurve;
class CGPCtrlPoint;

// One collected point: where it is in the size, whether it is the control
// point's own position there, and the control point whose corner made it.
struct COutlinePointRec {
    CPoint pt;
    int bOnCtrlPoint = 0;
    CGPCtrlPoint* pCtrlPoint = nullptr;
    friend bool operator==(const COutlinePointRec&, const COutlinePointRec&) = default;
};
using COutlinePointRecs = std::vector<COutlinePointRec>;

// The cleaned corner points of the curve's seam-allowance line in the size,
// in outline order (empty when the curve has no seam line in the size).
void CollectSizeOutline(int size, CGPCurve* curve, COutlinePointRecs& out);
// Rewrites the size's records so that record i belongs to the control point
// of base record i (the counts become equal); the seam line of the size
// gives the point of a control point the size has no record for.
void MatchSizeOutline(int size, const COutlinePointRecs& base, COutlinePointRecs& recs,
                      const CPointList& seamLine);

// The clean-up passes (upm: the style's units per millimetre).
// Of two records closer than 0.1 mm one goes: the first when both belong to
// one control point or the first's control point is a curve point (kind 2).
void RemoveNearOutlinePoints(int upm, COutlinePointRecs& recs);
// Needle-thin spikes (an opening under 3 degrees, narrower than 1 mm) are cut.
void RemoveOutlineSpikes(int upm, COutlinePointRecs& recs);
// The index of the first record of the control point, -1 when none.
int FindCtrlPointRecord(const CGPCtrlPoint* point, const COutlinePointRecs& recs);
