#include "app/view_grain_size.h"

#include <algorithm>

#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

// The one grain-line element of every size that has one; null when sizes differ.
CGPPrimitive* CommonGrainLine(const CGPattern& pattern, int sizes) {
    CGPPrimitive* common = nullptr;
    for (int size = 0; size < sizes; ++size) {
        CGPPrimitive* grain = nullptr;
        if (!pattern.FindSizeElementByType(size, kGrainLine, grain)) continue;
        if (common && grain != common) return nullptr;
        common = grain;
    }
    return common;
}

bool EndsStandStill(CGPPrimitive* grain, int sizes) {
    CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
    if (!grain->GetEndElements(e1, e2)) return false;
    auto* p1 = dynamic_cast<CGDPoint*>(e1);
    auto* p2 = dynamic_cast<CGDPoint*>(e2);
    if (!p1 || !p2) return false;
    for (int size = 1; size < sizes; ++size) {
        if (p1->GetPosition(size) != p1->GetPosition(0) || p2->GetPosition(size) != p2->GetPosition(0)) return false;
    }
    return true;
}

bool IsShown(const CGStyle& style, int size) {
    CGSizeItem* item = style.GetSize(size);
    return item && item->IsShown();
}

}  // namespace

int GrainLineDrawSize(const CGStyle& style, const CGPattern& pattern) {
    int sizes = std::min(style.GetSizeCount(), pattern.GetSizeCount());
    CGPPrimitive* grain = CommonGrainLine(pattern, sizes);
    if (!grain || !EndsStandStill(grain, sizes)) return -1;
    int base = style.GetBaseSize();
    if (IsShown(style, base)) return base;
    for (int size = base + 1; size < sizes; ++size)
        if (IsShown(style, size)) return size;
    for (int size = base - 1; size >= 0; --size)
        if (IsShown(style, size)) return size;
    return -1;
}
