// Darts (V and tapered edge darts) and pleats (knife and box pleats) through
// a seam and edge swap. The new outline gets an ordinary copy whose points
// are fresh copies of the old ones (the outline's own points are already on
// the cutting line), a dart's leg ends moved to where its legs met the
// cutting line in every size, a pleat's ends carried out along its lines
// onto the new outline; the follower gets a linked copy with the old points. On a swap back the pairs are rebuilt the other way round.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/types.h"

class CGPattern;
class CGPCurve;
class CGPPrimitive;
class CGDPPrimitive;

// A dart or pleat of the old outline and, for a dart, where its legs met the
// cutting line in each size.
struct CSwapMark {
    CGPPrimitive* element = nullptr;
    std::vector<std::optional<std::pair<CPoint, CPoint>>> legEnds;
};

// The darts and pleats lying on the curve (ordinary kinds of the handled
// subtypes), read while the curve still has its seam.
std::vector<CSwapMark> CaptureSwapMarks(CGPattern* pattern, CGPCurve* curve);
// The ordinary copy on the new outline (design references through map) and
// the linked copy on the follower, paired with value 0.
void TransferSwapMark(const CSwapMark& mark, CGPCurve* oldCurve, CGPCurve* outline, CGPCurve* follower,
                      const std::function<CGDPPrimitive*(CGDPPrimitive*)>& map);
// On a swap back: the linked darts and pleats of the follower with their
// ordinary partners, then the unpaired ordinary ones of the outline.
void CollectSwapMarkPairs(CGPattern* pattern, CGPCurve* outline, CGPCurve* follower,
                          std::vector<CGPPrimitive*>& plain, std::vector<CGPPrimitive*>& linked);
// Re-creates one pair on the new curves: the old ordinary element becomes
// linked on the new follower, the old linked one ordinary on the new outline.
void ReattachSwapMarkPair(CGPPrimitive* plain, CGPPrimitive* linked, CGPCurve* oldOutline, CGPCurve* oldFollower,
                          CGPCurve* outline, CGPCurve* follower, int value);
