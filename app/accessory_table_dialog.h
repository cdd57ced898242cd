// "辅料表": the style's accessories as a table, one accessory a row: code,
// name, specification, colour, unit, quantity and class name. The table
// always ends with one empty row; codes and names typed are offered again
// from their word lists, which OK saves.
#pragma once

#include <QDialog>

#include "model/style_records.h"

class CListGridCtrl;
class QComboBox;

class CAccessoryTableDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;

    explicit CAccessoryTableDlg(CAccessoryList accessories, QWidget* parent = nullptr);

    CListGridCtrl* Grid() const { return m_pGrid; }
    // The code word list is the editor of the code column; the names are
    // offered while a name is typed.
    QComboBox* CodeWords() const;
    QComboBox* NameWords() const { return m_pNames; }
    // After OK: the rows that hold an accessory, in order.
    const CAccessoryList& GetAccessories() const { return m_accessories; }

    // A quantity typed into the table: the number at the start of the text,
    // 0 for none (or one that is not finite).
    static double ParseQuantity(const QString& text);

public slots:
    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCellLeaving();
    void OnCellEntered();
    // The editor's text into the current cell; true for a cell of a data row.
    bool TakeEditorText(int& row, int& column, QString& text);
    void AddEmptyRow();
    bool IsEmptyRow(int row) const;
    void SpreadColumns();
    int RowCount() const;

    CListGridCtrl* m_pGrid = nullptr;
    QComboBox* m_pNames = nullptr;
    CAccessoryList m_accessories;
};
