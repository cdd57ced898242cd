// "自定义步长": the user's own step lengths of the arrow-key grading bar,
// after the four fixed ones. A step is added only while there are fewer
// than ten, it is a length other than 0 and no step has that length yet.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

inline constexpr int kMaxOwnArrowSteps = 10;

class CCustomStepDlg : public QDialog {
    Q_OBJECT
public:
    // parse: the length a step text stands for in the display unit.
    CCustomStepDlg(std::vector<std::string> fixedSteps, std::vector<std::string> ownSteps,
                   std::function<int(const std::string&)> parse, QWidget* parent = nullptr);

    const std::vector<std::string>& OwnSteps() const { return m_own; }
    // The selected own step, -1 for none.
    int SelectedIndex() const;

    QLineEdit* StepEdit() const { return m_pStep; }
    QListWidget* List() const { return m_pList; }
    QPushButton* InsertButton() const { return m_pInsert; }
    QPushButton* DeleteButton() const { return m_pDelete; }

private:
    void UpdateButtons();
    void OnInsert();
    void OnDelete();

    std::vector<std::string> m_fixed;
    std::vector<std::string> m_own;
    std::function<int(const std::string&)> m_parse;
    QLineEdit* m_pStep = nullptr;
    QListWidget* m_pList = nullptr;
    QPushButton* m_pInsert = nullptr;
    QPushButton* m_pDelete = nullptr;
};
