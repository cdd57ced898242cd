// Order along a structure curve: which of two points comes first, whether a
// point lies between two others, and the length from a point to a place.
#include <gtest/gtest.h>

#include "structure_fixture.h"

namespace {

// Open: a straight run of 2000 along x. Closed: a square of side 1000
// walked (0,0) (1000,0) (1000,1000) (0,1000). Loop: an open curve whose
// ends share (0,0), through (1000,0) and (1000,1000) (length 3414).
enum Shape { kOpen, kClosed, kLoop };

CGDCurve* MakeShape(CGStyle* style, Shape shape) {
    if (shape == kOpen) return AddKindCurve(style, {{0, 0}, {1000, 0}, {2000, 0}}, {1, 1, 1});
    if (shape == kClosed) return AddKindCurve(style, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {1, 1, 1, 1}, 1);
    CGDCurve* curve = AddKindCurve(style, {{0, 0}, {1000, 0}, {1000, 1000}}, {1, 1, 1});
    CtrlPointOwnedList list;
    for (int i : {0, 1, 2, 0}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = 1;
        cp->designPoint = curve->GetCtrlPointAt(i)->designPoint;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    return curve;
}

}  // namespace

TEST(StructureCurveOrder, ForwardOrder) {
    struct Case {
        Shape shape;
        CPoint p1, p2;
        bool forward;
    } const cases[] = {
        {kOpen, {200, 0}, {800, 0}, true},
        {kOpen, {800, 0}, {200, 0}, false},
        {kOpen, {200, 4}, {800, -3}, true},       // found within 5 units
        {kOpen, {200, 50}, {800, 0}, false},      // off the curve
        {kClosed, {100, 0}, {900, 0}, true},      // 800 forward against 3200 back
        {kClosed, {900, 0}, {100, 0}, false},
        {kClosed, {500, 0}, {0, 500}, false},     // the way back over the closing side is shorter
        {kClosed, {0, 500}, {500, 0}, true},      // forward over the closing side
        {kLoop, {0, 0}, {1000, 0}, true},         // from the shared end: 1000 of 3414
        {kLoop, {0, 0}, {1000, 900}, false},      // 1900 is more than the rest
        {kLoop, {1000, 100}, {0, 0}, false},      // to the shared end: 2314 left
        {kLoop, {500, 500}, {0, 0}, true},        // on the closing diagonal: 707 left
        {kLoop, {0, 0}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        auto style = MakeStyle(1);
        CGDCurve* curve = MakeShape(style.get(), c.shape);
        EXPECT_EQ(curve->IsForwardOrder(0, c.p1.x, c.p1.y, c.p2.x, c.p2.y), c.forward)
            << c.shape << " " << c.p1.x << "," << c.p1.y << " -> " << c.p2.x << "," << c.p2.y;
    }
}

TEST(StructureCurveOrder, BetweenOrder) {
    struct Case {
        Shape shape;
        CPoint p1, p2, p3;
        bool between;
    } const cases[] = {
        {kOpen, {200, 0}, {1900, 0}, {800, 0}, true},   // point 2 is not considered
        {kOpen, {800, 0}, {500, 0}, {200, 0}, false},
        {kClosed, {100, 0}, {500, 0}, {900, 0}, true},
        {kClosed, {100, 0}, {1000, 500}, {900, 0}, false},
        {kClosed, {900, 0}, {1000, 500}, {100, 0}, true},   // the long way round
        {kClosed, {100, 0}, {100, 0}, {900, 0}, true},      // on point 1: the forward way is the shorter
        {kClosed, {100, 0}, {900, 0}, {900, 0}, false},     // on point 3: inverted
        {kClosed, {500, 0}, {1000, 500}, {400, 0}, true},
        {kLoop, {0, 0}, {1000, 500}, {1000, 1000}, true},
        {kLoop, {0, 0}, {500, 500}, {1000, 1000}, false},
        {kLoop, {1000, 500}, {500, 500}, {0, 0}, true},
        {kLoop, {1000, 500}, {500, 0}, {0, 0}, false},
        {kOpen, {200, 0}, {500, 0}, {800, 60}, false},      // off the curve
    };
    for (const Case& c : cases) {
        auto style = MakeStyle(1);
        CGDCurve* curve = MakeShape(style.get(), c.shape);
        EXPECT_EQ(curve->IsBetweenOrder(0, c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y), c.between)
            << c.shape << " " << c.p1.x << "," << c.p1.y << " / " << c.p2.x << "," << c.p2.y << " / " << c.p3.x
            << "," << c.p3.y;
    }
}

TEST(StructureCurveOrder, PartToPoint) {
    struct Case {
        Shape shape;
        CPoint to;
        bool forward;
        int curveLength, partLength;
    } const cases[] = {
        {kOpen, {1500, 0}, true, 4000, 1500},       // the closing segment counts in the curve length
        {kOpen, {1500, 0}, false, 4000, 1500},
        {kClosed, {0, 500}, true, 4000, 3500},
        {kClosed, {0, 500}, false, 4000, 500},
        {kLoop, {0, 0}, true, 3414, 3414},          // the shared end asked for itself: the whole curve
        {kLoop, {1000, 500}, true, 3414, 1500},
        {kOpen, {0, 3000}, true, 4000, 3000},       // no part: the straight distance
    };
    for (const Case& c : cases) {
        auto style = MakeStyle(1);
        CGDCurve* curve = MakeShape(style.get(), c.shape);
        int curveLength = -1, partLength = -1;
        curve->GetPartToPoint(0, curve->GetCtrlPointAt(0)->designPoint, c.to.x, c.to.y, c.forward, curveLength,
                              partLength);
        EXPECT_NEAR(curveLength, c.curveLength, 1) << c.shape << " " << c.to.x << "," << c.to.y;
        EXPECT_NEAR(partLength, c.partLength, 1) << c.shape << " " << c.to.x << "," << c.to.y;
    }
}
