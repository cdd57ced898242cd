// Line styles of structure curves built from a polyline: dashes, and a chain
// of circles placed along it.
#pragma once

#include <vector>

#include "platform/types.h"

// The dashes of the polyline: dash units drawn, gap units left out, from its
// start. A gap of 0 gives the whole polyline; a dash of 0 gives nothing. A
// polyline that closes on itself keeps a gap before its end.
void DashPolyline(int unitsPerMM, const CPointList& polyline, int dash, int gap,
                  std::vector<CPointList>& out);

// One closed circle polyline (chords within tol of the circle) of the given
// radius every spacing units along the polyline, the first at its start.
void CircleChainAlongPolyline(const CPointList& polyline, int radius, int spacing, double tol,
                              std::vector<CPointList>& out);
