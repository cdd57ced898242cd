#include "app/style_info_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "app/accessory_table_dialog.h"
#include "app/command_text.h"
#include "app/dictionary_editor.h"
#include "app/dictionary_files.h"
#include "app/grain_line_labels.h"
#include "app/image_file_preview.h"
#include "controls/grid_model/grid_model.h"
#include "controls/pickers/color_palette.h"
#include "dialogs/tools/material_dialog.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/notifier.h"
#include "settings/color_tables.h"
#include "settings/config_values.h"

namespace {

enum : int { IDS_MATERIAL = 10012, IDS_COLOUR = 10013, IDS_DUPLICATE_MATERIAL = 10014 };

// Dictionaries of the four text combos, in the order of GetTextCombo.
const char* const kStyleInfoDicts[4] = {".d07", ".d08", ".d09", ".d00"};
const char* const kMaterialDict = ".d04";
const char* const kStyleInfoLabels[4] = {"款式名", "简  述", "定单号", "客户名"};
// Grain direction codes of the radios "单向", "双向", "四向", "任意".
const int kGrainCodes[4] = {1, 2, 3, 0};
const char* const kGrainTexts[4] = {"单向", "双向", "四向", "任意"};

std::string StyleInfoText(const QString& s) { return s.toStdString(); }

// The marker values go into every piece but linked twins.
void ForEachMarkerPiece(CGStyle& style, const std::function<void(CGPattern&)>& set) {
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (p && !p->IsLinkedTwin()) set(*p);
    }
}

// A combo's text joins the head of its list unless an entry already begins
// with it, ignoring case.
void AddTextToComboHead(QComboBox& combo, const QString& text) {
    if (text.isEmpty()) return;
    if (combo.findText(text, Qt::MatchStartsWith) >= 0) return;
    const QString keep = combo.currentText();
    combo.insertItem(0, text);
    combo.setCurrentText(keep);
}

}  // namespace

CStyleInfoDlg::CStyleInfoDlg(CGStyle& style, std::function<void()> saveUndo, QWidget* parent)
    : QDialog(parent), m_style(style), m_saveUndo(std::move(saveUndo)) {
    setWindowTitle(QString::fromUtf8("款式信息框"));
    BuildLayout();
    LoadFromStyle();
}

