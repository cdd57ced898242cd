#include <gtest/gtest.h>

#include <cmath>

#include "test_kinds.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

TEST(Pattern, NewPatternOfThreeSizes) {
    auto style = MakeStyle(3);
    CGPattern pattern(style.get());
    ASSERT_EQ(pattern.GetMaterials().size(), 1u);
    EXPECT_EQ(pattern.GetMaterials()[0].pieceCounts, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(pattern.GetMaterials()[0].secondCounts, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pattern.GetSizeCount(), 3);
    EXPECT_EQ(pattern.GetSizeElementCount(2), 0);
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern.GetAlignmentPoints(a1, a2);
    ASSERT_TRUE(a1 && a2);
    EXPECT_EQ(a1->IsVisible(), 0);
    EXPECT_EQ(a2->GetPosition(2), CPoint(0, 2000 * 100));
    EXPECT_EQ(pattern.GetDesignElementCount(), 2);
    EXPECT_EQ(pattern.GetPieceCount(1), 1);
    EXPECT_EQ(pattern.HasUniformPieceCounts(), 1);
    pattern.GetMaterials()[0].pieceCounts[1] = 2;
    EXPECT_EQ(pattern.HasUniformPieceCounts(), 0);
}

TEST(Pattern, MaterialAssignmentKeepsCountsConsistent) {
    CPatternMaterial source;
    source.pieceCounts = {-1, 4, 3};
    source.secondCounts = {0, 5, 1};
    CPatternMaterial copy;
    copy = source;
    EXPECT_EQ(copy.pieceCounts, (std::vector<int>{0, 4, 3}));
    EXPECT_EQ(copy.secondCounts, (std::vector<int>{0, 2, 1}));
    source.secondCounts.clear();
    copy = source;
    EXPECT_EQ(copy.secondCounts, (std::vector<int>{0, 2, 2}));
}

TEST(Pattern, SymmetryDisplayRefreshesOnlyOnChange) {
    auto style = MakeStyle(2);
    CGPattern pattern(style.get());
    TestElement* outline = AddElement(&pattern, kOutline);
    const int before = outline->changeCount;
    pattern.SetSymmetryDisplay(0, 1, 0);   // the stored values
    EXPECT_EQ(outline->changeCount, before);
    pattern.SetSymmetryDisplay(1, 1, 0);
    EXPECT_GT(outline->changeCount, before);
    int unfolded = 0, shown = 0, size = 0;
    pattern.GetSymmetryDisplay(unfolded, shown, size);
    EXPECT_EQ(unfolded, 1);
}

TEST(Pattern, MirrorAboutSymmetryAxis) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    CGDPoint* p1 = AddPoint(&pattern, CPoint(0, 0));
    CGDPoint* p2 = AddPoint(&pattern, CPoint(0, 100));
    EXPECT_EQ(pattern.MirrorAboutSymmetryAxis(0, CPoint(5, 5)), CPoint(5, 5));   // no axis
    pattern.SetSymmetryAxis(p1, p2);
    EXPECT_EQ(pattern.IsSymmetric(), 1);
    EXPECT_EQ(pattern.MirrorAboutSymmetryAxis(0, CPoint(5, 7)), CPoint(-5, 7));
}

// ---- Placement and mapping ----

struct MappingCase {
    double scale;
    CPoint offset, centre;
    double angle;
    CPoint pattern, view;
};

class PlacementMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PlacementMapping, ViewAndPatternPointsCorrespond) {
    const MappingCase c = GetParam();
    auto style = MakeStyle(1);
    style->SetViewScale(c.scale);
    CGPattern pattern(style.get());
    pattern.SetPlacement(1, c.offset, c.centre, c.angle);
    EXPECT_EQ(pattern.PatternToView(c.pattern), c.view);
    EXPECT_EQ(pattern.ViewToPattern(c.view), c.pattern);
}

INSTANTIATE_TEST_SUITE_P(Table, PlacementMapping,
                         ::testing::Values(MappingCase{2.0, {100, 200}, {0, 0}, 0.0, {120, 240}, {10, 20}},
                                           MappingCase{1.0, {0, 0}, {0, 0}, kHalfPi, {10, 0}, {0, 10}},
                                           MappingCase{1.0, {0, 0}, {0, 0}, 0.0, {-7, 3}, {-7, 3}}));

TEST(PatternPlacement, HalfwayViewPointRoundsAwayFromZero) {
    auto style = MakeStyle(1);
    style->SetViewScale(2.0);
    CGPattern pattern(style.get());
    EXPECT_EQ(pattern.PatternToView(CPoint(5, -5)), CPoint(3, -3));
}

