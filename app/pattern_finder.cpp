#include "app/pattern_finder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/command_text.h"
#include "model/pattern.h"
#include "model/style.h"

#include "settings/config_values.h"
namespace {

enum : int { IDS_FIND_PATTERNS = 20432, IDS_EMPTY_MATERIAL = 20458 };

std::string FinderTrimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Listed pieces, optionally only those outside the work area.
std::vector<CGPattern*> FinderCandidates(const CGStyle& style, bool outsideOnly) {
    std::vector<CGPattern*> pieces;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (p && !p->IsLinkedTwin() && !(outsideOnly && p->IsInWorkArea())) pieces.push_back(p);
    }
    return pieces;
}

int CountAtSize(const CPatternMaterial& m, int size) {
    return size >= 0 && size < static_cast<int>(m.pieceCounts.size()) ? m.pieceCounts[static_cast<std::size_t>(size)] : 0;
}

template <class T>
void AppendUnlessPresent(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

CMaterialIndex CollectMaterialIndex(const CGStyle& style) {
    CMaterialIndex index;
    const int base = style.GetBaseSize();
    for (CGPattern* p : FinderCandidates(style, false)) {
        if (p->GetMaterials().empty()) {
            index.hasEmpty = true;
            AppendUnlessPresent(index.counts, 0);
        }
        for (const CPatternMaterial& m : p->GetMaterials()) {
            const std::string name = FinderTrimmed(m.name);
            if (name.empty()) index.hasEmpty = true;
            else AppendUnlessPresent(index.names, name);
            AppendUnlessPresent(index.counts, CountAtSize(m, base));
        }
    }
    return index;
}

std::vector<CGPattern*> FindPatternsByName(const CGStyle& style, const std::string& text, bool matchCase,
                                           bool wholeWord) {
    std::vector<CGPattern*> found;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString wanted = QString::fromStdString(text);
    for (CGPattern* p : FinderCandidates(style, true)) {
        const QString name = QString::fromStdString(p->GetName());
        if (wholeWord ? name.compare(wanted, cs) == 0 : name.contains(wanted, cs)) found.push_back(p);
    }
    return found;
}

std::vector<CGPattern*> FindPatternsByMaterialName(const CGStyle& style, const std::vector<std::string>& names,
                                                   bool withoutMaterial) {
    std::vector<CGPattern*> found;
    for (CGPattern* p : FinderCandidates(style, true)) {
        const auto& materials = p->GetMaterials();
        bool match = materials.empty() && withoutMaterial;
        for (const CPatternMaterial& m : materials) {
            if (std::find(names.begin(), names.end(), FinderTrimmed(m.name)) != names.end()) match = true;
        }
        if (match) found.push_back(p);
    }
    return found;
}

std::vector<CGPattern*> FindPatternsByCount(const CGStyle& style, const std::vector<int>& counts) {
    std::vector<CGPattern*> found;
    const int base = style.GetBaseSize();
    const bool zero = std::find(counts.begin(), counts.end(), 0) != counts.end();
    for (CGPattern* p : FinderCandidates(style, true)) {
        const auto& materials = p->GetMaterials();
        bool match = materials.empty() && zero;
        for (const CPatternMaterial& m : materials) {
            if (std::find(counts.begin(), counts.end(), CountAtSize(m, base)) != counts.end()) match = true;
        }
        if (match) found.push_back(p);
    }
    return found;
}

std::vector<CGPattern*> FindPatternsWithoutMaterial(const CGStyle& style) {
    std::vector<CGPattern*> found;
    for (CGPattern* p : FinderCandidates(style, true)) {
        const auto& materials = p->GetMaterials();
        if (materials.empty() ||
            (materials.size() == 1 && FinderTrimmed(materials[0].name).empty() && CountAtSize(materials[0], 0) == 0))
            found.push_back(p);
    }
    return found;
}

std::vector<CGPattern*> FindPatternsByNameAndCount(const CGStyle& style, const std::set<std::string>& names,
                                                   bool emptyName, const std::set<int>& counts) {
    std::vector<CGPattern*> found;
    const int base = style.GetBaseSize();
    for (CGPattern* p : FinderCandidates(style, false)) {
        const auto& materials = p->GetMaterials();
        bool match = materials.empty() && emptyName && counts.count(0);
        for (const CPatternMaterial& m : materials) {
            const std::string name = FinderTrimmed(m.name);
            if ((names.count(name) || (name.empty() && emptyName)) && counts.count(CountAtSize(m, base))) match = true;
        }
        if (match) found.push_back(p);
    }
    return found;
}

CFinderChoices& FinderChoices() {
    static CFinderChoices choices;
    return choices;
}

CViewPatternSheet::CViewPatternSheet(const CGStyle& style, QWidget* parent)
    : QDialog(parent), m_style(style), m_index(CollectMaterialIndex(style)) {
    setWindowTitle(StringText(IDS_FIND_PATTERNS));
    const CFinderChoices& choices = FinderChoices();
    auto* layout = new QVBoxLayout(this);
    m_pPages = new QTabWidget(this);
    layout->addWidget(m_pPages);

    auto* namePage = new QWidget;
    auto* nameLayout = new QVBoxLayout(namePage);
    m_pName = new QComboBox(namePage);
    m_pName->setEditable(true);
    for (CGPattern* p : FinderCandidates(style, false)) {
        if (!p->GetName().empty()) m_pName->addItem(QString::fromStdString(p->GetName()));
    }
    m_pName->setCurrentText(QString());
    m_pMatchCase = new QCheckBox(QString::fromUtf8("大小写匹配"), namePage);
    m_pWholeWord = new QCheckBox(QString::fromUtf8("全字匹配"), namePage);
    nameLayout->addWidget(m_pName);
    nameLayout->addWidget(m_pMatchCase);
    nameLayout->addWidget(m_pWholeWord);
    m_pPages->addTab(namePage, QString::fromUtf8("纸样名"));

    auto* materialPage = new QWidget;
    auto* materialLayout = new QVBoxLayout(materialPage);
    m_pCombined = new QCheckBox(QString::fromUtf8("按布料名和布料份数同时查询"), materialPage);
    m_pCombined->setChecked(Config().MaterialQueryBoth != 0);
    materialLayout->addWidget(m_pCombined);
    m_pSingle = new QWidget(materialPage);
    auto* single = new QVBoxLayout(m_pSingle);
    m_pMode = new QButtonGroup(this);
    auto* byName = new QRadioButton(QString::fromUtf8("布料名"), m_pSingle);
    auto* byCount = new QRadioButton(QString::fromUtf8("布料份数"), m_pSingle);
    m_pMode->addButton(byName, 0);
    m_pMode->addButton(byCount, 1);
    const int storedMode = Config().MaterialQueryByCount;
    if (storedMode == 0 || storedMode == 1) m_pMode->button(storedMode)->setChecked(true);
    m_pValues = new QListWidget(m_pSingle);
    m_pValues->setSelectionMode(QAbstractItemView::MultiSelection);
    single->addWidget(byName);
    single->addWidget(byCount);
    single->addWidget(m_pValues);
    m_pBoth = new QWidget(materialPage);
    auto* both = new QHBoxLayout(m_pBoth);
    m_pNames2 = new QListWidget(m_pBoth);
    m_pCounts2 = new QListWidget(m_pBoth);
    m_pNames2->setSelectionMode(QAbstractItemView::MultiSelection);
    m_pCounts2->setSelectionMode(QAbstractItemView::MultiSelection);
    both->addWidget(m_pNames2);
    both->addWidget(m_pCounts2);
    materialLayout->addWidget(m_pSingle);
    materialLayout->addWidget(m_pBoth);
    m_pPages->addTab(materialPage, QString::fromUtf8("布料"));

    for (int page = 0; page < 2; ++page) {
        m_pClear[page] = new QCheckBox(QString::fromUtf8("清除工作区原有纸样"));
        m_pClear[page]->setChecked(Config().PatternViewListPages != 0);
        (page == 0 ? nameLayout : materialLayout)->addWidget(m_pClear[page]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CViewPatternSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_pMode, &QButtonGroup::idClicked, this, [this] { FillMaterialLists(); });
    connect(m_pCombined, &QCheckBox::toggled, this, [this] {
        ShowModeControls();
        FillMaterialLists();
    });
    ShowModeControls();
    FillMaterialLists();
    m_pPages->setCurrentIndex(std::clamp(choices.activePage, 0, 1));
}

void CViewPatternSheet::ShowModeControls() {
    m_pSingle->setVisible(!m_pCombined->isChecked());
    m_pBoth->setVisible(m_pCombined->isChecked());
}

void CViewPatternSheet::FillMaterialLists() {
    QStringList names;
    if (m_index.hasEmpty) names << StringText(IDS_EMPTY_MATERIAL);
    for (const std::string& n : m_index.names) names << QString::fromStdString(n);
    QStringList counts;
    for (int c : m_index.counts) counts << QString::asprintf("%d", c);
    m_pValues->clear();
    m_pNames2->clear();
    m_pCounts2->clear();
    if (m_pCombined->isChecked()) {
        m_pNames2->addItems(names);
        m_pCounts2->addItems(counts);
        return;
    }
    const int mode = m_pMode->checkedId() >= 0 ? m_pMode->checkedId() : Config().MaterialQueryByCount;
    m_pValues->setEnabled(mode != 2);
    if (mode == 0) m_pValues->addItems(names);
    else if (mode == 1) m_pValues->addItems(counts);
}

void CViewPatternSheet::accept() {
    CFinderChoices& choices = FinderChoices();
    m_nChosenPage = m_pPages->currentIndex();
    choices.activePage = m_nChosenPage;
    m_bClear = m_pClear[m_nChosenPage]->isChecked();
    Config().PatternViewListPages = m_bClear ? 1 : 0;
    if (m_nChosenPage == 0) {
        m_search = [&style = m_style, text = m_pName->currentText().toStdString(), matchCase = m_pMatchCase->isChecked(),
                    wholeWord = m_pWholeWord->isChecked()] { return FindPatternsByName(style, text, matchCase, wholeWord); };
        return QDialog::accept();
    }
    Config().MaterialQueryBoth = m_pCombined->isChecked() ? 1 : 0;
    if (m_pMode->checkedId() >= 0) Config().MaterialQueryByCount = m_pMode->checkedId();
    // The line "空布料名" heads the names when some piece has no material name.
    auto isEmptyLine = [this](int row) { return m_index.hasEmpty && row == 0; };
    if (Config().MaterialQueryBoth) {
        std::set<std::string> names;
        std::set<int> counts;
        bool emptyName = false;
        for (int row = 0; row < m_pNames2->count(); ++row) {
            if (!m_pNames2->item(row)->isSelected()) continue;
            if (isEmptyLine(row)) emptyName = true;
            else names.insert(m_pNames2->item(row)->text().toStdString());
        }
        for (int row = 0; row < m_pCounts2->count(); ++row) {
            if (m_pCounts2->item(row)->isSelected()) counts.insert(m_pCounts2->item(row)->text().toInt());
        }
        m_search = [&style = m_style, names, emptyName, counts] {
            return FindPatternsByNameAndCount(style, names, emptyName, counts);
        };
    } else if (Config().MaterialQueryByCount == 0) {
        std::vector<std::string> names;
        bool withoutMaterial = false;
        for (int row = 0; row < m_pValues->count(); ++row) {
            if (!m_pValues->item(row)->isSelected()) continue;
            if (isEmptyLine(row)) {
                withoutMaterial = true;
                names.push_back(std::string());
            } else {
                names.push_back(m_pValues->item(row)->text().toStdString());
            }
        }
        m_search = [&style = m_style, names, withoutMaterial] {
            return FindPatternsByMaterialName(style, names, withoutMaterial);
        };
    } else if (Config().MaterialQueryByCount == 1) {
        std::vector<int> counts;
        for (int row = 0; row < m_pValues->count(); ++row) {
            if (m_pValues->item(row)->isSelected()) counts.push_back(m_pValues->item(row)->text().toInt());
        }
        m_search = [&style = m_style, counts] { return FindPatternsByCount(style, counts); };
    } else {
        m_search = [&style = m_style] { return FindPatternsWithoutMaterial(style); };
    }
    QDialog::accept();
}
