// The quilting tool driven through the harness: the boundary, the direction
// line and the values the quilting element gets, the values refused, the
// tool's own undo and editing an element.
#include <gtest/gtest.h>

#include "model/records/quilt.h"
#include "tools/seam/quilt_dialog_request.h"
#include "tools/seam/quilt_tool.h"
#include "../tool_harness.h"

namespace {

struct QuiltFixture : CToolHarness {
    CTQuilt* quilt = Use<CTQuilt>();
    CGPattern* piece = AddPiece(6000, 4000, CPoint(1000, 1000), 0.0);
    CGPCurve* outline = nullptr;
    QuiltFixture() {
        CGPPrimitive* e = nullptr;
        piece->FindSizeElementByType(0, kOutline, e);
        outline = static_cast<CGPCurve*>(e);
    }
    CGPCtrlPoint* Ctrl(int i) const { return outline->GetCtrlPointByIndex(i); }
    void ClickOn(CPoint p) { ClickView(ViewOnPiece(piece, p)); }
    void Answer(std::function<void(CQuiltValues&)> fill) {
        host.dialogAnswers[kQuiltDialog] = [fill](CToolDialogRequest& r) {
            fill(static_cast<CQuiltRequest&>(r).values);
            return true;
        };
    }
    std::vector<CGPQuilt*> Quilts() const {
        std::vector<CGPQuilt*> out;
        for (CGPPrimitive* e : piece->GetSizeElements(0))
            if (e->GetType() == kQuilt) out.push_back(static_cast<CGPQuilt*>(e));
        return out;
    }
};

}  // namespace

TEST(QuiltTool, AClickInsideThePieceTakesItsOutlineAndTwoPointsGiveTheDirection) {
    QuiltFixture f;
    f.Answer([](CQuiltValues& v) {
        v.crossing = 0;
        v.lineType = 32;   // two solid lines
        v.curveType = 0;
        v.a = 50;
        v.c = 200;
        v.lineAngle = 30;
    });
    f.ClickOn({3000, 2000});
    EXPECT_EQ(f.quilt->GetStep(), 3);
    EXPECT_EQ(f.quilt->GetSegmentCount(), 1);
    f.ClickOn({0, 0});
    f.ClickOn({6000, 0});
    ASSERT_EQ(f.Quilts().size(), 1u);
    CQuiltParams params;
    std::vector<CGQuiltSegment*> segments;
    f.Quilts()[0]->GetParameters(params, segments);
    EXPECT_EQ(params.lineType, 32);
    EXPECT_EQ(params.cross, 0);
    EXPECT_EQ(params.offset1, 50);
    EXPECT_EQ(params.spacing, 200);
    EXPECT_EQ(params.angle, 30.0);
    EXPECT_EQ(params.ref1, f.Ctrl(0)->m_pPoint);
    EXPECT_EQ(params.ref2, f.Ctrl(1)->m_pPoint);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0]->m_pCurve, f.outline);
    EXPECT_EQ(segments[0]->m_pStart, segments[0]->m_pEnd);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.quilt->GetStep(), 0);
}

TEST(QuiltTool, ValuesThatDrawNothingCreateNothing) {
    struct Case {
        int lineType, curveType, a, b, period, amplitude;
        bool refused;
    };
    const Case cases[] = {
        {0, 0, 50, 50, 60, 60, true},     // no line and no wave
        {4, 0, 0, 50, 0, 0, true},        // two lines without A
        {64, 0, 50, 0, 0, 0, true},       // three lines without B
        {0, 2, 0, 0, 200, 0, true},       // a zigzag without amplitude
        {0, 2, 0, 0, 200, 80, false},     // ... with it
        {1, 0, 0, 0, 0, 0, false},        // one line needs no distance
    };
    for (const Case& c : cases) {
        QuiltFixture f;
        f.Answer([&](CQuiltValues& v) {
            v.lineType = c.lineType;
            v.curveType = c.curveType;
            v.a = c.a;
            v.b = c.b;
            v.period = c.period;
            v.amplitude = c.amplitude;
        });
        f.ClickOn({3000, 2000});
        f.ClickOn({0, 0});
        f.ClickOn({6000, 0});
        EXPECT_EQ(f.Quilts().empty(), c.refused) << c.lineType << " " << c.curveType;
        EXPECT_EQ(f.UndoSteps(), c.refused ? 0 : 1);
    }
}

TEST(QuiltTool, StraightSegmentsCloseOnTheFirstPointAndUndoTakesTheLastBack) {
    QuiltFixture f;
    f.ClickOn({0, 0});
    EXPECT_EQ(f.quilt->GetStep(), 1);
    f.ClickOn({6000, 0});
    f.ClickOn({6000, 4000});
    EXPECT_EQ(f.quilt->GetStep(), 1);
    f.ClickOn({0, 0});
    EXPECT_EQ(f.quilt->GetStep(), 3);
    EXPECT_EQ(f.quilt->GetSegmentCount(), 3);
    ASSERT_TRUE(f.quilt->CanUndoStep());
    f.quilt->UndoStep();
    EXPECT_EQ(f.quilt->GetStep(), 1);
    EXPECT_EQ(f.quilt->GetSegmentCount(), 2);
    EXPECT_EQ(f.quilt->MakeBoundarySegment(0, f.Ctrl(0)->m_pPoint, f.Ctrl(0)->m_pPoint, nullptr), nullptr);
}

TEST(QuiltTool, EditingAQuiltToNoLineAndNoWaveDeletesItInEverySize) {
    QuiltFixture f;
    f.Answer([](CQuiltValues& v) { v.lineType = 1; });
    f.ClickOn({3000, 2000});
    f.ClickOn({0, 0});
    f.ClickOn({6000, 0});
    ASSERT_EQ(f.Quilts().size(), 1u);
    f.Answer([](CQuiltValues& v) {
        EXPECT_EQ(v.lineType, 1);
        v.lineType = 0;
        v.curveType = 0;
    });
    f.tool->OnMouseMove(0, f.ViewOnPiece(f.piece, {3000, 2000}));
    f.tool->OnRButtonDown(MK_RBUTTON, f.ViewOnPiece(f.piece, {3000, 2000}));
    EXPECT_TRUE(f.Quilts().empty());
    for (CGPPrimitive* e : f.piece->GetSizeElements(1)) EXPECT_NE(e->GetType(), kQuilt);
    EXPECT_EQ(f.UndoSteps(), 2);
}
