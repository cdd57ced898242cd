// "绘图仪": the plotter set-up. The user chooses a plotter model of
// plotter.lst and its paper, and sets margins, orientation, text and order
// options, quality and the work folder; OK writes plotset.ini (which the
// next plot reads) and the model's entry of plotter.lst. Cancel writes
// nothing.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "output/plot/plot_settings.h"
#include "output/plot/plotter_list.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CPlotterDlg : public QDialog {
public:
    explicit CPlotterDlg(QWidget* parent = nullptr);

    // The plot's output file, set by the caller before exec() and read after
    // OK; no file keeps them.
    int m_bOutputToFile = 0;
    std::string m_strOutputFile;

    // The two files (the data folder's unless the caller says otherwise).
    std::string settingsPath;
    std::string listPath;
    // Runs the dialogs it opens (paper size, correction, work folder);
    // exec() unless set.
    std::function<int(QDialog&)> runDialog;
    // Asks for the output file's path; empty when none was chosen.
    std::function<std::string()> chooseOutputFile;
    // Says why the files cannot be read or written; a message box unless set.
    std::function<void(const std::string&)> report;

    // Reads both files into the controls, then runs the dialog through
    // runDialog; without a usable plotter.lst it reports and answers
    // Rejected.
    int Run();
    void accept() override;
    // Reads both files into the controls; false without a plotter list.
    bool LoadFiles();

    // The controls' handlers.
    void OnSelchangePlotter();
    void OnSelchangePaper();
    void OnOutputToFile();
    void OnOptimiseOrder();
    void OnBrowseWorkFolder();
    void OnBrowseOutputFile();
    void OnErrorCorrection();

    int m_nPaperWidth = 0;
    int m_nPaperLength = 0;
    int m_nLengthCorrection = 100000;
    int m_nWidthCorrection = 100000;
    CPlotterList list;

    QComboBox* plotterCombo = nullptr;
    QComboBox* paperCombo = nullptr;
    QLineEdit* topEdit = nullptr;
    QLineEdit* bottomEdit = nullptr;
    QLineEdit* rightEdit = nullptr;
    QLineEdit* spacingEdit = nullptr;
    QRadioButton* portraitRadio = nullptr;
    QRadioButton* landscapeRadio = nullptr;
    QCheckBox* outlineFontCheck = nullptr;
    QCheckBox* pauseCheck = nullptr;
    QCheckBox* optimiseCheck = nullptr;
    QRadioButton* qualityRadios[5] = {};
    QCheckBox* outputToFileCheck = nullptr;
    QLineEdit* outputFileEdit = nullptr;
    QPushButton* outputFileButton = nullptr;
    QLineEdit* workFolderEdit = nullptr;
    QPushButton* workFolderButton = nullptr;
    QPushButton* correctionButton = nullptr;

private:
    int RunChild(QDialog& dialog);
    void Report(const std::string& message);
    // The paper list of the model, preselecting the preferred text; the
    // custom entry last.
    void FillPapers(const CPlotterModel* model, const std::string& preferred);
    void ShowDistances(int top, int bottom, int right, int spacing);
    void SetQuality(int quality);
    int Quality() const;
    void SetOrientation(int portrait);
    void EnableQuality();
    void EnableOutputFile();
};
