// How many units (one wave, zigzag, square or scallop each) a decorated line
// or stitch line is laid with at most. A line that would need more gets a
// longer period, so that a line of any accepted length is decorated, and
// saved and drawn, in bounded time and memory.
#pragma once

constexpr int kMaxDecorationUnits = 10000;

// The period to lay units of `period` along `length` with.
inline double BoundedDecorationPeriod(double period, double length) {
    return length / period > kMaxDecorationUnits ? length / kMaxDecorationUnits : period;
}
