// "点属性": the modeless window of the grade-point selection that shows the
// kind and the grade-point mark of the selected points ("边线段端点",
// "转折点", "曲线点", "圆弧点"; "放码点") and applies what the user changed
// to every one of them ("采用"). "关闭", Esc and the close box close it.
#pragma once

#include <functional>

#include <QDialog>

class CTSelect;
class QButtonGroup;
class QCheckBox;
class QPushButton;

class CPointAttrDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPointAttrDlg(QWidget* parent = nullptr);
    void SetTool(CTSelect* tool) { m_pTool = tool; }
    // Shows the tool's selection.
    void LoadSelection();
    // The user closed the window.
    std::function<void()> onClosed;

    QButtonGroup* KindGroup() const { return m_pKinds; }
    QCheckBox* GradeBox() const { return m_pGrade; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QPushButton* CloseButton() const { return m_pClose; }

    // Set by the user's clicks and kept from then on: Apply changes only
    // what the user touched.
    bool m_bKindChanged = false;
    bool m_bGradeChanged = false;

protected:
    void done(int result) override;

private:
    void Apply();

    CTSelect* m_pTool = nullptr;
    QButtonGroup* m_pKinds;
    QCheckBox* m_pGrade;
    QPushButton* m_pApply;
    QPushButton* m_pClose;
};

// The view's panel runner with the point attribute window added: panel
// kPointAttrDialog is made as a child of parent for the tool `tool` gives,
// every other panel goes to next.
std::function<void(int, bool, int, std::function<void(int)>)> AddPointAttrPanel(
    std::function<void(int, bool, int, std::function<void(int)>)> next, QWidget* parent,
    std::function<CTSelect*()> tool);
