// The dialog "平行放码" of the parallel grading tool: one row per size, one
// column per chosen line (headed by its label, "L1 > 0"), each cell the
// line's distance in that size from its base-size position, in the display
// unit. The base size's row is 0 and cannot be edited. OK hands the values
// back through the request. The distance dialog "距离" of the equal-angle
// tool is the same table with one column and every row editable.
#pragma once

#include <QDialog>

class CParallelGradeRequest;
class QTableWidget;

class CParallelGradeDlg : public QDialog {
    Q_OBJECT
public:
    CParallelGradeDlg(CParallelGradeRequest& request, QWidget* parent = nullptr);
    QTableWidget* Table() const { return m_pTable; }
    // The table's values into the request; false when a cell does not read.
    bool StoreValues();

protected:
    void accept() override;

private:
    CParallelGradeRequest& m_request;
    QTableWidget* m_pTable = nullptr;
};

// Shows the dialog modally; true on OK with the values in the request.
bool RunParallelGradeDialog(CParallelGradeRequest& request, QWidget* parent);
