// The modeless window "长度比较": the length comparison table beside the
// design view. It holds the comparison the tool "比较长度" fills, measures it
// in every size of the style (in length, horizontal or vertical mode) and
// shows the table; "清除" empties it, "记录" stores it in the style as a
// length record, "打印" prints the table under a title and "输出Excel"
// writes it to a workbook. The main frame creates it once and keeps it; the
// frame's grading-bar refresh measures it again and undo, redo and a new
// style empty it.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "tools/measure/compare_length_table.h"
#include "tools/measure/compare_length_window.h"

class CGridCtrl;
class CTCompareLength;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;

class CCompareLengthDlg : public QDialog, public ICompareLengthWindow {
    Q_OBJECT
public:
    // What the window asks of the program around it.
    struct Host {
        std::function<CGStyle*()> style;                       // the document's current style
        std::function<void()> repaintView;                     // after a record was made
        std::function<QString()> askExcelPath;                 // empty: cancelled
        std::function<bool(QString&)> askTableName;            // false: cancelled
        // Prints through the program's print layer (the system's dialog or
        // a PDF); false when cancelled or failed.
        std::function<bool(const std::function<bool(QPagedPaintDevice&)>&)> print;
        std::function<QString()> documentPath;                 // for the printout's style box
        std::function<void(QDialog*)> placeFirstTime;          // beside the design view
    };

    explicit CCompareLengthDlg(Host host, QWidget* parent = nullptr);
    ~CCompareLengthDlg() override;

    // ---- The comparison window's operations ----
    CCompareLengthState& CompareState() override { return m_state; }
    void ResetTable() override;
    void Recalculate(CGStyle* style) override;
    void Update(CGStyle* style) { Recalculate(style); }
    // Undo, redo and a replaced style: the table is rebuilt for the current style.
    void Reload() { ResetTable(); }
    // Before the style goes: every pointer into it is dropped unread.
    void ForgetStyle();
    bool IsWindowShown() const override { return isVisible(); }
    void ShowWindow() override;
    void SetCompareTool(CKRVTool* tool) override;

    // ---- Commands (the buttons) ----
    void SetMode(int mode);
    void Clear();
    void Record();
    // Writes the table to the workbook; false with the grid's reason.
    bool ExportExcel(const QString& path);
    // Draws the printout on one page; false when there is nothing to print.
    bool PrintTo(QPagedPaintDevice& device, const QString& title);

    CGridCtrl* Grid() const { return m_pGrid; }
    QPushButton* RecordButton() const { return m_pRecord; }
    QRadioButton* ModeButton(int mode) const { return m_pModes[mode]; }
    const CCompareTable& Table() const { return m_table; }
    int GetMode() const { return m_state.m_nMeasureMode; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CCompareTextFormat TextFormat() const;
    void FillTable();
    void WriteGrid();
    void UpdateRecordButton();
    void OnPrint();
    void OnExportExcel();

    Host m_host;
    CCompareLengthState m_state;
    CCompareTable m_table;
    CGridCtrl* m_pGrid = nullptr;
    QRadioButton* m_pModes[3] = {nullptr, nullptr, nullptr};
    QPushButton* m_pClear = nullptr;
    QPushButton* m_pRecord = nullptr;
    QPushButton* m_pPrint = nullptr;
    QPushButton* m_pExcel = nullptr;
    CTCompareLength* m_pTool = nullptr;
    bool m_bFirstShow = true;
};
