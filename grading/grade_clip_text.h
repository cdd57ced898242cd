// The text that carries point grade values between grade points, documents
// and program instances (clipboard format "QMCAD_V80_GD"): decimal fields,
// each followed by ",":
//   style token, units per mm, base size, size count N, point count P,
//   then per point N pairs "x,y" (size 0 first) and its angle ("%lf").
// The style token identifies the source style within one run of the
// program; readers ignore it.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGStyle;

inline constexpr char kGradeClipFormat[] = "QMCAD_V80_GD";
// Bounds a reader accepts from a text any program can set.
inline constexpr int kGradeClipMaxSizes = 1000;
inline constexpr int kGradeClipMaxPoints = 100000;
inline constexpr std::size_t kGradeClipMaxText = 64u * 1024u * 1024u;

// A number naming the style while the program runs (never its address).
int GradeClipStyleToken(const CGStyle* style);

std::string WriteGradeClipText(int styleToken, int unitsPerMM, int baseSize, int sizeCount,
                               const std::vector<std::vector<CPoint>>& points, const std::vector<double>& angles);

// Reads the text and fits every point's values to a style of sizeCount
// sizes with base size baseSize and unitsPerMM. Returns 1 when the text was
// complete; 0 for a text cut short (the points read so far are kept and
// fitted), for a header out of bounds or a resolution of 0 or less (then
// nothing is kept).
int ReadGradeClipText(const std::string& text, int sizeCount, int baseSize, int unitsPerMM,
                      std::vector<std::vector<CPoint>>& points, std::vector<double>& angles);
