#include "app/pattern_info_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "app/dictionary_files.h"
#include "app/pattern_info_placement.h"
#include "controls/derived_grids/info_dialog_grids.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/pattern_material.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "model/style_records.h"
#include "platform/notifier.h"
#include "platform/string_table.h"
#include "settings/config_values.h"

namespace {

enum : int { IDS_NAME_NOT_UNIQUE = 20381, IDS_MATERIAL_TWICE = 20146, IDS_ODD_FOR_PAIR = 20378 };

// Radio index of the grain-direction group to the stored value, and back.
constexpr int kGrainValueOfButton[] = {1, 2, 3, 0};
int GrainButtonOfValue(int value) {
    switch (value) {
    case 1: return 0;
    case 3: return 2;
    case 0: return 3;
    default: return 1;
    }
}

QString InfoText(const char* text) { return QString::fromUtf8(text); }

QButtonGroup* AddInfoRadios(QWidget* parent, QLayout* layout, std::initializer_list<const char*> texts) {
    auto* group = new QButtonGroup(parent);
    int id = 0;
    for (const char* t : texts) {
        auto* button = new QRadioButton(InfoText(t), parent);
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    return group;
}

bool ComboHolds(const QComboBox& combo, const QString& text) {
    return combo.findText(text, Qt::MatchFixedString) >= 0;   // case ignored, as the list compares
}

}  // namespace

bool IsPatternNameUnique(const CGStyle& style, const CGPattern* pattern, const std::string& name,
                         const std::vector<CPatternMaterial>& working) {
    if (name.empty() || !pattern) return true;
    std::vector<std::string> materials;
    for (const CPatternMaterial& m : working) materials.push_back(m.name);
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        const CGPattern* other = style.GetPatternAt(i);
        if (other == pattern || other->IsLinkedTwin() || other->GetName() != name) continue;
        for (const CPatternMaterial& m : other->GetMaterials())
            if (std::find(materials.begin(), materials.end(), m.name) != materials.end()) return false;
    }
    return true;
}

