#include "model/records/symmetry_mirror.h"

#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "model/design_element.h"
#include "model/pattern.h"

bool GetSymmetryAxisLine(const CGPattern* pattern, int size, CSymmetryAxisLine& line) {
    if (!pattern || !pattern->IsSymmetric()) return false;
    CGDPoint *a = nullptr, *b = nullptr;
    pattern->GetSymmetryAxis(a, b);
    line.p1 = a->GetPosition(size);
    line.p2 = b->GetPosition(size);
    return line.p1 != line.p2;
}

bool GetFoldMirrorLine(const CGPattern* pattern, int size, bool turned, CPoint centre, double sinA, double cosA,
                       CSymmetryAxisLine& line) {
    if (!pattern || pattern->IsUnfolded() || !GetSymmetryAxisLine(pattern, size, line)) return false;
    if (turned) {
        RotatePoint(line.p1, centre.x, centre.y, sinA, cosA);
        RotatePoint(line.p2, centre.x, centre.y, sinA, cosA);
    }
    return line.p1 != line.p2;
}

CPointList MirroredAbout(const CPointList& points, const CSymmetryAxisLine& line) {
    CPointList out;
    MirrorPointListAboutLine(points, line.p1, line.p2, out);
    return out;
}
