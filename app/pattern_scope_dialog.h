// The dialog that lets the user choose which patterns a pattern command
// acts on: the selected ones, those in the work area, or all of them.
#pragma once

#include <QDialog>

#include <vector>

class CGPattern;
class CGStyle;
class QCheckBox;
class QRadioButton;

enum EPatternScope : int { kScopeSelected = 0, kScopeWorkArea = 1, kScopeAll = 2 };

// The scope proposed: the selection when patterns are selected, else the
// work area when it holds patterns, else every pattern.
int ProposedPatternScope(const CGStyle& style, bool hasSelection);
// The patterns of a scope in list order; linked twins are taken only by
// the whole-style scope, and only when `withTwins`.
std::vector<CGPattern*> PatternsInScope(const CGStyle& style, int scope, const std::vector<CGPattern*>& selected,
                                        bool withTwins);

class CSelectPatternDlg : public QDialog {
    Q_OBJECT
public:
    CSelectPatternDlg(const QString& title, int proposed, QWidget* parent = nullptr);
    int GetScope() const;
    // A check box under the choices, for a command's one option.
    void AddOption(const QString& text, bool checked);
    bool IsOptionChecked() const;

private:
    QRadioButton* m_pChoices[3];
    QCheckBox* m_pOption = nullptr;
};
