// Bringing the contents of one style into another: the size checks and
// size-list matching of a paste, and the move of everything a merged style
// holds into the current style at a chosen place.
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

class CGPattern;
class CGStyle;

// How the size list of copied patterns differs from the current style's.
enum class ESizeMismatch {
    None,
    Names,          // same count and base, a name differs
    Count,          // a different number of sizes
    BasePosition,   // same count, the base size elsewhere
};
ESizeMismatch CompareSizeLists(const CGStyle& current, const CGStyle& copied);
// True when both have as many sizes with the same names, index by index.
bool HaveSameSizeNames(const CGStyle& a, const CGStyle& b);

// A style with one size and no patterns takes the copied style's size
// list: its size becomes the copied base size, the others are inserted
// around it.
void AdoptSizeList(CGStyle& current, const CGStyle& copied);
// Lines the copied style's sizes up with the current style's: its base
// size moves to the current base index and surplus sizes go, missing ones
// are added with the current style's attributes; per-size data follows.
void MatchSizeList(CGStyle& copied, const CGStyle& current);

// Takes the first pattern out of a style; null when it has none. The
// pattern then belongs to no style until AdoptPattern.
std::unique_ptr<CGPattern> TakeFirstPattern(CGStyle& style);
// Makes the pattern the style's, with a new pattern number, appended.
CGPattern* AdoptPattern(CGStyle& style, std::unique_ptr<CGPattern> pattern);

// Moves the structure elements, patterns, new length records and new
// material colours of `source` into `current`, shifted by (dx, dy) model
// units; the patterns moved are returned in order. What stays in `source`
// goes with it.
std::vector<CGPattern*> InsertStyleAt(CGStyle& current, CGStyle& source, int dx, int dy);
