#include "dialogs/exchange/aama_export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/exchange/option_dialog_parts.h"
#include "dialogs/templates/pattern_size_select_dialog.h"
#include "model/style.h"

namespace {

QCheckBox* AamaCheck(QWidget* owner, QVBoxLayout* box, const char* text, bool checked) {
    auto* c = new QCheckBox(QString::fromUtf8(text), owner);
    c->setChecked(checked);
    box->addWidget(c);
    return c;
}

QVBoxLayout* AamaGroupBox(QWidget* owner, QVBoxLayout* into, const char* title) {
    auto* group = new QGroupBox(QString::fromUtf8(title), owner);
    auto* box = new QVBoxLayout(group);
    into->addWidget(group);
    return box;
}

}  // namespace

CAamaExportDlg::CAamaExportDlg(const CAamaWriterOptions& options, CGStyle* style, QWidget* parent)
    : QDialog(parent), m_options(options), m_style(style) {
    setWindowTitle(QString::fromUtf8("输出AAMA/ASTM"));
    auto* layout = new QVBoxLayout(this);
    m_fileType = AddRadioButtons(this, AamaGroupBox(this, layout, "文件类型"), {"ASTM标准", "AAMA标准（V6）"},
                                options.aamaStandard ? 1 : 0);
    m_sizeMode = AddRadioButtons(this, AamaGroupBox(this, layout, "输出内容"),
                                {"只输出基码", "输出所有号型(有rul文件)", "输出所有号型(没有rul文件)"}, options.outputMode);
    QVBoxLayout* settings = AamaGroupBox(this, layout, "设置");
    m_grainHorizontal = AamaCheck(this, AamaGroupBox(this, settings, "布纹线"), "布纹线水平", options.grainHorizontal);
    QVBoxLayout* notches = AamaGroupBox(this, settings, "剪口");
    m_notchMode = AddRadioButtons(this, notches, {"输出剪口"}, options.notchInOutline ? 1 : 0);
    m_notchCtrlPoints = AamaCheck(this, notches, "剪口位置增加控制点", options.notchCtrlPoints);
    m_notchCtrlPoints->setContentsMargins(16, 0, 0, 0);
    auto* convex = new QRadioButton(QString::fromUtf8("凸剪口(边线的一部分)"), this);
    m_notchMode->addButton(convex, 1);
    notches->addWidget(convex);
    if (options.notchInOutline) convex->setChecked(true);
    QVBoxLayout* other = AamaGroupBox(this, settings, "其他");
    m_unfoldSymmetric = AamaCheck(this, other, "关联对称纸样展开输出", options.unfoldSymmetric);
    m_addCtrlPoints = AamaCheck(this, other, "增加控制点", options.addCtrlPoints);
    m_pieceTexts = AamaCheck(this, other, "输出纸样文字说明", options.pieceTexts);
    m_englishText = AamaCheck(this, other, "输出字符为英文字符", options.asciiText);
    m_seamAsInternal = AamaCheck(this, other, "净样线输出为辅助线", options.seamAsInternal);
    m_skipNoMaterial = AamaCheck(this, other, "不输出无布料名的纸样", options.skipNoMaterial);
    if (m_notchMode->checkedId() < 0) m_notchMode->button(0)->setChecked(true);
    connect(m_notchMode, &QButtonGroup::idClicked, this, [this](int) { OnNotchModeClicked(); });
    OnNotchModeClicked();
    QDialogButtonBox* buttons = AddOkCancelButtons(this, layout);
    m_select = buttons->addButton(QString::fromUtf8("选择(&S)"), QDialogButtonBox::ActionRole);
    connect(m_select, &QPushButton::clicked, this, &CAamaExportDlg::OnSelect);
    if (m_style) {
        m_pieceFlags.assign(m_style->GetOriginalPatternCount(), 1);
        m_sizeFlags.assign(m_style->GetSizeCount(), 1);
    }
}

void CAamaExportDlg::OnSelect() {
    if (!m_style) return;
    CPatternSizeSelectDlg select(m_style);
    const int result = m_selectRunner ? m_selectRunner(select) : select.exec();
    if (result != QDialog::Accepted) return;
    m_pieceFlags = select.m_patternFlags;
    m_sizeFlags = select.m_sizeFlags;
}

void CAamaExportDlg::OnNotchModeClicked() { m_notchCtrlPoints->setEnabled(m_notchMode->checkedId() == 0); }

CAamaWriterOptions CAamaExportDlg::GetOptions() const {
    CAamaWriterOptions o = m_options;
    o.aamaStandard = m_fileType->checkedId() == 1;
    o.outputMode = std::max(0, m_sizeMode->checkedId());
    o.notchInOutline = m_notchMode->checkedId() == 1;
    o.grainHorizontal = m_grainHorizontal->isChecked();
    o.notchCtrlPoints = m_notchCtrlPoints->isChecked();
    o.unfoldSymmetric = m_unfoldSymmetric->isChecked();
    o.addCtrlPoints = m_addCtrlPoints->isChecked();
    o.pieceTexts = m_pieceTexts->isChecked();
    o.asciiText = m_englishText->isChecked();
    o.seamAsInternal = m_seamAsInternal->isChecked();
    o.skipNoMaterial = m_skipNoMaterial->isChecked();
    o.pieceFlags = m_pieceFlags;
    o.sizeFlags = m_sizeFlags;
    return o;
}
