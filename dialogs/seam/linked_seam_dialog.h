// The seam tool's linked-seam window "关联缝份": a modeless window beside
// the view while the tool's linked-seam mode is on, with the three kinds of
// link as radio buttons; a click on one hands the kind to the tool. It has
// no close button: the tool shows and hides it.
#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;

class CLinkedSeamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLinkedSeamDlg(QWidget* parent);
    void SetMode(int kind);
    int GetMode() const;
    // Called with the kind the user clicked.
    std::function<void(int)> onModeChanged;

private:
    QButtonGroup* m_pKinds = nullptr;
};

// The view's panel runner: makes each tool panel when first shown, as a
// child of parent, and shows or hides it.
std::function<void(int, bool, int, std::function<void(int)>)> MakeToolPanelRunner(QWidget* parent);
