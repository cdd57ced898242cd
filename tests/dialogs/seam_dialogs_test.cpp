// The seam and stitch dialogs: what they hand back after OK, how their
// fields follow each other, and the line-style pickers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "dialog_test_app.h"
#include "dialogs/seam/line_style_pickers.h"
#include "dialogs/seam/linked_seam_dialog.h"
#include "dialogs/seam/quilt_dialog.h"
#include "dialogs/seam/seam_dialogs.h"
#include "dialogs/seam/stitch_dialogs.h"
#include "dialogs/tools/fraction_edit.h"
#include "tools/base/tool_settings.h"
#include "tools/seam/quilt_dialog_request.h"
#include "tools/seam/seam_dialog_requests.h"
#include "tools/seam/stitch_dialog_requests.h"

namespace {

void TypeInto(QDialog* dialog, const char* name, const QString& text) {
    auto* edit = dialog->findChild<CFractionEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
    emit edit->textEdited(text);
}

QString TextOf(QDialog* dialog, const char* name) {
    auto* edit = dialog->findChild<CFractionEdit*>(name);
    return edit ? edit->text() : QString("?");
}

void ClickOk(QDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
}

}  // namespace

TEST(SeamDialogs, TheRunDialogsEndOffsetsFollowTheStartUnlessTheirBoxIsSetAndA2TakesA1sSign) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CStitchLineRequest request(kStitchRunDialog);
    request.unitsPerMM = 10;
    request.values.a1 = request.values.a2 = 30;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->findChild<CFractionEdit*>("A2Edit")->isEnabled());
        TypeInto(dialog, "B1Edit", "5");
        EXPECT_EQ(TextOf(dialog, "B2Edit"), "5");
        EXPECT_EQ(TextOf(dialog, "AmplitudeEdit"), "5");
        TypeInto(dialog, "A1Edit", "-4");
        dialog->findChild<QCheckBox*>("A2Check")->setChecked(true);
        TypeInto(dialog, "A2Edit", "6");
        TypeInto(dialog, "PeriodEdit", "-7");
        ClickOk(dialog);
    });
    ASSERT_TRUE(RunStitchRunDialog(request, nullptr));
    EXPECT_EQ(request.values.a1, -40);
    EXPECT_EQ(request.values.a2, -60);
    EXPECT_EQ(request.values.b1, 50);
    EXPECT_EQ(request.values.b2, 50);
    EXPECT_EQ(request.values.period, 70);
}

TEST(SeamDialogs, ThePointDialogKeepsANegativeLengthAndMakesCFollowB) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CStitchLineRequest request(kStitchPointDialog);
    request.unitsPerMM = 10;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        TypeInto(dialog, "BEdit", "5");
        EXPECT_EQ(TextOf(dialog, "CEdit"), "5");
        EXPECT_EQ(TextOf(dialog, "AmplitudeEdit"), "10");
        TypeInto(dialog, "LengthEdit", "-30");
        ClickOk(dialog);
    });
    ASSERT_TRUE(RunStitchPointDialog(request, nullptr));
    EXPECT_EQ(request.values.length, -300);
    EXPECT_EQ(request.values.c1, 50);
    EXPECT_EQ(request.values.amplitude, 100);
}

TEST(SeamDialogs, AFoldPictureAtTheStartForcesItsPartnerAtTheEnd) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CAddSeamRequest request;
    request.unitsPerMM = 10;
    request.startWidth = request.endWidth = 100;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* start = dialog->findChild<QListWidget*>("StartCornerList");
        auto* end = dialog->findChild<QListWidget*>("EndCornerList");
        ASSERT_TRUE(start && end);
        EXPECT_FALSE(dialog->findChild<CFractionEdit*>("EndWidthEdit")->isEnabled());
        start->setCurrentRow(9);   // picture 14
        EXPECT_EQ(end->currentRow(), 9);
        EXPECT_FALSE(end->isEnabled());
        TypeInto(dialog, "StartWidthEdit", "4");
        TypeInto(dialog, "StartExtensionEdit", "6");
        ClickOk(dialog);
    });
    ASSERT_TRUE(RunAddSeamDialog(request, nullptr));
    EXPECT_EQ(request.startType, 17);
    EXPECT_EQ(request.endType, 16);
    EXPECT_EQ(request.startWidth, 40);
    EXPECT_EQ(request.endWidth, 40);
    EXPECT_EQ(request.startExtension, 60);
}

TEST(SeamDialogs, PickersShowUnknownCodesBlankAndThePreviewShowsBothPictures) {
    DialogTestApp();
    CLineTypeCombo lines;
    CCurveTypeCombo curves;
    lines.SetCode(64);
    EXPECT_EQ(lines.currentIndex(), 7);
    EXPECT_EQ(lines.GetCode(), 64);
    lines.SetCode(3);   // not a code of the table
    EXPECT_EQ(lines.currentIndex(), 0);
    curves.SetCode(4);
    EXPECT_EQ(curves.currentIndex(), 3);
    auto dark = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    const QImage both = StitchPreviewImage(7, 2);
    EXPECT_GT(dark(both), dark(StitchPreviewImage(7, 0)));
    EXPECT_GT(dark(both), dark(StitchPreviewImage(0, 2)));
    EXPECT_EQ(dark(StitchPreviewImage(0, 0)), 0);
}

TEST(SeamDialogs, TheQuiltDialogDoublesTheLineAngleIntoTheCrossingAngleAndBFollowsA) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CQuiltRequest request;
    request.unitsPerMM = 10;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* angle = dialog->findChild<QLineEdit*>("LineAngleEdit");
        ASSERT_NE(angle, nullptr);
        angle->setText("30");
        emit angle->textEdited("30");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("CrossAngleEdit")->text(), "60");
        TypeInto(dialog, "AEdit", "4");
        EXPECT_EQ(TextOf(dialog, "BEdit"), "4");
        EXPECT_EQ(TextOf(dialog, "AmplitudeEdit"), "8");
        ClickOk(dialog);
    });
    ASSERT_TRUE(RunQuiltDialog(request, nullptr));
    EXPECT_EQ(request.values.lineAngle, 30.0);
    EXPECT_EQ(request.values.crossAngle, 60.0);
    EXPECT_EQ(request.values.b, 40);
    EXPECT_EQ(request.values.amplitude, 80);
}

TEST(SeamDialogs, TheLinkedSeamWindowShowsTheKindAndHandsAClickedOneOn) {
    DialogTestApp();
    QWidget parent;
    auto runner = MakeToolPanelRunner(&parent);
    int chosen = -1;
    runner(kLinkedSeamDialog, false, 0, nullptr);   // hidden before it exists: nothing made
    EXPECT_EQ(parent.findChild<CLinkedSeamDlg*>(), nullptr);
    runner(kLinkedSeamDialog, true, 1, [&](int kind) { chosen = kind; });
    auto* window = parent.findChild<CLinkedSeamDlg*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->GetMode(), 1);
    window->findChild<QRadioButton*>("KindRadio2")->click();
    EXPECT_EQ(chosen, 2);
    runner(kLinkedSeamDialog, false, 2, nullptr);
    EXPECT_FALSE(window->isVisible());
}
