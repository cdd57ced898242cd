#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/point_lists.h"
#include "seam_versions_fixture.h"

namespace {

struct CornerCase {
    int type;
    int extend;
    std::vector<int> versions;
    CPointList expected;   // corner line at Q of the right-angled corner, widths 1000
    int tolerance = 0;
};

// Right-angled corner, both widths 1000: the corner lines the rules give.
const CornerCase kRightAngleCases[] = {
    {1, 0, {101, 102, 103}, {{1000, -1000}}},
    {2, 0, {101, 102, 103}, {{1000, -1000}, {1000, 0}}},
    {3, 0, {101, 102, 103}, {{0, -1000}, {1000, -1000}}},
    {4, 0, {101, 102, 103}, {{1000, -1000}, {1000, 0}}},
    {5, 0, {101, 102, 103}, {{0, -1000}, {1000, -1000}}},
    {6, 1500, {101, 102, 103}, {{1500, -1000}, {1500, 0}, {1000, 0}}},
    {6, 500, {101, 102, 103}, {{500, -1000}, {500, 0}}},
    {6, 0, {101, 102, 103}, {{0, -1000}, {0, 0}}},
    {7, 1500, {101, 102, 103}, {{0, -1000}, {0, -1500}, {1000, -1500}}},
    {8, 500, {101, 102, 103}, {{500, -1000}, {500, 0}, {1000, 0}}},
    {9, 500, {101, 102, 103}, {{0, -1000}, {0, -500}, {1000, -500}}},
    {10, 0, {101, 102, 103}, {{0, -1000}, {1000, 0}}},
    {11, 0, {101, 102, 103}, {{0, -1000}, {1000, 0}}},
    {12, 1000, {101, 102, 103}, {{414, -1000}, {1000, -414}}, 2},
    // With e = 0 the cut runs through Q itself and cuts both seams back.
    {12, 0, {101, 102, 103}, {{-1000, -1000}, {1000, 1000}}, 1},
    {13, 1000, {101, 102, 103}, {{414, -1000}, {707, -707}, {1000, -414}}, 2},
    // A lone paired type is no region: an intersecting corner.
    {14, 0, {101, 102, 103}, {{1000, -1000}}},
    {15, 0, {101, 102, 103}, {{1000, -1000}}},
    {16, 0, {101, 102, 103}, {{1000, -1000}}},
    {17, 0, {101, 102, 103}, {{1000, -1000}}},
    {18, 0, {101, 102, 103}, {{1000, -1000}}},
    {19, 0, {101, 102, 103}, {{1000, -1000}}},
    // Width steps with equal widths: version 101 knows no width step; later
    // versions mark the record straight at the base size.
    {20, 0, {101}, {{1000, -1000}}},
    {20, 0, {102, 103}, {{0, -1000}, {1000, 0}}},
    {21, 0, {101}, {{1000, -1000}}},
    {21, 0, {102, 103}, {{0, -1000}, {1000, 0}}},
    {22, 0, {101}, {{1000, -1000}}},
    {22, 0, {102, 103}, {{0, -1000}, {1000, 0}}},
};

TEST(SeamVersions, RightAngledCornerOfEveryTypeAndVersion) {
    for (const CornerCase& c : kRightAngleCases)
        for (int version : c.versions) {
            VersionedPiece f;
            f.Build(CanonicalCorner(90), version, c.type, 1000, 1000, c.extend);
            const CPointList got = f.CornerLineAt({0, 0});
            ASSERT_EQ(got.size(), c.expected.size()) << "type " << c.type << " e " << c.extend << " v" << version;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].x, c.expected[i].x, c.tolerance) << "type " << c.type << " v" << version << " #" << i;
                EXPECT_NEAR(got[i].y, c.expected[i].y, c.tolerance) << "type " << c.type << " v" << version << " #" << i;
            }
            // The seam line passes through the corner line's last point.
            const CPointList seam = CurveFixture::Seam(f.curve);
            EXPECT_NE(std::find(seam.begin(), seam.end(), got.back()), seam.end()) << "type " << c.type << " v" << version;
        }
}

TEST(SeamVersions, RectangleGetsItsExactOffsetInEveryVersion) {
    for (int version : {101, 102, 103}) {
        CurveFixture f;
        CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
        for (int i = 0; i < 4; ++i) CurveFixture::SetSeam(c, i, 1000, 1000, 1, 0, version);
        const CPointList expected{{-1000, -1000}, {11000, -1000}, {11000, 7000}, {-1000, 7000}};
        EXPECT_EQ(RotatedToStart(CurveFixture::Seam(c), {-1000, -1000}), expected) << version;
    }
}

