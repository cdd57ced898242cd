#include "model/document/default_grain_line.h"

#include <algorithm>
#include <climits>

#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

constexpr double kGrainLineFraction = 0.618;

// From and to of a direction in the placed box, with the grain attribute.
struct CGrainEnds {
    CPoint from, to;
    int attribute = 2;
};

bool GrainEndsInBox(int direction, int minX, int maxX, int minY, int maxY, CGrainEnds& out) {
    const int midX = RoundToInt((double(minX) + maxX) / 2), midY = RoundToInt((double(minY) + maxY) / 2);
    switch (direction) {
    case 0: out = {{minX, midY}, {maxX, midY}, 2}; return true;
    case 1: out = {{midX, maxY}, {midX, minY}, 2}; return true;
    case 2: out = {{midX, maxY}, {midX, minY}, 1}; return true;
    case 3: out = {{midX, minY}, {midX, maxY}, 1}; return true;
    case 4: out = {{maxX, midY}, {minX, midY}, 1}; return true;
    case 5: out = {{minX, midY}, {maxX, midY}, 1}; return true;
    default: return false;
    }
}

bool GrainLineEndPoints(CGPattern& p, int size, CGDPoint*& e1, CGDPoint*& e2) {
    CGPPrimitive* grain = nullptr;
    CGDPPrimitive* a = nullptr;
    CGDPPrimitive* b = nullptr;
    if (!p.FindSizeElementByType(size, kGrainLine, grain) || !grain || !grain->GetEndElements(a, b)) return false;
    if (!a || !b || a->GetType() != kDesignPoint || b->GetType() != kDesignPoint) return false;
    e1 = static_cast<CGDPoint*>(a);
    e2 = static_cast<CGDPoint*>(b);
    return true;
}

}  // namespace

void CreateDefaultGrainLine(CGPattern* pattern, const CGrainLineDefaults& defaults) {
    if (!pattern || !pattern->GetStyle()) return;
    CGStyle& style = *pattern->GetStyle();
    const int base = style.GetBaseSize();
    CGPPrimitive* outline = nullptr;
    if (!pattern->FindSizeElementByType(base, kOutline, outline) || !outline) return;
    CPointList points;
    outline->GetPoints(base, points);
    if (points.empty()) return;
    CGDPoint* e1 = nullptr;
    CGDPoint* e2 = nullptr;
    if (GrainLineEndPoints(*pattern, base, e1, e2)) {
        pattern->ResetGrainLineAlong(e1->GetPosition(base), e2->GetPosition(base), kGrainLineFraction);
    } else {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (CPoint p : points) {
            const CPoint q = pattern->PatternToModel(p);
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        CGrainEnds ends;
        if (!GrainEndsInBox(defaults.direction, minX, maxX, minY, maxY, ends)) return;
        pattern->SetGrainDirection(ends.attribute);
        pattern->ResetGrainLineAlong(pattern->ModelToPattern(ends.from), pattern->ModelToPattern(ends.to),
                                     kGrainLineFraction);
    }
    pattern->SetModified(-1);
    if (!GrainLineEndPoints(*pattern, base, e1, e2) || defaults.maxLengthTenThousandths <= 0) return;
    const int length = RoundToInt(double(style.GetUnitsPerMM()) * defaults.maxLengthTenThousandths / 10000);
    CPoint a = e1->GetPosition(base), z = e2->GetPosition(base), m;
    MidPoint(a, z, m);
    PointAtDistanceToward(m, a, length / 2.0, a);
    PointAtDistanceToward(m, z, length / 2.0, z);
    e1->SetPosition(-1, a);
    e2->SetPosition(-1, z);
    pattern->SetModified(-1);
}
