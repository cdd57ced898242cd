// Input routing beyond the plain tool slots: the insertion preview, the
// focus rules, pieces carried across zooms, the arrow keys of the
// grade-point selection and the view's own tool commands.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "app/design_view.h"
#include "app/key_codes.h"
#include "tools/base/tool_table.h"
#include "tools/base/tool_roles.h"
#include "fixture_outline.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/style.h"
#include "recording_tool.h"
#include "settings/config_values.h"

namespace {

class CancelRecordingTool : public CRecordingTool {
public:
    void Cancel() override { Add("Cancel"); }
};

// A zoom tool or move-pattern tool that carries one piece.
class CarryingTool : public CRecordingTool, public IPieceCarrier {
public:
    CGPattern* piece = nullptr;
    CPoint grab;
    std::vector<CPoint> movedOffsets;
    int cursorResets = 0;
    bool IsCarryingPieces() const override { return piece != nullptr; }
    std::vector<CCarriedPiece> GetCarriedPieces() const override { return {{piece, grab}}; }
    void OnCarriedPiecesMoved(CPoint cursor, const std::vector<CPoint>& offsets) override {
        SetCursorPoint(cursor);
        movedOffsets = offsets;
    }
    void ResetCursorFlag() override { ++cursorResets; }
};

class RoutingSelectingTool : public CRecordingTool, public IGradePointSelection {
public:
    int selected = 0;
    int GetSelectedCount() const override { return selected; }
};

class ViewRouting : public testing::Test {
protected:
    void SetUp() override {
        style.InsertSize(0, "M", 0, 1, "", 1);
        auto point = std::make_unique<CGDPoint>(&style, 0, 1);
        point->SetPosition(-1, 1000, 1000);
        style.AddDesignElement(std::move(point));
        style.SetViewTransform(10.0, CPoint(0, 0));
        view.resize(400, 300);
        view.SetStyle(&style);
        view.SelectTool(&tool, 1, 625);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        tool.calls.clear();
    }
    void TearDown() override {
        Config().WheelZoom = 0;
        ModelSettings().showTempAssistantLines = 1;
        Config().Display.ShowTempAssistantLines = 1;
    }
    QWidget* Port() { return view.viewport(); }
    void Wheel(QPoint at, int delta) {
        QWheelEvent e(at, Port()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Port(), &e);
    }
    // A style of 50 units per millimetre whose structure spans (0,0)-(2000,1000).
    std::unique_ptr<CGStyle> MergedStyle() {
        auto merged = std::make_unique<CGStyle>();
        merged->SetUnitsPerMM(50);
        merged->InsertSize(0, "M", 0, 1, "", 1);
        for (CPoint p : {CPoint(0, 0), CPoint(2000, 1000)}) {
            auto point = std::make_unique<CGDPoint>(merged.get(), 0, 1);
            point->SetPosition(-1, p.x, p.y);
            merged->AddDesignElement(std::move(point));
        }
        return merged;
    }

    CGStyle style;
    CDesignView view;
    CancelRecordingTool tool;
};

TEST_F(ViewRouting, AMergedStyleFollowsTheMouseAndIsPlacedByALeftClick) {
    CGStyle* placed = nullptr;
    CPoint at;
    view.SetStyleInserter([&](CGStyle& s, int dx, int dy) {
        placed = &s;
        at = CPoint(dx, dy);
    });
    view.SetPendingStyle(MergedStyle());
    EXPECT_EQ(view.GetCursorId(), 743);
    QTest::mouseMove(Port(), QPoint(100, 50));
    // Scale 10 style units = 5 preview units per pixel; the centre (1000, 500) sits under the cursor.
    EXPECT_EQ(view.GetPlaceOrigin(), CPoint(1000 - 500, 500 - 250));
    QTest::mouseClick(Port(), Qt::RightButton, Qt::NoModifier, QPoint(100, 50));
    QTest::mouseDClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    EXPECT_FALSE(view.CanUndo());
    EXPECT_EQ(placed, nullptr);
    EXPECT_TRUE(tool.calls.empty());   // the tool saw nothing of it
    view.OnLButtonDown(MK_LBUTTON, CPoint(100, 50));
    ASSERT_NE(placed, nullptr);
    // Model point (1000, 500) less the centre in style units (2000, 1000).
    EXPECT_EQ(at, CPoint(1000 - 2000, 500 - 1000));
    EXPECT_FALSE(view.HasPendingStyle());
    EXPECT_EQ(view.GetCursorId(), 625);
}

TEST_F(ViewRouting, EscRemovesThePreviewBeforeItCancelsTheTool) {
    view.SetPendingStyle(MergedStyle());
    view.OnCancel();
    EXPECT_FALSE(view.HasPendingStyle());
    EXPECT_TRUE(tool.Starting("Cancel").empty());
    view.OnCancel();
    EXPECT_EQ(tool.Starting("Cancel").size(), 1u);
}

TEST_F(ViewRouting, EscInThePaletteGivesTheFocusBackToTheView) {
    QWidget palette;
    QLineEdit* field = new QLineEdit(&palette);
    palette.show();
    view.SetToolPalette(&palette);
    palette.activateWindow();
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    view.OnCancel();
    EXPECT_TRUE(tool.Starting("Cancel").empty());
    view.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(view.hasFocus());
}

TEST_F(ViewRouting, AModelessDialogKeepsTheFocusWhileTheMouseMoves) {
    QLineEdit dialog;
    view.SetPatternInfoDialog(&dialog);
    dialog.show();
    dialog.activateWindow();
    dialog.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.hasFocus());
    QSignalSpy moved(&view, &CDesignView::cursorMoved);
    view.OnMouseMove(0, CPoint(20, 20));
    EXPECT_TRUE(dialog.hasFocus());
    EXPECT_EQ(moved.count(), 1);   // the rulers still follow
    EXPECT_EQ(tool.Starting("Move").size(), 1u);
}