void CStyleInfoDlg::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        m_pCombos[i] = new QComboBox(this);
        m_pCombos[i]->setEditable(true);
        m_pCombos[i]->setInsertPolicy(QComboBox::NoInsert);
        texts->addWidget(new QLabel(QString::fromUtf8(kStyleInfoLabels[i]), this), i, 0);
        texts->addWidget(m_pCombos[i], i, 1);
        texts->addWidget(DictionaryButton(QString("Dict%1").arg(i), [this, i] { OnEditDictionary(i); }), i, 2);
    }
    m_pPatternCount = new QLineEdit(this);
    m_pPatternCount->setEnabled(false);
    texts->addWidget(new QLabel(QString::fromUtf8("纸样数"), this), 4, 0);
    texts->addWidget(m_pPatternCount, 4, 1);
    m_pPicture = new QLineEdit(this);
    auto* browse = new QPushButton("...", this);
    connect(browse, &QPushButton::clicked, this, &CStyleInfoDlg::OnBrowsePicture);
    texts->addWidget(new QLabel(QString::fromUtf8("款式图"), this), 5, 0);
    texts->addWidget(m_pPicture, 5, 1);
    texts->addWidget(browse, 5, 2);
    layout->addLayout(texts);

    auto* materials = new QGroupBox(QString::fromUtf8("布料"), this);
    auto* materialLayout = new QHBoxLayout(materials);
    m_pTable = new CStyleMaterialGrid(materials, 201);
    m_pTable->setMinimumSize(200, 160);
    connect(m_pTable, &CListGridCtrl::listGridNotify, this, [this](int message, int) { OnTableNotify(message); });
    materialLayout->addWidget(m_pTable);
    auto* sideButtons = new QVBoxLayout;
    auto* choose = new QPushButton(QString::fromUtf8("设定"), materials);
    choose->setObjectName("ChooseMaterial");
    connect(choose, &QPushButton::clicked, this, &CStyleInfoDlg::OnChooseMaterial);
    auto* accessories = new QPushButton(QString::fromUtf8("辅料(&A)"), materials);
    accessories->setObjectName("Accessories");
    connect(accessories, &QPushButton::clicked, this, &CStyleInfoDlg::OnAccessories);
    sideButtons->addWidget(choose);
    sideButtons->addWidget(accessories);
    sideButtons->addWidget(DictionaryButton("MaterialDict", [this] { OnEditMaterialDictionary(); }));
    sideButtons->addStretch();
    materialLayout->addLayout(sideButtons);
    layout->addWidget(materials);

    auto* grain = new QGroupBox(QString::fromUtf8("布纹线"), this);
    auto* grainLayout = new QHBoxLayout(grain);
    m_pGrain = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kGrainTexts[i]), grain);
        m_pGrain->addButton(radio, i);
        grainLayout->addWidget(radio);
    }
    auto* setGrain = new QPushButton(QString::fromUtf8("设定"), grain);
    connect(setGrain, &QPushButton::clicked, this, &CStyleInfoDlg::OnSetGrainDirection);
    grainLayout->addWidget(setGrain);
    layout->addWidget(grain);

    auto* marker = new QGridLayout;
    m_pKnifeLoss = new QLineEdit(this);
    m_pKnifeLoss->setMaxLength(30);
    m_pMaxTilt = new QLineEdit(this);
    auto* setKnife = new QPushButton(QString::fromUtf8("设定"), this);
    auto* setTilt = new QPushButton(QString::fromUtf8("设定"), this);
    connect(setKnife, &QPushButton::clicked, this, &CStyleInfoDlg::OnSetKnifeLoss);
    connect(setTilt, &QPushButton::clicked, this, &CStyleInfoDlg::OnSetMaxTilt);
    marker->addWidget(new QLabel(QString::fromUtf8("刀损耗"), this), 0, 0);
    marker->addWidget(m_pKnifeLoss, 0, 1);
    marker->addWidget(setKnife, 0, 2);
    marker->addWidget(new QLabel(QString::fromUtf8("最大倾斜角"), this), 1, 0);
    marker->addWidget(m_pMaxTilt, 1, 1);
    marker->addWidget(setTilt, 1, 2);
    layout->addLayout(marker);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CStyleInfoDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QToolButton* CStyleInfoDlg::DictionaryButton(const QString& name, const std::function<void()>& run) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText("...");
    button->setToolTip(QString::fromUtf8("编辑词典"));
    connect(button, &QToolButton::clicked, this, run);
    return button;
}

void CStyleInfoDlg::OnEditDictionary(int combo) {
    if (combo < 0 || combo >= 4) return;
    const QString kept = m_pCombos[combo]->currentText();
    if (!EditProgramDictionary(kStyleInfoDicts[combo], this, dialogRunner)) return;
    FillComboFromDict(kStyleInfoDicts[combo], *m_pCombos[combo]);
    m_pCombos[combo]->model()->sort(0);
    m_pCombos[combo]->setCurrentText(kept);
}

void CStyleInfoDlg::OnEditMaterialDictionary() {
    if (!EditProgramDictionary(kMaterialDict, this, dialogRunner)) return;
    ResolveDictFolder(ProgramDictionaryFolder(), kMaterialDict, ProgramDictionaryNames());
    FillMaterialEditorList();
}

