// The tool dialog bases: placing beside the cursor, the fraction menu, and
// a length dialog that moves the tool's preview while it is edited.
#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dialog_test_app.h"
#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"
#include "dialogs/tools/tool_dlg.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draw_dialog_requests.h"

TEST(ToolDialogPlacement, TheDialogOpensOnTheSideFacingTheMiddleAndOnlyItsFarEdgeIsClamped) {
    const QRect view(0, 0, 1000, 800);
    const QSize size(200, 100);
    struct Case {
        QPoint cursor;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100}, {120, 120}},    // left and upper half: right of and below the cursor
        {{900, 700}, {680, 580}},    // right and lower half: left of and above
        {{490, 380}, {510, 400}},
        {{501, 401}, {281, 281}},
        {{499, 399}, {519, 419}},
        {{510, 790}, {290, 670}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceToolDialog(view, c.cursor, size), c.expected) << c.cursor.x() << "," << c.cursor.y();
    // A dialog wider than the space beside the cursor is pushed back in.
    EXPECT_EQ(PlaceToolDialog(view, {450, 100}, QSize(600, 100)), QPoint(400, 120));
    EXPECT_EQ(PlaceToolDialog(view, {550, 100}, QSize(600, 100)), QPoint(0, 120));
}

TEST(FractionEdit, TheMenuFollowsTheUnitAndAFractionJoinsAnInchOrFootText) {
    bool decimal = false;
    EXPECT_TRUE(FractionMenuItems(2, 100, decimal).contains("0.375"));
    EXPECT_TRUE(decimal);
    EXPECT_TRUE(FractionMenuItems(0, 16, decimal).contains("3/16"));
    EXPECT_FALSE(decimal);
    EXPECT_FALSE(FractionMenuItems(0, 8, decimal).contains("3/16"));
    EXPECT_TRUE(FractionMenuItems(0, 32, decimal).contains("5/32"));
    EXPECT_EQ(InsertFractionText("12'", "1/4", false), "12'1/4");
    EXPECT_EQ(InsertFractionText("12", "1/4", false), "1/4");
    EXPECT_EQ(InsertFractionText("12.", "1/4", false), "12\"1/4");
    EXPECT_EQ(InsertFractionText("12", "0.5", true), "0.5");
}

TEST(ToolDialogs, ALengthPairDialogMovesThePreviewOnEveryEditAndAnswersTheValues) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CTwoLengthsRequest request(kRectangleDialog);
    request.unitsPerMM = 10;
    request.first = 1000;
    request.second = 500;
    std::vector<std::pair<int, int>> edits;
    request.onEdit = [&](int a, int b) { edits.emplace_back(a, b); };
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CCalcToolDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->CalculatorButton()->isEnabled());   // no calculator yet
        auto* first = dialog->findChild<CFractionEdit*>("FirstEdit");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text(), "100");
        first->setText("80");
        emit first->textEdited("80");
        dialog->accept();
    });
    ASSERT_TRUE(RunTwoLengthsDialog(request, "矩形", "宽", "高", nullptr));
    EXPECT_EQ(request.first, 800);
    EXPECT_EQ(request.second, 500);
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.front(), std::make_pair(800, 500));
}
