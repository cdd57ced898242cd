// The choices of the automatic arrangement: the gap between pieces, whether
// pieces may be turned, and which sizes make a piece's extent.
#pragma once

#include <QDialog>

#include <vector>

class CGStyle;
class QCheckBox;
class QLineEdit;
class QListWidget;

struct CArrangeChoice {
    int gap = 0;                 // model units
    bool allowTurning = true;
    std::vector<int> sizes;      // size indices, in size order; never empty
};

class CAutoArrangeDlg : public QDialog {
    Q_OBJECT
public:
    // Preset with a gap of 5 mm, the remembered turning choice and the
    // sizes shown now.
    CAutoArrangeDlg(const CGStyle& style, bool allowTurning, QWidget* parent = nullptr);
    // The choice; with no size chosen the dialog counts as cancelled.
    CArrangeChoice GetChoice() const;

private:
    QListWidget* m_pSizes;
    QLineEdit* m_pGap;
    QCheckBox* m_pTurning;
};
