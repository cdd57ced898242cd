// Picking on a piece and the regeneration of its grain line.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/polylines.h"
#include "model/model_state.h"
#include "test_kinds.h"

namespace {

CPointList PickRect(int l, int t, int r, int b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }

std::unique_ptr<CGPPrimitive> MakeTestGrainLine(CGPattern* pattern, CGDPPrimitive* e1, CGDPPrimitive* e2) {
    auto line = std::make_unique<TestElement>(pattern, kGrainLine);
    line->end1 = e1;
    line->end2 = e2;
    return line;
}

struct PickGrainFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    std::unique_ptr<CGPattern> pattern = std::make_unique<CGPattern>(style.get());
    TestElement* outline = AddElement(pattern.get(), kOutline);

    PickGrainFixture() { CGPattern::SetGrainLineMaker(MakeTestGrainLine); }
    ~PickGrainFixture() { CGPattern::SetGrainLineMaker(nullptr); }

    CGPPrimitive* Grain(int size) const {
        CGPPrimitive* g = nullptr;
        pattern->FindSizeElementByType(size, kGrainLine, g);
        return g;
    }
    static CPoint End(CGPPrimitive* g, int which, int size) {
        CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
        g->GetEndElements(e1, e2);
        return static_cast<CGDPoint*>(which == 1 ? e1 : e2)->GetPosition(size);
    }
};

TEST(GrainLine, ResetCentresAFractionOfTheWidthAlongTheAngle) {
    PickGrainFixture f;
    // 200 mm wide in size 0; 10 mm in size 1, where 0.618 of it is too short.
    f.outline->perSize = {PickRect(0, 0, 20000, 8000), PickRect(0, 0, 1000, 400)};
    f.pattern->ResetGrainLine(0.0, 0.618);
    CGPPrimitive* g = f.Grain(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(f.Grain(1), g);   // one grain line shared by every size
    const CPoint s0 = PickGrainFixture::End(g, 1, 0), e0 = PickGrainFixture::End(g, 2, 0);
    // The line runs through the centre of the outline's rectangle, whose
    // right and bottom edges lie one unit outside the points.
    EXPECT_EQ(s0, CPoint(10000 - 6180, 4001));
    EXPECT_EQ(e0, CPoint(10000 + 6180, 4001));
    EXPECT_EQ(Distance(PickGrainFixture::End(g, 1, 1), PickGrainFixture::End(g, 2, 1)), 1000);   // at least 10 mm
}

TEST(GrainLine, ResetKeepsOnlyTheFirstSizesGrainLine) {
    PickGrainFixture f;
    f.outline->outline = PickRect(0, 0, 10000, 10000);
    CGDPoint* a = AddPoint(f.pattern.get(), {0, 0});
    CGDPoint* b = AddPoint(f.pattern.get(), {0, 1});
    TestElement* first = AddElement(f.pattern.get(), kGrainLine, 0);
    first->end1 = a;
    first->end2 = b;
    TestElement* second = AddElement(f.pattern.get(), kGrainLine, 1);
    second->end1 = a;
    second->end2 = b;
    f.pattern->ResetGrainLine(std::atan2(1.0, 0.0), 0.5);   // vertical
    EXPECT_EQ(f.Grain(0), first);
    EXPECT_EQ(f.Grain(1), first);
    EXPECT_EQ(f.pattern->GetElementIndex(second), -1);
    EXPECT_EQ(PickGrainFixture::End(first, 1, 1), CPoint(5001, 2500));
    EXPECT_EQ(PickGrainFixture::End(first, 2, 1), CPoint(5001, 7500));
}

TEST(PiecePicking, ToleranceIsInclusiveAndTheSizeRectangleGates) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    CGDPoint* corner = AddPoint(&pattern, {1000, 1000});
    TestElement* outline = AddElement(&pattern, kOutline);
    outline->outline = PickRect(0, 0, 1000, 1000);
    outline->refs = {corner};
    struct Case { CPoint p; double tolerance; bool found; };
    const Case cases[] = {
        {{1000, 1030}, 30.0, true},    // exactly the tolerance away
        {{1000, 1031}, 30.0, false},
        {{1040, 1000}, 30.0, false},   // beyond the enlarged size rectangle
    };
    for (const Case& c : cases) {
        CGDPPrimitive* point = nullptr;
        CGPPrimitive* element = nullptr;
        double distance = -1;
        EXPECT_EQ(pattern.FindNearestDesignPoint(0, c.p, c.tolerance, kOutline, point, element, distance), c.found)
            << c.p.x << "," << c.p.y;
        if (c.found) {
            EXPECT_EQ(point, corner);
            EXPECT_EQ(element, outline);
            EXPECT_DOUBLE_EQ(distance, 30.0);
        }
    }
}

}  // namespace

