// The plot settings dialogs: a custom paper size, the plotter's length
// correction, and the options of one plot. Each keeps its values in plain
// fields that the caller fills before exec() and reads after OK.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;
class QSpinBox;
class QCheckBox;
class QListWidget;
class QPushButton;
class CGStyle;

// "页大小": width and length in mm; the length may be -1.
class CPageSizeDlg : public QDialog {
public:
    explicit CPageSizeDlg(QWidget* parent = nullptr);
    int pageWidth = 890;
    int pageLength = 500;
    int exec() override;
    void accept() override;
    QLineEdit* widthEdit = nullptr;
    QLineEdit* lengthEdit = nullptr;
};

// Width and length of a custom paper entry ("自定义 1200 x 900 mm"); 890 x 500
// when it holds no numbers.
void ParseCustomPaperEntry(const std::string& entry, int& width, int& length);

// "绘图误差修正": the length drawn for a nominal metre, 1/100 mm.
class CPlotCorrectionDlg : public QDialog {
public:
    explicit CPlotCorrectionDlg(QWidget* parent = nullptr);
    int measuredLengthX = 100000;
    int measuredLengthY = 100000;
    int exec() override;
    void accept() override;
    QLineEdit* xEdit = nullptr;
    QLineEdit* yEdit = nullptr;
};

// Hundredths of a millimetre as the correction dialog shows them in mm
// ("1000"), and back.
std::string CorrectionText(int hundredths);
int CorrectionValue(const std::string& text);

// "绘图": actual size or scale, sizes overlapped or apart, what and which
// sizes to plot.
class CPlotOptionsDlg : public QDialog {
public:
    CPlotOptionsDlg(const CGStyle& style, QWidget* parent = nullptr);
    int scaleChoice = 0;
    std::string scaleText = "100";
    double plotScale = 1.0;
    int overlapChoice = 1;
    int plotStructureLines = 1;
    int plotPatterns = 1;
    std::vector<int> sizeSelected;
    int plotToFile = 0;
    std::string plotFileName;
    int IsOverlapped() const { return overlapChoice == 0 ? 1 : 0; }
    int exec() override;
    void accept() override;
    // Fills the controls from the fields (exec does it).
    void Load();
    // "设置(&S)": the plotter set-up with the output file, taken back on OK.
    void OnSetup();
    // Runs the plotter set-up and the dialogs it opens; exec() unless set.
    std::function<int(QDialog&)> runDialog;
    // Passed on to the plotter set-up (its message and file choosers).
    std::function<void(const std::string&)> report;
    QPushButton* setupButton = nullptr;
    QRadioButton* actualSize = nullptr;
    QRadioButton* scaled = nullptr;
    QLineEdit* scaleEdit = nullptr;
    QRadioButton* overlapped = nullptr;
    QRadioButton* apart = nullptr;
    QCheckBox* structureLines = nullptr;
    QCheckBox* patterns = nullptr;
    QListWidget* sizes = nullptr;

private:
    const CGStyle& style;
};
