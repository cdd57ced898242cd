// Whether a point lies in a closed polygon given as an array, points within
// 1.5 units of the boundary counting as inside.
#pragma once

#include "platform/types.h"

// Ray-crossing test with a boundary band; false for count < 1.
bool PtInPolygonRgn(int x, int y, const CPoint* points, int count);
// The same over a whole point list.
bool PtInPolygonRgn(int x, int y, const CPointList& points);
