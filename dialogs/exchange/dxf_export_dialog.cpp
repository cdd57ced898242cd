#include "dialogs/exchange/dxf_export_dialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/exchange/option_dialog_parts.h"

CDxfExportDlg::CDxfExportDlg(const CDxfExportChoices& choices, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("输出AutoCAD DXF 文件"));
    auto* layout = new QVBoxLayout(this);
    auto* contentRow = new QHBoxLayout;
    m_content = AddRadioButtons(this, contentRow, {"输出纸样", "输出结构线"}, std::clamp(choices.content, 0, 1));
    layout->addLayout(contentRow);
    auto* pieces = new QGroupBox(QString::fromUtf8("输出纸样"), this);
    auto* piecesBox = new QVBoxLayout(pieces);
    m_range = AddRadioButtons(this, piecesBox, {"选中纸样", "工作区纸样", "所有纸样"}, std::clamp(choices.pieceRange, 0, 2));
    layout->addWidget(pieces);
    auto* mode = new QGroupBox(QString::fromUtf8("方式"), this);
    auto* modeBox = new QHBoxLayout(mode);
    m_layout = AddRadioButtons(this, modeBox, {"各码分开", "各码重叠"}, std::clamp(choices.sizeLayout, 0, 1));
    layout->addWidget(mode);
    auto* notch = new QGroupBox(QString::fromUtf8("剪口"), this);
    auto* notchBox = new QHBoxLayout(notch);
    m_bumps = new QCheckBox(QString::fromUtf8("边线外凸剪口"), this);
    m_bumps->setChecked(choices.notchBumps);
    notchBox->addWidget(m_bumps);
    layout->addWidget(notch);
    connect(m_content, &QButtonGroup::idClicked, this, [this](int id) { EnablePatternOptions(id == 0); });
    EnablePatternOptions(choices.content != 1);
    AddOkCancelButtons(this, layout);
}

void CDxfExportDlg::EnablePatternOptions(bool enable) {
    for (QButtonGroup* g : {m_range, m_layout})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(enable);
    m_bumps->setEnabled(enable);
}

CDxfExportChoices CDxfExportDlg::GetChoices() const {
    CDxfExportChoices c;
    c.content = std::max(0, m_content->checkedId());
    c.pieceRange = std::max(0, m_range->checkedId());
    c.sizeLayout = std::max(0, m_layout->checkedId());
    c.notchBumps = m_bumps->isChecked();
    return c;
}
