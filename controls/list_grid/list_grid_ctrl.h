// The light table window: header row 0 and label column 0 stay in place
// while the data rows and columns scroll by whole rows and columns; every
// cell holds a text and a 32-bit value; rows and columns have their own size
// and editable flag. The grid never stores what the user types: it tells its
// owner (listGridNotify: WM_USER+2 before the current cell is left, +3 after
// it changed, +4 while an editor's text changes) and the owner stores the
// editor text with SetItem.
#pragma once

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <vector>

class CListGridCtrl;

// Data cells' editor: Tab, Shift+Tab, Enter, Up and Down move the cell.
class CListGridEdit : public QLineEdit {
    Q_OBJECT
public:
    CListGridEdit(CListGridCtrl* grid, QWidget* parent);
    bool HandleKey(int key, bool shift);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CListGridCtrl* m_pGrid;
};

class CListGridCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CListGridCombo(QWidget* parent);
};

class CListGridCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CListGridCtrl(QWidget* parent = nullptr, int id = 201);

    void SetItem(int row, int column, const QString& text, unsigned value);
    void GetItem(int row, int column, QString& text, unsigned& value) const;
    void GetSize(int& rows, int& columns) const { rows = RowCount(); columns = ColumnCount(); }
    void SetRowFormat(int row, unsigned height, unsigned editable);
    void SetColumnFormat(int column, unsigned width, unsigned editable);
    unsigned GetRowHeight(int row) const;
    unsigned GetColumnWidth(int column) const;
    virtual void InsertRow(int row, unsigned height, unsigned editable);
    virtual void AddRow(unsigned height, unsigned editable) { InsertRow(RowCount(), height, editable); }
    virtual void DeleteRow(int row);
    virtual void InsertColumn(int column, unsigned width, unsigned editable);
    virtual void AddColumn(unsigned width, unsigned editable) { InsertColumn(ColumnCount(), width, editable); }
    virtual void DeleteColumn(int column);
    void ClearLabelChoices() { m_comboLabel->clear(); }
    // The label column's editor, whose list the owner may extend and save.
    QComboBox* GetLabelCombo() const { return m_comboLabel; }
    void AddLabelChoice(const QString& text) { m_comboLabel->addItem(text); }
    void ClearHeaderChoices() { m_comboHeader->clear(); }
    void AddHeaderChoice(const QString& text) { m_comboHeader->addItem(text); }

    bool GetCurrentCell(int& row, int& column) const;
    void GetEditText(QString& text) const;
    void SetCurrentCell(int row, int column);
    bool IsRowVisible(int row) const;
    bool IsColumnVisible(int column) const;
    bool PlaceEditor();
    void UpdateScrollBars();
    void MovePrevious();
    void MoveNext();
    void MoveToPreviousColumn() { MoveAlong(false, -1); }
    void MoveToNextColumn() { MoveAlong(false, 1); }
    void MoveToPreviousRow() { MoveAlong(true, -1); }
    void MoveToNextRow() { MoveAlong(true, 1); }

    // Cell rectangles as laid out now; an empty rectangle for a cell not shown.
    QRect CellRect(int row, int column) const;
    int FirstRow() const { return m_nFirstRow; }
    int FirstColumn() const { return m_nFirstCol; }
    void ScrollRows(int firstRow);
    void ScrollColumns(int firstColumn);

    QLineEdit* Editor() const { return m_edit; }
    int GetControlId() const { return m_nId; }

signals:
    void listGridNotify(int message, int id);

protected:
    virtual void DrawCell(QPainter& p, int row, int column, const QRect& rect, const QString& text, unsigned value);
    // The raised edge of header and label cells and the grid lines of every cell.
    void DrawCellLines(QPainter& p, const QRect& rect, bool raised) const;
    virtual void OnLButtonDown(const QPoint& point);
    virtual void OnLButtonUp(const QPoint& point);
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void scrollContentsBy(int, int) override {}

private:
    friend class CListGridEdit;
    int RowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int ColumnCount() const { return static_cast<int>(m_colWidths.size()); }
    // Edge after a row or column as laid out: -1 when it is not shown.
    int RowBottom(int row) const;
    int ColumnRight(int column) const;
    int HitRow(int y) const;
    int HitColumn(int x) const;
    QWidget* EditorFor(int row, int column) const;
    void LoadEditor(int row, int column);
    void HideEditors();
    void MoveAlong(bool rows, int step);
    void Send(int message) { emit listGridNotify(message, m_nId); }

    int m_nId;
    CListGridEdit* m_edit;
    CListGridCombo* m_comboHeader;
    CListGridCombo* m_comboLabel;
    std::vector<unsigned> m_rowHeights, m_rowEditable, m_colWidths, m_colEditable;
    std::vector<QStringList> m_rowTexts;
    std::vector<std::vector<unsigned>> m_rowValues;
    int m_nFirstRow = 1;
    int m_nFirstCol = 1;
    int m_nEditRow = -1;
    int m_nEditCol = -1;
    bool m_bSizingRow = false;
    bool m_bSizingCol = false;
    int m_nSizeAtStart = 0;
    int m_nSizingIndex = 0;
    QPoint m_ptSizeStart;
    bool m_bSyncing = false;
};
