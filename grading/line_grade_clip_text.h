// The text that carries the q1, q2, q3 amounts of the line grading table
// (clipboard format "QMCAD_V80_LG"): decimal integers, each followed by
// ",": the resolution (units per mm), the size count, the base size, then
// q1, q2, q3 of every size as absolute values.
#pragma once

#include <array>
#include <string>
#include <vector>

inline constexpr char kLineGradeClipFormat[] = "QMCAD_V80_LG";

using CLineGradeQ = std::array<int, 3>;

std::string WriteLineGradeClipText(int unitsPerMM, int baseSize, const std::vector<CLineGradeQ>& values);
// 1 with the values of a text that matches the style (size count and base
// size) converted to its resolution; 0 (values untouched) for another size
// list, a resolution of 0 or less, a short or overlong text.
int ReadLineGradeClipText(const std::string& text, int sizeCount, int baseSize, int unitsPerMM,
                          std::vector<CLineGradeQ>& values);
