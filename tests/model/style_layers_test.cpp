// Curve sections between crossings, whole-layer drawing and the guards of
// the style's view scale and resolution.
#include <gtest/gtest.h>

#include <cmath>

#include "test_kinds.h"

namespace {

struct SectionFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(1);
    TestCurve* curve = nullptr;

    SectionFixture() {
        curve = AddCurve(style.get(), {AddPoint(style.get(), {0, 0}), AddPoint(style.get(), {5000, 0}),
                                       AddPoint(style.get(), {10000, 0})});
    }
    TestCurve* Crossing(int x, int shown = 1) {
        return AddCurve(style.get(), {AddPoint(style.get(), {x, -1000}), AddPoint(style.get(), {x, 1000})}, shown);
    }
};

TEST(CurveSection, RunsBetweenTheCrossingsAroundThePick) {
    SectionFixture f;
    f.Crossing(2000);
    f.Crossing(7000);
    f.Crossing(4500, 0);   // hidden curves do not cut
    CPoint picked;
    CPointList section;
    double before = 0, after = 0;
    ASSERT_EQ(f.style->GetCurveSectionAt(f.curve, {4000, 30}, 50, picked, section, before, after), 1);
    EXPECT_EQ(picked, CPoint(4000, 0));
    EXPECT_EQ(section, (CPointList{{2000, 0}, {4000, 0}, {5000, 0}, {7000, 0}}));
    EXPECT_DOUBLE_EQ(before, 2000);
    EXPECT_DOUBLE_EQ(after, 3000);
}

TEST(CurveSection, WithoutCrossingsTheWholeCurve) {
    SectionFixture f;
    CPoint picked;
    CPointList section;
    double before = 0, after = 0;
    ASSERT_EQ(f.style->GetCurveSectionAt(f.curve, {6000, -20}, 50, picked, section, before, after), 1);
    EXPECT_EQ(section, (CPointList{{0, 0}, {5000, 0}, {6000, 0}, {10000, 0}}));
    EXPECT_DOUBLE_EQ(before, 6000);
    EXPECT_DOUBLE_EQ(after, 4000);
    EXPECT_EQ(f.style->GetCurveSectionAt(f.curve, {6000, 200}, 50, picked, section, before, after), 0);
}

TEST(CurveSection, OnAPieceTheSizesAssistantLinesCut) {
    auto style = MakeStyle(2);
    CGPattern pattern(style.get());
    auto line = [&](CPoint a, CPoint b, int size) {
        TestCurve* curve = AddCurve(&pattern, {AddPoint(&pattern, a), AddPoint(&pattern, b)});
        AddElement(&pattern, kAssistantLine, size)->designElement = curve;
        return curve;
    };
    TestCurve* c = line({0, 0}, {10000, 0}, -1);
    line({3000, -500}, {3000, 500}, 0);   // cuts in size 0 only
    CPoint picked;
    CPointList section;
    double before = 0, after = 0;
    ASSERT_TRUE(pattern.GetLineSegmentAt(0, c, {5000, 10}, 20, picked, section, before, after));
    EXPECT_EQ(section, (CPointList{{3000, 0}, {5000, 0}, {10000, 0}}));
    EXPECT_DOUBLE_EQ(before, 2000);
    ASSERT_TRUE(pattern.GetLineSegmentAt(1, c, {0, 0}, 20, picked, section, before, after));
    EXPECT_EQ(section, (CPointList{{0, 0}, {10000, 0}}));
    EXPECT_DOUBLE_EQ(before, 0);
    EXPECT_DOUBLE_EQ(after, 10000);
}

TEST(StyleLayers, DesignDrawsVisibleElementsAtTheBaseSize) {
    auto style = MakeStyle(3);
    style->SetBaseSize(2);
    CGDPoint* a = AddPoint(style.get(), {0, 0});
    CGDPoint* b = AddPoint(style.get(), {10, 0});
    TestCurve* shown = AddCurve(style.get(), {a, b});
    TestCurve* hidden = AddCurve(style.get(), {a, b}, 0);
    style->DrawDesign(nullptr, 4.0, {7, 8});
    EXPECT_EQ(shown->drawnSizes, std::vector<int>{2});
    EXPECT_TRUE(hidden->drawnSizes.empty());
    EXPECT_EQ(style->GetViewScale(), 4.0);
    EXPECT_EQ(style->GetViewOrigin(), CPoint(7, 8));
}

TEST(StyleLayers, WorkAreaDrawsShownSizesBaseLastThenTheShownShadow) {
    auto style = MakeStyle(3);
    style->SetBaseSize(1);
    style->GetSize(2)->SetShown(0);
    CGPattern* source = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* shadow = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* listed = style->AddPattern(std::make_unique<CGPattern>(style.get()));   // not in the work area
    TestElement* a = AddElement(source, kOutline);
    TestElement* b = AddElement(shadow, kOutline);
    TestElement* c = AddElement(listed, kOutline);
    source->SetInWorkArea(1);
    shadow->SetInWorkArea(1);
    source->SetLinkedTwin(0, shadow);
    shadow->SetLinkedTwin(1, source);
    style->DrawWorkAreaPatterns(nullptr, 1.0, {});
    EXPECT_EQ(a->drawnSizes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(b->drawnSizes.empty());   // a shadow is drawn only while shown
    EXPECT_TRUE(c->drawnSizes.empty());
    source->SetShadow(1);
    style->DrawWorkAreaPatterns(nullptr, 1.0, {});
    EXPECT_EQ(b->drawnSizes, std::vector<int>{1});
}

TEST(StyleGuards, UnusableScaleAndResolutionAreRefused) {
    auto style = MakeStyle(1);
    style->SetViewTransform(2.0, {10, 20});
    for (double bad : {0.0, -1.0}) {
        style->SetViewScale(bad);
        EXPECT_EQ(style->GetViewScale(), 2.0);
    }
    EXPECT_EQ(style->ModelToView({14, 20}), CPoint(2, 0));
    style->AddSizeTableRow("Chest")->SetValue(0, 9600);
    style->ChangeUnitsPerMM(0);
    EXPECT_EQ(style->GetUnitsPerMM(), 100);
    int value = 0;
    style->GetSizeTableValue("Chest", 0, value);
    EXPECT_EQ(value, 9600);
}

}  // namespace

