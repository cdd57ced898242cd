#include <gtest/gtest.h>

#include "../tool_harness.h"
#include "stitch_tool_fixture.h"
#include "tools/templates/presser_line_tool.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

// Two sewing lines and a square mark on a piece at the origin (10 units/mm).
struct PresserHarness : CToolHarness {
    CGPattern* piece = nullptr;
    CGPLaserTemplate* first = nullptr;
    CGPLaserTemplate* second = nullptr;
    CGPLaserTemplate* mark = nullptr;
    CTPresserLine* presser = nullptr;

    PresserHarness() {
        StitchToolMemory() = CStitchToolMemory();
        piece = AddPiece(2000, 2000, CPoint(0, 0), 0.0);
        first = AddStitchTemplateLine(piece, {{200, 200}, {1200, 200}}, StitchLineParams(0));
        second = AddStitchTemplateLine(piece, {{200, 800}, {1200, 800}}, StitchLineParams(1));
        mark = AddStitchTemplateLine(piece, {{1500, 1500}, {1510, 1500}}, StitchLineParams(2, kTemplateSquareMark));
        second->SetPresserLine(kPresserGiven, 300, -kPresserNormalAngle);
        presser = Use<CTPresserLine>();
    }
    int Mode(CGPLaserTemplate* t) const {
        int mode = 0, length = 0;
        double angle = 0;
        t->GetPresserLine(mode, length, angle);
        return mode;
    }
};

}  // namespace

TEST(StitchPresserLineTool, PanelShowsWithTheToolAndAClickMakesATemplateCurrent) {
    PresserHarness h;
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{kPresserLinePanel}));
    EXPECT_FALSE(h.presser->Panel().m_currentOn);
    h.Click(CPoint(600, 200));
    ASSERT_EQ(h.presser->GetCurrent(), h.first);
    EXPECT_EQ(h.tool->CanUndoStep(), 1);
    // A stored length of 0 shows the remembered 50 mm.
    EXPECT_EQ(h.presser->Panel().m_length, 500);
    EXPECT_EQ(h.presser->Panel().m_enable, 0);
    // A click on the other line only deselects; the next one selects it.
    h.Click(CPoint(600, 800));
    EXPECT_EQ(h.presser->GetCurrent(), nullptr);
    h.Click(CPoint(600, 800));
    EXPECT_EQ(h.presser->GetCurrent(), h.second);
    EXPECT_EQ(h.presser->Panel().m_enable, 1);
    EXPECT_EQ(h.presser->Panel().m_switchAngle, 1);
    h.tool->Reset();   // the style is replaced: no pointer into it stays
    EXPECT_EQ(h.presser->GetCurrent(), nullptr);
}

TEST(StitchPresserLineTool, ApplyStoresTheModeOfTheChecks) {
    struct Case {
        int enable, autoAngle;
        const char* length;
        int mode;
    };
    for (const Case& c : {Case{1, 1, "3", kPresserAuto}, Case{1, 0, "3", kPresserGiven}, Case{0, 1, "3", kPresserNone},
                          Case{1, 1, "x", kPresserNone}}) {
        PresserHarness h;
        h.Click(CPoint(600, 200));
        CPresserLinePanel& panel = h.presser->Panel();
        panel.m_enable = c.enable;
        panel.m_autoAngle = c.autoAngle;
        panel.m_lengthText = c.length;
        panel.OnApplyCurrent();
        EXPECT_EQ(h.Mode(h.first), c.mode) << c.enable << c.autoAngle << c.length;
        EXPECT_EQ(h.host.undoSteps.size(), 1u);
    }
}

TEST(StitchPresserLineTool, SwitchingTwiceReturnsTheFreeEnd) {
    PresserHarness h;
    h.Click(CPoint(600, 200));
    CPresserLinePanel& panel = h.presser->Panel();
    panel.m_angle = kPresserNormalAngle;
    panel.m_attachPoint = CPoint(200, 200);
    panel.m_freeEnd = CPoint(200, 700);
    panel.m_switchAngle = 1;
    panel.OnSwitchAngleClicked();
    EXPECT_EQ(panel.m_freeEnd, CPoint(200, -300));
    EXPECT_DOUBLE_EQ(panel.m_angle, -kPresserNormalAngle);
    panel.m_switchAngle = 0;
    panel.OnSwitchAngleClicked();
    EXPECT_EQ(panel.m_freeEnd, CPoint(200, 700));
    EXPECT_DOUBLE_EQ(panel.m_angle, kPresserNormalAngle);
    // With a given angle a new length moves the free end along the line.
    panel.m_autoAngle = 0;
    panel.m_lengthText = "10";   // cm
    panel.OnLengthChanged();
    EXPECT_EQ(panel.m_freeEnd, CPoint(200, 1200));
    EXPECT_TRUE(h.host.undoSteps.empty());   // nothing is stored before "设置"
}

TEST(StitchPresserLineTool, GlobalApplySetsEveryTemplateOfTheScopeAndKeepsAngles) {
    PresserHarness h;
    CPresserLinePanel& panel = h.presser->Panel();
    panel.m_globalEnable = 1;
    panel.m_globalLengthText = "4";
    panel.m_scope = 2;
    panel.OnApplyGlobal();
    for (CGPLaserTemplate* t : {h.first, h.second, h.mark}) EXPECT_EQ(h.Mode(t), kPresserAuto);
    int mode = 0, length = 0;
    double angle = 0;
    h.second->GetPresserLine(mode, length, angle);
    EXPECT_EQ(length, 400);
    EXPECT_DOUBLE_EQ(angle, -kPresserNormalAngle);
    EXPECT_EQ(h.host.undoSteps.size(), 1u);
    EXPECT_EQ(StitchToolMemory().presserGlobalMode, 1);
    EXPECT_EQ(StitchToolMemory().presserGlobalLength, 400000);
    EXPECT_EQ(panel.m_scope, -1);   // every refresh clears the scope
    // No scope chosen: nothing changes, the values are still remembered.
    panel.m_globalEnable = 0;
    panel.OnApplyGlobal();
    EXPECT_EQ(h.Mode(h.first), kPresserAuto);
    EXPECT_EQ(StitchToolMemory().presserGlobalMode, 0);
}
