// The corner tool: where two lines meet and which parts stay (a table over
// the geometry), then the tool on the style, on a piece and from a hand-over.
#include <gtest/gtest.h>

#include "model/marks/assistant_line.h"
#include "tools/draw/corner_geometry.h"
#include "tools/draw/corner_tool.h"
#include "../tool_harness.h"

namespace {

struct CornerCase {
    const char* name;
    CPointList p1;
    CPoint s1;
    CPointList p2;
    CPoint s2;
    bool ok;
    CPoint corner;
    CPointList leg1, leg2;
};

struct CornerFixture : CToolHarness {
    CTCorner* corner = Use<CTCorner>();
};

}  // namespace

TEST(CornerGeometry, TableOfMeetings) {
    const CornerCase cases[] = {
        {"crossing: each keeps its clicked side", {{0, 0}, {2000, 0}}, {300, 0}, {{1000, -1000}, {1000, 1000}},
         {1000, 600}, true, {1000, 0}, {{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}},
        {"several crossings: the one nearest the second click",
         {{0, 0}, {1000, 1000}, {2000, 0}, {3000, 1000}}, {200, 200}, {{0, 500}, {3000, 500}}, {2400, 500}, true,
         {2500, 500}, {{0, 0}, {2500, 500}}, {{0, 500}, {2500, 500}}},
        {"near end of line 1 reaches line 2", {{0, 0}, {800, 0}}, {700, 0}, {{1000, -1000}, {1000, 1000}},
         {1000, 500}, true, {1000, 0}, {{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}},
        {"near end of line 2 reaches line 1", {{0, 0}, {2000, 0}}, {1500, 0}, {{1000, 1000}, {1000, 300}},
         {1000, 400}, true, {1000, 0}, {{1000, 0}, {2000, 0}}, {{1000, 1000}, {1000, 0}}},
        {"neither reaches: both near ends extended", {{0, 0}, {800, 0}}, {700, 0}, {{1000, 1000}, {1000, 200}},
         {1000, 300}, true, {1000, 0}, {{0, 0}, {1000, 0}}, {{1000, 1000}, {1000, 0}}},
        {"parallel lines never meet", {{0, 0}, {800, 0}}, {700, 0}, {{0, 100}, {800, 100}}, {700, 100}, false,
         {}, {}, {}},
        {"a line of one point", {{5, 5}}, {5, 5}, {{0, 100}, {800, 100}}, {700, 100}, false, {}, {}, {}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCornerLegs legs;
        EXPECT_EQ(ComputeCornerLegs(10, c.p1, c.s1, c.p2, c.s2, legs), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(legs.leg1.empty() && legs.leg2.empty());
            continue;
        }
        // The legs by their ends (the click point may stay a vertex).
        EXPECT_EQ(legs.corner, c.corner);
        ASSERT_GE(legs.leg1.size(), 2u);
        ASSERT_GE(legs.leg2.size(), 2u);
        EXPECT_EQ((CPointList{legs.leg1.front(), legs.leg1.back()}), c.leg1);
        EXPECT_EQ((CPointList{legs.leg2.front(), legs.leg2.back()}), c.leg2);
    }
}

TEST(CornerGeometry, ThePressChoosesTheTwoArmsAroundItsAngle) {
    const CPointList across = {{-1000, 0}, {1000, 0}}, up = {{0, -1000}, {0, 1000}};
    struct {
        CPoint choice;
        CPointList leg1, leg2;
    } quadrants[] = {
        {{300, 300}, {{0, 0}, {1000, 0}}, {{0, 0}, {0, 1000}}},
        {{-300, 300}, {{-1000, 0}, {0, 0}}, {{0, 0}, {0, 1000}}},
        {{-300, -300}, {{-1000, 0}, {0, 0}}, {{0, -1000}, {0, 0}}},
        {{300, -300}, {{0, 0}, {1000, 0}}, {{0, -1000}, {0, 0}}},
    };
    for (const auto& q : quadrants) {
        CCornerLegs legs;
        ASSERT_TRUE(ChooseCornerArms(10, across, up, q.choice, legs));
        EXPECT_EQ(legs.corner, CPoint(0, 0));
        EXPECT_EQ(legs.leg1, q.leg1);
        EXPECT_EQ(legs.leg2, q.leg2);
    }
    // Two lines meeting at an end: the outer angle holds no sector.
    CCornerLegs legs;
    const CPointList a = {{0, 0}, {1000, 0}}, b = {{0, 0}, {0, 1000}};
    EXPECT_TRUE(ChooseCornerArms(10, a, b, {300, 300}, legs));
    EXPECT_FALSE(ChooseCornerArms(10, a, b, {-300, -300}, legs));
}

TEST(CornerTool, TwoClickedLinesBecomeTwoTrimmedLinesInOneUndoStep) {
    CornerFixture f;
    CGDCurve* a = f.AddLine({0, 0}, {2000, 0});
    CGDCurve* b = f.AddLine({1000, -1000}, {1000, 1000});
    f.Click({300, 0});
    EXPECT_EQ(f.corner->GetStep(), 1);
    EXPECT_EQ(f.corner->CanUndoStep(), 1);
    f.Click({1000, 600});
    const auto curves = f.Curves();
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_TRUE(std::find(curves.begin(), curves.end(), a) == curves.end());
    EXPECT_TRUE(std::find(curves.begin(), curves.end(), b) == curves.end());
    EXPECT_EQ(CToolHarness::CtrlPositions(curves[0], 0), (std::vector<CPoint>{{0, 0}, {1000, 0}}));
    EXPECT_EQ(CToolHarness::CtrlPositions(curves[1], 0), (std::vector<CPoint>{{1000, 0}, {1000, 1000}}));
    EXPECT_EQ(curves[0]->IsVisible(), 1);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.corner->GetStep(), 0);
}

TEST(CornerTool, TheSameLineTwiceOrAClickOnNothingStartsOverUnchanged) {
    CornerFixture f;
    f.AddLine({0, 0}, {2000, 0});
    f.AddLine({1000, -1000}, {1000, 1000});
    const int before = f.style->GetDesignElementCount();
    f.Click({300, 0});
    f.Click({1500, 0});   // the first line again
    EXPECT_EQ(f.corner->GetStep(), 0);
    f.Click({300, 0});
    f.Click({5000, 5000});   // nothing there
    EXPECT_EQ(f.corner->GetStep(), 0);
    f.Click({300, 0});
    f.corner->UndoStep();
    EXPECT_EQ(f.corner->GetStep(), 0);
    f.Click({300, 0});
    f.Esc();
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(CornerTool, AHandOverOfTwoLinesLetsThePressChooseTheAngle) {
    CornerFixture f;
    f.AddLine({-1000, 0}, {1000, 0});
    f.AddLine({0, -1000}, {0, 1000});
    CPickResult first, second;
    first.m_nKind = second.m_nKind = kPickDesignElement;
    first.m_pElement = f.Curves()[0];
    second.m_pElement = f.Curves()[1];
    f.corner->SetLines(first, second);
    EXPECT_EQ(f.corner->GetStep(), 2);
    f.Click({-300, -300});
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0), (std::vector<CPoint>{{-1000, 0}, {0, 0}}));
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{0, -1000}, {0, 0}}));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(CornerTool, OnAPieceTheInternalLinesShowTheNewCurvesAndEverySizeGetsItsCorner) {
    CornerFixture f;
    CGPattern* piece = f.AddPiece(4000, 4000, CPoint(6000, 0), 0.0);
    auto addLine = [&](std::vector<CPoint> at, CPoint shift) {
        auto curve = std::make_unique<CGDCurve>(piece, RGB(0, 0, 0), 0);
        CtrlPointOwnedList list;
        for (CPoint p : at) {
            auto point = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 0);
            point->SetPosition(0, p);
            point->SetPosition(1, p + shift);
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = point.get();
            cp->isGradePoint = 1;
            piece->AddDesignElement(std::move(point));
            list.push_back(std::move(cp));
        }
        curve->SetCtrlPoints(std::move(list));
        CGDCurve* raw = curve.get();
        piece->AddDesignElement(std::move(curve));
        raw->Recalc();
        CGPPrimitive* line = piece->AddElement(std::make_unique<CGPAssistantLine>(piece, raw));
        piece->AddSizeElement(-1, line);
        piece->NotifyElementChanged(line, 1);
        return static_cast<CGPAssistantLine*>(line);
    };
    // In size 1 the horizontal line lies 100 lower and the vertical 200 to the right.
    // The horizontal line has an inner grade point left of the corner.
    CGPAssistantLine* h = addLine({{500, 1000}, {1200, 1000}, {3500, 1000}}, {0, 100});
    CGPAssistantLine* v = addLine({{2000, 500}, {2000, 3500}}, {200, 0});
    f.ClickView(f.ViewOnPiece(piece, {800, 1000}));
    f.ClickView(f.ViewOnPiece(piece, {2000, 3000}));
    auto* hc = static_cast<CGDCurve*>(h->GetDesignCurve());
    auto* vc = static_cast<CGDCurve*>(v->GetDesignCurve());
    const auto kept = CToolHarness::CtrlPositions(hc, 0);
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept.front(), CPoint(500, 1000));
    EXPECT_EQ(kept.back(), CPoint(2000, 1000));
    CGDCtrlPoint* inner = nullptr;
    double gap = 0;
    ASSERT_TRUE(hc->FindCtrlPointNear({1200, 1000}, 1, 0, inner, gap));
    EXPECT_EQ(inner->isGradePoint, 1);
    EXPECT_EQ(inner->designPoint->GetPosition(1), CPoint(1200, 1100));
    EXPECT_EQ(CToolHarness::CtrlPositions(vc, 0), (std::vector<CPoint>{{2000, 1000}, {2000, 3500}}));
    EXPECT_EQ(CToolHarness::CtrlPositions(hc, 1).back(), CPoint(2200, 1100));
    EXPECT_EQ(CToolHarness::CtrlPositions(vc, 1)[0], CPoint(2200, 1100));
    EXPECT_EQ(f.UndoSteps(), 1);
}
