#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"
#include "geometry/point_lists.h"
#include "geometry/lines.h"

namespace {

// No two non-neighbouring edges of the closed line cross.
bool IsSimple(const CPointList& line) {
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            CPoint x;
            if (IntersectSegments(line[i], line[(i + 1) % n], line[j], line[(j + 1) % n], x) == 1) return false;
        }
    return true;
}

struct LinkedPieces : CurveFixture {
    CGPOutline* a = AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    // The linked corner is not square, so that the seams laid over each other cross.
    CGPOutline* b = AddCorners({{20000, 0}, {30000, 0}, {28000, 6000}, {22000, 6000}});
    LinkedPieces(int type) {
        SeamEverywhere(a, 1000);
        SeamEverywhere(b, 2000);
        SetSeam(a, 1, 1000, 1000, type)->m_pLinkedRec = b->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    }
};

TEST(SeamLinkedCorners, MirroredCornerFollowsTheLinkedSeam) {
    for (int type : {2, 3}) {
        LinkedPieces f(type);
        CPointList plain;
        {
            CurveFixture g;
            CGPOutline* ref = g.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
            CurveFixture::SeamEverywhere(ref, 1000);
            plain = CurveFixture::Seam(ref);
        }
        const CPointList seam = CurveFixture::Seam(f.a);
        EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed)) << type;
        EXPECT_NE(seam, plain) << type;
        EXPECT_TRUE(IsSimple(seam)) << type;
        EXPECT_GT(SignedArea(seam), 0) << type;
        // The far corners keep their mitres.
        EXPECT_NE(std::find(seam.begin(), seam.end(), CPoint(-1000, 7000)), seam.end()) << type;
        for (CPoint p : seam) {
            EXPECT_LT(std::abs(p.x - 5000), 12000) << type;
            EXPECT_LT(std::abs(p.y - 3000), 12000) << type;
        }
    }
}

TEST(SeamLinkedCorners, FailedJoinIsRecordedAndWithdrawn) {
    LinkedPieces f(3);
    // The linked corner's neighbours coincide: its seam cannot be split.
    CGDPoint* p = f.b->GetCtrlPointByIndex(0)->m_pPoint;
    f.b->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(-1, p->GetPosition(0));
    f.b->GetCtrlPointByIndex(3)->m_pPoint->SetPosition(-1, p->GetPosition(0));
    f.b->SetModified(-1);
    f.a->SetModified(-1);
    CurveFixture::Seam(f.a);
    EXPECT_TRUE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed));
    f.a->GetCtrlPointByIndex(1)->m_pSeamRec->m_pLinkedRec = nullptr;
    f.a->SetModified(-1);
    CurveFixture::Seam(f.a);
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed));
}

TEST(SeamLinkedCorners, CurvesLinkedBothWaysDoNotRecurse) {
    LinkedPieces f(3);
    f.SetSeam(f.b, 2, 2000, 2000, 2)->m_pLinkedRec = f.a->GetCtrlPointByIndex(2)->m_pSeamRec.get();
    f.a->SetModified(-1);
    f.b->SetModified(-1);
    EXPECT_FALSE(CurveFixture::Seam(f.a).empty());
    EXPECT_FALSE(CurveFixture::Seam(f.b).empty());
}

}  // namespace

namespace {

bool HasNear(const CPointList& list, CPoint p, int tol) {
    return std::any_of(list.begin(), list.end(), [&](CPoint q) { return std::abs(q.x - p.x) <= tol && std::abs(q.y - p.y) <= tol; });
}

TEST(SeamLinkedCorners, FoldedCornerTakesTheShapeOfTheLinkedCorner) {
    CurveFixture f;
    CGPOutline* a = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPOutline* b = f.AddCorners({{20000, 0}, {30000, 0}, {28000, 6000}, {22000, 6000}});
    CurveFixture::SeamEverywhere(a, 1000);
    CurveFixture::SeamEverywhere(b, 1000);
    CurveFixture::SetSeam(a, 1, 1000, 1000, 3)->m_pLinkedRec = b->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    const CPointList seam = CurveFixture::Seam(a);
    // Worked by hand: B's mitre at (31387, -1000), folded over B's bottom edge and laid
    // along A's right edge, lands at (11000, -1387); B's slanted seam, laid the same
    // way, meets A's bottom seam at about (9837, -1000).
    EXPECT_TRUE(HasNear(seam, {11000, -1387}, 3));
    EXPECT_TRUE(HasNear(seam, {9837, -1000}, 4));
    EXPECT_TRUE(HasNear(seam, {11000, -1000}, 0));
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed));
}

}  // namespace
