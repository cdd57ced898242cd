#include "dialogs/templates/stitch_tool_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>

#include "dialogs/templates/template_dialog_buttons.h"
#include "tools/templates/presser_line_panel.h"
#include "tools/templates/stitch_attr_values.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

QString StitchToolDlgText(const char* utf8) { return QString::fromUtf8(utf8); }

// Three scope radios in a row; -1 checks none.
QButtonGroup* StitchScopeRadios(QWidget* owner, QBoxLayout* into) {
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (const char* text : {"选中纸样", "工作区纸样", "所有纸样"}) {
        auto* radio = new QRadioButton(StitchToolDlgText(text), owner);
        group->addButton(radio, id++);
        into->addWidget(radio);
    }
    return group;
}

void CheckStitchRadio(QButtonGroup* group, int id) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

// ---- "自动排列缝制顺序" ----
bool RunAutoSortDialog(CAutoSortRequest& r, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(StitchToolDlgText("自动排列缝制顺序"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    auto* start = new QLineEdit(QString::number(r.start > 0 ? r.start : 1), &dialog);
    auto* end = new QLineEdit(&dialog);
    end->setReadOnly(true);
    form->addRow(StitchToolDlgText("开始序号"), start);
    form->addRow(StitchToolDlgText("结束序号"), end);
    layout->addLayout(form);
    auto* scopeBox = new QGroupBox(StitchToolDlgText("操作范围"), &dialog);
    auto* scopeRow = new QHBoxLayout(scopeBox);
    auto* scope = new QButtonGroup(&dialog);
    scope->addButton(new QRadioButton(StitchToolDlgText("全部缝制线"), scopeBox), 0);
    scope->addButton(new QRadioButton(StitchToolDlgText("仅平行的缝制线"), scopeBox), 1);
    for (QAbstractButton* b : scope->buttons()) scopeRow->addWidget(b);
    layout->addWidget(scopeBox);
    auto* effectBox = new QGroupBox(StitchToolDlgText("排列效果"), &dialog);
    auto* effectRow = new QHBoxLayout(effectBox);
    auto* effect = new QButtonGroup(&dialog);
    effect->addButton(new QRadioButton(StitchToolDlgText("1→  2→  3→"), effectBox), 0);
    effect->addButton(new QRadioButton(StitchToolDlgText("1→  ←2  3→"), effectBox), 1);
    for (QAbstractButton* b : effect->buttons()) effectRow->addWidget(b);
    layout->addWidget(effectBox);
    CheckStitchRadio(scope, r.scope);
    CheckStitchRadio(effect, r.effect);
    const auto refresh = [&] {
        r.start = start->text().toInt();
        r.scope = scope->checkedId();
        end->setText(QString::number(r.EndNumber()));
    };
    refresh();
    QObject::connect(start, &QLineEdit::textChanged, &dialog, refresh);
    QObject::connect(scope, &QButtonGroup::idClicked, &dialog, refresh);
    AddTemplateDialogButtons(&dialog, layout);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The choices last until the program ends, also after a cancel.
    refresh();
    r.effect = effect->checkedId();
    AutoSortChoices().scope = r.scope;
    AutoSortChoices().effect = r.effect;
    return ok;
}

// ---- "调整与补偿" ----
bool RunStitchAdjustDialog(CStitchAdjustRequest& r, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(StitchToolDlgText("调整与补偿"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* kinds = new QButtonGroup(&dialog);
    auto* kindRow = new QHBoxLayout;
    int id = 0;
    for (const char* text : {"无", "针距调整", "长度补偿", "角度补偿", "位置偏移"}) {
        auto* radio = new QRadioButton(StitchToolDlgText(text), &dialog);
        kinds->addButton(radio, id++);
        kindRow->addWidget(radio);
    }
    layout->addLayout(kindRow);
    auto* grid = new QGridLayout;
    auto* side1 = new QCheckBox(StitchToolDlgText("1边"), &dialog);
    auto* side2 = new QCheckBox(StitchToolDlgText("2边"), &dialog);
    auto* incr1 = new QLineEdit(QString::fromStdString(r.side1Incr), &dialog);
    auto* incr2 = new QLineEdit(QString::fromStdString(r.side2Incr), &dialog);
    auto* count1 = new QLineEdit(QString::fromStdString(r.side1Count), &dialog);
    auto* count2 = new QLineEdit(QString::fromStdString(r.side2Count), &dialog);
    grid->addWidget(side1, 0, 0);
    grid->addWidget(new QLabel(StitchToolDlgText("针距增量"), &dialog), 0, 1);
    grid->addWidget(incr1, 0, 2);
    grid->addWidget(new QLabel(StitchToolDlgText("针数"), &dialog), 0, 3);
    grid->addWidget(count1, 0, 4);
    grid->addWidget(side2, 1, 0);
    grid->addWidget(new QLabel(StitchToolDlgText("针距增量"), &dialog), 1, 1);
    grid->addWidget(incr2, 1, 2);
    grid->addWidget(new QLabel(StitchToolDlgText("针数"), &dialog), 1, 3);
    grid->addWidget(count2, 1, 4);
    auto* compSides = new QButtonGroup(&dialog);
    auto* comp1 = new QRadioButton(StitchToolDlgText("1边"), &dialog);
    auto* comp2 = new QRadioButton(StitchToolDlgText("2边"), &dialog);
    compSides->addButton(comp1, 0);
    compSides->addButton(comp2, 1);
    auto* compLength = new QLineEdit(QString::fromStdString(r.compLength), &dialog);
    grid->addWidget(comp1, 2, 0);
    grid->addWidget(comp2, 2, 1);
    grid->addWidget(new QLabel(StitchToolDlgText("补偿长度"), &dialog), 2, 3);
    grid->addWidget(compLength, 2, 4);
    auto* forms = new QButtonGroup(&dialog);
    for (int f = 0; f < 3; ++f) {
        auto* radio = new QRadioButton(QString::number(f + 1), &dialog);
        forms->addButton(radio, f);
        grid->addWidget(radio, 3, f);
    }
    auto* angle = new QLineEdit(QString::fromStdString(r.angle), &dialog);
    grid->addWidget(new QLabel(StitchToolDlgText("补偿前的角度"), &dialog), 4, 0, 1, 2);
    grid->addWidget(angle, 4, 2);
    auto* dx = new QLineEdit(QString::fromStdString(r.dx), &dialog);
    auto* dy = new QLineEdit(QString::fromStdString(r.dy), &dialog);
    grid->addWidget(new QLabel("dx", &dialog), 5, 0);
    grid->addWidget(dx, 5, 1);
    grid->addWidget(new QLabel("dy", &dialog), 5, 2);
    grid->addWidget(dy, 5, 3);
    layout->addLayout(grid);
    side1->setChecked(r.side1On);
    side2->setChecked(r.side2On);
    CheckStitchRadio(compSides, r.compSide);
    CheckStitchRadio(forms, r.angleForm);
    CheckStitchRadio(kinds, r.kind);
    const auto enable = [&] {
        const int k = kinds->checkedId();
        side1->setEnabled(k == 1);
        side2->setEnabled(k == 1);
        incr1->setEnabled(k == 1 && side1->isChecked());
        count1->setEnabled(k == 1 && side1->isChecked());
        incr2->setEnabled(k == 1 && side2->isChecked());
        count2->setEnabled(k == 1 && side2->isChecked());
        for (QWidget* w : {static_cast<QWidget*>(comp1), static_cast<QWidget*>(comp2), static_cast<QWidget*>(compLength)})
            w->setEnabled(k == 2);
        for (QAbstractButton* b : forms->buttons()) b->setEnabled(k == 3);
        angle->setEnabled(k == 3);
        dx->setEnabled(k == 4);
        dy->setEnabled(k == 4);
    };
    enable();
    QObject::connect(kinds, &QButtonGroup::idClicked, &dialog, enable);
    QObject::connect(side1, &QCheckBox::toggled, &dialog, enable);
    QObject::connect(side2, &QCheckBox::toggled, &dialog, enable);
    AddTemplateDialogButtons(&dialog, layout);
    if (dialog.exec() != QDialog::Accepted) return false;
    r.kind = kinds->checkedId();
    r.side1On = side1->isChecked();
    r.side2On = side2->isChecked();
    r.side1Incr = incr1->text().toStdString();
    r.side2Incr = incr2->text().toStdString();
    r.side1Count = count1->text().toStdString();
    r.side2Count = count2->text().toStdString();
    r.compSide = compSides->checkedId();
    r.compLength = compLength->text().toStdString();
    r.angleForm = forms->checkedId();
    r.angle = angle->text().toStdString();
    r.dx = dx->text().toStdString();
    r.dy = dy->text().toStdString();
    return true;
}

// ---- "压线属性" (modeless) ----
class CPresserLineDlg : public QDialog {
public:
    CPresserLineDlg(CPresserLinePanel* values, QWidget* parent) : QDialog(parent), m_values(values) {
        setWindowTitle(StitchToolDlgText("压线属性"));
        setModal(false);
        auto* layout = new QVBoxLayout(this);
        auto* current = new QGroupBox(StitchToolDlgText("当前模板"), this);
        auto* cl = new QFormLayout(current);
        m_enable = new QCheckBox(StitchToolDlgText("启用压线"), current);
        m_length = new QLineEdit(current);
        m_auto = new QCheckBox(StitchToolDlgText("自动计算压线角度"), current);
        m_switch = new QCheckBox(StitchToolDlgText("切换角度"), current);
        m_apply = new QPushButton(StitchToolDlgText("设置"), current);
        cl->addRow(m_enable);
        cl->addRow(StitchToolDlgText("长度"), m_length);
        cl->addRow(m_auto);
        cl->addRow(m_switch);
        cl->addRow(m_apply);
        layout->addWidget(current);
        auto* global = new QGroupBox(StitchToolDlgText("全局设置"), this);
        auto* gl = new QVBoxLayout(global);
        m_globalEnable = new QCheckBox(StitchToolDlgText("启用压线"), global);
        m_globalLength = new QLineEdit(global);
        gl->addWidget(m_globalEnable);
        auto* lengthRow = new QHBoxLayout;
        lengthRow->addWidget(new QLabel(StitchToolDlgText("长度"), global));
        lengthRow->addWidget(m_globalLength);
        gl->addLayout(lengthRow);
        auto* scopeRow = new QHBoxLayout;
        m_scope = StitchScopeRadios(global, scopeRow);
        gl->addLayout(scopeRow);
        m_globalApply = new QPushButton(StitchToolDlgText("设置"), global);
        gl->addWidget(m_globalApply);
        layout->addWidget(global);
        m_showAll = new QCheckBox(StitchToolDlgText("显示全部压线"), this);
        layout->addWidget(m_showAll);

        connect(m_enable, &QCheckBox::clicked, this, [this] { Run(&CPresserLinePanel::OnEnableClicked); });
        connect(m_globalEnable, &QCheckBox::clicked, this, [this] { Run(&CPresserLinePanel::OnGlobalEnableClicked); });
        connect(m_length, &QLineEdit::textEdited, this, [this] { Run(&CPresserLinePanel::OnLengthChanged); });
        connect(m_auto, &QCheckBox::clicked, this, [this] { Run(&CPresserLinePanel::OnAutoAngleClicked); });
        connect(m_switch, &QCheckBox::clicked, this, [this] { Run(&CPresserLinePanel::OnSwitchAngleClicked); });
        connect(m_apply, &QPushButton::clicked, this, [this] { Run(&CPresserLinePanel::OnApplyCurrent); });
        connect(m_globalApply, &QPushButton::clicked, this, [this] { Run(&CPresserLinePanel::OnApplyGlobal); });
        connect(m_scope, &QButtonGroup::idClicked, this, [this] { Read(); });
        connect(m_showAll, &QCheckBox::clicked, this, [this] { Read(); });
        m_values->m_onUpdate = [this] { Write(); };
        Write();
    }
    ~CPresserLineDlg() override {
        if (m_values) m_values->m_onUpdate = nullptr;
    }
    CPresserLinePanel* Values() const { return m_values; }

private:
    void Read() {
        m_values->m_enable = m_enable->isChecked();
        m_values->m_lengthText = m_length->text().toStdString();
        m_values->m_autoAngle = m_auto->isChecked();
        m_values->m_switchAngle = m_switch->isChecked();
        m_values->m_globalEnable = m_globalEnable->isChecked();
        m_values->m_globalLengthText = m_globalLength->text().toStdString();
        m_values->m_scope = m_scope->checkedId();
        m_values->m_showAll = m_showAll->isChecked();
    }
    void Write() {
        const QSignalBlocker block(m_length);
        m_enable->setChecked(m_values->m_enable);
        m_length->setText(QString::fromStdString(m_values->m_lengthText));
        m_auto->setChecked(m_values->m_autoAngle);
        m_switch->setChecked(m_values->m_switchAngle);
        m_globalEnable->setChecked(m_values->m_globalEnable);
        m_globalLength->setText(QString::fromStdString(m_values->m_globalLengthText));
        CheckStitchRadio(m_scope, m_values->m_scope);
        m_showAll->setChecked(m_values->m_showAll);
        m_enable->setEnabled(m_values->m_currentOn);
        m_apply->setEnabled(m_values->m_currentOn);
        m_length->setEnabled(m_values->m_currentOn && m_values->m_lengthOn);
        m_auto->setEnabled(m_values->m_currentOn && m_values->m_autoOn);
        m_switch->setEnabled(m_values->m_currentOn && m_values->m_switchOn);
        m_globalLength->setEnabled(m_values->m_globalLengthOn);
    }
    void Run(void (CPresserLinePanel::*handler)()) {
        Read();
        (m_values->*handler)();
        Write();
    }

    CPresserLinePanel* m_values;
    QCheckBox *m_enable, *m_auto, *m_switch, *m_globalEnable, *m_showAll;
    QLineEdit *m_length, *m_globalLength;
    QPushButton *m_apply, *m_globalApply;
    QButtonGroup* m_scope;
};

// ---- "针步属性" (modeless) ----
class CStitchAttrDlg : public QDialog {
public:
    CStitchAttrDlg(CStitchAttrPanel* values, QWidget* parent) : QDialog(parent), m_values(values) {
        setWindowTitle(StitchToolDlgText("针步属性"));
        setModal(false);
        auto* layout = new QVBoxLayout(this);
        auto* point = new QGroupBox(StitchToolDlgText("当前点属性"), this);
        auto* pl = new QGridLayout(point);
        m_speed = new QComboBox(point);
        for (const char* text : {"与模板相同", "速度0(高)", "速度1", "速度2", "速度3(低)"})
            m_speed->addItem(StitchToolDlgText(text));
        m_set = new QPushButton(StitchToolDlgText("设置"), point);
        m_adjust = new QPushButton(StitchToolDlgText("调整与补偿"), point);
        pl->addWidget(new QLabel(StitchToolDlgText("速度"), point), 0, 0);
        pl->addWidget(m_speed, 0, 1);
        pl->addWidget(m_set, 0, 2);
        pl->addWidget(m_adjust, 1, 0, 1, 3);
        layout->addWidget(point);
        auto* corner = new QGroupBox(StitchToolDlgText("自动计算拐角点速度"), this);
        auto* cl = new QVBoxLayout(corner);
        auto* scopeRow = new QHBoxLayout;
        m_scope = StitchScopeRadios(corner, scopeRow);
        cl->addLayout(scopeRow);
        m_calc = new QPushButton(StitchToolDlgText("计算"), corner);
        cl->addWidget(m_calc);
        layout->addWidget(corner);
        m_showAll = new QCheckBox(StitchToolDlgText("显示所有点的属性"), this);
        layout->addWidget(m_showAll);
        connect(m_set, &QPushButton::clicked, this, [this] { Run(&CStitchAttrPanel::OnSetSpeed); });
        connect(m_adjust, &QPushButton::clicked, this, [this] { Run(&CStitchAttrPanel::OnAdjust); });
        connect(m_calc, &QPushButton::clicked, this, [this] { Run(&CStitchAttrPanel::OnCalcCornerSpeed); });
        connect(m_scope, &QButtonGroup::idClicked, this, [this] { Read(); });
        connect(m_showAll, &QCheckBox::clicked, this, [this] { Read(); });
        m_values->m_onUpdate = [this] { Write(); };
        Write();
    }
    ~CStitchAttrDlg() override {
        if (m_values) m_values->m_onUpdate = nullptr;
    }
    CStitchAttrPanel* Values() const { return m_values; }

private:
    void Read() {
        m_values->m_speedIndex = m_speed->currentIndex();
        m_values->m_scope = m_scope->checkedId();
        m_values->m_showAll = m_showAll->isChecked();
    }
    void Write() {
        m_speed->setCurrentIndex(m_values->m_speedIndex);
        CheckStitchRadio(m_scope, m_values->m_scope);
        m_showAll->setChecked(m_values->m_showAll);
        for (QWidget* w : {static_cast<QWidget*>(m_speed), static_cast<QWidget*>(m_set), static_cast<QWidget*>(m_adjust)})
            w->setEnabled(m_values->m_pointControlsOn);
    }
    void Run(void (CStitchAttrPanel::*handler)()) {
        Read();
        (m_values->*handler)();
        Write();
    }

    CStitchAttrPanel* m_values;
    QComboBox* m_speed;
    QPushButton *m_set, *m_adjust, *m_calc;
    QButtonGroup* m_scope;
    QCheckBox* m_showAll;
};

// One panel per id, made on its first showing, kept while its values live.
template <class Dialog, class Values>
bool ShowStitchPanel(CToolPanelRequest& r, QWidget* parent) {
    static std::map<void*, QPointer<Dialog>> panels;
    QPointer<Dialog>& dialog = panels[r.values];
    if (!r.show) {
        if (dialog) dialog->hide();
        return true;
    }
    if (!dialog) dialog = new Dialog(static_cast<Values*>(r.values), parent);
    dialog->show();
    dialog->raise();
    if (parent) parent->setFocus();
    return true;
}

}  // namespace

void RegisterStitchToolDialogs(const std::function<void(int dialogId, ToolDialogShow show)>& add) {
    add(kAutoSortDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunAutoSortDialog(static_cast<CAutoSortRequest&>(r), parent);
    });
    add(kStitchAdjustDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunStitchAdjustDialog(static_cast<CStitchAdjustRequest&>(r), parent);
    });
    add(kPresserLinePanel, [](CToolDialogRequest& r, QWidget* parent) {
        return ShowStitchPanel<CPresserLineDlg, CPresserLinePanel>(static_cast<CToolPanelRequest&>(r), parent);
    });
    add(kStitchAttrPanel, [](CToolDialogRequest& r, QWidget* parent) {
        return ShowStitchPanel<CStitchAttrDlg, CStitchAttrPanel>(static_cast<CToolPanelRequest&>(r), parent);
    });
}