// Bounded, closed and counter-clockwise on every canonical corner, for every
// type and version; version 103 leaves every corner line on the seam line.
TEST(SeamVersions, EveryTypeOnAcuteObtuseAndReflexCornersGivesASoundLine) {
    for (int turn : {120, 60, -90, 90})
        for (int version : {101, 102, 103})
            for (int type = 1; type <= 22; ++type) {
                VersionedPiece f;
                f.Build(CanonicalCorner(turn), version, type, 1000, 1500, 800, 1500, 3000);
                const CPointList seam = CurveFixture::Seam(f.curve);
                const std::string at = "turn " + std::to_string(turn) + " v" + std::to_string(version) + " type " +
                                       std::to_string(type);
                ASSERT_GE(seam.size(), 3u) << at;
                EXPECT_GT(SignedArea(seam), 0) << at;
                for (CPoint p : seam) {
                    EXPECT_LT(std::abs(p.x), 30000) << at;
                    EXPECT_LT(std::abs(p.y), 30000) << at;
                }
                if (version != 103) continue;
                for (const CCurveLineRec& r : f.curve->GetCornerLines(0))
                    for (size_t i = 1; i < r.points.size(); ++i)
                        EXPECT_NE(std::find(seam.begin(), seam.end(), r.points[i]), seam.end()) << at;
            }
}

// The width step of the example: a straight edge, 20 narrowing to 10 (here in
// hundredths: 2000 to 1000).
TEST(SeamVersions, WidthStepRampsFromTheWiderToTheNarrowerSeam) {
    struct Case {
        int type, l1, l2;
        std::vector<int> versions;
        CPointList expected;
    };
    const Case cases[] = {
        {20, 1500, 3000, {102, 103}, {{0, -2000}, {1500, -2000}, {4500, -1000}}},
        {20, 0, 3000, {102, 103}, {{0, -2000}, {3000, -1000}}},
        {22, 1500, 3000, {102, 103}, {{0, -2000}, {1500, -2000}, {4500, -1000}}},
        {21, -1500, 3000, {102, 103}, {{0, -2000}, {4500, -1000}}},
    };
    for (const Case& c : cases)
        for (int version : c.versions) {
            VersionedPiece f;
            f.Build({{-10000, 0}, {0, 0}, {10000, 0}, {10000, 10000}, {-10000, 10000}}, version, c.type, 2000, 1000, 0,
                     c.l1, c.l2);
            EXPECT_EQ(f.CornerLineAt({0, 0}), c.expected) << c.type << " " << c.l1 << " v" << version;
            const CPointList seam = CurveFixture::Seam(f.curve);
            for (CPoint p : c.expected) EXPECT_NE(std::find(seam.begin(), seam.end(), p), seam.end());
        }
}

// Type 21 without a second length has no ramp: version 102 falls back to the
// intersecting corner, version 103 to the straight corner.
TEST(SeamVersions, WidthStepFallbackDiffersBetweenVersions) {
    VersionedPiece v102, v103;
    v102.Build(CanonicalCorner(90), 102, 21, 2000, 1000, 0, 1500, 0);
    v103.Build(CanonicalCorner(90), 103, 21, 2000, 1000, 0, 1500, 0);
    EXPECT_EQ(v102.CornerLineAt({0, 0}), (CPointList{{1000, -2000}}));
    EXPECT_EQ(v103.CornerLineAt({0, 0}), (CPointList{{0, -2000}, {1000, 0}}));
}

TEST(SeamVersions, EachStoredVersionHasItsOwnBuilder) {
    // A width step is built only from version 102 on; a record of version 103
    // moves the curve to the newest builder.
    VersionedPiece f;
    f.Build({{-10000, 0}, {0, 0}, {10000, 0}, {10000, 10000}, {-10000, 10000}}, 101, 20, 2000, 1000, 0, 1500, 3000);
    EXPECT_EQ(f.curve->GetMaxSeamVersion(), 101);
    const CPointList ramp{{0, -2000}, {1500, -2000}, {4500, -1000}};
    EXPECT_NE(f.CornerLineAt({0, 0}), ramp);
    f.curve->GetCtrlPointByIndex(3)->m_pSeamRec->m_nVersion = 103;
    f.curve->SetModified(-1);
    EXPECT_EQ(f.CornerLineAt({0, 0}), ramp);
}

