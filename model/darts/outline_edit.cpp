#include "model/darts/outline_edit.h"

#include <limits>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"

CPointList ClosedCopy(const CPointList& list) {
    CPointList closed = list;
    if (!closed.empty() && closed.front() != closed.back()) closed.push_back(closed.front());
    return closed;
}

int LocateOnOutline(CPointList& outline, CPoint p, double tol, bool afterStart) {
    int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
    if (outline.size() < 3 ||
        !FindPointOnClosedPolyline(outline, tol, p, nullptr, nullptr, &segStart, &vertex, &segEnd))
        return -1;
    if (vertex != kNoPos) return vertex;
    const int n = static_cast<int>(outline.size());
    if (segStart < 0 || segStart >= n || segEnd < 0 || segEnd >= n) return -1;
    const int at = afterStart ? segStart + 1 : segEnd;
    outline.insert(outline.begin() + at, p);
    return at;
}

int ReplaceBetween(CPointList& outline, int from, int to, const CPointList& cap) {
    const int n = static_cast<int>(outline.size());
    if (from < 0 || from >= n || to < 0 || to >= n) return -1;
    if (from < to) {
        outline.erase(outline.begin() + from + 1, outline.begin() + to);
    } else if (from > to) {
        // The stretch wraps past the end: the vertex at `from` becomes the last.
        outline.erase(outline.begin() + from + 1, outline.end());
        outline.erase(outline.begin(), outline.begin() + to);
        from = static_cast<int>(outline.size()) - 1;
    }
    outline.insert(outline.begin() + from + 1, cap.begin(), cap.end());
    return from;
}

bool ShortestPartTo(int upm, const CPointList& outline, CPoint from, const CPointList& ends, bool forward,
                    CPointList& part) {
    part.clear();
    double best = std::numeric_limits<double>::max();
    for (CPoint x : ends) {
        CPointList candidate;
        const bool ok = forward ? GetClosedOutlinePartFwd(upm, outline, from, x, candidate)
                                : GetClosedOutlinePartBack(upm, outline, from, x, candidate);
        if (!ok || candidate.empty()) continue;
        double length = 0;
        PolylineLengthD(candidate, length);
        if (length < best) {
            best = length;
            part = candidate;
        }
    }
    return !part.empty();
}

CPointList FoldedCap(const CPointList& part, double a, double b, double c, CPoint landing, bool fromLanding) {
    if (part.empty()) return {};
    CPointList mirrored, turned;
    MirrorPointList(part, a, b, c, mirrored);
    const CPoint shift = mirrored.back() - part.back();
    OffsetPointList(part, shift.x, shift.y, turned);
    ScaleRotatePointList(turned.back(), turned.front(), landing, turned, turned);
    const CPointList& first = fromLanding ? turned : mirrored;
    const CPointList& second = fromLanding ? mirrored : turned;
    CPointList cap(first);
    cap.insert(cap.end(), second.rbegin(), second.rend());
    return cap;
}
