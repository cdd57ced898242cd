#include "tools/base/grade_point_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/marks/assistant_line.h"
#include "tests/tools/base/helper_fixture.h"

namespace {

// A piece with an outline of eight grade points around a square and an
// open internal line of four grade points.
struct GradeRunFixture {
    std::unique_ptr<CGStyle> style = MakeHelperStyle(2);
    CGPattern* piece = nullptr;
    CGPPrimitive* outline = nullptr;
    CCtrlPointPtrs ring;
    CGPPrimitive* line = nullptr;
    CtrlPointList linePoints;

    GradeRunFixture() {
        piece = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        piece->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        auto curve = std::make_unique<CGPOutline>(piece);
        std::vector<std::unique_ptr<CGPCtrlPoint>> points;
        const CPoint at[8] = {{0, 0}, {500, 0}, {1000, 0}, {1000, 500}, {1000, 1000}, {500, 1000}, {0, 1000}, {0, 500}};
        for (CPoint p : at) {
            auto cp = std::make_unique<CGPCtrlPoint>(curve.get());
            cp->m_nKind = 1;
            cp->m_bGraded = 1;
            cp->m_pPoint = HelperAddPoint(piece, p);
            points.push_back(std::move(cp));
        }
        curve->SetCtrlPoints(std::move(points), false);
        outline = piece->AddElement(std::move(curve));
        piece->AddSizeElement(-1, outline);
        static_cast<CGPCurve*>(outline)->GetCtrlPoints(ring);

        CGDCurve* structure = HelperAddCurve(piece, {{200, 200}, {400, 200}, {600, 200}, {800, 200}}, {1, 1, 1, 1});
        structure->GetCtrlPoints(linePoints);
        for (CGDCtrlPoint* cp : linePoints) cp->isGradePoint = 1;
        line = piece->AddElement(std::make_unique<CGPAssistantLine>(piece, structure));
        piece->AddSizeElement(-1, line);
    }
    CGradePointLink Ring(int oneBased) const { return {ring[oneBased - 1], nullptr, outline, 0}; }
    CGradePointLink Line(int oneBased) const { return {nullptr, linePoints[oneBased - 1], line, 0}; }
    std::vector<CGPCtrlPoint*> RingOf(const std::vector<CGradePointLink>& links) const {
        std::vector<CGPCtrlPoint*> out;
        for (const auto& l : links) out.push_back(l.pieceCtrl);
        return out;
    }
    std::vector<CGPCtrlPoint*> RingPoints(std::initializer_list<int> oneBased) const {
        std::vector<CGPCtrlPoint*> out;
        for (int i : oneBased) out.push_back(ring[i - 1]);
        return out;
    }
};

TEST(GradePointRunRange, ClosedOutlineRunsFromReleaseToPress) {
    GradeRunFixture f;
    std::vector<CGradePointLink> out;
    CollectGradePointRange(f.Ring(2), f.Ring(5), out);   // pressed on 5, released on 2
    EXPECT_EQ(f.RingOf(out), f.RingPoints({2, 3, 4, 5}));
    CollectGradePointRange(f.Ring(5), f.Ring(2), out);   // pressed on 2, released on 5
    EXPECT_EQ(f.RingOf(out), f.RingPoints({5, 6, 7, 8, 1, 2}));
    f.ring[6]->m_bGraded = 0;
    ModelSettings().showNonGradePoints = 0;
    CollectGradePointRange(f.Ring(5), f.Ring(2), out);
    ModelSettings().showNonGradePoints = 1;
    EXPECT_EQ(f.RingOf(out), f.RingPoints({5, 6, 8, 1, 2}));
}

TEST(GradePointRunRange, OpenLineSameRunEitherWayAndOtherElementsAlone) {
    GradeRunFixture f;
    std::vector<CGradePointLink> one, two;
    CollectGradePointRange(f.Line(3), f.Line(1), one);
    CollectGradePointRange(f.Line(1), f.Line(3), two);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one, two);
    EXPECT_EQ(one[0].designCtrl, f.linePoints[0]);
    CollectGradePointRange(f.Line(2), f.Ring(1), one);
    EXPECT_EQ(one, std::vector<CGradePointLink>{f.Line(2)});
}

TEST(GradePointRunClicks, PressAndReleaseCases) {
    GradeRunFixture f;
    CGradePointRun run(f.style.get(), kRunOutlineGrade | kRunLineGrade);
    ASSERT_TRUE(run.IsGradePointMode());
    const CGradePointLink p3 = f.Ring(3);
    EXPECT_EQ(run.CanUndoStep(), 0);
    ASSERT_TRUE(run.ButtonDown(&p3, {1000, 0}));
    EXPECT_EQ(run.CanUndoStep(), 1);
    EXPECT_FALSE(run.ButtonDown(&p3, {1000, 0}));   // a point is held already
    ASSERT_TRUE(run.ButtonUp(&p3, {1000, 0}));
    EXPECT_EQ(run.GetSelection(), std::vector<CGradePointLink>{p3});
    EXPECT_TRUE(run.IsWaiting());

    run.ButtonDown(&p3, {1000, 0});
    ASSERT_TRUE(run.ButtonUp(nullptr, {3000, 3000}));   // released on empty space
    EXPECT_EQ(run.GetSelection(), std::vector<CGradePointLink>{p3});

    CGradePointRun plain(f.style.get(), 0x1);
    EXPECT_FALSE(plain.IsGradePointMode());
}

TEST(GradePointRunBand, TakesPointsInsideOncePerPoint) {
    GradeRunFixture f;
    CGradePointRun run(f.style.get(), kRunOutlineGrade | kRunLineGrade);
    ASSERT_TRUE(run.ButtonDown(nullptr, {-10, -10}));
    EXPECT_TRUE(run.IsBandActive());
    EXPECT_EQ(run.CanUndoStep(), 1);
    ASSERT_TRUE(run.ButtonUp(nullptr, {450, 600}));
    EXPECT_FALSE(run.IsBandActive());
    // Outline point 1 (0,0) and 8 (0,500), line points (200,200) and (400,200);
    // the other size repeats none of them.
    ASSERT_EQ(run.GetSelection().size(), 4u);
    for (const auto& link : run.GetSelection()) EXPECT_EQ(link.size, 0);

    std::vector<CGradePointLink> onlyLine;
    run.CollectGradePointsInRect({-10, -10}, {450, 600}, f.line, onlyLine);
    EXPECT_TRUE(onlyLine.empty());   // the restricted bits are not asked for
    CGradePointRun narrowed(f.style.get(), NarrowGradePointMask(kRunLineGrade, true));
    narrowed.CollectGradePointsInRect({-10, -10}, {450, 600}, f.line, onlyLine);
    EXPECT_EQ(onlyLine.size(), 2u);
    EXPECT_EQ(NarrowGradePointMask(kRunOutlineGrade | kRunOutlineOther, false),
              kRunElementOutlineGrade | kRunElementOutlineOther);
}

}  // namespace
