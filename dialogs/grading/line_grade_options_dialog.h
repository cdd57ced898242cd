// "线放码选项": which elements the line grading tool grades (open and
// closed assistant lines; outlines, darts, pleats and notches;
// buttonholes; drill holes).
#pragma once

#include <QDialog>

class QCheckBox;

struct CLineGradeFilters {
    int openAssistantLines = 1;
    int closedAssistantLines = 1;
    int outlines = 1;
    int buttonholes = 1;
    int drillHoles = 1;
};

class CLineGradeOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLineGradeOptionsDlg(const CLineGradeFilters& filters, QWidget* parent = nullptr);
    // The boxes as they stand.
    CLineGradeFilters Filters() const;
    QCheckBox* Box(int index) const { return m_boxes[index]; }

private:
    QCheckBox* m_boxes[5] = {};
};

// The filters kept in the program settings, and the command: the dialog
// runs modally and its choices are kept only on OK.
CLineGradeFilters LineGradeFiltersFromConfig();
void StoreLineGradeFilters(const CLineGradeFilters& filters);
