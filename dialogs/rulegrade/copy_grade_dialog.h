// The modeless dialog "拷贝放码量" beside the view while the copy-grade-value
// tool is current: which components are copied ("XY", "X", "Y") and whether
// the horizontal ("X → -X") or vertical ("Y → -Y") one is mirrored. Every
// click goes into the tool's choices at once; a mirror that the chosen
// components do not use is disabled but keeps its tick.
#pragma once

#include <QDialog>

struct CCopyGradeChoices;
class CCopyGradeDialogRequest;
class QCheckBox;
class QRadioButton;

class CCopyGradeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCopyGradeDlg(QWidget* parent = nullptr);
    // The choices the clicks go to (the tool's); shown as they are.
    void Bind(CCopyGradeChoices* choices);
    // Copy both components, no mirror.
    void ResetChoices();
    QRadioButton* ModeButton(int mode) const { return m_pMode[mode]; }
    QCheckBox* MirrorX() const { return m_pMirrorX; }
    QCheckBox* MirrorY() const { return m_pMirrorY; }

private:
    void TakeControls();
    void ShowChoices();

    CCopyGradeChoices* m_pChoices = nullptr;
    QRadioButton* m_pMode[3] = {nullptr, nullptr, nullptr};
    QCheckBox* m_pMirrorX = nullptr;
    QCheckBox* m_pMirrorY = nullptr;
};

// Shows (made and reset the first time) or hides the view's dialog.
bool RunCopyGradeDialog(CCopyGradeDialogRequest& request, QWidget* parent);
