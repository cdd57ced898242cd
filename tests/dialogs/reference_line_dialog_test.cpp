// The reference-line dialog: the kind preselected, the angle only for an
// angled line, the distance in the display unit.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialog_test_app.h"
#include "dialogs/tools/reference_line_dialog.h"
#include "dialogs/tools/tool_dlg.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/reference_line_geometry.h"
#include "tools/draw/reference_line_tool.h"

TEST(ReferenceLineDialog, AnAngledLineTakesTheTypedAngleAndDistance) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CReferenceLineRequest request;
    request.unitsPerMM = 10;
    request.mode = 2;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CCalcToolDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("基准线"));
        auto* vertical = dialog->findChild<QRadioButton*>("Mode2");
        auto* angled = dialog->findChild<QRadioButton*>("Mode3");
        auto* angle = dialog->findChild<QLineEdit*>("AngleEdit");
        auto* distance = dialog->findChild<QLineEdit*>("DistanceEdit");
        ASSERT_TRUE(vertical && angled && angle && distance);
        EXPECT_TRUE(vertical->isChecked());
        EXPECT_FALSE(angle->isEnabled());
        angled->setChecked(true);
        EXPECT_TRUE(angle->isEnabled());
        angle->setText("30");
        distance->setText("10");
        dialog->accept();
    });
    ASSERT_TRUE(RunReferenceLineDialog(request, nullptr));
    EXPECT_EQ(request.mode, 3);
    EXPECT_EQ(request.distance, 100);
    EXPECT_DOUBLE_EQ(request.angle, ReferenceLineAngleFromDegrees(30));
}
