#include <gtest/gtest.h>

#include "geometry/segment_clip.h"

TEST(SegmentClipEnds, EndsInsideStayAndOutsideEndsMoveOntoTheCrossedEdge) {
    const CRect box(0, 0, 100, 100);
    struct Case {
        CPoint a, b;
        bool inside;
        CPoint wantA, wantB;
    } cases[] = {
        {{10, 10}, {90, 20}, true, {10, 10}, {90, 20}},          // wholly inside: unchanged, not lengthened
        {{50, 50}, {150, 50}, true, {50, 50}, {100, 50}},        // leaves on the right edge
        {{-50, 0}, {150, 100}, true, {0, 25}, {100, 75}},        // crosses both side edges
        {{50, -10}, {50, 110}, true, {50, 0}, {50, 100}},        // vertical through
        {{120, 10}, {130, 90}, false, {}, {}},                   // beside the box
        {{-10, 50}, {50, -10}, true, {0, 40}, {40, 0}},          // cuts a corner
        {{-10, 5}, {5, -10}, false, {}, {}},                     // passes the corner outside
        {{100, 100}, {100, 100}, true, {100, 100}, {100, 100}},  // a point on the edge
    };
    for (const Case& c : cases) {
        CPoint a = c.a, b = c.b;
        ASSERT_EQ(ClipSegmentEnds(a, b, box), c.inside) << c.a.x << "," << c.a.y;
        if (!c.inside) continue;
        EXPECT_EQ(a, c.wantA) << c.a.x << "," << c.a.y;
        EXPECT_EQ(b, c.wantB) << c.a.x << "," << c.a.y;
    }
}
