#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"
#include "geometry/point_lists.h"

namespace {

TEST(SeamLineV100, RectangleWithTenMillimetreSeam) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, 1000);
    const CPointList expected{{-1000, -1000}, {11000, -1000}, {11000, 7000}, {-1000, 7000}};
    EXPECT_EQ(RotatedToStart(CurveFixture::Seam(c), {-1000, -1000}), expected);
    EXPECT_TRUE(c->GetSeamInfo());
    EXPECT_FALSE(c->IsModified(0));
}

TEST(SeamLineV100, LShapeWithTenMillimetreSeam) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {8000, 0}, {8000, 3000}, {3000, 3000}, {3000, 8000}, {0, 8000}});
    CurveFixture::SeamEverywhere(c, 1000);
    // The inner corner meets both offsets inside the notch.
    const CPointList expected{{-1000, -1000}, {9000, -1000}, {9000, 4000}, {4000, 4000}, {4000, 9000}, {-1000, 9000}};
    EXPECT_EQ(RotatedToStart(CurveFixture::Seam(c), {-1000, -1000}), expected);
}

TEST(SeamLineV100, NegativeWidthLiesInside) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, -1000);
    const CPointList expected{{1000, 1000}, {9000, 1000}, {9000, 5000}, {1000, 5000}};
    EXPECT_EQ(RotatedToStart(CurveFixture::Seam(c), {1000, 1000}), expected);
}

TEST(SeamLineV100, WithoutSeamDataTheSeamLineIsTheOutline) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, 0);   // type 1 with zero widths counts as no seam
    EXPECT_EQ(CurveFixture::Seam(c), CurveFixture::Outline(c));
    EXPECT_FALSE(c->GetSeamInfo());
}

TEST(SeamLineV100, TaperedWidthRunsLinearlyAlongTheEdge) {
    CurveFixture f;
    // The middle point of the bottom edge carries no record: its width is interpolated.
    CGPOutline* c = f.AddCorners({{0, 0}, {5000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    CurveFixture::SetSeam(c, 0, 1000, 1000);
    CurveFixture::SetSeam(c, 2, 2000, 2000);
    CurveFixture::SetSeam(c, 3, 2000, 1000);
    CurveFixture::SetSeam(c, 4, 1000, 1000);
    const CPointList seam = CurveFixture::Seam(c);
    // Bottom offset runs from (0,-1000) to (10000,-2000): it meets x = -1000 at
    // y = -900 and x = 12000 at y = -2200, and passes (5000,-1500).
    for (CPoint p : {CPoint(-1000, -900), CPoint(12000, -2200)})
        EXPECT_NE(std::find(seam.begin(), seam.end(), p), seam.end()) << p.x << "," << p.y;
    CGPCurve::SeamValues v;
    ASSERT_TRUE(c->GetSeamWidthAt(0, {2500, 0}, v));
    EXPECT_EQ(v.widthIn, 1250);
    EXPECT_EQ(v.widthOut, 1250);
    EXPECT_EQ(v.type, 1);
}

TEST(SeamLineV100, CurvedOutlineKeepsItsDistance) {
    CurveFixture f;
    // A circle-like closed spline: every seam point lies about 10 mm outside.
    std::vector<CurvePoint> pts;
    for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4;
        pts.push_back({CPoint(static_cast<int>(std::lround(20000 * std::cos(a))),
                              static_cast<int>(std::lround(20000 * std::sin(a)))),
                       CPK_CURVE});
    }
    CGPOutline* c = f.AddCurve(pts);
    CurveFixture::SeamEverywhere(c, 1000);
    const CPointList seam = CurveFixture::Seam(c);
    ASSERT_GT(seam.size(), 16u);
    for (CPoint p : seam) EXPECT_NEAR(std::hypot(p.x, p.y), 21000, 60);
}

}  // namespace

namespace {

// A dart that cuts a V of 10 mm depth into the bottom edge of its host.
class VDart : public TestElement {
public:
    VDart(CGPattern* pattern) : TestElement(pattern, kDart) {}
    void ApplyToOutline(int, CPointList& outline) override {
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            if (outline[i] == CPoint(4000, 0) && outline[i + 1] == CPoint(6000, 0)) {
                outline.insert(outline.begin() + i + 1, CPoint(5000, 1000));
                return;
            }
    }
};

TEST(SeamLineV100, DartOnTheCurveShapesItsOutlineAndSeam) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {4000, 0}, {6000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, 1000);
    auto* dart = static_cast<VDart*>(f.pattern->AddElement(std::make_unique<VDart>(f.pattern)));
    f.pattern->AddSizeElement(-1, dart);
    dart->hosts = {c};
    c->SetModified(-1);
    const CPointList outline = CurveFixture::Outline(c);
    EXPECT_NE(std::find(outline.begin(), outline.end(), CPoint(5000, 1000)), outline.end());
    // The seam follows the V: somewhere it rises above the straight offset.
    const CPointList seam = CurveFixture::Seam(c);
    EXPECT_TRUE(std::any_of(seam.begin(), seam.end(), [](CPoint p) { return p.y > -1000 && p.y < 1000 && p.x > 3000 && p.x < 7000; }));
}

}  // namespace
