#include "app/pattern_extent.h"

#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"

CRect PatternSizesRect(const CGStyle& style, CGPattern& pattern) {
    CRect rect;
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        const CGSizeItem* size = style.GetSize(s);
        if (size && size->IsShown()) rect.UnionRect(rect, pattern.GetSizeViewRect(s));
    }
    return rect;
}

CRect StylePatternExtent(const CGStyle& style) {
    CRect extent;
    if (!Config().ShowPatternPieces) return extent;
    for (CGPattern* pattern : style.GetWorkAreaPatterns()) extent.UnionRect(extent, PatternSizesRect(style, *pattern));
    return extent;
}
