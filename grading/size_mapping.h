// Applying an edited list of size groups to a style: which old size each
// new position takes over (so that its per-size data survive), inserting
// and deleting sizes, renaming and regrouping them.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGStyle;

struct CSizeEntry {
    std::string name;
    COLORREF colour = 0;
    int isNew = 0;
    int sourceIndex = -1;   // index of the style size it came from, -1 for a new size
    int groupBase = 0;
    int shown = 0;
};

struct CSizeGroupEntry {
    std::string name;
    int isNew = 0;
    int baseGroup = 0;
    std::vector<CSizeEntry> sizes;
};

// Fills the group list from the style: one group per size group, one entry
// per size carrying its own index.
std::vector<CSizeGroupEntry> BuildGroupListFromStyle(const CGStyle& style);

// Decides the old size each position takes over; K is the style's size
// count before the change. Changes the source indices in place.
void NormaliseSizeMapping(std::vector<int>& sources, int oldCount);
// Inserts, deletes and renames sizes of the style after the mapping.
void ApplySizeMapping(CGStyle& style, const std::vector<CSizeGroupEntry>& groups, const std::vector<int>& sources);
// One group base per group of the style, the base size the base of its own group.
void NormaliseGroupBases(CGStyle& style);
// The whole change; changes the flags and source indices of the list.
void ApplySizesToStyle(CGStyle* style, std::vector<CSizeGroupEntry>& groups, int baseChosen);