TEST(SeamVersions, OverLongMitreBecomesABisectorCutForEverySize) {
    VersionedPiece f(2);
    // A sharp corner at the base size (size 0), a right angle in size 1.
    f.Build({{-10000, 0}, {0, 0}, {-10000, 1500}, {-12000, 800}}, 103, 1, 1000, 1000);
    f.curve->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(1, CPoint(0, 10000));
    f.curve->GetCtrlPointByIndex(3)->m_pPoint->SetPosition(1, CPoint(-10000, 10000));
    f.curve->SetModified(-1);
    // Asking for size 1 first still decides the corner at the base size.
    const CPointList other = f.CornerLineAt({0, 0}, 1);
    const CGPSeamRec* q = f.curve->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    EXPECT_EQ(q->m_nTypeOverride, 12);
    EXPECT_EQ(q->m_nExtendOverride, 1000);
    EXPECT_EQ(q->m_nExtend, 0);   // the stored record is left as it was
    EXPECT_EQ(other.size(), 2u);   // a cut, where a right angle alone would get a mitre
    VersionedPiece alone;
    alone.Build(CanonicalCorner(90), 103, 1, 1000, 1000);
    EXPECT_EQ(alone.CornerLineAt({0, 0}).size(), 1u);
}

TEST(SeamVersions, StraightMarkAtTheBaseSizeHoldsForOtherSizes) {
    VersionedPiece f(2);
    // Nearly straight at the base size (within 5 degrees), a right angle in size 1.
    f.Build({{-10000, 0}, {0, 0}, {10000, 200}, {10000, 10000}, {-10000, 10000}}, 103, 1, 1000, 1000);
    f.curve->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(1, CPoint(0, 10000));
    f.curve->GetCtrlPointByIndex(3)->m_pPoint->SetPosition(1, CPoint(-5000, 12000));
    f.curve->SetModified(-1);
    EXPECT_EQ(f.CornerLineAt({0, 0}, 1), (CPointList{{0, -1000}, {1000, 0}}));
    EXPECT_EQ(f.curve->GetCtrlPointByIndex(1)->m_pSeamRec->GetEffectiveType(), 10);
}

TEST(SeamVersions, GapOfFiveUnitsOrLessIsClosedInVersion103) {
    struct Case {
        int rise, version;
        bool closed;
    };
    for (const Case c : {Case{44, 103, true}, Case{60, 103, false}, Case{44, 102, false}}) {
        VersionedPiece f;
        f.Build({{-10000, 0}, {0, 0}, {10000, c.rise}, {10000, 10000}, {-10000, 10000}}, c.version, 10, 1000, 1000);
        const CPointList line = f.CornerLineAt({0, 0});
        ASSERT_FALSE(line.empty());
        const bool met = std::all_of(line.begin(), line.end(), [&](CPoint p) { return p == line.front(); });
        EXPECT_EQ(met, c.closed) << c.rise << " v" << c.version;
        if (c.closed) EXPECT_EQ(line.front(), CPoint(2, -1000));
    }
}

TEST(SeamVersions, PairedRegionsAndFoldsWithoutExtensionActAsClosing) {
    // A hem region 15..14 along the top edge of a rectangle.
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    for (int i = 0; i < 4; ++i) CurveFixture::SetSeam(c, i, 1000, 1000, 1, 0, 103);
    CurveFixture::SetSeam(c, 2, 1000, 3000, 15, 0, 103);
    CurveFixture::SetSeam(c, 3, 3000, 1000, 14, 0, 103);
    const CPointList seam = CurveFixture::Seam(c);
    EXPECT_GT(SignedArea(seam), 0);
    int regionLines = 0;
    for (const CCurveLineRec& r : c->GetCornerLines(0))
        if ((r.points.front() == CPoint(10000, 6000) || r.points.front() == CPoint(0, 6000)) && r.points.size() >= 3)
            ++regionLines;
    EXPECT_EQ(regionLines, 2);
    // The side seams folded into the hem reach above the hem's own offset line.
    EXPECT_TRUE(std::any_of(seam.begin(), seam.end(), [](CPoint p) { return p.y == 9000; }));

    // 17..16 with no fold amount: both records act as closing records (14), no region.
    CurveFixture g;
    CGPOutline* d = g.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    for (int i = 0; i < 4; ++i) CurveFixture::SetSeam(d, i, 1000, 1000, 1, 0, 103);
    CurveFixture::SetSeam(d, 2, 1000, 3000, 17, 0, 103);
    CurveFixture::SetSeam(d, 3, 3000, 1000, 16, 0, 103);
    CurveFixture::Seam(d);
    EXPECT_EQ(d->GetCtrlPointByIndex(2)->m_pSeamRec->GetEffectiveType(), 14);
    EXPECT_EQ(d->GetCtrlPointByIndex(3)->m_pSeamRec->GetEffectiveType(), 14);
}

