// Small pieces the snapping searches share.
#pragma once

#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/base/pick_records.h"

// The length of the polyline from its start to p, and its whole length.
inline double PolylineHeadLength(int upm, const CPointList& polyline, CPoint p, double& total) {
    CPointList head;
    GetPolylineHead(upm, polyline, p, head);
    double headLength = 0;
    total = 0;
    PolylineLengthD(head, headLength);
    PolylineLengthD(polyline, total);
    return headLength;
}

// Calls f(pattern, size) for each work-area piece and shown size the
// context lets the rubber band look at.
template <class F> void ForEachBandPatternSize(CGStyle* style, const CPickContext& ctx, F&& f) {
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (!p || !p->IsInWorkArea() || p->IsLinkedTwin()) continue;
        if (ctx.m_pPickPattern && p != ctx.m_pPickPattern) continue;
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            const CGSizeItem* item = style->GetSize(s);
            if (!item || !item->IsShown()) continue;
            if (ctx.m_nPickSize != -1 && ctx.m_nPickSize != s) continue;
            f(p, s);
        }
    }
}
