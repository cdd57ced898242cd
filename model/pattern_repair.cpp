// Clean-up of a pattern after a whole style was read.
#include "model/element_registry.h"
#include "model/pattern.h"

void CGPattern::RepairAfterRead() {
    // Blank texts, assistant lines on collapsed curves and notches placed
    // outside their curve: their kinds say so. Collected first, because a
    // deletion can take dependent elements with it.
    std::vector<CGPPrimitive*> doomed;
    for (const auto& e : m_elements)
        if (PieceAfterRead(*e) == kDeleteAfterRead) doomed.push_back(e.get());
    for (CGPPrimitive* e : doomed)
        if (GetElementIndex(e) >= 0) DeleteElement(-1, e);
    RepairCurvesAfterRead();
}
