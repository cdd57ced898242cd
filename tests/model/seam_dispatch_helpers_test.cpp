#include <gtest/gtest.h>

#include <cmath>

#include "seam_versions_fixture.h"

namespace {

TEST(SeamDispatchHelpers, NearPointsGoAndTheFirstPointStays) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {0, 6000}});
    CPointList start{{0, 0}, {4, 0}, {1000, 0}};   // 0.04 mm apart at the start
    c->RemoveNearPointsV101(start);
    EXPECT_EQ(start, (CPointList{{0, 0}, {1000, 0}}));
    CPointList middle{{0, 0}, {1000, 0}, {1004, 0}, {2000, 0}};
    c->RemoveNearPointsV101(middle);
    EXPECT_EQ(middle, (CPointList{{0, 0}, {1004, 0}, {2000, 0}}));
    CPointList two{{0, 0}, {1, 0}};
    c->RemoveNearPointsV101(two);
    EXPECT_EQ(two.size(), 2u);
}

TEST(SeamDispatchHelpers, ExtensionPointLiesOneSegmentBeyondAnEnd) {
    const CPointList l{{0, 0}, {10, 0}};
    EXPECT_EQ(CGPCurve::GetExtensionPointV101(l, true), CPoint(-10, 0));
    EXPECT_EQ(CGPCurve::GetExtensionPointV101(l, false), CPoint(20, 0));
    EXPECT_EQ(CGPCurve::GetExtensionPointV101({{5, 5}}, false), CPoint(5, 5));
    EXPECT_EQ(CGPCurve::GetExtensionPointV101({}, true), CPoint(0, 0));
}

TEST(SeamDispatchHelpers, OffsetsMitreBevelAndTaper) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {0, 6000}});
    CPointList out;
    // A right angle offset on its outer side meets in the mitre point.
    c->OffsetPolylineV101({{0, 0}, {100, 0}, {100, 100}}, 10, 1, out);
    EXPECT_EQ(out, (CPointList{{0, -10}, {110, -10}, {110, 100}}));
    // So sharp that the mitre lies beyond 8 widths: two bevel points.
    c->OffsetPolylineV101({{0, 0}, {1000, 0}, {0, 20}}, 10, 1, out);
    EXPECT_EQ(out.size(), 4u);
    // Tapered 10 to 30 over two equal segments: 20 at the middle.
    c->OffsetPolylineTaperedV101({{0, 0}, {100, 0}, {200, 0}}, 10, 30, 1, out);
    EXPECT_NE(std::find(out.begin(), out.end(), CPoint(100, -20)), out.end());
}

TEST(SeamDispatchHelpers, StraightCornerMarks) {
    struct Case {
        double degrees;
        int in, out, type, l1, l2, expected;
    };
    const Case cases[] = {
        {176, 1000, 1000, 1, 0, 0, 10}, {174, 1000, 1000, 1, 0, 0, -1}, {166, 1000, 1500, 1, 0, 0, 10},
        {90, 1000, 1500, 20, 0, 0, 10}, {90, 1000, 1500, 20, 500, 0, -1}, {90, 1000, 1000, 16, 0, 0, 14},
    };
    for (const Case& k : cases) {
        CurveFixture f;
        const double a = (180 - k.degrees) * 3.14159265358979 / 180;
        const CPoint r(static_cast<int>(std::lround(10000 * std::cos(a))), static_cast<int>(std::lround(10000 * std::sin(a))));
        CGPOutline* c = f.AddCorners({{-10000, 0}, {0, 0}, r, {-10000, 10000}});
        CGPSeamRec* rec = CurveFixture::SetSeam(c, 1, k.in, k.out, 1, 0, 103);
        const CPointList outline = CurveFixture::Outline(c);
        rec->m_nType = k.type;   // set after the recomputation, whose paired-type check would undo a lone 16
        rec->m_nLength1 = k.l1;
        rec->m_nLength2 = k.l2;
        c->MarkStraightCornerV102(0, rec, outline);
        EXPECT_EQ(rec->m_nTypeOverride, k.expected) << k.degrees << " type " << k.type;
    }
}

}  // namespace
