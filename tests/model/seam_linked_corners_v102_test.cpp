// Linked corners of seam versions 102 and 103: the seam of the linked corner,
// laid over this corner, reshapes it, and the builder stores the corner line
// the join gives: the head-side crossing, the placed copy of the linked
// corner's own corner line, and the tail-side join (or the point where the
// seam is closed straight across the corner).
#include <gtest/gtest.h>

#include <algorithm>

#include "curve_fixture.h"

namespace {

CPointList StoredCornerLine(CGPCurve* c, CPoint corner) {
    CurveFixture::Seam(c);
    for (const CCurveLineRec& r : c->GetCornerLines(0))
        if (!r.points.empty() && r.points.front() == corner) return r.points;
    return {};
}

bool NearLinkedPoint(CPoint a, CPoint b, int tol) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; }

// A rectangle whose corner (10000, 0) is linked to the acute corner (30000, 0)
// of a trapezoid; the trapezoid's seam is as wide as linkedWidth.
struct LinkedTrapezoid : CurveFixture {
    CGPOutline* a = AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPOutline* b = AddCorners({{20000, 0}, {30000, 0}, {28000, 6000}, {22000, 6000}});
    LinkedTrapezoid(int version, int type, int linkedWidth) {
        for (int i = 0; i < 4; ++i) {
            SetSeam(a, i, 1000, 1000, 1, 0, version);
            SetSeam(b, i, linkedWidth, linkedWidth, 1, 0, version);
        }
        SetSeam(a, 1, 1000, 1000, type, 0, version)->m_pLinkedRec = b->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    }
};

TEST(SeamLinkedCornersV102, EqualSeamsCloseStraightAcrossTheCorner) {
    // The trapezoid's mitre (31387, -1000), folded over its bottom edge and laid
    // along the rectangle's right edge, lands at (11000, -1387). With equal
    // widths the placed linked seam and this seam both run along x = 11000, so
    // the ray square to the outgoing edge meets them at one point, (11000, 0):
    // the seam closes there instead of at the mitre (11000, -1000).
    for (int version : {102, 103}) {
        LinkedTrapezoid f(version, 3, 1000);
        const CPointList line = StoredCornerLine(f.a, {10000, 0});
        ASSERT_EQ(line.size(), 4u) << version;
        EXPECT_TRUE(NearLinkedPoint(line[1], {9837, -1000}, 2)) << version;   // head-side crossing
        EXPECT_TRUE(NearLinkedPoint(line[2], {11000, -1387}, 2)) << version;  // the linked corner line, placed
        EXPECT_EQ(line[3], CPoint(11000, 0)) << version;           // the straight close
        const CPointList seam = CurveFixture::Seam(f.a);
        EXPECT_NE(std::find(seam.begin(), seam.end(), CPoint(11000, 0)), seam.end()) << version;
        EXPECT_EQ(std::find(seam.begin(), seam.end(), CPoint(11000, -1000)), seam.end()) << version;
        EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed)) << version;
    }
    // Version 101 keeps the join of the older builder and builds its own corner line.
    LinkedTrapezoid old(101, 3, 1000);
    const CPointList seam = CurveFixture::Seam(old.a);
    EXPECT_NE(std::find(seam.begin(), seam.end(), CPoint(11000, -1000)), seam.end());
}

TEST(SeamLinkedCornersV102, WiderLinkedSeamJoinsOnTheTailSide) {
    // The placed linked seam runs along x = 12000, 1 mm off this seam: no
    // straight close; the line from the head seam's end meets it at (12000, -1000).
    struct Case {
        int type;
        CPoint first, last;
    };
    for (const Case& c : {Case{3, {6677, -1000}, {12000, -1000}}, Case{2, {11000, -1996}, {11000, 3295}}}) {
        for (int version : {102, 103}) {
            LinkedTrapezoid f(version, c.type, 2000);
            const CPointList line = StoredCornerLine(f.a, {10000, 0});
            ASSERT_GE(line.size(), 3u) << version << " " << c.type;
            EXPECT_TRUE(NearLinkedPoint(line[1], c.first, 2)) << version << " " << c.type;
            EXPECT_TRUE(NearLinkedPoint(line.back(), c.last, 2)) << version << " " << c.type;
            const CPointList seam = CurveFixture::Seam(f.a);
            for (size_t k = 1; k < line.size(); ++k)
                EXPECT_NE(std::find(seam.begin(), seam.end(), line[k]), seam.end()) << version << " " << c.type << " " << k;
        }
    }
}

TEST(SeamLinkedCornersV102, LinkOnTheSameCurveUsesItsStoredCornerLine) {
    CurveFixture f;
    CGPOutline* a = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {2000, 6000}});
    for (int i = 0; i < 4; ++i) CurveFixture::SetSeam(a, i, 1000, 1000, 1, 0, 102);
    CurveFixture::SetSeam(a, 1, 1000, 1000, 3, 0, 102)->m_pLinkedRec = a->GetCtrlPointByIndex(3)->m_pSeamRec.get();
    const CPointList line = StoredCornerLine(a, {10000, 0});
    // The linked corner (2000, 6000) keeps its mitre line; its copy, folded
    // over the top edge and laid along the right edge, lies between the head
    // crossing on y = -1000 and the close at (11000, 0).
    const CPointList linked = StoredCornerLine(a, {2000, 6000});
    ASSERT_EQ(linked.size(), 2u);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[1].y, -1000);
    EXPECT_EQ(line[2].x, 11000);
    EXPECT_LT(line[2].y, 0);
    EXPECT_EQ(line[3], CPoint(11000, 0));
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed));
}

TEST(SeamLinkedCornersV102, FailedJoinLeavesNoCornerLineFromTheJoin) {
    // Identical square corners: the seams laid over each other only touch, the join fails.
    CurveFixture f;
    CGPOutline* a = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPOutline* b = f.AddCorners({{20000, 0}, {30000, 0}, {30000, 6000}, {20000, 6000}});
    for (int i = 0; i < 4; ++i) {
        CurveFixture::SetSeam(a, i, 1000, 1000, 1, 0, 102);
        CurveFixture::SetSeam(b, i, 1000, 1000, 1, 0, 102);
    }
    CurveFixture::SetSeam(a, 1, 1000, 1000, 3, 0, 102)->m_pLinkedRec = b->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    CPointList seam = CurveFixture::Seam(a);
    const CPointList before = seam;
    CPointList J = {{1, 1}};
    EXPECT_FALSE(a->CalcLinkedCornerOutV102(0, a->GetCtrlPointByIndex(1), seam, J));
    EXPECT_TRUE(J.empty());
    EXPECT_EQ(seam, before);
}

}  // namespace
