// Finding the pieces of a style by name or by material, and the sheet
// "查找纸样" whose two pages ask for either; the pieces found go into the
// work area.
#pragma once

#include <QDialog>

#include <functional>
#include <set>
#include <string>
#include <vector>

class CGPattern;
class CGStyle;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QTabWidget;

// The distinct material names of the listed pieces and their distinct
// piece counts at the base size, in the order met. When a piece has no
// material or a nameless one, `hasEmpty` is set and 0 joins the counts
// for a piece without material.
struct CMaterialIndex {
    std::vector<std::string> names;
    std::vector<int> counts;
    bool hasEmpty = false;
};
CMaterialIndex CollectMaterialIndex(const CGStyle& style);

// Listed pieces outside the work area whose name contains the text (or is
// the text, for whole words), in style order.
std::vector<CGPattern*> FindPatternsByName(const CGStyle& style, const std::string& text, bool matchCase,
                                           bool wholeWord);
// Listed pieces outside the work area with a material of one of the names
// (trimmed); `withoutMaterial` also takes the pieces that have none.
std::vector<CGPattern*> FindPatternsByMaterialName(const CGStyle& style, const std::vector<std::string>& names,
                                                   bool withoutMaterial);
// The same with piece counts at the base size; a count 0 also takes the
// pieces without material.
std::vector<CGPattern*> FindPatternsByCount(const CGStyle& style, const std::vector<int>& counts);
// Listed pieces outside the work area without a material, or with one
// nameless material of count 0 at the first size.
std::vector<CGPattern*> FindPatternsWithoutMaterial(const CGStyle& style);
// Listed pieces with a material whose name and count are both among those
// chosen; a piece without material when the empty name and 0 are chosen.
std::vector<CGPattern*> FindPatternsByNameAndCount(const CGStyle& style, const std::set<std::string>& names,
                                                   bool emptyName, const std::set<int>& counts);

// The page the sheet opens on: the one OK was last pressed on. The other
// choices (clearing the work area, the combined query and the material
// mode: 0 by name, 1 by count, 2 pieces without material) are kept in the
// configuration file.
struct CFinderChoices {
    int activePage = 0;
};
CFinderChoices& FinderChoices();

class CViewPatternSheet : public QDialog {
    Q_OBJECT
public:
    explicit CViewPatternSheet(const CGStyle& style, QWidget* parent = nullptr);

    QTabWidget* GetPages() const { return m_pPages; }
    QComboBox* GetNameCombo() const { return m_pName; }
    QCheckBox* GetMatchCaseBox() const { return m_pMatchCase; }
    QCheckBox* GetWholeWordBox() const { return m_pWholeWord; }
    QCheckBox* GetCombinedBox() const { return m_pCombined; }
    QButtonGroup* GetModeGroup() const { return m_pMode; }
    QListWidget* GetValueList() const { return m_pValues; }
    QListWidget* GetNameList() const { return m_pNames2; }
    QListWidget* GetCountList() const { return m_pCounts2; }
    QCheckBox* GetClearBox(int page) const { return m_pClear[page]; }

    // After OK: the pieces to place, searched when asked (after the work
    // area was emptied, when it is to be), whether it is emptied first and
    // which page chose them.
    std::vector<CGPattern*> FindChosen() const { return m_search ? m_search() : std::vector<CGPattern*>(); }
    bool ClearsWorkArea() const { return m_bClear; }
    int GetChosenPage() const { return m_nChosenPage; }

public slots:
    void accept() override;

private:
    void FillMaterialLists();
    void ShowModeControls();

    const CGStyle& m_style;
    CMaterialIndex m_index;
    QTabWidget* m_pPages;
    QComboBox* m_pName;
    QCheckBox* m_pMatchCase;
    QCheckBox* m_pWholeWord;
    QCheckBox* m_pClear[2];
    QCheckBox* m_pCombined;
    QButtonGroup* m_pMode;
    QListWidget* m_pValues;
    QListWidget* m_pNames2;
    QListWidget* m_pCounts2;
    QWidget* m_pSingle;
    QWidget* m_pBoth;
    std::function<std::vector<CGPattern*>()> m_search;
    bool m_bClear = false;
    int m_nChosenPage = 0;
};