TEST_F(ViewRouting, ThePointGradingGridKeepsTheFocusOnlyForTheGradePointSelection) {
    // The grid sits in the view's window, as the grading bar docks in the frame.
    QLineEdit& grid = *new QLineEdit(&view);
    view.SetPointGradingGrid(&grid);
    grid.show();
    struct Case {
        bool selectionCurrent;
        bool gridKeepsFocus;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        if (c.selectionCurrent) view.OnToolCommand(24270);
        else view.SelectTool(&tool, 1, 625);
        grid.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid.hasFocus());
        view.OnMouseMove(0, CPoint(20, 20));
        QApplication::processEvents();
        EXPECT_EQ(grid.hasFocus(), c.gridKeepsFocus) << c.selectionCurrent;
    }
}

TEST_F(ViewRouting, ACarriedPieceStaysUnderTheCursorAcrossAWheelZoom) {
    Config().WheelZoom = 1;
    CGPattern* piece = AddFixturePiece(style, {{0, 0}, {500, 0}, {500, 500}}, style.GetViewOrigin());
    auto carrier = std::make_unique<CarryingTool>();
    CarryingTool* zoom = carrier.get();
    view.ReplaceTool(kToolZoom, std::move(carrier));
    const CPoint at(150, 100);
    zoom->piece = piece;
    zoom->grab = piece->ViewToPattern(at);
    Wheel(QPoint(at.x, at.y), 120);
    ASSERT_NE(style.GetViewScale(), 10.0);
    EXPECT_EQ(piece->ViewToPattern(at), zoom->grab);
    ASSERT_EQ(zoom->movedOffsets.size(), 1u);
    EXPECT_EQ(zoom->movedOffsets[0], piece->GetPlacementOffset());
    EXPECT_EQ(zoom->GetCursorPoint(), at);
    // A left press while carrying goes to the zoom tool.
    view.OnLButtonDown(MK_LBUTTON, at);
    EXPECT_TRUE(view.IsTempZoom());
    EXPECT_TRUE(tool.Starting("LDown").empty());
    EXPECT_EQ(zoom->Starting("LDown").size(), 1u);
}

TEST_F(ViewRouting, ArrowsMoveSelectedGradePointsInsteadOfPanning) {
    auto owned = std::make_unique<RoutingSelectingTool>();
    RoutingSelectingTool* select = owned.get();
    view.ReplaceTool(kToolSelect, std::move(owned));
    view.SelectTool(select, 24270, 2061);
    QSignalSpy bar(&view, &CDesignView::arrowBarCommand);
    CPoint origin = style.GetViewOrigin();
    select->selected = 2;
    const std::pair<int, int> keys[] = {{VK_LEFT, 2010}, {VK_UP, 2014}, {VK_RIGHT, 2012}, {VK_DOWN, 2016}};
    for (auto [key, button] : keys) view.OnKeyDown(key, 0, false);
    ASSERT_EQ(bar.count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bar.at(i).at(0).toInt(), keys[i].second);
    EXPECT_EQ(style.GetViewOrigin(), origin);
    select->selected = 0;
    view.OnKeyDown(VK_LEFT, 0, false);
    EXPECT_NE(style.GetViewOrigin(), origin);
}

TEST_F(ViewRouting, TheBaseLineCaptureTakesMouseKeysAndFeedback) {
    auto owned = std::make_unique<CRecordingTool>();
    CRecordingTool* baseLine = owned.get();
    view.ReplaceTool(kToolBaseLine, std::move(owned));
    view.BeginBaseLineCapture();
    view.OnLButtonDown(MK_LBUTTON, CPoint(5, 6));
    view.OnKeyDown('Q', 0, false);
    view.EndBaseLineCapture();
    view.OnLButtonDown(MK_LBUTTON, CPoint(7, 8));
    EXPECT_EQ(baseLine->calls, (std::vector<std::string>{"LDown 1 5,6", "CharDown q"}));
    EXPECT_EQ(tool.calls, (std::vector<std::string>{"LDown 1 7,8"}));
}

TEST_F(ViewRouting, TemporaryAssistantLinesHideAndCurveStretchKeepsTheAdjustButton) {
    view.OnToolCommand(24710);
    EXPECT_EQ(ModelSettings().showTempAssistantLines, 0);
    EXPECT_EQ(Config().Display.ShowTempAssistantLines, 0);
    view.OnToolCommand(24705);
    auto* adjust = dynamic_cast<CPlaceholderTool*>(view.GetCurrentTool());
    ASSERT_NE(adjust, nullptr);
    EXPECT_STREQ(adjust->GetClassName(), "CTCurveAdjust");
    EXPECT_EQ(adjust->GetStretchMode(), 1);
    EXPECT_EQ(view.GetCurrentCommand(), 24449);
    EXPECT_EQ(view.GetCursorId(), 778);
}

}  // namespace
