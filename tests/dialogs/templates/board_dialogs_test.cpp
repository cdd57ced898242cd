// The board dialog previews every change and answers sizes of the typed
// lengths; the regular-template dialog answers its seven lengths.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

#include "../dialog_test_app.h"
#include "dialogs/templates/board_dialogs.h"
#include "dialogs/tools/tool_dialog_registry.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/template_tool_requests.h"

TEST(TemplateBoardDialogs, TheBoardDialogPreviewsEveryChangeAndAnswersSizes) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CTemplateBoardRequest request;
    request.unitsPerMM = 10;
    request.values = CBoardSpacing{50, 0, 0, 0, kBoardRoundTop, 20};
    std::vector<CBoardSpacing> previews;
    request.preview = [&](const CBoardSpacing& v) { previews.push_back(v); };
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* top = dialog->findChild<QLineEdit*>("TopEdit");
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->text(), "5");
        auto* right = dialog->findChild<QLineEdit*>("RightEdit");
        right->setText("-12");   // a negative length acts as its size
        emit right->textEdited("-12");
        dialog->findChild<QRadioButton*>("Side3")->click();
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(RunTemplateBoardDialog(request, nullptr));
    EXPECT_EQ(request.values, (CBoardSpacing{50, 0, 0, 120, kBoardRoundRight, 20}));
    ASSERT_EQ(previews.size(), 3u);   // on opening, the edit, the side
    EXPECT_EQ(previews[0], (CBoardSpacing{50, 0, 0, 0, kBoardRoundTop, 20}));
    EXPECT_EQ(previews[1].right, 120);
    EXPECT_EQ(previews[2].side, kBoardRoundRight);
}

TEST(TemplateBoardDialogs, TheRegularTemplateDialogAnswersItsSevenLengthsAndIsRegistered) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    std::vector<int> ids;
    RegisterToolDialogs([&](int id, ToolDialogShow) { ids.push_back(id); });
    EXPECT_NE(std::find(ids.begin(), ids.end(), kTemplateBoardDialog), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), kRegularTemplateDialog), ids.end());

    CRegularTemplateRequest request;
    request.unitsPerMM = 10;
    request.width = 4200;
    request.height = 5600;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("WEdit")->text(), "420");
        dialog->findChild<QLineEdit*>("REdit")->setText("10");
        dialog->findChild<QLineEdit*>("DEdit")->setText("-5");
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(RunRegularTemplateDialog(request, nullptr));
    EXPECT_EQ(request.width, 4200);
    EXPECT_EQ(request.height, 5600);
    EXPECT_EQ(request.radius, 100);
    EXPECT_EQ(request.d, 50);
    EXPECT_EQ(request.a, 0);
}

TEST(TemplateBoardDialogs, TheTemplateParametersGoThroughTheParameterDialogAndBack) {
    DialogTestApp();
    std::vector<int> ids;
    RegisterToolDialogs([&](int id, ToolDialogShow) { ids.push_back(id); });
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kSewTemplateDialog), 1);

    CSewTemplateRequest request;
    request.unitsPerMM = 10;
    request.sizeCount = 2;
    request.mode = 1;
    request.slotWidth = 40;
    request.stitchLengths = {25, 30};
    request.startExtend = {0, 0};
    request.endExtend = {0, 0};
    request.startTackOn = 1;
    request.startTackCount = 2;
    request.speed = 3;
    CSewTemplateRequest before = request;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(RunSewTemplateDialog(request, nullptr));
    // Accepted unchanged, the values come back as they went in.
    EXPECT_EQ(request.mode, before.mode);
    EXPECT_EQ(request.slotWidth, before.slotWidth);
    EXPECT_EQ(request.stitchLengths, before.stitchLengths);
    EXPECT_EQ(request.startTackOn, 1);
    EXPECT_EQ(request.startTackCount, 2);
    EXPECT_EQ(request.speed, 3);
    QTimer::singleShot(0, [] { static_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
    EXPECT_FALSE(RunSewTemplateDialog(request, nullptr));
}
