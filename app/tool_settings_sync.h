// The tools read their settings (unit, colours, mark sizes, the pen of new
// lines) from one Qt-free record; the window copies the program's settings
// into it.
#pragma once

// Copies the settings now in effect into the tools' record.
void SyncToolSettings(bool smallestSegment);