TEST(PatternPlacement, RotatedRoundTripWithinOneUnit) {
    auto style = MakeStyle(1);
    style->SetViewTransform(3.7, CPoint(-250, 400));
    CGPattern pattern(style.get());
    pattern.SetPlacement(1, CPoint(1234, -567), CPoint(300, 800), 0.7853981);
    for (CPoint view : {CPoint(0, 0), CPoint(17, -40), CPoint(640, 480), CPoint(-333, 91)}) {
        const CPoint back = pattern.PatternToView(pattern.ViewToPattern(view));
        EXPECT_LE(std::abs(back.x - view.x), 1) << view.x << "," << view.y;
        EXPECT_LE(std::abs(back.y - view.y), 1) << view.x << "," << view.y;
    }
    for (CPoint p : {CPoint(0, 0), CPoint(5000, -2000), CPoint(-77, 13)}) {
        const CPoint back = pattern.ModelToPattern(pattern.PatternToModel(p));
        EXPECT_LE(std::abs(back.x - p.x), 1);
        EXPECT_LE(std::abs(back.y - p.y), 1);
        // The model point is where the style draws the same view point.
        const CPoint viaModel = style->ModelToView(pattern.PatternToModel(p));
        const CPoint direct = pattern.PatternToView(p);
        EXPECT_LE(std::abs(viaModel.x - direct.x), 1);
        EXPECT_LE(std::abs(viaModel.y - direct.y), 1);
    }
}

TEST(PatternPlacement, VectorsIgnoreScaleAndOffset) {
    auto style = MakeStyle(1);
    style->SetViewScale(5.0);
    CGPattern pattern(style.get());
    pattern.SetPlacement(1, CPoint(99, 99), CPoint(7, 7), 0.0);
    EXPECT_EQ(pattern.ViewVectorToPatternPt(10, -4), CPoint(10, -4));
    pattern.SetPlacement(1, CPoint(99, 99), CPoint(7, 7), kHalfPi);
    EXPECT_EQ(pattern.PatternVectorToViewPt(10, 0), CPoint(0, 10));
    EXPECT_EQ(pattern.ViewVectorToPatternPt(0, 10), CPoint(10, 0));
}

TEST(PatternPlacement, SourcePassesPlacementToShadowOnly) {
    auto style = MakeStyle(1);
    CGPattern* source = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* shadow = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    source->SetLinkedTwin(0, shadow);
    shadow->SetLinkedTwin(1, source);
    source->SetPlacement(1, CPoint(10, 20), CPoint(1, 2), 0.25);
    int flag = 0;
    CPoint offset, centre;
    double angle = 0;
    shadow->GetPlacement(flag, offset, centre, angle);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(offset, CPoint(10, 20));
    EXPECT_DOUBLE_EQ(angle, 0.25);
    shadow->SetPlacement(0, CPoint(-1, -1), CPoint(), 0);
    EXPECT_EQ(source->GetPlacementOffset(), CPoint(10, 20));
}

TEST(PatternPlacement, ShadowViewRectShiftsOnlyWhileShown) {
    class Placed : public TestElement {
    public:
        using TestElement::TestElement;
        CRect CalcPlacedRect(int, int, int, double, double, int sx, int sy) override {
            return CRect(10 - sx, 10 - sy, 20 - sx, 20 - sy);
        }
    };
    auto style = MakeStyle(1);
    CGPattern* source = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* shadow = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    source->SetLinkedTwin(0, shadow);
    shadow->SetLinkedTwin(1, source);
    shadow->AddSizeElement(0, shadow->AddElement(std::make_unique<Placed>(shadow, kOutline)));
    source->SetPlacement(1, CPoint(5, 5), CPoint(), 0);
    EXPECT_EQ(shadow->GetSizeViewRect(0), CRect(10, 10, 20, 20));
    source->SetShadow(1);
    shadow->RefreshSize(-1);
    EXPECT_EQ(shadow->GetSizeViewRect(0), CRect(5, 5, 15, 15));
}

TEST(PatternPlacement, MemorySlots) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    int flag = 9;
    CPoint offset(1, 1), centre(1, 1);
    double angle = 9;
    EXPECT_EQ(pattern.GetPlacementMemory(3, flag, offset, centre, angle), 0);
    EXPECT_EQ(offset, CPoint());
    EXPECT_DOUBLE_EQ(angle, 0.0);
    pattern.StorePlacementMemory(3, 1, CPoint(4, 5), CPoint(6, 7), 1.5);
    EXPECT_EQ(pattern.GetPlacementMemory(3, flag, offset, centre, angle), 1);
    EXPECT_EQ(centre, CPoint(6, 7));
    EXPECT_EQ(pattern.GetPlacementMemory(7, flag, offset, centre, angle), 0);
}

}  // namespace
