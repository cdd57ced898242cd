#include "tools/draw/dart_cap_order.h"

#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"

namespace {

struct CDartCapChain {
    int link1, link2;          // the crossing that links the two disjoint pairs
    std::array<int, 4> order;  // when the first disjoint pair's crossing is nearer
};

struct CDartCapCase {
    int a1, a2, b1, b2;        // the two disjoint crossing pairs
    std::array<CDartCapChain, 4> chains;
};

// Lines numbered from 0: L1 is 0.
constexpr CDartCapCase kDartCapCases[] = {
    {0, 1, 2, 3, {{{1, 2, {0, 1, 2, 3}}, {0, 3, {1, 0, 3, 2}}, {0, 2, {1, 0, 2, 3}}, {1, 3, {0, 1, 3, 2}}}}},
    {0, 2, 1, 3, {{{1, 2, {0, 2, 1, 3}}, {0, 3, {2, 0, 3, 1}}, {0, 1, {2, 0, 1, 3}}, {2, 3, {0, 2, 3, 1}}}}},
    {0, 3, 1, 2, {{{2, 3, {0, 3, 2, 1}}, {0, 1, {3, 0, 1, 2}}, {1, 3, {0, 3, 1, 2}}, {0, 2, {3, 0, 2, 1}}}}},
};

// The pairs in the order their ends are joined: for (m, n) an end of line n
// moves onto an end of line m.
constexpr std::array<std::array<int, 2>, 6> kDartCapPairs = {{{0, 1}, {0, 2}, {0, 3}, {2, 1}, {3, 1}, {2, 3}}};

double DartCapGap(CPoint p, CPoint q) {
    double d = 0;
    DistanceD(p, q, d);
    return d;
}

}  // namespace

void SnapTouchingEnds(const CPointList& a, CPointList& b, double tolerance) {
    if (a.empty() || b.empty()) return;
    const CPoint aEnds[2] = {a.front(), a.back()};
    for (CPoint aEnd : aEnds) {
        for (CPoint* bEnd : {&b.front(), &b.back()}) {
            if (DartCapGap(aEnd, *bEnd) < tolerance) {
                *bEnd = aEnd;
                return;
            }
        }
    }
}

std::optional<std::array<int, 4>> OrderDartCapLines(std::array<CPointList, 4> lines, CPoint press,
                                                    double touchTolerance) {
    CPointList crossings[4][4];
    int crossingPairs = 0;
    for (const auto& [m, n] : kDartCapPairs) {
        SnapTouchingEnds(lines[m], lines[n], touchTolerance);
        IntersectPolylines(lines[m], lines[n], crossings[m][n]);
        crossings[n][m] = crossings[m][n];
        if (!crossings[m][n].empty()) ++crossingPairs;
    }
    auto crosses = [&](int m, int n) { return !crossings[m][n].empty(); };
    for (const CDartCapCase& c : kDartCapCases) {
        if (!crosses(c.a1, c.a2) || !crosses(c.b1, c.b2)) continue;
        if (crossingPairs == 2) {
            // The pair holding L1 comes first; lines in increasing number.
            return std::array<int, 4>{c.a1, c.a2, c.b1, c.b2};
        }
        if (crossingPairs != 3) return std::nullopt;
        for (const CDartCapChain& chain : c.chains) {
            if (!crosses(chain.link1, chain.link2)) continue;
            const double first = DartCapGap(crossings[c.a1][c.a2].front(), press);
            const double second = DartCapGap(crossings[c.b1][c.b2].front(), press);
            std::array<int, 4> order = chain.order;
            if (!(first < second)) order = {order[3], order[2], order[1], order[0]};
            return order;
        }
    }
    return std::nullopt;
}
