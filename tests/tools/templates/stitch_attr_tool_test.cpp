#include <gtest/gtest.h>

#include "../tool_harness.h"
#include "stitch_tool_fixture.h"
#include "tools/templates/stitch_attr_tool.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

// A 1000 x 1000 piece at the origin; its outline's four corners are the
// pickable points, at view pixels (0,0), (200,0), (200,200), (0,200).
struct StitchAttrHarness : CToolHarness {
    CGPattern* piece = nullptr;
    CGPOutline* outline = nullptr;
    CTStitchParam* stitch = nullptr;

    StitchAttrHarness() {
        StitchToolMemory() = CStitchToolMemory();
        piece = AddPiece(1000, 1000, CPoint(0, 0), 0.0);
        CGPPrimitive* e = nullptr;
        piece->FindSizeElementByType(0, kOutline, e);
        outline = static_cast<CGPOutline*>(e);
        stitch = Use<CTStitchParam>();
    }
    CGPCtrlPoint* Corner(int i) const { return outline->GetCtrlPointByIndex(i); }
    void Band(CPoint from, CPoint to, unsigned flags = 0) {
        tool->OnMouseMove(flags, View(from));
        tool->OnLButtonDown(flags | MK_LBUTTON, View(from));
        tool->OnMouseMove(flags | MK_LBUTTON, View(to));
        tool->OnLButtonUp(flags, View(to));
    }
};

}  // namespace

TEST(StitchAttrTool, ClickBandAndUndoStepBuildTheSelection) {
    StitchAttrHarness h;
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{kStitchAttrPanel}));
    h.Click(CPoint(1000, 0));
    ASSERT_EQ(h.stitch->GetSelection().size(), 1u);
    EXPECT_EQ(h.stitch->GetSelection()[0].link.m_pPieceCtrlPoint, h.Corner(1));
    EXPECT_TRUE(h.stitch->Panel().m_pointControlsOn);
    // A band over the whole piece adds the three others once each.
    h.Band(CPoint(-200, -200), CPoint(1200, 1200));
    EXPECT_EQ(h.stitch->GetSelection().size(), 4u);
    // The piece of the selected points becomes the selected piece.
    ASSERT_EQ(h.host.selected.size(), 1u);
    EXPECT_EQ(h.host.selected[0], h.stitch->GetSelection()[0].pattern);
    // With Shift only assistant lines are caught: none here, the selection stays.
    h.Band(CPoint(-200, -200), CPoint(1200, 1200), MK_SHIFT);
    EXPECT_EQ(h.stitch->GetSelection().size(), 4u);
    for (int left = 4; left > 0; --left) {
        EXPECT_EQ(h.tool->CanUndoStep(), 1);
        EXPECT_EQ(h.tool->UndoStep(), 1);
    }
    EXPECT_TRUE(h.host.selected.empty());   // no point, no selected piece
    EXPECT_EQ(h.tool->UndoStep(), 0);   // the document's undo runs now
    // A click on empty space without a move empties the selection.
    h.Click(CPoint(0, 0));
    h.Click(CPoint(500, 500));
    EXPECT_TRUE(h.stitch->GetSelection().empty());
    EXPECT_FALSE(h.stitch->Panel().m_pointControlsOn);
    EXPECT_EQ(h.stitch->Panel().m_speedIndex, -1);
}

TEST(StitchAttrTool, PanelSpeedIsBlankForMixedCodesAndSetsAllInOneUndoStep) {
    StitchAttrHarness h;
    h.Corner(0)->m_nAttr3 = 1;
    h.Corner(1)->m_nAttr3 = 1;
    h.Corner(2)->m_nAttr3 = 2;
    h.Band(CPoint(-100, -100), CPoint(1100, 600));   // corners 0 and 1
    EXPECT_EQ(h.stitch->Panel().m_speedIndex, 2);   // "速度1"
    h.Band(CPoint(500, 600), CPoint(1100, 1100));   // adds corner 2
    EXPECT_EQ(h.stitch->Panel().m_speedIndex, -1);
    h.stitch->Panel().m_speedIndex = 4;   // "速度3(低)"
    h.stitch->Panel().OnSetSpeed();
    EXPECT_EQ(h.Corner(0)->m_nAttr3, 3);
    EXPECT_EQ(h.Corner(2)->m_nAttr3, 3);
    EXPECT_EQ(h.host.undoSteps.size(), 1u);
    h.stitch->Panel().m_speedIndex = 0;   // "与模板相同"
    h.stitch->Panel().OnSetSpeed();
    EXPECT_EQ(h.Corner(1)->m_nAttr3, -1);
    EXPECT_EQ(h.host.undoSteps.size(), 2u);
}

