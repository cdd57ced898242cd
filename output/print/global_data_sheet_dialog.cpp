#include "output/print/global_data_sheet_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/style.h"
#include "model/style_records.h"
#include "platform/string_table.h"

namespace {

std::string FormNameDictionaryFile(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".d13") found.push_back(it->path().string());
    std::sort(found.begin(), found.end());
    return found.empty() ? (fs::path(folder) / "FormNames.d13").string() : found.front();
}

std::string FormNameTrim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

std::vector<std::string> ReadFormNameDictionary(const std::string& dictFolder) {
    std::vector<std::string> names;
    std::ifstream in(FormNameDictionaryFile(dictFolder));
    std::string line;
    while (names.size() <= 1000 && std::getline(in, line)) {
        if (line.size() > 1000) line.resize(1000);
        line = FormNameTrim(line);
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

bool WriteFormNameDictionary(const std::string& dictFolder, const std::vector<std::string>& names) {
    std::error_code ec;
    std::filesystem::create_directories(dictFolder, ec);
    std::ofstream out(FormNameDictionaryFile(dictFolder), std::ios::trunc);
    for (const std::string& n : names) out << n << '\n';
    return static_cast<bool>(out);
}

CGlobalDataSheetDlg::CGlobalDataSheetDlg(CGStyle& style, std::string pathName, std::string dictFolder, QWidget* parent)
    : QDialog(parent), style(style), pathName(std::move(pathName)), dictFolder(std::move(dictFolder)) {
    setWindowTitle(QString::fromUtf8("打印总体资料单"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("表单名")), 0, 0);
    formNameCombo = new QComboBox;
    formNameCombo->setEditable(true);
    grid->addWidget(formNameCombo, 0, 1);
    allSizes = new QCheckBox(QString::fromUtf8("所有号型"));
    sizeCombo = new QComboBox;
    allMaterials = new QCheckBox(QString::fromUtf8("所有布料"));
    materialCombo = new QComboBox;
    grid->addWidget(allSizes, 1, 0);
    grid->addWidget(sizeCombo, 2, 0);
    grid->addWidget(allMaterials, 3, 0);
    grid->addWidget(materialCombo, 4, 0);
    auto* print = new QPushButton(QString::fromUtf8("打印(&P)"));
    auto* preview = new QPushButton(QString::fromUtf8("预览(&R)"));
    auto* excel = new QPushButton(QString::fromUtf8("导出Excel"));
    auto* cancel = new QPushButton(QString::fromUtf8("取消(&C)"));
    print->setDefault(true);
    int row = 1;
    for (QPushButton* b : {print, preview, excel, cancel}) grid->addWidget(b, row++, 1);
    connect(print, &QPushButton::clicked, this, &CGlobalDataSheetDlg::accept);
    connect(preview, &QPushButton::clicked, this, &CGlobalDataSheetDlg::Preview);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(excel, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                          QStringLiteral("Excel 2007 (*.xlsx)"));
        if (path.isEmpty()) return;
        std::string written, error;
        if (!ExportExcel(path.toStdString(), written, error))
            QMessageBox::warning(this, QString::fromStdString(qmkvt::LoadString(20016)), QString::fromStdString(error));
    });
    connect(allSizes, &QCheckBox::toggled, sizeCombo, [this](bool on) { sizeCombo->setEnabled(!on); });
    connect(allMaterials, &QCheckBox::toggled, materialCombo, [this](bool on) { materialCombo->setEnabled(!on); });
    // Opening values.
    m_strFormName = qmkvt::LoadString(20167);
    for (int s = 0; s < style.GetSizeCount(); ++s)
        sizeCombo->addItem(QString::fromStdString(style.GetSize(s) ? style.GetSize(s)->GetName() : std::string()));
    for (const std::string& m : StyleMaterialList(style)) materialCombo->addItem(QString::fromStdString(m));
    for (const std::string& n : ReadFormNameDictionary(this->dictFolder)) formNameCombo->addItem(QString::fromStdString(n));
    formNameCombo->setEditText(QString::fromStdString(m_strFormName));
    allSizes->setChecked(true);
    allMaterials->setChecked(true);
    sizeCombo->setEnabled(false);
    materialCombo->setEnabled(false);
}

void CGlobalDataSheetDlg::ReadControls() {
    m_bAllSizes = allSizes->isChecked() ? 1 : 0;
    m_bAllMaterials = allMaterials->isChecked() ? 1 : 0;
    m_nSize = sizeCombo->currentIndex();
    m_nMaterial = materialCombo->currentIndex();
    m_strFormName = formNameCombo->currentText().toStdString();
}

CGlobalDataSheetChoice CGlobalDataSheetDlg::Choice() {
    ReadControls();
    CGlobalDataSheetChoice c;
    c.formName = m_strFormName;
    c.allSizes = m_bAllSizes != 0;
    c.size = m_nSize;
    c.allMaterials = m_bAllMaterials != 0;
    c.material = m_nMaterial >= 0 ? materialCombo->itemText(m_nMaterial).toStdString() : std::string();
    c.pathName = pathName;
    return c;
}

bool CGlobalDataSheetDlg::ExportExcel(const std::string& path, std::string& written, std::string& error) {
    const CGlobalDataSheetChoice c = Choice();
    if (!m_bAllMaterials) m_strMaterial = c.material;
    return ExportGlobalDataSheet(style, c, path, written, error);
}

void CGlobalDataSheetDlg::accept() {
    ReadControls();
    // A typed name joins the dictionary at the top unless an entry begins
    // with it (in any letter case).
    const QString typed = QString::fromStdString(m_strFormName);
    bool known = false;
    for (int i = 0; i < formNameCombo->count() && !known; ++i)
        known = formNameCombo->itemText(i).startsWith(typed, Qt::CaseInsensitive);
    if (!known) formNameCombo->insertItem(0, typed);
    std::vector<std::string> names;
    for (int i = 0; i < formNameCombo->count(); ++i) names.push_back(formNameCombo->itemText(i).toStdString());
    WriteFormNameDictionary(dictFolder, names);
    m_nMaterialCount = materialCombo->count();
    if (!m_bAllMaterials) m_strMaterial = m_nMaterial >= 0 ? materialCombo->itemText(m_nMaterial).toStdString() : std::string();
    QDialog::accept();
}

void CGlobalDataSheetDlg::Preview() {
    m_bPreview = 1;
    accept();
}