void CStyleInfoDlg::LoadFromStyle() {
    for (int i = 0; i < 4; ++i) {
        FillComboFromDict(kStyleInfoDicts[i], *m_pCombos[i]);
        m_pCombos[i]->model()->sort(0);
    }
    m_pCombos[0]->setCurrentText(QString::fromStdString(m_style.GetStyleName()));
    m_pCombos[1]->setCurrentText(QString::fromStdString(m_style.GetDescription()));
    m_pCombos[2]->setCurrentText(QString::fromStdString(m_style.GetOrderNumber()));
    m_pCombos[3]->setCurrentText(QString::fromStdString(m_style.GetCustomerName()));
    m_pPatternCount->setText(QString::number(m_style.GetOriginalPatternCount()));
    m_pPicture->setText(QString::fromStdString(m_style.GetPicturePath()));

    // Heading row and the two columns, then one row per named material and
    // the empty row the user types a new material into.
    m_pTable->AddColumn(110, 0);
    m_pTable->AddColumn(35, 0);
    m_pTable->AddRow(kRowHeight, 0);
    m_pTable->SetItem(0, 0, StringText(IDS_MATERIAL), 0);
    m_pTable->SetItem(0, 1, StringText(IDS_COLOUR), 0);
    CNamedColorList materials;
    m_style.GetNamedValues(materials);
    for (const CNamedColor& m : materials) {
        if (m.name.empty()) continue;
        m_pTable->AddRow(kRowHeight, 1);
        const int row = MaterialRowCount() - 1;
        m_pTable->SetItem(row, 0, QString::fromStdString(m.name), 0);
        m_pTable->SetItem(row, 1, QString(), m.colour);
    }
    m_pTable->AddRow(kRowHeight, 1);
    m_pTable->SetItem(MaterialRowCount() - 1, 1, QString(), kEmptyRowColour);
    m_pTable->SetColumnFormat(0, m_pTable->GetColumnWidth(0), 1);
    m_pTable->SetColumnFormat(1, m_pTable->GetColumnWidth(1), 1);
    FillMaterialEditorList();

    // A missing or damaged colour file leaves the table empty: rows then
    // take palette colours.
    LoadMaterialColors(m_materialColours);
    m_rowColours.clear();
    for (const CNamedColor& c : m_materialColours) m_rowColours.push_back(c.colour);
    m_style.GetAccessories(m_accessories);
}

void CStyleInfoDlg::FillMaterialEditorList() {
    m_pTable->ClearLabelChoices();
    QComboBox words;
    FillComboFromDict(kMaterialDict, words);
    for (int i = 0; i < words.count(); ++i) {
        const QString word = words.itemText(i).trimmed();
        if (!word.isEmpty()) m_pTable->AddLabelChoice(word);
    }
}

void CStyleInfoDlg::SetGrainChoice(int choice) {
    if (choice >= 0 && choice < 4) {
        m_pGrain->button(choice)->setChecked(true);
        return;
    }
    m_pGrain->setExclusive(false);
    for (QAbstractButton* b : m_pGrain->buttons()) b->setChecked(false);
    m_pGrain->setExclusive(true);
}

void CStyleInfoDlg::OnSetGrainDirection() {
    const int choice = m_pGrain->checkedId();
    const int code = choice >= 0 && choice < 4 ? kGrainCodes[choice] : -1;
    ForEachMarkerPiece(m_style, [&](CGPattern& p) { p.SetGrainDirection(code); });
}

void CStyleInfoDlg::OnSetKnifeLoss() {
    const auto& d = Config().Display;
    const int loss = ParseLength(StyleInfoText(m_pKnifeLoss->text()), m_style.GetUnitsPerMM(), d.DisplayUnit,
                                 d.PrecisionAsDenominator, d.DisplayPrecision);
    ForEachMarkerPiece(m_style, [&](CGPattern& p) { p.SetKnifeLoss(loss); });
}

void CStyleInfoDlg::OnSetMaxTilt() {
    const double tilt = std::atof(StyleInfoText(m_pMaxTilt->text()).c_str());
    ForEachMarkerPiece(m_style, [&](CGPattern& p) { p.SetMaxTilt(tilt); });
}

void CStyleInfoDlg::OnBrowsePicture() {
    CPreviewImageFileDlg chooser(this, m_pPicture->text(),
                                 "Bitmap Files (*.bmp)|*.bmp|JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF Files (*.gif)|*.gif|"
                                 "PNG Files (*.png)|*.png|All Files (*.*)|*.*|");
    const int result = dialogRunner ? dialogRunner(chooser) : chooser.exec();
    if (result != QDialog::Accepted) return;
    const QString path = chooser.GetChosenPath();
    if (!path.isEmpty()) m_pPicture->setText(path);
}

void CStyleInfoDlg::OnTableNotify(int message) {
    if (message == kGridMsgCellChanged) OnTableEndEdit();
    else if (message == kGridMsgCellClicked) TidyMaterialRows();
    else if (message == kGridMsgEditChanging) OnTableEditChange();
}

int CStyleInfoDlg::MaterialRowCount() const {
    int rows = 0, columns = 0;
    m_pTable->GetSize(rows, columns);
    return rows;
}