TEST(StitchAttrTool, AdjustmentDialogPresetsAndApplies) {
    StitchAttrHarness h;
    CGCtrlPointRec angle;
    angle.kind = 3;
    angle.ints = {2};
    angle.value = 0.5235987755982988;   // 30 degrees
    h.Corner(0)->SetAttachRecord(&angle);
    angle.ints = {1};
    h.Corner(1)->SetAttachRecord(&angle);
    h.Band(CPoint(-100, -100), CPoint(1100, 600));
    CStitchAdjustRequest shown;
    h.host.dialogAnswers[kStitchAdjustDialog] = [&](CToolDialogRequest& r) {
        shown = static_cast<CStitchAdjustRequest&>(r);
        auto& req = static_cast<CStitchAdjustRequest&>(r);
        req.kind = 0;   // "无"
        return true;
    };
    h.stitch->Panel().OnAdjust();
    EXPECT_EQ(shown.kind, 3);
    EXPECT_EQ(shown.angleForm, 1);   // the last selected point's record
    EXPECT_EQ(shown.angle, "30");
    EXPECT_EQ(h.Corner(0)->m_pAttachRec, nullptr);
    EXPECT_EQ(h.Corner(1)->m_pAttachRec, nullptr);
    EXPECT_EQ(h.host.undoSteps.size(), 1u);

    // A pitch adjustment whose sides both end up off changes nothing.
    CStitchAdjustRequest pitch;
    pitch.kind = 1;
    pitch.side1On = 1;
    pitch.side1Incr = "0";
    pitch.side1Count = "3";
    pitch.side2On = 0;
    EXPECT_FALSE(pitch.Apply(h.stitch->GetSelection(), 10, nullptr));
    // A negative count is taken as its size; an offset needs one axis.
    pitch.side1Incr = "0.5";
    pitch.side1Count = "-3";
    ASSERT_TRUE(pitch.Apply(h.stitch->GetSelection(), 10, nullptr));
    EXPECT_EQ(h.Corner(0)->m_pAttachRec->ints, (std::vector<int>{1, 50, 3, 0, 0, 0}));
    EXPECT_EQ(StitchToolMemory().pitchSide1Increment, 50000);
    CStitchAdjustRequest offset;
    offset.kind = 4;
    offset.dx = offset.dy = "0";
    EXPECT_FALSE(offset.Apply(h.stitch->GetSelection(), 10, nullptr));
}

TEST(StitchCornerSpeed, AnglesBetweenNeighboursGiveTheCodes) {
    struct Case {
        CPoint prev, p, next;
        int code;
    };
    for (const Case& c : {Case{{0, 0}, {100, 0}, {100, 100}, 1}, Case{{0, 0}, {100, 0}, {200, 0}, -1},
                          Case{{0, 0}, {100, 0}, {0, 58}, 3}, Case{{0, 0}, {100, 0}, {50, 87}, 2},
                          Case{{0, 0}, {100, 0}, {150, 87}, 1}, Case{{0, 0}, {100, 0}, {200, 10}, -1}}) {
        EXPECT_EQ(CornerSpeedCode(c.prev, c.p, c.next), c.code) << c.next.x << "," << c.next.y;
    }
}

TEST(StitchCornerSpeed, ClosedSquareAlongTheOutlineGetsCornerCodes) {
    StitchAttrHarness h;
    auto t = std::make_unique<CGPLaserTemplate>(h.piece);
    CGPLaserTemplate::SegmentList records;
    auto r = std::make_unique<CGQuiltSegment>();
    r->m_pCurve = h.outline;
    r->m_pStart = r->m_pEnd = h.Corner(0)->m_pPoint;
    records.push_back(std::move(r));
    t->SetParameters(StitchLineParams(0), std::move(records));
    auto* line = static_cast<CGPLaserTemplate*>(h.piece->AddElement(std::move(t)));
    h.piece->AddSizeElement(-1, line);
    CPointList points;
    line->GetLinePoints(0, points);
    ASSERT_GE(points.size(), 5u);
    int calls = 0;
    EXPECT_EQ(CalcCornerSpeeds(line, 0, [&] { ++calls; }), 4);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(h.Corner(i)->m_nAttr3, 1) << i;   // the seam corner too
}

