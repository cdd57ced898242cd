#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/polylines.h"
#include "test_kinds.h"

namespace {

constexpr double kAlignHalfPi = 1.5707963267948966;

// Three sizes with base size 1; each size's points are the base points
// moved by a per-size shift (and, for size 2, turned).
struct AlignFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(3);
    std::unique_ptr<CGPattern> pattern;
    CGDPoint* a = nullptr;   // reference points
    CGDPoint* b = nullptr;
    CGDPoint* c = nullptr;   // an ordinary point

    AlignFixture() {
        style->SetBaseSize(1);
        pattern = std::make_unique<CGPattern>(style.get());
        a = AddPoint(pattern.get(), {0, 0});
        b = AddPoint(pattern.get(), {10000, 0});
        c = AddPoint(pattern.get(), {3000, 4000});
        // Size 0: shifted by (500, 300). Size 2: turned by 90 degrees about
        // (1000, 1000) and shifted.
        for (CGDPoint* p : {a, b, c}) {
            const CPoint q = p->GetPosition(1);
            p->SetPosition(0, q + CPoint(500, 300));
            p->SetPosition(2, CPoint(1000 - (q.y - 1000), 1000 + (q.x - 1000)) + CPoint(-200, 700));
        }
    }

    std::vector<std::vector<CPoint>> Snapshot() const {
        std::vector<std::vector<CPoint>> all;
        std::vector<CGDPPrimitive*> elements;
        pattern->GetDesignElements(elements);
        for (CGDPPrimitive* e : elements) {
            if (e->GetType() != kDesignPoint) continue;
            std::vector<CPoint> sizes;
            for (int s = 0; s < 3; ++s) sizes.push_back(static_cast<CGDPoint*>(e)->GetPosition(s));
            all.push_back(sizes);
        }
        return all;
    }
};

void ExpectRestored(const std::vector<std::vector<CPoint>>& before, const std::vector<std::vector<CPoint>>& after) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        for (int s = 0; s < 3; ++s) EXPECT_LE(Distance(before[i][s], after[i][s]), 2) << "point " << i << " size " << s;
}

TEST(SizeAlignment, AtPointThenUndoRestoresEverySize) {
    AlignFixture f;
    const auto before = f.Snapshot();
    f.pattern->SetSizeAlignment(1, f.a, f.a);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(f.a->GetPosition(s), CPoint(0, 0)) << s;
    // A pure translation per size: distances within a size are kept.
    EXPECT_EQ(f.c->GetPosition(0), CPoint(3000, 4000));
    EXPECT_EQ(f.b->GetPosition(2) - f.a->GetPosition(2), before[3][2] - before[2][2]);
    f.pattern->UpdateSizeAlignment();
    ExpectRestored(before, f.Snapshot());
    int mode = 0;
    CGDPPrimitive *r1 = nullptr, *r2 = nullptr;
    f.pattern->GetSizeAlignment(mode, r1, r2);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(r1, nullptr);
    EXPECT_EQ(r2, nullptr);
}

TEST(SizeAlignment, HorizontalOnlyFollowsTheScreenAxes) {
    struct Case { double angle; CPoint expectedA0; };
    // Size 0's reference is (500, 300) off the base. Unrotated, only x is
    // corrected; turned by 90 degrees, screen-horizontal is the pattern's y.
    const Case cases[] = {{0.0, {0, 300}}, {kAlignHalfPi, {500, 0}}};
    for (const Case& c : cases) {
        AlignFixture f;
        f.pattern->SetPlacement(1, {}, {}, c.angle);
        f.pattern->SetSizeAlignment(1, f.a, nullptr);
        EXPECT_EQ(f.a->GetPosition(0), c.expectedA0) << c.angle;
        EXPECT_EQ(f.a->GetPosition(1), CPoint(0, 0));
    }
}

TEST(SizeAlignment, AlongLineThenUndoRestoresEverySize) {
    AlignFixture f;
    const auto before = f.Snapshot();
    f.pattern->SetSizeAlignment(2, f.a, f.b);
    for (int s : {0, 2}) {
        // Both references lie on the base line (y = 0), in the base direction.
        EXPECT_LE(std::abs(f.a->GetPosition(s).y), 1) << s;
        EXPECT_LE(std::abs(f.b->GetPosition(s).y), 1) << s;
        EXPECT_GT(f.b->GetPosition(s).x, f.a->GetPosition(s).x) << s;
    }
    f.pattern->UpdateSizeAlignment();
    ExpectRestored(before, f.Snapshot());
}

TEST(SizeAlignment, LineThroughOnePointAlignsAtThatPoint) {
    AlignFixture f;
    f.pattern->SetSizeAlignment(2, f.a, f.a);
    int mode = 0;
    CGDPPrimitive *r1 = nullptr, *r2 = nullptr;
    f.pattern->GetSizeAlignment(mode, r1, r2);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(f.a->GetPosition(0), CPoint(0, 0));
    EXPECT_EQ(f.a->GetPosition(2), CPoint(0, 0));
}

TEST(SizeAlignment, GrainLineEndsMoveOnlyWhereGradedBeyondOneMillimetre) {
    AlignFixture f;
    CGDPoint* e1 = AddPoint(f.pattern.get(), {2000, 2000});
    CGDPoint* e2 = AddPoint(f.pattern.get(), {2000, 8000});
    TestElement* grain = AddElement(f.pattern.get(), kGrainLine);
    grain->end1 = e1;
    grain->end2 = e2;
    e1->SetPosition(0, {2100, 2000});   // exactly 1 mm: not graded
    e1->SetPosition(2, {2101, 2000});   // beyond 1 mm: graded
    f.pattern->SetSizeAlignment(1, f.a, f.a);
    EXPECT_EQ(e1->GetPosition(0), CPoint(2100, 2000));
    EXPECT_EQ(e1->GetPosition(2), CPoint(2101, 2000) - (CPoint(1000, 1000) + CPoint(1000, -1000) + CPoint(-200, 700)));
}

TEST(SizeAlignment, FreshAlignmentPointsAreCentredOnTheBaseOutline) {
    AlignFixture f;
    TestElement* outline = AddElement(f.pattern.get(), kOutline);
    outline->outline = {{0, 0}, {4000, 0}, {4000, 6000}, {0, 6000}};
    f.pattern->SetSizeAlignment(1, f.a, f.a);
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    f.pattern->GetAlignmentPoints(a1, a2);
    CPoint mid;
    mid.x = (a1->GetPosition(1).x + a2->GetPosition(1).x) / 2;
    mid.y = (a1->GetPosition(1).y + a2->GetPosition(1).y) / 2;
    EXPECT_EQ(mid, CPoint(2000, 3000));
}

TEST(SizeAlignment, MissingSecondPointIsRebuiltFromTheFirst) {
    auto style = MakeStyle(2);
    CGPattern pattern(style.get());
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern.GetAlignmentPoints(a1, a2);
    a1->SetPosition(1, {70, 80});
    pattern.ResetAlignmentPoints(0, 1);
    CGDPoint *n1 = nullptr, *n2 = nullptr;
    pattern.GetAlignmentPoints(n1, n2);
    EXPECT_EQ(n1, a1);
    EXPECT_NE(n2, a2);
    EXPECT_EQ(n2->GetPosition(1), CPoint(70, 80 + 2000 * 100));
    EXPECT_EQ(pattern.GetDesignElementCount(), 3);   // the old point stays, hidden
    EXPECT_EQ(pattern.GetDesignElementAt(0), n2);      // new points go first
}

}  // namespace