COLORREF CStyleInfoDlg::RowDefaultColour(int row) const {
    if (row >= 1 && row <= static_cast<int>(m_rowColours.size())) return m_rowColours[static_cast<std::size_t>(row - 1)];
    // A row loaded from the style beyond the remembered colours takes the
    // palette colour an appended row of its number would get.
    const int n = row < kColorPaletteSize ? row : row % kColorPaletteSize + 1;
    return theColorPalette[std::max(n, 1) - 1];
}

void CStyleInfoDlg::ColourRowByName(int row, const QString& name, bool remember) {
    int colour = 0;
    if (FindNamedColor(m_materialColours, name.toStdString(), colour)) {
        m_pTable->SetItem(row, 1, QString(), static_cast<COLORREF>(colour));
        if (!remember) return;
        if (static_cast<int>(m_rowColours.size()) < row) m_rowColours.resize(static_cast<std::size_t>(row), 0);
        m_rowColours[static_cast<std::size_t>(row - 1)] = static_cast<COLORREF>(colour);
        return;
    }
    m_pTable->SetItem(row, 1, QString(), RowDefaultColour(row));
}

void CStyleInfoDlg::OnTableEndEdit() {
    int row = 0, column = 0;
    if (!m_pTable->GetCurrentCell(row, column) || row <= 0 || column != 0) return;
    QString name;
    m_pTable->GetEditText(name);
    name = name.trimmed();
    QString stored;
    unsigned value = 0;
    m_pTable->GetItem(row, 0, stored, value);
    m_pTable->SetItem(row, 0, name, 0);
    // A name left as it was keeps the colour the user may have chosen since.
    if (name.isEmpty() || name == stored) return;
    QComboBox* editor = m_pTable->GetLabelCombo();
    if (editor && editor->findText(name, Qt::MatchStartsWith) < 0) editor->insertItem(0, name);
    ColourRowByName(row, name, true);
}

void CStyleInfoDlg::OnTableEditChange() {
    int row = 0, column = 0;
    if (!m_pTable->GetCurrentCell(row, column) || row <= 0 || column != 0) return;
    QString name;
    m_pTable->GetEditText(name);
    name = name.trimmed();
    if (!name.isEmpty()) ColourRowByName(row, name, false);
}

bool CStyleInfoDlg::IsBlankRow(int row) const {
    int rows = 0, columns = 0;
    m_pTable->GetSize(rows, columns);
    QString text;
    unsigned value = 0;
    m_pTable->GetItem(row, 0, text, value);
    if (!text.isEmpty()) return false;
    for (int c = 1; c < columns; ++c) {
        m_pTable->GetItem(row, c, text, value);
        if (!text.isEmpty() && text != "0") return false;
    }
    return true;
}

void CStyleInfoDlg::AddEmptyRow() {
    const int r = MaterialRowCount();
    m_pTable->InsertRow(r, kRowHeight, 1);
    m_pTable->SetItem(r, 0, QString(), 0);
    m_pTable->SetItem(r, 1, QString(), kEmptyRowColour);
    // The row before the new one was the empty row: it takes its palette colour.
    const int n = r < kColorPaletteSize ? r : r % kColorPaletteSize + 1;
    const COLORREF colour = theColorPalette[n - 1];
    m_pTable->SetItem(r - 1, 1, QString(), colour);
    if (static_cast<int>(m_rowColours.size()) < r) m_rowColours.resize(static_cast<std::size_t>(r), 0);
    m_rowColours[static_cast<std::size_t>(r - 1)] = colour;
}

void CStyleInfoDlg::TidyMaterialRows() {
    int current = 0, column = 0;
    if (!m_pTable->GetCurrentCell(current, column)) return;
    int rows = MaterialRowCount();
    if (rows > 2 && current <= rows - 3) {
        for (int r = rows - 1; r >= current + 2; --r) {
            if (!IsBlankRow(r) || !IsBlankRow(r - 1)) break;
            m_pTable->DeleteRow(r);
            if (static_cast<int>(m_rowColours.size()) >= r) m_rowColours.erase(m_rowColours.begin() + (r - 1));
        }
    }
    rows = MaterialRowCount();
    if (rows == current + 1 || !IsBlankRow(rows - 1)) AddEmptyRow();
}

