#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "geometry/point_lists.h"

namespace {

std::vector<int> SpanTypes(const CGPCurve& c, std::vector<size_t>* sizes = nullptr) {
    std::vector<int> types;
    int first = -1;
    int pos = c.FindFirstSpanPosition(first);
    CCtrlPointPtrs span;
    for (int guard = 0; guard < 100; ++guard) {
        const int t = c.GetNextSpan(first, pos, span);
        if (t == kSpanNone) break;
        types.push_back(t);
        if (sizes) sizes->push_back(span.size());
    }
    return types;
}

struct SpanCase {
    std::vector<int> kinds;
    std::vector<int> types;
};

TEST(CurveSpans, SpansByKinds) {
    const int C = CPK_CORNER, K = CPK_CURVE, O = CPK_CURVE_OLD, A = CPK_ARC, E = CPK_SEGMENT_END;
    const SpanCase cases[] = {
        {{C, C, C, C}, {kSpanClosedPolyline}},
        {{K, K, K, K}, {kSpanClosedSpline}},
        {{A, A, A}, {kSpanClosedArc}},
        {{C, C, E, C}, {kSpanPolyline}},
        {{C, A, C, C}, {kSpanArc, kSpanPolyline}},
        {{C, A, K, C, C}, {kSpanArc, kSpanPolyline}},
        {{C, A, A, C, C}, {kSpanSpline, kSpanPolyline}},
        {{C, K, O, C, C}, {kSpanSplineOld, kSpanPolyline}},
        {{C, K, C, K, C}, {kSpanSpline, kSpanSpline, kSpanPolyline}},
    };
    for (const SpanCase& sc : cases) {
        CurveFixture f;
        std::vector<CurvePoint> pts;
        for (size_t i = 0; i < sc.kinds.size(); ++i)
            pts.push_back({CPoint(static_cast<int>(i) * 1000, static_cast<int>(i * i) * 300), sc.kinds[i]});
        CGPOutline* c = f.AddCurve(pts);
        EXPECT_EQ(SpanTypes(*c), sc.types) << "case with " << sc.kinds.size() << " points, first kind " << sc.kinds[0];
    }
}

TEST(CurveSpans, SpansShareTheirEnds) {
    CurveFixture f;
    CGPOutline* c = f.AddCurve({{{0, 0}, CPK_CORNER}, {{5000, -2000}, CPK_CURVE}, {{10000, 0}, CPK_CORNER},
                                {{10000, 6000}, CPK_CORNER}, {{0, 6000}, CPK_CORNER}});
    std::vector<size_t> sizes;
    EXPECT_EQ(SpanTypes(*c, &sizes), (std::vector<int>{kSpanSpline, kSpanPolyline}));
    // Spline 0-1-2 and polyline 2-3-4-0: every control point once plus the shared ends.
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 4}));
    int single = 0;
    EXPECT_FALSE(c->GetSingleSpanType(single));
}

TEST(CurveSpans, SingleSegmentEndSpanReportsClosedPolyline) {
    CurveFixture f;
    CGPOutline* c = f.AddCurve({{{0, 0}, CPK_CORNER}, {{1000, 0}, CPK_SEGMENT_END}, {{1000, 1000}, CPK_CORNER}});
    int type = 0;
    ASSERT_TRUE(c->GetSingleSpanType(type));
    EXPECT_EQ(type, kSpanClosedPolyline);
}

TEST(CurveSpans, ClosedSplineEndsWithItsFirstPoint) {
    CurveFixture f;
    CGPOutline* c = f.AddCurve({{{0, 0}, CPK_CURVE}, {{10000, 0}, CPK_CURVE}, {{10000, 10000}, CPK_CURVE},
                                {{0, 10000}, CPK_CURVE}});
    int first = -1;
    int pos = c->FindFirstSpanPosition(first);
    CCtrlPointPtrs span;
    const int type = c->GetNextSpan(first, pos, span);
    CPointList pts;
    c->BuildSpanPoints(type, 0, span, pts);
    ASSERT_GT(pts.size(), 8u);
    EXPECT_EQ(pts.front(), pts.back());
}

TEST(CurveSpans, NormalizeDirectionKeepsTheHeadAndSwapsTangents) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {0, 6000}, {10000, 6000}, {10000, 0}});   // clockwise
    CGPCtrlPoint* head = c->GetCtrlPointByIndex(0);
    CGDPoint* tangent = AddPoint(f.pattern, CPoint(-100, -100));
    head->m_pTangentOut = tangent;
    c->NormalizeDirection();
    EXPECT_EQ(c->GetCtrlPointByIndex(0), head);
    EXPECT_EQ(head->m_pTangentIn, tangent);
    EXPECT_EQ(head->m_pTangentOut, nullptr);
    EXPECT_GT(SignedArea(CurveFixture::Outline(c)), 0);
}

}  // namespace
