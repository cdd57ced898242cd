// The pictures of the button-hole dialog and what the hole dialogs show on
// the element while they are open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "dialog_test_app.h"
#include "dialogs/tools/button_hole_pictures.h"
#include "dialogs/tools/hole_dialogs.h"
#include "settings/config_values.h"
#include "tools/adjust/hole_dialog_requests.h"
#include "tools/base/tool_settings.h"

namespace {

int RedPixels(const QPixmap& picture) {
    const QImage image = picture.toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
        }
    return red;
}

// Each picture of a shown dimension marks what that dimension changes; a
// dimension the kind does not use marks nothing. So the pictures follow the
// shapes as they are drawn, and the dialog's table of shown dimensions.
TEST(ButtonHolePictures, EveryShownDimensionMarksItsLines) {
    DialogTestApp();
    for (int kind = 0; kind < 9; ++kind) {
        const char* rule = ButtonHoleDimensionRule(kind);
        EXPECT_EQ(RedPixels(ButtonHoleKindPicture(kind, QSize(48, 20))), 0) << kind;
        for (int d = 0; d < 5; ++d) {
            const int red = RedPixels(ButtonHoleDimensionPicture(kind, d, QSize(48, 24)));
            if (rule[d] == '-') EXPECT_EQ(red, 0) << "kind " << kind << " dimension " << d;
            else EXPECT_GT(red, 0) << "kind " << kind << " dimension " << d;
        }
    }
}

struct LiveRuleCase {
    int kind;
    std::array<int, 5> dims;
    bool holds;
};

TEST(ButtonHolePictures, LiveRuleKeepsTheEyeWithinTheLength) {
    const LiveRuleCase cases[] = {
        {0, {150000, 60000, 50000, 0, 0}, true},
        {0, {150000, -1, 50000, 0, 0}, false},
        {1, {100000, 50000, 0, 0, 0}, true},
        {1, {100000, 50001, 0, 0, 0}, false},
        {2, {170000, 60000, 50000, 0, 0}, true},
        {2, {169999, 60000, 50000, 0, 0}, false},
        {6, {10000, 10001, -5, -5, -5}, false},
        {6, {10001, 10000, -5, -5, -5}, true},   // unused dimensions are not checked
        {7, {50000, 0, 50001, 0, 0}, false},
        {8, {60000, 60000, 0, 0, 0}, true},
    };
    for (const LiveRuleCase& c : cases) EXPECT_EQ(ButtonHoleLiveRuleHolds(c.kind, c.dims), c.holds) << c.kind;
}

QAbstractButton* HolePreviewButton(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

// Typing shows the shape at once, but only while it can be drawn; another
// kind starts from the sizes remembered for it; OK remembers the sizes.
TEST(ButtonHoleDialogPreview, TypedShapesAreShownWhileTheyCanBeDrawn) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    Config() = CConfigValues();
    Config().ButtonholeSizes[6] = {120000, 30000, 0, 0, 0};
    CButtonHoleRequest request;
    request.kind = 1;
    request.lengths = {150000, 60000, 50000, 40000, 60000};
    std::vector<CButtonHoleRequest> shown;
    request.onPreview = [&](const CButtonHoleRequest& r) { shown.push_back(r); };
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->findChild<QLabel*>("DimensionPicture2")->pixmap().isNull());
        auto* width = dialog->findChild<QLineEdit*>("DimensionEdit2");
        width->setText("8");
        emit width->textEdited("8");     // 15 >= 2 x 8 fails: not shown
        width->setText("7");
        emit width->textEdited("7");
        dialog->findChild<QComboBox*>("KindCombo")->setCurrentIndex(6);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("DimensionEdit1")->text(), "12");
        HolePreviewButton(dialog, QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(RunButtonHoleDialog(request, nullptr));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, 1);
    EXPECT_EQ(shown[0].lengths[1], 70000);
    EXPECT_EQ(shown[1].kind, 6);
    EXPECT_EQ(shown[1].lengths[0], 120000);
    EXPECT_EQ(Config().ButtonholeType, 6);
    EXPECT_EQ(Config().ButtonholeSizes[6][1], 30000);
    Config() = CConfigValues();
}

// A typed count is shown on the row at once, with the other values as
// they stand.
TEST(HolesOnLineDialogPreview, EditedCellsAreShownAtOnce) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CHolesOnLineRequest request(kDrillOnLineDialog);
    request.sizeNames = {"M", "L"};
    request.lineLengths = {2000, 2500};
    request.counts = {3, 2};
    request.firstDistances = {100, 200};
    request.lastDistances = {0, 0};
    request.spacings = {300, 300};
    request.groupDistances = {0, 0};
    std::vector<CHolesOnLineRequest> shown;
    request.onPreview = [&](const CHolesOnLineRequest& r) { shown.push_back(r); };
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>("SizeTable");
        table->item(1, 1)->setText("-4");
        HolePreviewButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(RunHolesOnLineDialog(request, nullptr));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].counts, (std::vector<int>{3, 4}));
    EXPECT_EQ(shown[0].firstDistances, (std::vector<int>{100, 200}));
    EXPECT_EQ(request.counts, (std::vector<int>{3, 2}));
}

}  // namespace
