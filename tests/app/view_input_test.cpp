#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

#include "app/design_view.h"
#include "app/key_codes.h"
#include "tools/base/tool_table.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/style.h"
#include "recording_tool.h"
#include "settings/config_values.h"

namespace {

// A shown view with a style holding one structure point, and a recording
// tool made current.
class ViewInput : public testing::Test {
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
        ModelSettings().loading = 0;
    }
    QWidget* Port() { return view.viewport(); }
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent e(at, Port()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Port(), &e);
    }

    CGStyle style;
    CDesignView view;
    CRecordingTool tool;
};

TEST_F(ViewInput, MouseButtonsReachTheToolWithButtonAndKeyBits) {
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::ControlModifier, QPoint(30, 40));
    QTest::mouseClick(Port(), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    const std::vector<std::string> expected = {"LDown 9 30,40", "LUp 8 30,40", "RDown 6 5,6", "RUp 4 5,6"};
    EXPECT_EQ(tool.Starting("L").size() + tool.Starting("R").size(), 4u);
    std::vector<std::string> buttons;
    for (const std::string& c : tool.calls)
        if (c[0] == 'L' || c[0] == 'R') buttons.push_back(c);
    EXPECT_EQ(buttons, expected);
}

TEST_F(ViewInput, NothingReachesTheToolWhileAStyleIsRead) {
    ModelSettings().loading = 1;
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::keyClick(&view, Qt::Key_Q);
    EXPECT_TRUE(tool.calls.empty());
}

TEST_F(ViewInput, SpaceLendsTheMouseToTheZoomToolAndGivesItBack) {
    QTest::keyPress(&view, Qt::Key_Space);
    EXPECT_TRUE(view.IsTempZoom());
    EXPECT_EQ(view.GetCursorId(), 616);
    // A repeated key-down keeps the cursor to go back to.
    QTest::keyPress(&view, Qt::Key_Space, Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&view, &repeat);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(tool.Starting("LDown").empty());   // the zoom tool had it
    QTest::keyRelease(&view, Qt::Key_Space);
    EXPECT_FALSE(view.IsTempZoom());
    EXPECT_FALSE(view.IsSpaceDown());
    EXPECT_EQ(view.GetCursorId(), 625);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(tool.Starting("LDown").size(), 1u);
}

TEST_F(ViewInput, AToolThatTakesSpaceKeepsTheMouse) {
    tool.spaceAnswer = 1;
    QTest::keyPress(&view, Qt::Key_Space);
    EXPECT_FALSE(view.IsTempZoom());
    EXPECT_EQ(view.GetCursorId(), 625);
    QTest::keyRelease(&view, Qt::Key_Space);
    EXPECT_EQ(tool.Starting("Space"), (std::vector<std::string>{"SpaceDown", "SpaceUp"}));
}

TEST_F(ViewInput, KeysArriveAsTheirSlotsAndUnshiftedCharacters) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* down;
    };
    const Case cases[] = {
        {Qt::Key_5, Qt::KeypadModifier, "DigitDown 5"}, {Qt::Key_7, Qt::NoModifier, "DigitDown 7"},
        {Qt::Key_Exclam, Qt::ShiftModifier, "DigitDown 1"}, {Qt::Key_H, Qt::ShiftModifier, "CharDown h"},
        {Qt::Key_Q, Qt::NoModifier, "CharDown q"}, {Qt::Key_Question, Qt::ShiftModifier, "CharDown /"},
        {Qt::Key_Tab, Qt::NoModifier, "TabDown"}, {Qt::Key_Return, Qt::NoModifier, "EnterDown"},
    };
    for (const Case& c : cases) {
        tool.calls.clear();
        QTest::keyPress(&view, c.key, c.modifiers);
        ASSERT_FALSE(tool.calls.empty()) << c.down;
        EXPECT_EQ(tool.calls.front(), c.down);
        QTest::keyRelease(&view, c.key, c.modifiers);
    }
    EXPECT_TRUE(view.hasFocus());   // Tab stayed in the view
}

