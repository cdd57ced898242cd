#include "dialogs/settings/setup_page_default.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "dialogs/settings/setup_lengths.h"
#include "platform/notifier.h"
#include "settings/config_values.h"

namespace {

enum class EDefaultBinding { Mm, Integer, PlainInteger, Angle, Index, IndexPlusOne, Flag };

struct CDefaultRow {
    int id;
    const char* label;
    EDefaultBinding binding;
    int& (*value)();                 // null for the angle, and for a list the program does not keep yet
    const char* entries = nullptr;   // list entries, separated by '|'
};

using B = EDefaultBinding;
const CDefaultRow kDefaultRows[] = {
    {2187, "类型", B::IndexPlusOne, [] () -> int& { return Config().NotchType; }, "T|V|U|I|BOX"},
    {2054, "命令", B::Index, [] () -> int& { return Config().NotchOutputCommand; }, "裁剪|只画|M68"},
    {2190, "宽度", B::Mm, [] () -> int& { return Config().NotchWidth; }},
    {2188, "深度", B::Mm, [] () -> int& { return Config().NotchDepth; }},
    {2052, "角度", B::Angle, nullptr},
    {2470, "双剪口间距", B::Mm, [] () -> int& { return Config().DoubleNotchSpacing; }},
    {2019, "数化仪剪口点的类型", B::Index, nullptr, "放码转折点|非放码转折点|放码曲线点|非放码曲线点"},
    {2945, "多剪口时单向生成", B::Flag, [] () -> int& { return Config().MultiNotchOneDirection; }},
    {2946, "允许工具修改剪口缺省值", B::Flag, [] () -> int& { return Config().ToolsChangeNotchDefaults; }},
    {2433, "显示缝份量", B::Flag, [] () -> int& { return Config().Display.ShowSeamAmounts; }},
    {2466, "自动加缝份", B::Flag, [] () -> int& { return Config().AutoSeamAllowance; }},
    {2467, "mm", B::Mm, [] () -> int& { return Config().AutoSeamAllowanceWidth; }},
    {2031, "●", B::PlainInteger, [] () -> int& { return Config().Display.PointMarkSize1; }},
    {2033, "✱", B::PlainInteger, [] () -> int& { return Config().Display.PointMarkSize2; }},
    {2088, "■", B::PlainInteger, [] () -> int& { return Config().Display.PointMarkSize3; }},
    {2200, "省尖", B::Mm, [] () -> int& { return Config().DartPunchTip; }},
    {2204, "省腰", B::Mm, [] () -> int& { return Config().DartPunchMiddle; }},
    {2159, "省底", B::Mm, [] () -> int& { return Config().DartPunchBase; }},
    {2058, "命令", B::Index, [] () -> int& { return Config().DrillOutputCommand; },
     "钻孔|只画|Drill M43|Drill M44|Drill M45"},
    {2056, "半径", B::Mm, [] () -> int& { return Config().DrillRadius; }},
    {2947, "允许工具修改钻孔缺省值", B::Flag, [] () -> int& { return Config().ToolsChangeDrillDefaults; }},
    {2439, "衣片份数", B::Integer, [] () -> int& { return Config().PiecesPerPattern; }},
    {2073, "抓取半径", B::PlainInteger, [] () -> int& { return Config().PickRadius; }},
};

// The leading integer of the text, 0 when it has none.
int DefaultLeadingInteger(const QString& text) {
    const long n = std::strtol(text.toStdString().c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(n, -INT_MAX, INT_MAX));
}

// The angle, or false when the text is no number.
bool DefaultAngle(const QString& text, double& angle) {
    bool ok = false;
    angle = text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

CSetupPageDefault::CSetupPageDefault(QWidget* parent) : CSetupPage(parent) {
    setWindowTitle(QString::fromUtf8(" 缺省参数 "));
    auto* layout = new QFormLayout(this);
    for (const CDefaultRow& row : kDefaultRows) {
        const QString label = QString::fromUtf8(row.label);
        QWidget* control = nullptr;
        switch (row.binding) {
        case B::Index:
        case B::IndexPlusOne: {
            auto* list = new QComboBox(this);
            list->addItems(QString::fromUtf8(row.entries).split(QLatin1Char('|')));
            if (row.value) list->setCurrentIndex(row.value() - (row.binding == B::IndexPlusOne ? 1 : 0));
            else list->setEnabled(false);
            connect(list, &QComboBox::activated, this, [this] { m_modified = true; emit Modified(); });
            control = list;
            layout->addRow(label, list);
            break;
        }
        case B::Flag: {
            auto* box = new QCheckBox(label, this);
            box->setChecked(row.value() != 0);
            connect(box, &QCheckBox::clicked, this, [this] { m_modified = true; emit Modified(); });
            control = box;
            layout->addRow(box);
            break;
        }
        default: {
            auto* edit = new QLineEdit(this);
            if (row.binding == B::Mm) edit->setText(SetupLengthText(row.value()));
            else if (row.binding == B::Angle) edit->setText(QString::number(Config().NotchAngle, 'g', 15));
            else edit->setText(QString::number(row.value()));
            if (row.id == 2190 || row.id == 2188) edit->setMaxLength(30);
            connect(edit, &QLineEdit::textEdited, this, [this] { m_modified = true; emit Modified(); });
            control = edit;
            layout->addRow(label, edit);
            break;
        }
        }
        control->setObjectName(QString::number(row.id));
        m_controls.push_back(control);
    }
}

QWidget* CSetupPageDefault::Control(int id) const {
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (kDefaultRows[i].id == id) return m_controls[i];
    return nullptr;
}

bool CSetupPageDefault::IsModified() const { return m_modified; }

bool CSetupPageDefault::Validate() {
    auto* angle = static_cast<QLineEdit*>(Control(2052));
    double value = 0.0;
    if (DefaultAngle(angle->text(), value)) return true;
    NotifyUser("请键入一个数。", MB_OK | MB_ICONWARNING);
    angle->setFocus();
    angle->selectAll();
    return false;
}

void CSetupPageDefault::OnOK() {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const CDefaultRow& row = kDefaultRows[i];
        QWidget* control = m_controls[i];
        switch (row.binding) {
        case B::Index:
            if (row.value) row.value() = static_cast<QComboBox*>(control)->currentIndex();
            break;
        case B::IndexPlusOne: row.value() = static_cast<QComboBox*>(control)->currentIndex() + 1; break;
        case B::Flag: row.value() = static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0; break;
        case B::Mm: row.value() = SetupLengthValue(static_cast<QLineEdit*>(control)->text()); break;
        case B::Integer: row.value() = DefaultLeadingInteger(static_cast<QLineEdit*>(control)->text()); break;
        case B::PlainInteger: {
            // Only a plain integer is taken ("12", "-12"); "012", "+12",
            // "2.7" or an empty text leave the value as it was.
            const QString text = static_cast<QLineEdit*>(control)->text();
            const int n = DefaultLeadingInteger(text);
            if (QString::number(n) == text) row.value() = std::abs(n);
            break;
        }
        case B::Angle: {
            double angle = 0.0;
            if (DefaultAngle(static_cast<QLineEdit*>(control)->text(), angle)) Config().NotchAngle = angle;
            break;
        }
        }
    }
    m_modified = false;
}
