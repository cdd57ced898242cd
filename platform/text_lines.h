// The lines of a text. A line break is one CR or LF, or two of them in a row
// taken together (CR LF, LF CR, CR CR, LF LF); a third starts a further break.
#pragma once

#include <string>

inline bool IsTextLineBreak(char c) { return c == '\r' || c == '\n'; }

// Number of lines; a break at the very end starts no further line.
int CountTextLines(const std::string& text);
// Line n (from 0) without its break; empty when there is no such line.
std::string GetTextLine(const std::string& text, int n);