namespace {

TEST(StylePicking, CurveCrossingNearestToThePickOfVisibleCurves) {
    auto style = MakeStyle(1);
    TestCurve* across = AddCurve(style.get(), {AddPoint(style.get(), {0, 0}), AddPoint(style.get(), {1000, 0})});
    TestCurve* down = AddCurve(style.get(), {AddPoint(style.get(), {400, -500}), AddPoint(style.get(), {400, 500})});
    AddCurve(style.get(), {AddPoint(style.get(), {410, -500}), AddPoint(style.get(), {410, 500})}, 0);   // hidden
    CGDPPrimitive *a = nullptr, *b = nullptr;
    CPoint crossing;
    double distance = 0;
    ASSERT_EQ(style->FindCurveCrossingAt({408, 3}, 20, a, b, crossing, distance), 1);
    EXPECT_EQ(a, across);
    EXPECT_EQ(b, down);
    EXPECT_EQ(crossing, CPoint(400, 0));
    EXPECT_EQ(style->FindCurveCrossingAt({700, 3}, 20, a, b, crossing, distance), 0);
    CGDPPrimitive* other = nullptr;
    ASSERT_EQ(style->FindCurveCrossingOn(down, {401, 1}, 20, other, crossing, distance), 1);
    EXPECT_EQ(other, across);
}

TEST(StylePicking, OfEquallyNearPiecesTheLaterWins) {
    auto style = MakeStyle(1);
    std::vector<CGPattern*> pieces;
    for (int i = 0; i < 3; ++i) {
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        AddElement(p, kOutline)->outline = {{0, 0}, {100, 0}, {100, 100}};
        p->SetPlacement(i < 2, {}, {}, 0.0);   // the third stays in the piece list
        pieces.push_back(p);
    }
    CGPCtrlPoint* part = nullptr;
    CGPattern* pattern = nullptr;
    CGPPrimitive* element = nullptr;
    double distance = 0;
    ASSERT_EQ(style->FindPatternCurveAt({100, 98}, 5, part, pattern, element, distance), 1);
    EXPECT_EQ(pattern, pieces[1]);
    EXPECT_DOUBLE_EQ(distance, 2.0);
    EXPECT_EQ(style->FindPatternCurveAt({50, 50}, 5, part, pattern, element, distance), 0);
}

}  // namespace

namespace {

// A horizontal guide line at height y.
class TestGuideLine : public CGDPPrimitive {
public:
    TestGuideLine(CGStyle* style, int y, int shown) : CGDPPrimitive(style, kDesignGuideLine, 0, shown), m_y(y) {}
    int HitTest(CPoint p, double tolerance, int, CPoint& hit, double& distance) override {
        distance = std::abs(p.y - m_y);
        hit = CPoint(p.x, m_y);
        return distance <= tolerance;
    }

private:
    int m_y;
};

// A text whose box is given.
class TestText : public CGDPPrimitive {
public:
    TestText(CGStyle* style, CRect box) : CGDPPrimitive(style, kDesignText, 0, 1), m_box(box) {}
    bool ContainsPoint(int x, int y) override { return m_box.PtInRect(CPoint(x, y)); }

private:
    CRect m_box;
};

TEST(StylePicking, PointsAndCurvesFirstThenTextsThenGuideLinesEvenHidden) {
    auto style = MakeStyle(1);
    auto ownedText = std::make_unique<TestText>(style.get(), CRect(0, 0, 100, 100));
    auto ownedGuide = std::make_unique<TestGuideLine>(style.get(), 500, 0);   // hidden
    CGDPPrimitive* text = ownedText.get();
    CGDPPrimitive* guide = ownedGuide.get();
    style->AddDesignElement(std::move(ownedText));
    style->AddDesignElement(std::move(ownedGuide));
    CGDPoint* far = AddPoint(style.get(), {1000, 1000});
    struct Case { CPoint p; int mask; CGDPPrimitive* expected; };
    const Case cases[] = {
        {{50, 50}, -1, text},          // the far point is nearest but beyond the tolerance
        {{700, 503}, -1, guide},
        {{700, 503}, kDesignPoint, nullptr},
        {{1001, 1000}, -1, far},
    };
    for (const Case& c : cases) {
        CGDPPrimitive* element = nullptr;
        CPoint hit;
        double distance = 0;
        const int found = style->FindDesignElementAt(c.p, 5.0, c.mask, element, hit, distance);
        EXPECT_EQ(found, c.expected != nullptr) << c.p.x << "," << c.p.y;
        if (c.expected) {
            EXPECT_EQ(element, c.expected) << c.p.x << "," << c.p.y;
        }
    }
}

}  // namespace