CNamedColorList CStyleInfoDlg::GetMaterialRows() const {
    CNamedColorList list;
    int rows = 0, columns = 0;
    m_pTable->GetSize(rows, columns);
    for (int r = 1; r < rows; ++r) {
        QString name, none;
        unsigned value = 0, colour = 0;
        m_pTable->GetItem(r, 0, name, value);
        m_pTable->GetItem(r, 1, none, colour);
        name = name.trimmed();
        if (!name.isEmpty()) list.push_back({name.toStdString(), colour});
    }
    return list;
}

int CStyleInfoDlg::SaveToStyle() {
    if (m_saveUndo) m_saveUndo();
    const CNamedColorList materials = GetMaterialRows();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        for (std::size_t k = i + 1; k < materials.size(); ++k) {
            if (materials[i].name != materials[k].name) continue;
            NotifyUser(StyleInfoText(StringText(IDS_DUPLICATE_MATERIAL)), MB_OK);
            return 0;
        }
    }
    m_style.SetOrderNumber(StyleInfoText(m_pCombos[2]->currentText()));
    m_style.SetStyleName(StyleInfoText(m_pCombos[0]->currentText()));
    m_style.SetCustomerName(StyleInfoText(m_pCombos[3]->currentText()));
    m_style.SetDescription(StyleInfoText(m_pCombos[1]->currentText()));
    m_style.SetPicturePath(StyleInfoText(m_pPicture->text()));
    for (int i = 0; i < 4; ++i) {
        AddTextToComboHead(*m_pCombos[i], m_pCombos[i]->currentText());
        SaveComboToDict(kStyleInfoDicts[i], *m_pCombos[i], std::string());
    }
    m_style.SetNamedValues(materials);
    if (QComboBox* editor = m_pTable->GetLabelCombo()) SaveComboToDict(kMaterialDict, *editor, std::string());
    // The remembered colours are a convenience: a file that cannot be
    // written loses nothing of the style.
    SaveMaterialColors(m_materialColours, materials);
    if (!m_piecesMaterials.isEmpty()) ApplyMaterialToPatterns(m_style, m_piecesMaterials);
    m_style.SetAccessories(m_accessories);
    return 1;
}

void CStyleInfoDlg::accept() {
    // An open edit of a material name counts.
    OnTableEndEdit();
    if (!SaveToStyle()) return;
    MarkGrainLinesStale(m_style);
    QDialog::accept();
}

void CStyleInfoDlg::OnChooseMaterial() {
    // An open edit of a material name counts.
    OnTableEndEdit();
    m_piecesMaterials.clear();
    QStringList names;
    std::vector<COLORREF> colours;
    for (const CNamedColor& m : GetMaterialRows()) {
        names.push_back(QString::fromStdString(m.name));
        colours.push_back(m.colour);
    }
    CMaterialDlg chooser(names, colours, this);
    const int result = dialogRunner ? dialogRunner(chooser) : chooser.exec();
    if (result == QDialog::Accepted) m_piecesMaterials = chooser.GetNames();
}

void CStyleInfoDlg::OnAccessories() {
    CAccessoryTableDlg table(m_accessories, this);
    const int result = dialogRunner ? dialogRunner(table) : table.exec();
    if (result == QDialog::Accepted) m_accessories = table.GetAccessories();
}

void ApplyMaterialToPatterns(CGStyle& style, const QStringList& names) {
    const auto sizes = static_cast<std::size_t>(style.GetSizeCount());
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (!p) continue;
        std::vector<CPatternMaterial>& list = p->GetMaterials();
        CPatternMaterial kept;
        const bool hadOne = !list.empty();
        if (hadOne) kept = list.front();
        list.clear();
        for (const QString& name : names) {
            CPatternMaterial m;
            m.name = name.toStdString();
            m.pieceCounts.assign(sizes, 1);
            for (std::size_t k = 0; hadOne && k < sizes; ++k)
                m.pieceCounts[k] = k < kept.pieceCounts.size() ? kept.pieceCounts[k] : 1;
            if (hadOne && kept.secondCounts.size() == sizes) m.secondCounts = kept.secondCounts;
            // Assignment makes the left-piece counts fit the piece counts
            // (half of them when none were kept).
            list.emplace_back() = m;
        }
    }
}