TEST(StitchAttrLabels, SpeedLineThenTheRecordsLine) {
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CGCtrlPointRec comp;
    comp.kind = 2;
    comp.ints = {1, 50};
    CGCtrlPointRec angle;
    angle.kind = 3;
    angle.ints = {7};
    angle.value = 0.5235987755982988;
    CGCtrlPointRec offset;
    offset.kind = 4;
    offset.ints = {0, -20};
    struct Case {
        int speed;
        const CGCtrlPointRec* record;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{2, &comp, {"速度 = 2", "补偿2边5mm"}}, Case{-1, nullptr, {}},
                          Case{-1, &angle, {"角度补偿1,角度30"}}, Case{3, &offset, {"速度 = 3", "位置偏移,dy=-2mm"}}}) {
        EXPECT_EQ(StitchAttributeLabel(c.speed, c.record, 10), c.lines);
    }
    ToolSettings() = CToolSettings();
}

TEST(StitchAttrLabels, TheViewLabelsPointsWhileShowAllIsOn) {
    StitchAttrHarness h;
    h.Corner(2)->m_nAttr3 = 2;
    const auto texts = [&h] {
        std::vector<std::string> out;
        for (const CDrawRecord& r : h.Render())
            if (r.call == DrawCall::TextOut) out.push_back(r.text);
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"速度 = 2"}));
    h.stitch->Panel().m_showAll = 0;
    EXPECT_TRUE(texts().empty());
}

TEST(StitchSideMarks, BesideEachSideOnTheOuterSideOfACorner) {
    struct Case {
        CPoint a, p, b;
        CPoint one, two;
    };
    for (const Case& c : {Case{{0, 0}, {100, 0}, {200, 0}, {85, 15}, {115, 15}},
                          Case{{0, 0}, {100, 0}, {100, 100}, {85, -15}, {115, 15}}}) {
        CPoint one, two;
        ASSERT_TRUE(StitchSideMarks(c.a, c.p, c.b, 15, one, two));
        EXPECT_EQ(one, c.one);
        EXPECT_EQ(two, c.two);
    }
    CPoint one, two;
    EXPECT_FALSE(StitchSideMarks(CPoint(100, 0), CPoint(100, 0), CPoint(200, 0), 15, one, two));
}

TEST(StitchSideMarks, ClosedLineWrapsOverItsSeam) {
    StitchAttrHarness h;
    AddStitchTemplateLine(h.piece, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, StitchLineParams(0));
    CPoint a, b;
    ASSERT_TRUE(StitchSideNeighbours(h.piece, 0, CPoint(0, 0), a, b));
    EXPECT_EQ(a, CPoint(0, 1000));   // the point before the repeated last
    EXPECT_EQ(b, CPoint(1000, 0));
    h.Band(CPoint(-100, -100), CPoint(100, 100));
    h.stitch->Panel().m_adjustOpen = 1;
    int marks = 0;
    for (const CDrawRecord& r : h.Render()) marks += r.call == DrawCall::TextOut && (r.text == "1" || r.text == "2");
    EXPECT_EQ(marks, 2);
}

TEST(StitchAttrTool, ReplacingTheStyleDropsTheSelectedPoints) {
    StitchAttrHarness h;
    h.Band(CPoint(-200, -200), CPoint(1200, 1200));
    h.Move(CPoint(0, 0));
    ASSERT_EQ(h.stitch->GetSelection().size(), 4u);
    h.tool->Reset();   // what the view does when undo replaces the style
    EXPECT_TRUE(h.stitch->GetSelection().empty());
    h.Render();   // drawing after the reset reads no old point (the sanitizers watch)
    EXPECT_EQ(h.tool->CanUndoStep(), 0);
}
