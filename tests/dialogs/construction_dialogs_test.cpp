// The construction tools' dialogs: the parallel line values, and the
// parallelogram's OK that refuses an angle outside 0 to 180 degrees.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialog_test_app.h"
#include "dialogs/tools/construction_dialogs.h"
#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/tool_dlg.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/construction_dialog_requests.h"

namespace {

void SetConstructionEdit(QWidget* dialog, const char* name, const QString& text) {
    auto* edit = dialog->findChild<CFractionEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
    emit edit->textEdited(text);
}

}  // namespace

TEST(ConstructionDialogs, TheParallelLineDialogPassesEveryEditOnAndAnswersTheValues) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CParallelLineRequest request;
    request.distance = 150;
    request.count = 1;
    request.spacing = 20;
    std::vector<int> counts;
    request.onEdit = [&](int, int count, int) { counts.push_back(count); };
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        SetConstructionEdit(dialog, "CountEdit", "3");
        SetConstructionEdit(dialog, "SpacingEdit", "-10");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(RunParallelLineDialog(request, nullptr));
    EXPECT_EQ(request.distance, 150);
    EXPECT_EQ(request.count, 3);
    EXPECT_EQ(request.spacing, -100);
    EXPECT_EQ(counts.front(), 3);
}

TEST(ConstructionDialogs, TheParallelogramRefusesAStraightAngleAndStaysOpen) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CParallelogramRequest request;
    request.side = 1400;
    request.slant = 560;
    QString message;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        SetConstructionEdit(dialog, "AngleEdit", "180");
        QTimer::singleShot(0, [&, dialog] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            message = box->text();
            box->accept();
            QTimer::singleShot(0, [dialog] {
                EXPECT_TRUE(dialog->isVisible());
                SetConstructionEdit(dialog, "AngleEdit", "60");
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
        });
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(RunParallelogramDialog(request, nullptr));
    EXPECT_EQ(message, QString::fromUtf8("角度必须在0-180度之内！"));
    EXPECT_EQ(request.angle, 60.0);
    EXPECT_EQ(request.side, 1400);
}