namespace {

TEST(PiecePicking, NearestCrossingOfAssistantLinesUnderTheirSwitches) {
    struct Case { int lines, tempLines; bool temporary; bool found; };
    const Case cases[] = {
        {1, 1, false, true},
        {0, 1, false, false},   // assistant lines hidden
        {0, 1, true, true},     // a temporary line follows only its own switch
        {1, 0, true, false},
    };
    CModelSettings& settings = ModelSettings();
    const CModelSettings saved = settings;
    for (const Case& c : cases) {
        auto style = MakeStyle(1);
        CGPattern pattern(style.get());
        TestElement* u = AddElement(&pattern, kAssistantLine);
        u->outline = {{0, 0}, {100, 0}, {100, 10}, {0, 10}};
        u->temporary = c.temporary;
        TestElement* across = AddElement(&pattern, kAssistantLine);
        across->outline = {{50, -10}, {50, 20}};
        across->temporary = c.temporary;
        settings.showAssistantLines = c.lines;
        settings.showTempAssistantLines = c.tempLines;
        CPoint crossing;
        double distance = 0;
        CGPPrimitive *e1 = nullptr, *e2 = nullptr;
        EXPECT_EQ(pattern.FindNearestIntersection(0, {52, 8}, 5, crossing, distance, e1, e2), c.found);
        if (c.found) {
            EXPECT_EQ(crossing, CPoint(50, 10));   // the nearer of the two crossings
            EXPECT_EQ(e1, u);
            EXPECT_EQ(e2, across);
        }
    }
    settings = saved;
}

}  // namespace

namespace {

TEST(PiecePicking, NearestCrossingWithAGivenLine) {
    CModelSettings& settings = ModelSettings();
    const CModelSettings saved = settings;
    settings.showAssistantLines = 1;
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    TestElement* along = AddElement(&pattern, kAssistantLine);
    along->outline = {{0, 0}, {100, 0}};
    TestElement* left = AddElement(&pattern, kAssistantLine);
    left->outline = {{40, -10}, {40, 10}};
    TestElement* right = AddElement(&pattern, kAssistantLine);
    right->outline = {{60, -10}, {60, 10}};
    struct Case { CPoint pick; double tolerance; bool found; CPoint crossing; CGPPrimitive* other; };
    const Case cases[] = {
        {{55, 2}, 10, true, {60, 0}, right},
        {{43, -1}, 10, true, {40, 0}, left},
        {{50, 2}, 5, false, {}, nullptr},   // both crossings lie 10 away
    };
    for (const Case& c : cases) {
        CPoint crossing;
        double distance = 0;
        CGPPrimitive* other = nullptr;
        ASSERT_EQ(pattern.FindNearestIntersectionWith(0, along->outline, along, c.pick, c.tolerance, crossing,
                                                      distance, other), c.found);
        if (!c.found) continue;
        EXPECT_EQ(crossing, c.crossing);
        EXPECT_EQ(other, c.other);
        EXPECT_DOUBLE_EQ(distance, std::hypot(c.pick.x - c.crossing.x, c.pick.y - c.crossing.y));
    }
    settings = saved;
}

}  // namespace
