// Which size draws a piece's grain line: when the grain line is one element
// whose ends stand still in every size, drawing it once is enough.
#pragma once

class CGStyle;
class CGPattern;

// The base size when shown, else the first shown size after it, else the
// last shown size before it; -1 (every size its own) when the grain line
// differs between sizes or the piece has none.
int GrainLineDrawSize(const CGStyle& style, const CGPattern& pattern);
