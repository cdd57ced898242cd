#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "curve_fixture.h"

namespace {

// A curve only to reach the corner rules; the rules read its style.
struct CornerFixture : CurveFixture {
    CGPOutline* curve = AddCorners({{0, 0}, {10000, 0}, {10000, 10000}});
    CPointList Corner(const CCornerArgs& c, int type, const CPointList& raw = {}) {
        CPointList out;
        curve->CalcCornerV100(0, c, type, 0, 0, raw, out);
        return out;
    }
};

// A convex right corner at Q = (10000, 0): in along +x, out along +y, 10 mm seams.
CCornerArgs RightCorner(int e = 500) { return CCornerArgs{{0, 0}, 1000, {10000, 0}, 1000, 1000, e, {10000, 10000}, 1000}; }

struct RightCase {
    int type;
    CPointList expected;
};

TEST(SeamCornersV100, RightCornerByType) {
    // Worked by hand: offsets y = -1000 (in) and x = 11000 (out).
    const RightCase cases[] = {
        {1, {{11000, -1000}}},                             // mitre
        {2, {{11000, -1000}, {11000, 0}}},                 // out seam folded back onto the in-edge line
        {3, {{10000, -1000}, {11000, -1000}}},
        {10, {{10000, -1000}, {11000, 0}}},                // feet of Q
        {11, {{10000, -1000}, {11000, 0}}},                // cross cut agrees at right angles
        {12, {{9708, -1000}, {11000, 292}}},               // cut across the bisector 5 mm out: x - y = 10708
        {13, {{9707, -1000}, {10354, -354}, {11000, 293}}},  // the same cut through the tip
        {6, {{10500, -1000}, {10500, 0}, {11000, 0}}},     // in-edge extended by 5 mm, then to the out seam
        {7, {{10000, -1000}, {10000, -500}, {11000, -500}}},
        {8, {{10500, -1000}, {10500, 0}, {11000, 0}}},     // 90 degrees: built as type 6
        {9, {{10000, -1000}, {10000, -500}, {11000, -500}}},
        {14, {}},                                          // no rule of version 100
    };
    CornerFixture f;
    for (const RightCase& c : cases) EXPECT_EQ(f.Corner(RightCorner(), c.type), c.expected) << "type " << c.type;
}

// An acute corner of 60 degrees at Q = (10000, 0).
CCornerArgs AcuteCorner(int e = 500) {
    return CCornerArgs{{0, 0}, 1000, {10000, 0}, 1000, 1000, e, {5000, 8660}, 1000};
}

double DistToLine(CPoint p, CPoint a, CPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}
double Dist(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

TEST(SeamCornersV100, AcuteCornerByType) {
    const CCornerArgs c = AcuteCorner();
    const CPoint p = c.P, q = c.Q, r = c.R;
    // Properties each corner must have, independent of how it is computed.
    auto onIn = [&](CPoint x) { return std::fabs(DistToLine(x, p, q) - 1000) <= 2 && x.y < 0; };
    auto onOut = [&](CPoint x) { return std::fabs(DistToLine(x, q, r) - 1000) <= 2; };
    const std::vector<std::pair<int, std::function<bool(const CPointList&)>>> cases = {
        {1, [&](const CPointList& o) { return o.size() == 1 && onIn(o[0]) && onOut(o[0]) && std::fabs(Dist(o[0], q) - 2000) <= 2; }},
        {10, [&](const CPointList& o) { return o.size() == 2 && onIn(o[0]) && onOut(o[1]) && std::fabs(Dist(o[0], q) - 1000) <= 1; }},
        {11, [&](const CPointList& o) { return o.size() == 2 && onIn(o[0]) && DistToLine(o[0], q, r) <= 1 && onOut(o[1]) && DistToLine(o[1], p, q) <= 1; }},
        {12, [&](const CPointList& o) { return o.size() == 2 && onIn(o[0]) && onOut(o[1]); }},
        {13, [&](const CPointList& o) { return o.size() == 3 && onIn(o[0]) && onOut(o[2]) && std::fabs(Dist(o[1], q) - 500) <= 1; }},
        // Folded corners: one point on the offset, one on the edge line it folds about.
        {2, [&](const CPointList& o) { return o.size() == 2 && onIn(o[0]) && DistToLine(o[1], p, q) <= 1; }},
        {3, [&](const CPointList& o) { return o.size() == 2 && DistToLine(o[0], q, r) <= 1 && onOut(o[1]); }},
        // Extended by e = 5 mm: the edge's continuation 5 mm beyond Q, squared off to the offset.
        {6, [&](const CPointList& o) { return o.size() == 3 && onIn(o[0]) && std::fabs(Dist(o[1], q) - 500) <= 1 && DistToLine(o[1], p, q) <= 1 && onOut(o[2]); }},
        {7, [&](const CPointList& o) { return o.size() == 3 && onIn(o[0]) && std::fabs(Dist(o[1], q) - 500) <= 1 && DistToLine(o[1], q, r) <= 1 && onOut(o[2]); }},
        {9, [&](const CPointList& o) { return o.size() == 3 && std::fabs(Dist(o[0], q) - 1000) <= 1 && onIn(o[0]) && onOut(o[2]); }},
        // Blunt extension stays blunt below 90 degrees: the last point lies opposite Q.
        {8, [&](const CPointList& o) { return o.size() == 3 && std::fabs(Dist(o[2], q) - 1000) <= 1 && onOut(o[2]); }},
    };
    CornerFixture f;
    for (const auto& [type, check] : cases) {
        const CPointList out = f.Corner(c, type);
        std::string text;
        for (CPoint x : out) text += "(" + std::to_string(x.x) + "," + std::to_string(x.y) + ")";
        EXPECT_TRUE(check(out)) << "type " << type << ": " << text;
    }
}

TEST(SeamCornersV100, MirrorWithoutAFoldFallsBackToTheBisectorCut) {
    CornerFixture f;
    // The outgoing offset runs parallel to the incoming edge: nothing to fold.
    const CCornerArgs c{{0, 0}, 1000, {10000, 0}, 1000, 1000, 0, {20000, 0}, 1000};
    CCornerArgs cut = c;
    cut.e = 1000;
    CPointList mirrored, expected;
    f.curve->CornerMirrorInV100(0, c, {}, mirrored);
    f.curve->CornerBisectorCutV100(0, cut, {}, expected);
    EXPECT_EQ(mirrored, expected);
    EXPECT_FALSE(mirrored.empty());
}

TEST(SeamCornersV100, RunawayMitreIsCutOff) {
    CornerFixture f;
    // 10 degrees: the mitre would lie about 11.5 widths out; it is cut at 6 widths.
    const double a = 10 * 3.14159265358979 / 180;
    const CCornerArgs c{{0, 0}, 1000, {10000, 0}, 1000, 1000, 0,
                        {10000 - static_cast<int>(std::lround(10000 * std::cos(a))), static_cast<int>(std::lround(10000 * std::sin(a)))},
                        1000};
    const CPointList out = f.Corner(c, 1);
    ASSERT_EQ(out.size(), 2u);
    // Both ends lie on their offset lines, about 6 widths from Q instead of 11.5.
    EXPECT_NEAR(DistToLine(out[0], c.P, c.Q), 1000, 2);
    EXPECT_NEAR(DistToLine(out[1], c.Q, c.R), 1000, 2);
    for (CPoint x : out) EXPECT_NEAR(Dist(x, c.Q), 6000, 100);
}

TEST(SeamCornersV100, TurningAwayFromTheSeamGivesTheIntersectingCorner) {
    CornerFixture f;
    // A concave corner for positive widths: every cut type falls back.
    const CCornerArgs c{{0, 0}, 1000, {10000, 0}, 1000, 1000, 500, {10000, -10000}, 1000};
    const CPointList mitre = f.Corner(c, 1);
    for (int type : {4, 5, 6, 7, 10, 11, 12, 13}) EXPECT_EQ(f.Corner(c, type), mitre) << "type " << type;
}

TEST(SeamCornersV100, DegenerateVertexStandsForItself) {
    CornerFixture f;
    for (int type = 1; type <= 13; ++type) {
        const CCornerArgs c{{10000, 0}, 1000, {10000, 0}, 1000, 1000, 500, {10000, 10000}, 1000};
        EXPECT_EQ(f.Corner(c, type), (CPointList{{10000, 0}})) << "type " << type;
    }
}

TEST(SeamCornersV100, NearlyStraightCornerIsStraight) {
    CornerFixture f;
    const CCornerArgs c{{0, 0}, 1000, {10000, 0}, 1000, 1000, 500, {20000, 800}, 1000};   // about 175 degrees
    const CPointList straight = f.Corner(c, 10);
    for (int type : {2, 3, 4, 6, 11, 12, 13}) EXPECT_EQ(f.Corner(c, type), straight) << "type " << type;
}

TEST(SeamCornersV100, ExtendedEdgesMeetTheSeamOfTheRectangle) {
    struct Case {
        int type;
        CPointList expectedAround;   // the seam points at corner (10000, 0)
    };
    const Case cases[] = {
        {4, {{11000, -1000}, {11000, 0}}},    // in-edge continued to the out seam, squared off
        {5, {{10000, -1000}, {11000, -1000}}},
    };
    for (const Case& k : cases) {
        CurveFixture f;
        CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
        CurveFixture::SeamEverywhere(c, 1000);
        CurveFixture::SetSeam(c, 1, 1000, 1000, k.type);
        const CPointList seam = CurveFixture::Seam(c);
        const CPointList part = RotatedToStart(seam, k.expectedAround.front());
        ASSERT_GE(part.size(), 2u) << "type " << k.type;
        EXPECT_EQ(part[1], k.expectedAround[1]) << "type " << k.type;
    }
}

TEST(SeamCornersV100, OverlongExtensionRecordsTheErrorAndFallsBack) {
    CurveFixture f;
    // A sharp spike with a tapering seam: its mitre reaches 12 widths out, so
    // the in-edge continued meets the seam farther than 4 * (wQ1 + wQ2).
    CGPOutline* c = f.AddCorners({{0, 0}, {30000, 0}, {0, 3000}});
    CurveFixture::SetSeam(c, 0, 1000, 500);
    CurveFixture::SetSeam(c, 1, 1000, 1000, 4);
    CurveFixture::SetSeam(c, 2, 1000, 1000);
    const CPointList seam = CurveFixture::Seam(c);
    EXPECT_TRUE(HasPatternError(f.pattern, 0, kErrExtensionTooLong));
    for (CPoint p : seam) EXPECT_NE(p, CPoint(30000, 0));
    // A type-4 corner of the same piece built without the condition withdraws it.
    CGPOutline* rect = f.AddCorners({{0, 10000}, {10000, 10000}, {10000, 16000}, {0, 16000}});
    CurveFixture::SeamEverywhere(rect, 1000);
    CurveFixture::SetSeam(rect, 1, 1000, 1000, 4);
    CurveFixture::Seam(rect);
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrExtensionTooLong));
}

}  // namespace
