// A style of two sizes (S, M) and three pieces, Front, Twin (a linked twin)
// and Back: what the piece-and-size choice of exports lists.
#pragma once

#include <memory>
#include <string>

#include "model/pattern.h"
#include "model/style.h"

inline void AddPiecesWithTwin(CGStyle& style) {
    style.InsertSize(0, "S", 0, 1, "", 1);
    style.InsertSize(1, "M", 0, 1, "", 0);
    for (const char* name : {"Front", "Twin", "Back"}) {
        CGPattern* p = style.AddPattern(std::make_unique<CGPattern>(&style));
        p->SetName(name);
        if (std::string(name) == "Twin") p->SetLinkedTwinFlag(1);
    }
}
