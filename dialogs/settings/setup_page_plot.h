// "绘图 ": the plot and cut settings of the system settings sheet. The page
// copies the settings when it is built and writes them back in OnOK only.
#pragma once

#include "dialogs/settings/setup_page.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

class CSetupPagePlot : public CSetupPage {
    Q_OBJECT
public:
    explicit CSetupPagePlot(QWidget* parent = nullptr);

    // Loads the page from the settings.
    void Load();
    // Writes every value to the settings, with the lower limits of the
    // holding, cut and dash lengths, then shows the stored values again.
    void OnOK() override;
    // Whether some value on the page differs from its setting.
    bool IsModified() const override;

private:
    struct CPlotPageValues;
    CPlotPageValues Read() const;
    static CPlotPageValues Stored();
    void ApplyRules();

    QLineEdit* m_lineWidth;
    QLineEdit* m_pointSize;
    QLineEdit* m_hold;
    QLineEdit* m_type1;
    QLineEdit* m_type2;
    QLineEdit* m_type3;
    QLineEdit* m_cut;
    QLineEdit* m_dashLength;
    QLineEdit* m_dashGap;
    QLineEdit* m_markRadius;
    QButtonGroup* m_dashMode;
    QButtonGroup* m_notchType;
    QButtonGroup* m_outerStyle;
    QButtonGroup* m_innerStyle;
    QCheckBox* m_sameNotch;
    QCheckBox* m_netOutline;
    QCheckBox* m_netNotches;
    QCheckBox* m_grainLine;
    QCheckBox* m_shadows;
    QCheckBox* m_cutOutline;
    QCheckBox* m_notchMarks;
    QCheckBox* m_cutAfterPage;
    QWidget* m_type1Row;
    QWidget* m_dashRow;
    QWidget* m_strokePictures;
    QWidget* m_circlePictures;
};
