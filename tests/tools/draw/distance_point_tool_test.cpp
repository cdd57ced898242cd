// The distance point tool: a grade point of a piece graded at per-size
// distances from a reference line through two other points.
#include <gtest/gtest.h>

#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/distance_point_tool.h"
#include "../tool_harness.h"

namespace {

struct DistancePointFixture : CToolHarness {
    CTDistancePoint* distance = Use<CTDistancePoint>();
    CGPattern* piece = AddPiece(4000, 4000, CPoint(6000, 0), 0.0);
    std::vector<CGDPoint*> corners;
    DistancePointFixture() {
        CGPPrimitive* outline = nullptr;
        EXPECT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
        CCtrlPointPtrs points;
        static_cast<CGPCurve*>(outline)->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points) {
            cp->m_bGraded = 1;
            corners.push_back(cp->m_pPoint);
        }
        // In size 1 the third corner lies 200 right and 100 lower.
        corners[2]->SetPosition(1, {4200, 4100});
        piece->NotifyElementChanged(outline, 1);
    }
    void ClickCorner(int i) { ClickView(ViewOnPiece(piece, corners[i]->GetPosition(0))); }
};

}  // namespace

TEST(DistancePointTool, ThePointTakesTheDialogDistancesAndSlidesByTheReferenceMode) {
    struct {
        int mode;
        CPoint large;
    } cases[] = {
        {2, {4200, 3500}},   // only across the reference line
        {0, {4000, 3500}},   // along the base direction from the previous grade point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        DistancePointFixture f;
        f.host.dialogAnswers[kShoulderSlopeDialog] = [&c](CToolDialogRequest& r) {
            auto& d = static_cast<CShoulderSlopeRequest&>(r);
            EXPECT_EQ(d.distances, (std::vector<int>{4000, 4100}));
            d.distances = {3000, 3500};
            d.mode = c.mode;
            return true;
        };
        f.ClickCorner(0);
        EXPECT_EQ(f.distance->GetStep(), 1);
        f.ClickCorner(1);
        EXPECT_EQ(f.distance->GetStep(), 2);
        f.ClickCorner(2);
        EXPECT_EQ(f.corners[2]->GetPosition(0), CPoint(4000, 3000));
        EXPECT_EQ(f.corners[2]->GetPosition(1), c.large);
        EXPECT_EQ(f.UndoSteps(), 1);
        EXPECT_EQ(f.distance->GetReferenceMode(), c.mode);
    }
}

TEST(DistancePointTool, CancelChangesNothingAndAReferencePointIsNotGraded) {
    DistancePointFixture f;
    f.ClickCorner(0);
    f.ClickCorner(0);   // the first point again: refused
    EXPECT_EQ(f.distance->GetStep(), 1);
    f.ClickCorner(1);
    f.ClickCorner(2);   // nothing answers: cancelled
    EXPECT_EQ(f.corners[2]->GetPosition(1), CPoint(4200, 4100));
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_EQ(f.distance->GetStep(), 0);
}
