// Small text and number helpers the exchange readers share: C-library style
// conversions that never overflow or give NaN, case-insensitive compares of
// ASCII keywords, and the conversion of file text to the UTF-8 held in memory.
#pragma once

#include <string>

#include "platform/types.h"

std::string TrimBlanks(const std::string& s);
void TrimBlanksInPlace(std::string& s);
std::string ToUpperAscii(std::string s);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool ContainsNoCase(const std::string& text, const std::string& part);
// Leading integer as C atoi reads it, clamped to the int range.
int AtoiSafe(const std::string& s);
// Leading number as C atof reads it; 0 for text that is no finite number.
double AtofSafe(const std::string& s);
// Truncation toward zero, clamped to +-kMaxImportCoordinate; NaN gives 0.
int TruncToInt(double v);
// Rounding half away from zero with the same clamp.
int RoundImport(double v);
// Internal coordinates stay within this magnitude (10 km at 100 units/mm),
// so that the geometry kernel's products stay in range.
constexpr int kMaxImportCoordinate = 100000000;
// File point to internal point: x scaled and truncated, y scaled, truncated and negated.
CPoint FileToModelPoint(double x, double y, double scale);
// Text of a file (GB18030, ASCII in the common case) as UTF-8.
std::string FileTextToUtf8(const std::string& bytes);
// Key (before the first colon, upper-cased and trimmed) and value (after it,
// trimmed); false when the text holds no colon.
bool SplitKeyValue(const std::string& text, std::string& key, std::string& value);
