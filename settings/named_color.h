// A colour chosen for a name: a size of the size range or a material of a
// style. Without Qt, so that the style model can hold such lists too.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct CNamedColor {
    std::string name;
    int color = 0;  // COLORREF

    friend bool operator==(const CNamedColor&, const CNamedColor&) = default;
};

using CNamedColorList = std::vector<CNamedColor>;
