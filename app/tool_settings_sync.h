// The tools read their settings (unit, colours, mark sizes, the pen of new
// lines) from one Qt-free record; the window copies the program's settings
// into it.
#pragma once

// Copies the settings now in effect into the tools' record.
void SyncToolSettings(bool smallestSegment);

struct CCurveLibLineStyle;
// The curve-library style line type 130 draws becomes the line shape of
// new lines (the file's style value is the motif's units per mm, its
// extent point the point put on the line).
void SyncToolLineShape(const CCurveLibLineStyle& style);
