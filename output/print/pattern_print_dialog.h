// "打印纸样": the choices of the pattern print (sizes, margins, border, size
// mode and scale, overlapped or side by side) and whether it is printed or
// previewed.
#pragma once

#include <QDialog>

#include <vector>

#include "output/print/pattern_print.h"

class CGStyle;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CPrintPatternDlg : public QDialog {
public:
    // The bitmap picture's resolution (dots per inch).
    static constexpr int kBitmapResolution = 150;

    // Shows `choices`; the sizes start selected exactly when shown.
    CPrintPatternDlg(const CGStyle& style, const PrintPatternSettings& choices, QWidget* parent = nullptr);

    // The choices; replaced only when OK or preview closes the dialog.
    PrintPatternSettings settings;
    std::vector<int> sizeSelected;   // one per size
    int previewRequested = 0;

    // Refuses (stays open, names the field) a margin that is no number or
    // negative, and a scale percentage that is no number or outside 1..100.
    void accept() override;
    void Preview();

    QListWidget* sizeList = nullptr;
    QLineEdit* marginLeft = nullptr;
    QLineEdit* marginRight = nullptr;
    QLineEdit* marginTop = nullptr;
    QLineEdit* marginBottom = nullptr;
    QCheckBox* printBorder = nullptr;
    QRadioButton* actualSize = nullptr;
    QRadioButton* fitOnPage = nullptr;
    QRadioButton* printScale = nullptr;
    QLineEdit* scalePercent = nullptr;
    QSpinBox* scaleSpin = nullptr;
    QRadioButton* overlapped = nullptr;
    QRadioButton* sideBySide = nullptr;
    QRadioButton* selectedPatterns = nullptr;
    QRadioButton* workAreaPatterns = nullptr;
    QCheckBox* outputBitmap = nullptr;
    QLineEdit* bitmapPath = nullptr;
    QLineEdit* resolution = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* previewButton = nullptr;
    QLabel* problem = nullptr;

private:
    void SizeModeChanged();
    void OutputModeChanged();
    void SelectionChanged();
};
