// The notch dialog "剪口", the slant-line dialog "斜线属性" and how the pleat
// dialog "褶" takes their values over.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <vector>

#include "dialog_test_app.h"
#include "pleat_dialog_request.h"
#include "dialogs/tools/notch_size_dialog.h"
#include "dialogs/tools/pleat_dialog.h"
#include "dialogs/tools/pleat_slant_line_dialog.h"
#include "settings/config_values.h"
#include "tools/adjust/modify_pleat.h"
#include "tools/base/tool_settings.h"

namespace {

// Steps run one after the other, each on the modal dialog of its title as
// soon as it is the active one (nested dialogs open inside a step's click).
struct CModalScript {
    struct Step {
        QString title;
        std::function<void(QDialog*)> act;
    };
    std::vector<Step> steps;
    std::size_t next = 0;
    QTimer poll;

    explicit CModalScript(std::vector<Step> list) : steps(std::move(list)) {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (next >= steps.size()) return;
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->windowTitle() != steps[next].title) return;
            Step& step = steps[next++];
            step.act(dialog);
        });
        poll.start();
    }
};

// Clicked later, so that the poll is free to serve the dialog a click opens.
void ClickLater(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

QAbstractButton* DialogButton(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

void PrepareDialogSettings() {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    Config() = CConfigValues();
}

struct NotchDialogCase {
    const char* name;
    CNotchSizeValues given;
    int shownType;             // combo index
    const char* width;         // typed, empty keeps
    int command;               // chosen index
    bool ok;
    CNotchSizeValues expected;
};

class NotchSizeDialogCases : public ::testing::TestWithParam<NotchDialogCase> {};

TEST_P(NotchSizeDialogCases, ShowsTheValuesAndHandsThemBackOnlyOnOk) {
    const NotchDialogCase& c = GetParam();
    PrepareDialogSettings();
    CNotchSizeValues values = c.given;
    CModalScript script({{QString::fromUtf8("剪口"), [&](QDialog* d) {
                              auto* type = d->findChild<QComboBox*>("NotchTypeCombo");
                              EXPECT_EQ(type->currentIndex(), c.shownType);
                              d->findChild<QComboBox*>("NotchCommandCombo")->setCurrentIndex(c.command);
                              if (*c.width) d->findChild<QLineEdit*>("NotchWidthEdit")->setText(c.width);
                              ClickLater(DialogButton(d, c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
                          }}});
    EXPECT_EQ(RunNotchSizeDialog(values, 10, nullptr), c.ok);
    EXPECT_EQ(values.type, c.expected.type);
    EXPECT_EQ(values.command, c.expected.command);
    EXPECT_EQ(values.width, c.expected.width);
    EXPECT_EQ(values.depth, c.expected.depth);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NotchSizeDialogCases,
    ::testing::Values(
        // Only the command changes: the lengths come back read from their texts.
        NotchDialogCase{"CommandOnly", {2, 0, 35, 50}, 1, "", 2, true, {2, 2, 35, 50}},
        NotchDialogCase{"UnknownTypeOpensOnV", {0, -1, 35, 50}, 1, "6.5", 1, true, {2, 1, 65, 50}},
        NotchDialogCase{"BoxKept", {5, 1, 35, 50}, 4, "", 1, true, {5, 1, 35, 50}},
        NotchDialogCase{"CancelKeepsAll", {3, 0, 35, 50}, 2, "9", 2, false, {3, 0, 35, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// Off at opening: the edits are disabled and show the dialog's own values;
// ticking enables them at once, unticking disables them again, and OK hands
// the flag back off with the values as they stand.
TEST(PleatSlantLineDialog, EditsFollowTheCheckBox) {
    PrepareDialogSettings();
    CPleatSlantLineValues values;
    values.on = false;
    CModalScript script({{QString::fromUtf8("斜线属性"), [&](QDialog* d) {
                              auto* use = d->findChild<QCheckBox*>("SlantLinesCheck");
                              auto* count = d->findChild<QSpinBox*>("SlantCountEdit");
                              auto* start = d->findChild<QLineEdit*>("SlantStartEdit");
                              auto* interval = d->findChild<QLineEdit*>("SlantIntervalEdit");
                              EXPECT_FALSE(count->isEnabled());
                              EXPECT_FALSE(start->isEnabled());
                              EXPECT_FALSE(interval->isEnabled());
                              EXPECT_EQ(count->value(), 3);
                              EXPECT_EQ(start->text(), "1");
                              use->setChecked(true);
                              EXPECT_TRUE(interval->isEnabled());
                              count->setValue(4);
                              use->setChecked(false);
                              EXPECT_FALSE(count->isEnabled());
                              ClickLater(DialogButton(d, QDialogButtonBox::Ok));
                          }}});
    ASSERT_TRUE(RunPleatSlantLineDialog(values, nullptr));
    EXPECT_FALSE(values.on);
    EXPECT_EQ(values.count, 4);
}

CPleatRequest MakeNotchSlantPleatRequest(int slantCount) {
    CPleatRequest request = MakePleatDialogRequest(1);
    request.notchType = 1;
    request.notchCommand = 0;
    request.notchWidth = 35;
    request.notchDepth = 50;
    request.slantCount = slantCount;
    request.slantSpacing = 100;
    request.slantStart = 150;
    return request;
}

// The pleat dialog opens both dialogs on its pleat's values and takes what
// they return over at its own OK; the slant lines are remembered.
TEST(PleatDialog, NotchAndSlantButtonsEditThePleatsMarks) {
    PrepareDialogSettings();
    CPleatRequest request = MakeNotchSlantPleatRequest(2);
    CModalScript script({
        {QString::fromUtf8("褶"), [](QDialog* d) { ClickLater(d->findChild<QPushButton*>("NotchButton")); }},
        {QString::fromUtf8("剪口"), [](QDialog* d) {
             EXPECT_EQ(d->findChild<QLineEdit*>("NotchDepthEdit")->text(), "5");
             d->findChild<QComboBox*>("NotchTypeCombo")->setCurrentIndex(2);
             d->findChild<QLineEdit*>("NotchWidthEdit")->setText("4");
             ClickLater(DialogButton(d, QDialogButtonBox::Ok));
         }},
        {QString::fromUtf8("褶"), [](QDialog* d) { ClickLater(d->findChild<QPushButton*>("SlantButton")); }},
        {QString::fromUtf8("斜线属性"), [](QDialog* d) {
             auto* count = d->findChild<QSpinBox*>("SlantCountEdit");
             EXPECT_EQ(count->value(), 2);
             EXPECT_EQ(d->findChild<QLineEdit*>("SlantStartEdit")->text(), "15");
             count->setValue(5);
             d->findChild<QLineEdit*>("SlantIntervalEdit")->setText("30");
             ClickLater(DialogButton(d, QDialogButtonBox::Ok));
         }},
        {QString::fromUtf8("褶"), [](QDialog* d) { ClickLater(DialogButton(d, QDialogButtonBox::Ok)); }},
    });
    ASSERT_TRUE(RunPleatDialog(request, nullptr));
    EXPECT_EQ(request.notchType, 3);
    EXPECT_EQ(request.notchWidth, 40);
    EXPECT_EQ(request.notchDepth, 50);
    EXPECT_EQ(request.slantCount, 5);
    EXPECT_EQ(request.slantSpacing, 300);
    EXPECT_EQ(request.slantStart, 150);
    EXPECT_EQ(Config().PleatSlantLines, 1);
    EXPECT_EQ(Config().PleatSlantCount, 5);
    EXPECT_EQ(Config().PleatSlantSpacing, 300000);   // 1/10000 mm
    Config() = CConfigValues();
}

// Switching slant lines off leaves none, with the remembered spacing and
// start; a Cancel of the pleat dialog hands nothing back.
TEST(PleatDialog, SlantLinesOffAndCancel) {
    for (bool pleatOk : {true, false}) {
        PrepareDialogSettings();
        Config().PleatSlantSpacing = 70000;
        CPleatRequest request = MakeNotchSlantPleatRequest(2);
        CModalScript script({
            {QString::fromUtf8("褶"), [](QDialog* d) { ClickLater(d->findChild<QPushButton*>("SlantButton")); }},
            {QString::fromUtf8("斜线属性"), [](QDialog* d) {
                 d->findChild<QCheckBox*>("SlantLinesCheck")->setChecked(false);
                 ClickLater(DialogButton(d, QDialogButtonBox::Ok));
             }},
            {QString::fromUtf8("褶"), [pleatOk](QDialog* d) {
                 ClickLater(DialogButton(d, pleatOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
             }},
        });
        EXPECT_EQ(RunPleatDialog(request, nullptr), pleatOk);
        EXPECT_EQ(request.slantCount, pleatOk ? 0 : 2);
        EXPECT_EQ(request.slantSpacing, pleatOk ? 70 : 100);
        EXPECT_EQ(Config().PleatSlantLines, pleatOk ? 0 : 1);
    }
    Config() = CConfigValues();
}

}  // namespace
