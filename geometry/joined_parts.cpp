#include "geometry/joined_parts.h"

#include <algorithm>
#include <cmath>

#include "geometry/kernel_math.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"

using geometry_detail::PointDistance;

namespace {

bool LiesOn(int unitsPerMM, const CPointList& list, CPoint p) {
    return FindPointOnPolyline(list, unitsPerMM * 0.05, p, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
}

// Adds p at the end of the list nearer to it (the head only when strictly
// nearer); returns whether it went to the head.
bool AddAtNearerEnd(CPointList& list, CPoint p, CPoint head, CPoint tail) {
    const bool atHead = PointDistance(p, head) < PointDistance(p, tail);
    if (atHead)
        list.insert(list.begin(), p);
    else
        list.push_back(p);
    return atHead;
}

// Only `on` lies on the list: the part runs from `on` to the list's end on
// the side of `off`, which is joined there.
void JoinOneOff(int unitsPerMM, CPoint on, CPoint off, CPointList& part, CPointList& joined) {
    CPointList head, tail;
    GetPolylineHead(unitsPerMM, part, on, head);
    GetPolylineTail(unitsPerMM, part, on, tail);
    double headLength = 0.0, tailLength = 0.0;
    PolylineLengthD(head, headLength);
    PolylineLengthD(tail, tailLength);
    const double shortest = unitsPerMM * 0.1;
    if (headLength > shortest && tailLength > shortest) {
        if (PointDistance(off, head.front()) < PointDistance(off, tail.back())) {
            head.insert(head.begin(), off);
            joined.insert(joined.begin(), off);
            part = std::move(head);
        } else {
            tail.push_back(off);
            joined.push_back(off);
            part = std::move(tail);
        }
        return;
    }
    const CPoint first = part.front(), last = part.back();
    AddAtNearerEnd(part, off, first, last);
    AddAtNearerEnd(joined, off, first, last);
}

// Neither point lies on the list: each is joined at the end nearer to it.
void JoinBothOff(CPoint a, CPoint b, CPointList& part, CPointList& joined) {
    const CPoint first = part.front(), last = part.back();
    const CPointList input(part);
    const bool aAtHead = AddAtNearerEnd(part, a, first, last);
    const bool bAtHead = AddAtNearerEnd(part, b, first, last);
    AddAtNearerEnd(joined, a, first, last);
    AddAtNearerEnd(joined, b, first, last);
    if (aAtHead != bAtHead) return;
    // Both at one end: the part is the gap between them, and the nearer of
    // the two sits next to that end of the list.
    part = {a, b};
    const CPoint end = aAtHead ? first : last;
    const bool aNearer = PointDistance(a, end) <= PointDistance(b, end);
    const CPoint nearer = aNearer ? a : b, farther = aNearer ? b : a;
    joined = input;
    if (aAtHead) {
        joined.insert(joined.begin(), {farther, nearer});
    } else {
        joined.push_back(nearer);
        joined.push_back(farther);
    }
}

}  // namespace

void GetPolylinePartJoined(int unitsPerMM, CPoint a, CPoint b, CPointList& list,
                           CPointList& joined) {
    joined = list;
    if (a == b || list.size() < 2) return;
    CPointList part(list);
    const bool aOn = LiesOn(unitsPerMM, list, a), bOn = LiesOn(unitsPerMM, list, b);
    if (aOn && bOn)
        GetPolylinePart(unitsPerMM, list, a, b, part);
    else if (aOn)
        JoinOneOff(unitsPerMM, a, b, part, joined);
    else if (bOn)
        JoinOneOff(unitsPerMM, b, a, part, joined);
    else
        JoinBothOff(a, b, part, joined);
    RemoveDuplicatePoints(part);
    RemoveDuplicatePoints(joined);
    if (!part.empty() && part.front() != a) std::reverse(part.begin(), part.end());
    list = std::move(part);
}

bool IsPointOnPolylineInterior(int unitsPerMM, CPoint p, const CPointList& list) {
    if (FindVertex(list, p) != kNoPos) return true;
    CPointList head, tail;
    GetPolylineHead(unitsPerMM, list, p, head);
    GetPolylineTail(unitsPerMM, list, p, tail);
    return head.size() >= 2 && tail.size() >= 2;
}
