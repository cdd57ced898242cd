#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "graded_fixture.h"
#include "tools/grading/arc_grade_tool.h"
#include "tools/grading/assistant_auto_grade_tool.h"
#include "tools/grading/assistant_parallel_grade_tool.h"
#include "tools/grading/aux_point_grade_tool.h"
#include "tools/grading/copy_grade_tool.h"
#include "tools/grading/curve_length_tool.h"
#include "tools/grading/equal_angle_tools.h"
#include "tools/grading/grade_label_tool.h"
#include "tools/grading/parallel_grade_tool.h"
#include "tools/grading/parallel_point_tool.h"
#include "tools/grading/point_segment_tool.h"
#include "tools/grading/select_tool.h"
#include "tools/rulegrade/line_grade_tool.h"

namespace {

// Every grading tool in the middle of an operation (points or lines picked,
// a band open) when undo replaces the style: the view resets it, and it
// works on the new style without touching the old one (the sanitizers see
// any use of the freed style).
TEST(GradingToolReset, EveryToolLetsGoOfTheReplacedStyle) {
    using Make = std::function<std::unique_ptr<CKRVTool>(IToolHost*)>;
    const std::pair<const char*, Make> tools[] = {
        {"select", [](IToolHost* host) { return std::make_unique<CTSelect>(host); }},
        {"point segment", [](IToolHost* host) { return std::make_unique<CTPointSegmentGrade>(host); }},
        {"copy", [](IToolHost* host) { return std::make_unique<CTCopyGradeValue>(host); }},
        {"parallel point", [](IToolHost* host) { return std::make_unique<CTParallelPoint>(host); }},
        {"parallel grade", [](IToolHost* host) { return std::make_unique<CTParallelGrade>(host); }},
        {"equal angle", [](IToolHost* host) { return std::make_unique<CTEqualAngleGrade>(host); }},
        {"equal angle XY", [](IToolHost* host) { return std::make_unique<CTEqualAngleGrade_XY>(host); }},
        {"equal angle extend", [](IToolHost* host) { return std::make_unique<CTEqualAngleGrade_Extend>(host); }},
        {"assistant line with the border", [](IToolHost* host) { return std::make_unique<CTAssistantCurveAutoGrade>(host); }},
        {"assistant line parallel", [](IToolHost* host) { return std::make_unique<CTAssistantCurveParallelGrade>(host); }},
        {"grade labels", [](IToolHost* host) { return std::make_unique<CTGradeDataLabel>(host); }},
        {"assistant line point", [](IToolHost* host) { return std::make_unique<CTGradeAssistantCurve>(host); }},
        {"arc", [](IToolHost* host) { return std::make_unique<CTGradeCircle>(host); }},
        {"corresponding length", [](IToolHost* host) { return std::make_unique<CTCurveLengthGradeXY>(host); }},
        {"line grading input", [](IToolHost* host) { return std::make_unique<CTLineGrade>(host); }},
        {"line grading selection", [](IToolHost* host) {
             auto tool = std::make_unique<CTLineGrade>(host);
             tool->SetMode(kLineGradeSelect);
             return tool;
         }},
    };
    for (const auto& [name, make] : tools) {
        CGradedHarness h;
        CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}, 1, {}, {1100, 0}}, {{1000, 1000}}, {{0, 1000}}});
        h.tool = make(&h.host);
        h.tool->Activate();
        h.ClickAt(piece, {0, 0});
        h.ClickAt(piece, {1000, 0});
        h.ClickAt(piece, {500, 0});
        h.Press(piece, {3000, 3000});   // a band in progress
        h.tool->OnMouseMove(MK_LBUTTON, h.At(piece, {3500, 3500}));

        auto replacement = std::make_unique<CGStyle>();
        replacement->CopyFrom(*h.style);
        h.style = std::move(replacement);
        h.host.style = h.style.get();
        h.tool->Reset();

        CGPattern* copy = h.style->GetPatternAt(0);
        const CPoint at = copy->PatternToView({1000, 1000});
        h.tool->OnMouseMove(0, at);
        h.Render();
        h.tool->UndoStep();
        h.tool->OnTabDown();
        h.tool->OnDeleteDown();
        h.tool->OnEnterDown();
        h.tool->OnLButtonDown(MK_LBUTTON, at);
        h.tool->OnLButtonUp(0, at);
        h.Render();
        SUCCEED() << name;
    }
}

}  // namespace

namespace {

// The arc and assistant-line point tools keep their dialogs' states, which
// point into the style: when the style is replaced the dialogs close and
// forget the points (the sanitizers see any later use of the old style).
TEST(GradingToolReset, OpenDialogsLetGoOfTheReplacedStyle) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}, 1, {100, 0}, {-100, 0}},
                                           {{1000, 1000}, 1, {1000, 900}, {1000, 1100}},
                                           {{2000, 0}, 1, {1900, 0}, {2100, 0}},
                                           {{2000, -1000}},
                                           {{0, -1000}}});
    piece.ctrl[1]->m_nKind = CPK_ARC;
    piece.outline->SetModified(-1);
    CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1000, -500}),
                                             CGradedHarness::AddPiecePoint(piece, {2000, -500})});
    auto* arc = h.Use<CTGradeCircle>();
    h.ClickAt(piece, {293, 707});
    ASSERT_EQ(arc->GetArcState().open, 1);
    auto aux = std::make_unique<CTGradeAssistantCurve>(&h.host);
    aux->Activate();
    aux->OnMouseMove(0, h.At(piece, {1995, -500}));
    ASSERT_EQ(aux->OnLButtonDblClk(0, h.At(piece, {1995, -500})), 1);
    ASSERT_EQ(aux->GetDialogState().open, 1);

    auto replacement = std::make_unique<CGStyle>();
    replacement->CopyFrom(*h.style);
    h.style = std::move(replacement);
    h.host.style = h.style.get();
    arc->Reset();
    aux->Reset();
    EXPECT_EQ(arc->GetArcState().open, 0);
    EXPECT_EQ(arc->GetArcState().start, nullptr);
    EXPECT_EQ(aux->GetDialogState().open, 0);
    EXPECT_EQ(aux->GetDialogState().point, nullptr);
    h.Render();
    aux->Draw(nullptr);
}

}  // namespace
