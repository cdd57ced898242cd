// Lengths in internal units (1/N mm) and their text in the user's display
// unit, plus the one rounding rule every double-to-int conversion follows.
// Display units: 0 inch with fraction, 1 decimal inch, 2 cm, 3 mm, 4 cun.
#pragma once

#include <string>

namespace geometry_units {
constexpr int kInchFraction = 0;
constexpr int kInchDecimal = 1;
constexpr int kCentimetre = 2;
constexpr int kMillimetre = 3;
constexpr int kCun = 4;
}  // namespace geometry_units

// Half away from zero, truncating v +/- 0.5; a sum above 2147483647.0 gives
// 2147483646, one below -2147483648.0 (or NaN) gives -2147483647.
int RoundToInt(double v);

// Internal units as text in the display unit; precision 1/10/100/1000/10000 for
// units 1-4 (decimals), the fraction denominator for unit 0. Empty on bad input.
std::string FormatLength(int value, int unitsPerMM, int unit, int precision);
// Inch branch of FormatLength (units 0 and 1).
std::string FormatLengthInch(int value, int unitsPerMM, int unit, int precision);
// An area in square internal units as text in square display units.
std::string FormatLengthD(double area, int unitsPerMM, int unit, int precision);

// Text in the display unit to internal units; unreadable text gives 0.
int ParseLength(const std::string& text, int unitsPerMM, int unit, int useDefaultDenominator,
                int precision);
// Whole inches with optional fraction ("3\"5/8", "3.5", "5/8") to inches; 0 on bad text.
double ParseInchText(const std::string& text, int useDefaultDenominator, int denominator);
// A decimal number or a fraction of a decimal by an integer ("1.5/2"); 0 on bad text.
double ParseFraction(const std::string& text);

// "in.", "cm", "mm" or the cun sign; empty for an unknown unit.
std::string GetUnitName(int unit);
// A value in the display unit to internal units (rounded); 0 for an unknown unit.
int UnitToInternal(double value, int unitsPerMM, int unit);
// Internal units to a value in the display unit; 0 for an unknown unit.
double InternalToUnit(int value, int unitsPerMM, int unit);

// 1/10000 mm (as settings keep lengths) to internal units and back, for a
// style's units per millimetre; 0 back for units per millimetre below 1.
int UnitsFromTenThousandths(int v, int unitsPerMM);
int UnitsToTenThousandths(int v, int unitsPerMM);

// Greatest common divisor of non-negative values; 1 when either is 0.
int Gcd(int a, int b);
// The leading decimal number of the text after leading white space, 0 when
// there is none (the C library's atof, without hex, infinities or locale).
double LeadingDecimalNumber(const std::string& text);
// Cuts trailing zeros after a full stop, and the full stop when it ends up last.
void TrimTrailingZeros(std::string& text);
