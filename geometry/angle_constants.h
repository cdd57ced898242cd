// The angles the drawing and geometry code has always computed with: eleven
// decimals rather than std::numbers::pi. Stored coordinates and the angles
// compared against them depend on these exact values.
#pragma once

inline constexpr double kPi = 3.14159265359;
inline constexpr double kQuarterTurn = 1.570796326795;
