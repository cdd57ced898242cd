// "打印制板裁片单": which pieces the cutting list prints, and whether it is
// printed or previewed.
#pragma once

#include <QDialog>

class QRadioButton;
class QPushButton;

class CCuttingListDlg : public QDialog {
public:
    // hasWorkAreaPieces: "工作区纸样" can be chosen.
    explicit CCuttingListDlg(bool hasWorkAreaPieces, QWidget* parent = nullptr);

    int patternChoice = 0;      // 0 every piece, 1 the work-area pieces
    int previewRequested = 0;

    void accept() override;
    void Preview();

    QRadioButton* allPatterns = nullptr;
    QRadioButton* workAreaPatterns = nullptr;
    QPushButton* previewButton = nullptr;
};
