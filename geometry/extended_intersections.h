// Where lines meet when they do not cross yet: their ends are extended
// straight along their end directions (over the last 0.1 mm).
#pragma once

#include "platform/types.h"

// The first crossing of the ray from start through direction with the list,
// else the nearer crossing with the list's straight extensions beyond its
// ends. out is written only on success.
bool IntersectRayPolylineExtended(int unitsPerMM, CPoint start, CPoint direction,
                                  const CPointList& list, CPoint& out);

// The first crossing of the two lists, else where an extension of one meets
// the other (or its extension), the one nearest to the extended end winning.
// out is written only on success.
bool IntersectPolylinesExtended(int unitsPerMM, const CPointList& a, const CPointList& b,
                                CPoint& out);
