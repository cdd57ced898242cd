#include "dialogs/settings/setup_page_switch.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "settings/config_values.h"
#include "tools/base/command_ids.h"

namespace {

struct CSwitchRow {
    int id;
    const char* text;
    int command;       // the command whose shortcut the caption shows, 0 for none
    int& (*setting)(); // null: a switch the program does not keep yet (its box is disabled)
};

const CSwitchRow kSwitchRows[] = {
    {2313, "显示非放码点", ID_SHOW_NON_GRADE_POINTS, [] () -> int& { return Config().Display.ShowNonGradePoints; }},
    {2251, "显示放码点", ID_SHOW_GRADE_POINTS, [] () -> int& { return Config().Display.ShowGradePoints; }},
    {2453, "显示缝份线(F7)", 0, [] () -> int& { return Config().Display.ShowSeamLines; }},
    {2091, "填充纸样", ID_FILL_PATTERNS, [] () -> int& { return Config().FillPatterns; }},
    {2902, "使用滚轮放大缩小(点击全屏)", 0, [] () -> int& { return Config().WheelZoom; }},
    {3054, "自动保存纸样名(在纸样资料编辑框中)", 0, [] () -> int& { return Config().AutoSavePatternName; }},
    {3058, "纸样列表框中显示纸样代码(重启软件有效)", 0, [] () -> int& { return Config().ShowPatternCodes; }},
    {3069, "打开文件时根据系统配置更改布料颜色", 0, [] () -> int& { return Config().MaterialColorsFromTable; }},
    {3171, "选择纸样控制点工具默认对大码操作", 0, nullptr},
    {3223, "允许纸样重名", 0, nullptr},
    {3298, "将影子纸样保存至排料数据", 0, [] () -> int& { return Config().Display.SaveShadowsToMarker; }},
};

}  // namespace

CSetupPageSwitch::CSetupPageSwitch(ShortcutText shortcut, QWidget* parent) : CSetupPage(parent) {
    setWindowTitle(QString::fromUtf8("开关设置"));
    auto* layout = new QVBoxLayout(this);
    for (const CSwitchRow& row : kSwitchRows) {
        QString caption = QString::fromUtf8(row.text);
        if (row.command && shortcut) {
            const QString key = shortcut(row.command);
            if (!key.isEmpty()) caption += QStringLiteral("(") + key + QStringLiteral(")");
        }
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::number(row.id));
        if (row.setting) box->setChecked(row.setting() != 0);
        else box->setEnabled(false);
        connect(box, &QCheckBox::clicked, this, &CSetupPage::Modified);
        layout->addWidget(box);
        m_boxes.push_back(box);
    }
    layout->addStretch();
}

QCheckBox* CSetupPageSwitch::Box(int id) const {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (kSwitchRows[i].id == id) return m_boxes[i];
    return nullptr;
}

bool CSetupPageSwitch::IsModified() const {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (kSwitchRows[i].setting && m_boxes[i]->isChecked() != (kSwitchRows[i].setting() != 0)) return true;
    return false;
}

void CSetupPageSwitch::OnOK() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (kSwitchRows[i].setting) kSwitchRows[i].setting() = m_boxes[i]->isChecked() ? 1 : 0;
}
