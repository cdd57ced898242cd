#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"

namespace {

// The right half of a 10000 x 6000 piece, folded on x = 0.
struct HalfPiece : CurveFixture {
    CGPOutline* curve = AddCorners({{0, 0}, {5000, 0}, {5000, 6000}, {0, 6000}});
    HalfPiece() {
        // The axis runs from the top end down, so the half lies to its left when walking it.
        CGDPoint* top = curve->GetCtrlPointByIndex(3)->m_pPoint;
        CGDPoint* bottom = curve->GetCtrlPointByIndex(0)->m_pPoint;
        pattern->SetSymmetryAxis(top, bottom);
        curve->SetModified(-1);
    }
};

TEST(SeamSymmetric, HalfUnfoldsIntoTheWholeOutline) {
    HalfPiece f;
    CPointList whole;
    f.curve->GetUnfoldedPoints(0, whole);
    const CPointList expected{{0, 0}, {5000, 0}, {5000, 6000}, {0, 6000}, {-5000, 6000}, {-5000, 0}};
    EXPECT_EQ(whole, expected);
}

TEST(SeamSymmetric, UnfoldedSeamLineIsItsOwnMirrorImage) {
    HalfPiece f;
    CurveFixture::SetSeam(f.curve, 1, 1000, 1000);
    CurveFixture::SetSeam(f.curve, 2, 1000, 1000);
    CurveFixture::Seam(f.curve);   // the first run gives the axis points their records
    f.curve->SetModified(-1);
    CPointList seam;
    f.curve->GetUnfoldedSeamLinePoints(0, seam);
    ASSERT_GE(seam.size(), 4u);
    for (CPoint p : seam) {
        EXPECT_NE(std::find(seam.begin(), seam.end(), CPoint(-p.x, p.y)), seam.end()) << p.x << "," << p.y;
        EXPECT_LE(std::abs(p.x), 6000);
    }
    EXPECT_NE(std::find(seam.begin(), seam.end(), CPoint(6000, -1000)), seam.end());
    EXPECT_NE(std::find(seam.begin(), seam.end(), CPoint(-6000, 7000)), seam.end());
    // The axis points got records on the first run: the seam of the half ends on the axis.
    EXPECT_NE(f.curve->GetCtrlPointByIndex(0)->m_pSeamRec, nullptr);
    EXPECT_NE(f.curve->GetCtrlPointByIndex(3)->m_pSeamRec, nullptr);
}

TEST(SeamSymmetric, MarkIsTwoHalfCirclesAtTheAxisMiddle) {
    HalfPiece f;
    CurveFixture::Outline(f.curve);
    f.pattern->SetSymmetryMark(1, -1000);   // rebuilds the marks without a recomputation
    CCurveLineList marks;
    f.curve->GetSymMarkRecs(0, marks);
    ASSERT_EQ(marks.size(), 2u);
    const double radii[] = {1000, 500};
    for (int k = 0; k < 2; ++k) {
        ASSERT_GE(marks[k].points.size(), 3u);
        for (CPoint p : marks[k].points) {
            EXPECT_NEAR(std::hypot(p.x, p.y - 3000), radii[k], 3);
            EXPECT_GE(p.x, -1);   // on the half's side of the axis
        }
    }
}

TEST(SeamSymmetric, InnerCurveUnfoldsIntoItsMirrorImage) {
    HalfPiece f;
    auto* hole = f.AddCurve<CGPInnerOutline>({{{1000, 1000}}, {{2000, 1000}}, {{2000, 2000}}});
    CPointList mirrored;
    hole->GetUnfoldedPoints(0, mirrored);
    EXPECT_EQ(mirrored, (CPointList{{-1000, 1000}, {-2000, 1000}, {-2000, 2000}}));
}

TEST(SeamSymmetric, JointCleaningKeepsARightAngledJoint) {
    HalfPiece f;
    CPointList list{{0, 0}, {5000, 0}, {5000, 6000}, {0, 6000}, {-5000, 6000}, {-5000, 0}};
    const CPointList before = list;
    f.curve->CleanAxisJoint(list, {0, 6000}, 800);
    EXPECT_EQ(list, before);
}

}  // namespace

#include "platform/archive.h"

namespace {

TEST(SeamSymmetric, GeometryRecordCarriesTheAxisAndTheWholeOutline) {
    HalfPiece f;
    std::vector<std::uint8_t> buffer;
    {
        CArchive out(buffer, CArchive::store);
        ASSERT_EQ(f.curve->WriteRecord(0, out, 0), 1);
        out.Close();
    }
    CArchive in(buffer, CArchive::load);
    std::int32_t code = 0, axis = 0, seam = -1, count = 0, recs = -1;
    CPoint s, e;
    in >> code >> axis >> s >> e >> seam >> count;
    EXPECT_EQ(code, kOutline);
    ASSERT_EQ(axis, 1);
    EXPECT_TRUE((s == CPoint(0, 0) && e == CPoint(0, 6000)) || (s == CPoint(0, 6000) && e == CPoint(0, 0)));
    EXPECT_EQ(seam, 0);
    ASSERT_EQ(count, 6);
    CPointList line(count);
    for (CPoint& p : line) in >> p;
    EXPECT_EQ(line, (CPointList{{0, 0}, {5000, 0}, {5000, 6000}, {0, 6000}, {-5000, 6000}, {-5000, 0}}));
    in >> recs;
    EXPECT_EQ(recs, 0);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

}  // namespace
