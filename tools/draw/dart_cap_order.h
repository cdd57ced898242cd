// The order in which four selected lines make a dart cap: the two legs of
// each side of the dart and the lines that link them, found from which of
// the lines cross and from where the user pressed.
#pragma once

#include <array>
#include <optional>

#include "platform/types.h"

// Moves an end of b onto an end of a when the two lie closer than the
// tolerance: a's first with b's first, a's first with b's last, a's last
// with b's first, a's last with b's last, the first such pair only.
void SnapTouchingEnds(const CPointList& a, CPointList& b, double tolerance);

// The four lines (polylines in one frame) as indexes 0 to 3 in dart-cap
// order, or nothing when their crossings give no order. Lines whose ends lie
// within the tolerance are joined before their crossings are found; press is
// where the user pressed, in the same frame.
std::optional<std::array<int, 4>> OrderDartCapLines(std::array<CPointList, 4> lines, CPoint press,
                                                    double touchTolerance);