TEST_F(ViewInput, AutoRepeatReleasesAreDroppedAndHeldKeysTracked) {
    QTest::keyPress(&view, Qt::Key_Delete);
    EXPECT_TRUE(view.IsKeyHeld(VK_DELETE));
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&view, &repeatRelease);
    EXPECT_TRUE(tool.Starting("DeleteUp").empty());
    EXPECT_TRUE(view.IsKeyHeld(VK_DELETE));
    QTest::keyRelease(&view, Qt::Key_Delete);
    EXPECT_EQ(tool.Starting("DeleteUp").size(), 1u);
    EXPECT_FALSE(view.IsKeyHeld(VK_DELETE));
}

TEST_F(ViewInput, WheelZoomKeepsTheModelPointUnderTheCursor) {
    Config().WheelZoom = 1;
    const QPoint at(190, 140);   // within the near distance of the centre
    CPoint before = style.ViewToModel(CPoint(at.x(), at.y()));
    Wheel(at, 120);
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 10.0 / 0.8);
    EXPECT_EQ(style.ViewToModel(CPoint(at.x(), at.y())), before);
    EXPECT_FALSE(tool.Starting("Move").empty());   // the tool follows the zoom
    Wheel(at, -120);
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 10.0 / 0.8 * 0.8);
}

TEST_F(ViewInput, WheelZoomStopsAtFiftyPixelsPerMillimetre) {
    Config().WheelZoom = 1;
    for (int i = 0; i < 30; ++i) Wheel(QPoint(200, 150), -120);
    // 100 units per mm: the limit is 2 units per pixel.
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 2.0);
}

TEST_F(ViewInput, WheelScrollsByTheTurnedPixels) {
    CPoint origin = style.GetViewOrigin();
    Wheel(QPoint(100, 100), 120);
    EXPECT_EQ(style.GetViewOrigin(), origin - CPoint(0, 1200));
    Wheel(QPoint(100, 100), -120, Qt::ShiftModifier);
    EXPECT_EQ(style.GetViewOrigin(), origin - CPoint(-1200, 1200));
}

TEST_F(ViewInput, MiddleButtonFitsAndBlocksTheWheelForAMoment) {
    QTest::mouseClick(Port(), Qt::MiddleButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_FALSE(view.OnMouseWheel(0, 120, CPoint(50, 50)));
}

}  // namespace

#include "fixture_outline.h"

namespace {

TEST_F(ViewInput, UClickTakesThePieceUnderTheCursorOutOfTheWorkArea) {
    // A 100 x 100 pixel piece at view (50, 50).
    CGPattern* piece = AddFixturePiece(style, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, CPoint(-500, -500));
    QTest::keyPress(&view, Qt::Key_U);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));   // outside: routed as usual
    EXPECT_EQ(piece->IsInWorkArea(), 1);
    EXPECT_EQ(tool.Starting("LDown").size(), 1u);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(piece->IsInWorkArea(), 0);
    EXPECT_EQ(piece->GetPlacementOffset(), CPoint(-500, -500));
    EXPECT_EQ(tool.Starting("LDown").size(), 1u);   // neither the press
    EXPECT_EQ(tool.Starting("LUp").size(), 1u);     // nor its release reached the tool
    QTest::keyRelease(&view, Qt::Key_U);
}

TEST_F(ViewInput, ArrowsPanByATenthOfTheScreenAndKeypadZooms) {
    int screenHeight = view.screen()->geometry().height();
    int step = static_cast<int>(std::lround((screenHeight / 10) * 10.0));
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(style.GetViewOrigin(), CPoint(step, -step));
    QTest::keyClick(&view, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 10.0 * 0.95);
    QTest::keyClick(&view, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(style.GetViewScale(), 10.0 * 0.95 / 0.95);
}

}  // namespace

namespace {

TEST_F(ViewInput, WheelZoomFarFromTheCentreBringsThePointToTheCentre) {
    Config().WheelZoom = 1;
    const QPoint far(20, 20);
    CPoint model = style.ViewToModel(CPoint(far.x(), far.y()));
    Wheel(far, 120);
    CPoint centre = view.GetViewClientRect().CenterPoint();
    EXPECT_EQ(style.ViewToModel(centre), model);
    // The next turn within 300 ms zooms about the centre again.
    Wheel(far, 120);
    EXPECT_EQ(style.ViewToModel(centre), model);
}

}  // namespace