TEST(SeamVersions, FailedLinkedCornerIsErrorFourAndWithdrawn) {
    for (int version : {101, 102, 103}) {
        CurveFixture f;
        CGPOutline* a = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
        CGPOutline* b = f.AddCorners({{20000, 0}, {30000, 0}, {28000, 6000}, {22000, 6000}});
        for (int i = 0; i < 4; ++i) {
            CurveFixture::SetSeam(a, i, 1000, 1000, 1, 0, version);
            CurveFixture::SetSeam(b, i, 2000, 2000, 1, 0, version);
        }
        CurveFixture::SetSeam(a, 1, 1000, 1000, 3, 0, version)->m_pLinkedRec = b->GetCtrlPointByIndex(1)->m_pSeamRec.get();
        CGDPoint* p = b->GetCtrlPointByIndex(0)->m_pPoint;
        b->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(-1, p->GetPosition(0));
        b->GetCtrlPointByIndex(3)->m_pPoint->SetPosition(-1, p->GetPosition(0));
        b->SetModified(-1);
        a->SetModified(-1);
        CurveFixture::Seam(a);
        EXPECT_TRUE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed)) << version;
        a->GetCtrlPointByIndex(1)->m_pSeamRec->m_pLinkedRec = nullptr;
        a->SetModified(-1);
        CurveFixture::Seam(a);
        EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed)) << version;
    }
}

TEST(SeamVersions, LinkedCornerJoinsAndLeavesACornerLine) {
    for (int version : {101, 102, 103}) {
        CurveFixture f;
        CGPOutline* a = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
        CGPOutline* b = f.AddCorners({{20000, 0}, {30000, 0}, {28000, 6000}, {22000, 6000}});
        for (int i = 0; i < 4; ++i) {
            CurveFixture::SetSeam(a, i, 1000, 1000, 1, 0, version);
            CurveFixture::SetSeam(b, i, 2000, 2000, 1, 0, version);
        }
        CurveFixture::SetSeam(a, 1, 1000, 1000, 3, 0, version)->m_pLinkedRec = b->GetCtrlPointByIndex(1)->m_pSeamRec.get();
        const CPointList seam = CurveFixture::Seam(a);
        EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrLinkedSeamFailed)) << version;
        EXPECT_GT(SignedArea(seam), 0) << version;
        bool line = false;
        for (const CCurveLineRec& r : a->GetCornerLines(0))
            line = line || (r.points.size() >= 2 && r.points.front() == CPoint(10000, 0));
        EXPECT_TRUE(line) << version;
    }
}

TEST(SeamVersions, DegenerateCornersGiveASoundLine) {
    const std::vector<std::vector<CPoint>> shapes = {
        {{0, 0}, {0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}},           // a zero-length side
        {{0, 0}, {10000, 0}, {10000, 0}, {10000, 0}, {0, 6000}},          // three coinciding points
        {{0, 0}, {10000, 0}, {5000, 0}, {10000, 6000}, {0, 6000}},        // a 180-degree turn
        {{0, 0}, {10000, 0}, {20000, 0}, {10000, 6000}},                  // a straight vertex
        {{0, 0}, {10000, 0}, {0, 0}},                                     // no area at all
    };
    for (int version : {101, 102, 103})
        for (size_t s = 0; s < shapes.size(); ++s)
            for (int type = 1; type <= 22; ++type) {
                CurveFixture f;
                CGPOutline* c = f.AddCorners(shapes[s]);
                for (int i = 0; i < c->GetCtrlPointCount(); ++i)
                    CurveFixture::SetSeam(c, i, 1000, 1500, type, 500, version)->m_nLength2 = 2000;
                const CPointList seam = CurveFixture::Seam(c);
                for (CPoint p : seam) {
                    EXPECT_LT(std::abs(p.x), 100000) << version << " " << s << " " << type;
                    EXPECT_LT(std::abs(p.y), 100000) << version << " " << s << " " << type;
                }
            }
}

}  // namespace