CPatternInfoDlg::CPatternInfoDlg(Host host, QWidget* parent) : QDialog(parent), m_host(std::move(host)) {
    setWindowTitle(InfoText("纸样资料"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pName = new QComboBox(this);
    m_pName->setEditable(true);
    m_pDescription = new QComboBox(this);
    m_pDescription->setEditable(true);
    m_pCode = new QLineEdit(this);
    m_pCode->setMaxLength(20);
    m_pKnifeLoss = new QLineEdit(this);
    m_pKnifeLoss->setMaxLength(30);
    m_pMaxTilt = new QLineEdit(this);
    m_pMaxTilt->setMaxLength(10);
    form->addRow(InfoText("名称"), m_pName);
    form->addRow(InfoText("说明"), m_pDescription);
    form->addRow(InfoText("代码"), m_pCode);
    form->addRow(InfoText("刀损耗"), m_pKnifeLoss);
    auto* tilt = new QHBoxLayout;
    tilt->addWidget(m_pMaxTilt);
    tilt->addWidget(new QLabel(InfoText("度"), this));
    form->addRow(InfoText("最大倾斜角"), tilt);
    layout->addLayout(form);

    auto* grainBox = new QGroupBox(InfoText("布纹方向"), this);
    auto* grainLayout = new QHBoxLayout(grainBox);
    m_pGrain = AddInfoRadios(grainBox, grainLayout, {"单向", "双向", "四向", "任意"});
    layout->addWidget(grainBox);

    // "纸样份数": the materials and their piece counts.
    layout->addWidget(new QLabel(InfoText("纸样份数"), this));
    m_pTable = new CMaterialGrid(this, 201);
    m_pTable->setMinimumSize(260, 110);
    layout->addWidget(m_pTable, 1);

    // The full form's part: the size, positioning and folding data.
    m_pFullPart = new QWidget(this);
    auto* fullLayout = new QVBoxLayout(m_pFullPart);
    fullLayout->setContentsMargins(0, 0, 0, 0);
    auto* sizeBox = new QGroupBox(InfoText("尺码资料"), m_pFullPart);
    auto* sizeForm = new QFormLayout(sizeBox);
    m_pSize = new QComboBox(sizeBox);
    m_pPerimeter = new QLineEdit(sizeBox);
    m_pPerimeter->setEnabled(false);
    m_pLengthUnit = new QLabel(InfoText("mm"), sizeBox);
    m_pArea = new QLineEdit(sizeBox);
    m_pArea->setEnabled(false);
    m_pAreaUnit = new QLabel(InfoText("mm2"), sizeBox);
    m_pCutLine = new QCheckBox(InfoText("毛样"), sizeBox);
    m_pCutLine->setChecked(true);
    sizeForm->addRow(InfoText("号型"), m_pSize);
    auto* perimeter = new QHBoxLayout;
    perimeter->addWidget(m_pPerimeter);
    perimeter->addWidget(m_pLengthUnit);
    sizeForm->addRow(InfoText("周长"), perimeter);
    auto* area = new QHBoxLayout;
    area->addWidget(m_pArea);
    area->addWidget(m_pAreaUnit);
    sizeForm->addRow(InfoText("面积"), area);
    sizeForm->addRow(m_pCutLine);
    fullLayout->addWidget(sizeBox);

    auto* placeRow = new QHBoxLayout;
    auto* positionBox = new QGroupBox(InfoText("定位"), m_pFullPart);
    auto* positionLayout = new QHBoxLayout(positionBox);
    m_pPosition = AddInfoRadios(positionBox, positionLayout, {"无定义", "左", "右"});
    m_pPair = new QCheckBox(InfoText("左右"), positionBox);
    positionLayout->addWidget(m_pPair);
    placeRow->addWidget(positionBox);
    auto* foldBox = new QGroupBox(InfoText("折叠"), m_pFullPart);
    auto* foldLayout = new QHBoxLayout(foldBox);
    m_pFoldUpDown = new QCheckBox(InfoText("上下"), foldBox);
    m_pFoldLeftRight = new QCheckBox(InfoText("左右"), foldBox);
    foldLayout->addWidget(m_pFoldUpDown);
    foldLayout->addWidget(m_pFoldLeftRight);
    placeRow->addWidget(foldBox);
    fullLayout->addLayout(placeRow);
    m_pAllowFlip = new QCheckBox(InfoText("允许翻转"), m_pFullPart);
    fullLayout->addWidget(m_pAllowFlip);
    m_pCountsPerSize = new QCheckBox(InfoText("各号型份数不相同"), m_pFullPart);
    m_pCountsLeftRight = new QCheckBox(InfoText("左右片份数不同"), m_pFullPart);
    m_pCountsLeftRight->setEnabled(false);
    auto* countsRow = new QHBoxLayout;
    countsRow->addWidget(m_pCountsPerSize);
    countsRow->addWidget(m_pCountsLeftRight);
    fullLayout->addLayout(countsRow);
    layout->addWidget(m_pFullPart);

    auto* buttons = new QHBoxLayout;
    m_pApply = new QPushButton(InfoText("应用"), this);
    m_pApply->setDefault(true);
    auto* close = new QPushButton(InfoText("关闭"), this);
    m_pExpand = new QPushButton(QStringLiteral("..."), this);
    m_pExpand->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_pApply);
    buttons->addWidget(close);
    buttons->addWidget(m_pExpand);
    layout->addLayout(buttons);

    FillComboFromDict(".d03", *m_pName);
    FillComboFromDict(".d05", *m_pDescription);
    connect(m_pApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(close, &QPushButton::clicked, this, &CPatternInfoDlg::reject);
    connect(m_pSize, &QComboBox::currentIndexChanged, this, [this] { Measure(); });
    connect(m_pCutLine, &QCheckBox::toggled, this, [this] { Measure(); });
    connect(m_pPair, &QCheckBox::toggled, this, &CPatternInfoDlg::OnPair);
    connect(m_pCountsPerSize, &QCheckBox::toggled, this, [this] { RelayoutMaterialTable(CheckedTableLayout()); });
    connect(m_pCountsLeftRight, &QCheckBox::toggled, this, [this] { RelayoutMaterialTable(CheckedTableLayout()); });
    connect(m_pExpand, &QPushButton::clicked, this, [this] { SetExpanded(!m_bExpanded); });
    DisableApply();
    SetExpanded(Config().PatternInfoWide != 0);
}

void CPatternInfoDlg::SetExpanded(bool full) {
    m_bExpanded = full;
    Config().PatternInfoWide = full ? 1 : 0;
    m_pFullPart->setVisible(full);
    // The height follows the form; the user may only widen the window.
    layout()->activate();
    const int height = sizeHint().height();
    const int width = std::max(this->width(), minimumSizeHint().width());
    setMinimumSize(minimumSizeHint().width(), height);
    setMaximumHeight(height);
    resize(width, height);
}

void CPatternInfoDlg::PlaceBesidePattern(QWidget* view) {
    CGStyle* style = m_host.style ? m_host.style() : nullptr;
    CGPattern* pattern = m_host.currentPattern ? m_host.currentPattern() : nullptr;
    if (!style || !pattern || !view) return;
    const int base = style->GetBaseSize();
    pattern->InvalidateSizeViewRect(base);
    CRect r = pattern->GetSizeViewRect(base);
    const CPoint a = style->ModelToView(CPoint(r.left, r.top));
    const CPoint b = style->ModelToView(CPoint(r.right, r.bottom));
    CInfoPlacementInput in;
    in.piece = CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    in.clientWidth = width();
    in.clientHeight = height();
    in.windowWidth = frameGeometry().width();
    in.windowHeight = frameGeometry().height();
    in.viewRight = view->width();
    in.viewBottom = view->height();
    const CPoint p = PlaceInfoBesidePattern(in);
    move(view->mapToGlobal(QPoint(p.x, p.y)));
}

void CPatternInfoDlg::DisableApply() { m_pApply->setEnabled(false); }

void CPatternInfoDlg::ForgetPattern() {
    m_pPattern = nullptr;
    DisableApply();
}

void CPatternInfoDlg::EnablePairControls(bool pair) {
    m_pPosition->button(0)->setEnabled(!pair);
    m_pCountsLeftRight->setEnabled(pair);
    if (pair && m_pPosition->checkedId() <= 0) m_pPosition->button(1)->setChecked(true);
}

CMaterialTableLayout CPatternInfoDlg::CheckedTableLayout() const {
    return {m_pCountsPerSize->isChecked(), m_pCountsLeftRight->isChecked()};
}

void CPatternInfoDlg::RelayoutMaterialTable(CMaterialTableLayout next) {
    CGStyle* style = m_host.style ? m_host.style() : nullptr;
    if (!m_pPattern || !style) return;
    m_materials = ReadMaterialTable(*m_pTable, *style, m_tableLayout);
    // Left counts typed in a left/right layout carry over; others were halved.
    m_bLeftCountsValid = m_tableLayout.leftRight;
    m_tableLayout = next;
    BuildMaterialTable(*m_pTable, *style, m_materials, m_tableLayout, m_bLeftCountsValid);
}

void CPatternInfoDlg::OnPair(bool on) {
    EnablePairControls(on);
    if (on || !m_pCountsLeftRight->isChecked()) return;
    // No left and right pieces any more: the table shows their sums.
    const QSignalBlocker quiet(m_pCountsLeftRight);
    m_pCountsLeftRight->setChecked(false);
    RelayoutMaterialTable(CheckedTableLayout());
}

void CPatternInfoDlg::Measure() {
    CGStyle* style = m_host.style ? m_host.style() : nullptr;
    if (!m_pPattern || !style || style->GetSizeCount() == 0) return;
    // A size deleted since the list was filled measures the first size.
    int size = m_pSize->currentIndex();
    if (size < 0 || size >= style->GetSizeCount()) size = 0;
    const CDisplaySettings& d = Config().Display;
    const int cut = m_pCutLine->isChecked() ? 1 : 0;
    const int upm = style->GetUnitsPerMM();
    m_pPerimeter->setText(QString::fromStdString(
        FormatLength(RoundToInt(m_pPattern->GetPerimeter(size, cut)), upm, d.DisplayUnit, d.DisplayPrecision)));
    m_pArea->setText(
        QString::fromStdString(FormatLengthD(m_pPattern->GetArea(size, cut), upm, d.DisplayUnit, d.DisplayPrecision)));
}

void CPatternInfoDlg::ShowPattern() {
    CGPattern* pattern = m_host.currentPattern ? m_host.currentPattern() : nullptr;
    CGStyle* style = m_host.style ? m_host.style() : nullptr;
    if (!pattern || !style) return;
    m_pPattern = pattern;
    m_pApply->setEnabled(true);
    {
        const QSignalBlocker quiet(m_pSize);
        const int keep = std::max(0, m_pSize->currentIndex());
        m_pSize->clear();
        for (int s = 0; s < style->GetSizeCount(); ++s) m_pSize->addItem(QString::fromStdString(style->GetSize(s)->GetName()));
        m_pSize->setCurrentIndex(std::min(keep, m_pSize->count() - 1));
    }
    const QString unit = QString::fromStdString(GetUnitName(Config().Display.DisplayUnit));
    m_pLengthUnit->setText(unit);
    m_pAreaUnit->setText(unit + "2");
    Measure();
    const CDisplaySettings& d = Config().Display;
    m_pName->setEditText(QString::fromStdString(pattern->GetName()));
    m_pDescription->setEditText(QString::fromStdString(pattern->GetDescription()));
    m_pCode->setText(QString::fromStdString(pattern->GetCode()));
    m_pKnifeLoss->setText(QString::fromStdString(
        FormatLength(pattern->GetKnifeLoss(), style->GetUnitsPerMM(), d.DisplayUnit, d.DisplayPrecision)));
    m_pMaxTilt->setText(QString::asprintf("%4.2f", pattern->GetMaxTilt()));
    m_pGrain->button(GrainButtonOfValue(pattern->GetGrainDirection()))->setChecked(true);
    const int position = pattern->GetPositioning();
    const bool pair = (position & 4) != 0;
    {
        const QSignalBlocker quiet(m_pPair);
        m_pPair->setChecked(pair);
    }
    // The table starts from a copy of the piece's materials.
    m_materials.clear();
    for (const CPatternMaterial& m : pattern->GetMaterials()) m_materials.emplace_back() = m;
    m_bLeftCountsValid = pair;
    bool leftRightDiffer = false;
    m_tableLayout.perSize = CheckMaterialCounts(m_materials, nullptr, &leftRightDiffer);
    m_tableLayout.leftRight = pair && leftRightDiffer;
    {
        const QSignalBlocker quiet1(m_pCountsPerSize);
        const QSignalBlocker quiet2(m_pCountsLeftRight);
        m_pCountsPerSize->setChecked(m_tableLayout.perSize);
        m_pCountsLeftRight->setChecked(m_tableLayout.leftRight);
    }
    BuildMaterialTable(*m_pTable, *style, m_materials, m_tableLayout, m_bLeftCountsValid);
    EnablePairControls(pair);
    // The stored position wins over what the pair box proposed.
    if ((position & 3) != 3) m_pPosition->button(position & 3)->setChecked(true);
    const int fold = pattern->GetFold();
    if (fold >= 0 && fold <= 3) {
        m_pFoldLeftRight->setChecked(fold & 1);
        m_pFoldUpDown->setChecked(fold & 2);
    }
    m_pAllowFlip->setChecked(pattern->GetAllowFlip() != 0);
}

bool CPatternInfoDlg::Apply() {
    CGStyle* style = m_host.style ? m_host.style() : nullptr;
    CGPattern* pattern = m_pPattern;
    if (!style || !pattern || style->GetPieceNumber(pattern) < 0) return false;
    const std::string name = m_pName->currentText().toStdString();
    int materialError = ReadMaterialTableForApply(*m_pTable, *style, m_tableLayout, m_materials);
    if (!IsPatternNameUnique(*style, pattern, name, m_materials)) {
        NotifyUser(qmkvt::LoadString(IDS_NAME_NOT_UNIQUE), MB_OK);
        m_pName->setFocus();
        return false;
    }
    bool odd = false;
    CheckMaterialCounts(m_materials, &odd, nullptr);
    if (m_pPair->isChecked() && !m_tableLayout.leftRight && odd) materialError = kMaterialOddForPair;
    if (materialError != kMaterialTableOk) {
        NotifyUser(qmkvt::LoadString(materialError == kMaterialOddForPair ? IDS_ODD_FOR_PAIR : IDS_MATERIAL_TWICE), MB_OK);
        return false;
    }
    if (m_host.saveUndo) m_host.saveUndo();
    const CDisplaySettings& d = Config().Display;
    pattern->SetName(name);
    pattern->SetDescription(m_pDescription->currentText().toStdString());
    pattern->SetCode(m_pCode->text().toStdString());
    pattern->SetKnifeLoss(ParseLength(m_pKnifeLoss->text().toStdString(), style->GetUnitsPerMM(), d.DisplayUnit,
                                      d.PrecisionAsDenominator, d.DisplayPrecision));
    pattern->SetMaxTilt(std::atof(m_pMaxTilt->text().toStdString().c_str()));
    if (Config().AutoSavePatternName && !name.empty() && !ComboHolds(*m_pName, m_pName->currentText()))
        m_pName->insertItem(0, m_pName->currentText());
    const QString description = m_pDescription->currentText();
    if (!description.isEmpty() && !ComboHolds(*m_pDescription, description)) m_pDescription->insertItem(0, description);
    const int grain = m_pGrain->checkedId();
    pattern->SetGrainDirection(grain >= 0 ? kGrainValueOfButton[grain] : 2);
    WriteMaterialsToPattern(*pattern, *style, m_materials);
    const int position = m_pPosition->checkedId();
    pattern->SetPositioning((position >= 0 ? position : pattern->GetPositioning() & 3) + (m_pPair->isChecked() ? 4 : 0));
    pattern->SetFold((m_pFoldLeftRight->isChecked() ? 1 : 0) + (m_pFoldUpDown->isChecked() ? 2 : 0));
    pattern->SetAllowFlip(m_pAllowFlip->isChecked() ? 1 : 0);
    // The grain line's arrows show the new direction.
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        CGPPrimitive* grainLine = nullptr;
        if (pattern->FindSizeElementByType(s, kGrainLine, grainLine) && grainLine) grainLine->SetModified(-1);
    }
    if (m_bStepToNext && m_host.stepToNext) m_host.stepToNext(pattern);
    if (m_host.changed) m_host.changed();
    return true;
}

void CPatternInfoDlg::SaveDictionaries() {
    SaveComboToDict(".d05", *m_pDescription, "");
    if (Config().AutoSavePatternName) SaveComboToDict(".d03", *m_pName, "");
}

// Closing (the button or the window's own close, which rejects too).
void CPatternInfoDlg::reject() {
    SaveDictionaries();
    m_pPattern = nullptr;
    m_bStepToNext = true;
    DisableApply();
    QDialog::reject();
}
