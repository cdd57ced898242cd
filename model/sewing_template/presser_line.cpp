// The automatic presser line that the presser-line dialog previews: a line
// of the given length at the start of the sewing path, square to its first
// segment, on the side away from where the previous template in the sewing
// order ends.
#include <cmath>
#include <cstdlib>

#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/sewing_template/template_path.h"

namespace {

constexpr double kHalfPi = 1.570796326795;

// The last template visited whose number is one below this one's.
CGPLaserTemplate* LastPrevious(const CGPattern* pattern, int linkIndex) {
    CGPLaserTemplate* found = nullptr;
    for (int i = 0; pattern && i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e->GetType() == kLaserTemplate && e->GetLinkIndex() == linkIndex - 1)
            found = dynamic_cast<CGPLaserTemplate*>(e);
    }
    return found;
}

}  // namespace

int CGPLaserTemplate::CalcPresserLinePreview(int size, int length, double& angle, CPoint& end, CPoint& start) {
    angle = kHalfPi;
    end = start = CPoint();
    if (length == 0 || !Fresh(size)) return 0;
    const int upm = Upm();
    CPointList path, mirror, keys;
    GetLinePoints(size, path);
    CPoint a1, a2;
    if (SymmetryAxis(size, a1, a2)) UnfoldAcrossAxis(path, mirror, a1, a2, upm * 0.05, keys);
    RemoveDuplicatePoints(path);
    if (path.size() < 2) return 0;
    ExtendPathStart(upm, path, GetStartExtend(size));
    ExtendPathEnd(upm, path, GetEndExtend(size));

    CPointList prev;
    if (CGPLaserTemplate* previous = LastPrevious(GetPattern(), m_p.linkIndex)) previous->GetLinePoints(size, prev);
    const CPoint p0 = path[0];
    CPoint q;
    PointAtDistanceToward(p0, path[1], std::abs(static_cast<double>(length)), q);
    CPoint qa = q, qb = q;
    RotatePoint(qa, p0.x, p0.y, 1.0, 0.0);
    RotatePoint(qb, p0.x, p0.y, -1.0, 0.0);
    start = p0;
    if (prev.size() < 2) {
        end = qa;
        return 0;
    }
    if (Distance(prev.back(), qa) > Distance(prev.back(), qb)) {
        end = qb;
        angle = -kHalfPi;
    } else {
        end = qa;
    }
    return 1;
}
